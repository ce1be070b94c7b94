// What a face offers (features, axes, instances) and which file a family and style come from.
#include "FaceResolver.h"
#include "FeatureNames.h"
#include "FontFacts.h"
#include "ProofTestFonts.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Several tests use DejaVu fonts installed on the system beside the fixtures, so they need those
// families to be present.
class tst_FontFacts : public QObject {
    Q_OBJECT

private slots:
    void staticFaceFeatures();
    void alternatesOfFeatures_data();
    void alternatesOfFeatures();
    void registeredNames_data();
    void registeredNames();
    void onByDefault_data();
    void onByDefault();
    void faceFromFileFailsClearly_data();
    void faceFromFileFailsClearly();
    void resolvesFamilyAndStyle_data();
    void resolvesFamilyAndStyle();
};

void tst_FontFacts::staticFaceFeatures()
{
    const FontFacts facts = factsOf(*openDejaVuSans());
    QStringList tags;
    for (const FeatureFact &feature : facts.features)
        tags << QString::fromLatin1(feature.tag);
    QVERIFY2(tags.contains(u"liga"_qs) && tags.contains(u"kern"_qs) && tags.contains(u"mark"_qs),
             qPrintable(tags.join(u' ')));
    // Sorted order and no duplicates together mean that the tags strictly ascend. removeDuplicates
    // returns how many entries it took out and may change the list, which is not read again after
    // this.
    QVERIFY(std::is_sorted(tags.begin(), tags.end()));
    QCOMPARE(tags.removeDuplicates(), 0);
    // Dereferences the result without looking for the end of the list, so it may be asked only for
    // tags known to be present. liga and kern are, as the first check returns from the test
    // otherwise.
    const auto find = [&](const char *tag) {
        return *std::find_if(facts.features.begin(), facts.features.end(),
                             [&](const FeatureFact &f) { return f.tag == tag; });
    };
    // The two flags are told apart in both directions: a ligature replaces glyphs and moves none,
    // kerning moves glyphs and replaces none.
    QVERIFY(find("liga").substitutes && !find("liga").positions);
    QVERIFY(find("kern").positions && !find("kern").substitutes);
    QVERIFY(facts.axes.isEmpty());
    QVERIFY(facts.instances.isEmpty());
}

// The number of alternates is above 0 only where a feature offers a choice between shapes, as cv01
// does with two.
void tst_FontFacts::alternatesOfFeatures_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<unsigned>("alternates");
    QTest::addColumn<QString>("label");
    QTest::newRow("character variant")
        << u"fixture-alternates.ttf"_qs << QByteArray("cv01") << 2u << u"Bar shapes"_qs;
    QTest::newRow("ligature") << u"fixture-alternates.ttf"_qs << QByteArray("liga") << 0u
                              << QString();
    // Swapping a glyph for one fixed shape counts as 0 alternates, not 1: the feature is simply on
    // or off.
    QTest::newRow("single substitution")
        << u"fixture-features.ttf"_qs << QByteArray("ss01") << 0u << u"Hollow B"_qs;
    QTest::newRow("positioning only") << dejaVuSans() << QByteArray("kern") << 0u << QString();
}

void tst_FontFacts::alternatesOfFeatures()
{
    QFETCH(QString, font);
    QFETCH(QByteArray, tag);
    QFETCH(unsigned, alternates);
    QFETCH(QString, label);
    // An absolute path is an installed font and is used as it is; other names belong to the
    // fixture folder.
    const QString path = font.startsWith(u'/') ? font : QFINDTESTDATA(u"../fonts/data/"_qs + font);
    const auto face = ProofFace::fromFile(path, 0);
    QVERIFY(face);
    const FontFacts facts = factsOf(*face);
    const auto found = std::find_if(facts.features.begin(), facts.features.end(),
                                    [&](const FeatureFact &f) { return f.tag == tag; });
    // Guards the two dereferences below, since a missing tag would leave the iterator at the end.
    QVERIFY(found != facts.features.end());
    QCOMPARE(found->alternates, alternates);
    QCOMPARE(found->label, label);
}

void tst_FontFacts::registeredNames_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QString>("name");
    QTest::newRow("small capitals") << QByteArray("smcp") << u"Small capitals"_qs;
    QTest::newRow("oldstyle figures") << QByteArray("onum") << u"Oldstyle figures"_qs;
    QTest::newRow("standard ligatures") << QByteArray("liga") << u"Standard ligatures"_qs;
    // The number is printed without its leading zero, so ss07 gives 7.
    QTest::newRow("stylistic set") << QByteArray("ss07") << u"Stylistic set 7"_qs;
    // Stylistic sets stop at 20. A tag outside a numbered range is returned unchanged, like an
    // unregistered one, so a caller still has something to show.
    QTest::newRow("stylistic set past 20") << QByteArray("ss21") << u"ss21"_qs;
    QTest::newRow("character variant") << QByteArray("cv42") << u"Character variant 42"_qs;
    // Character variants are counted from 1, so 00 is treated as an unknown tag.
    QTest::newRow("cv00 is not one") << QByteArray("cv00") << u"cv00"_qs;
    QTest::newRow("unregistered") << QByteArray("zzzz") << u"zzzz"_qs;
}

void tst_FontFacts::registeredNames()
{
    QFETCH(QByteArray, tag);
    QFETCH(QString, name);
    QCOMPARE(registeredFeatureName(tag), name);
}

void tst_FontFacts::onByDefault_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<bool>("on");
    // Each tag serves as the row's name too, so a failure says which feature is wrong. It may
    // stand in only one of the two lists.
    for (const char *tag : {"liga", "kern", "calt", "ccmp", "mark", "init", "rvrn"})
        QTest::newRow(tag) << QByteArray(tag) << true;
    for (const char *tag : {"smcp", "onum", "dlig", "ss01", "cv01", "salt", "zzzz"})
        QTest::newRow(tag) << QByteArray(tag) << false;
}

void tst_FontFacts::onByDefault()
{
    QFETCH(QByteArray, tag);
    QFETCH(bool, on);
    QCOMPARE(isOnByDefault(tag), on);
}

void tst_FontFacts::faceFromFileFailsClearly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<unsigned>("index");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << 0u << u"The font file is empty"_qs;
    QTest::newRow("not a font") << QByteArray("plain text, not a font") << 0u
                                << u"Not a font file HarfBuzz can read"_qs;
    // The installed font holds a single face with index 0, so asking for index 1 is the smallest
    // step past the end.
    QFile dejaVu(dejaVuSans());
    QVERIFY(dejaVu.open(QIODevice::ReadOnly));
    QTest::newRow("face past the last") << dejaVu.readAll() << 1u << u"The file has no face 1"_qs;
}

void tst_FontFacts::faceFromFileFailsClearly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(unsigned, index);
    QFETCH(QString, message);
    QString error;
    QVERIFY(!ProofFace::fromData(bytes, index, &error));
    QCOMPARE(error, message);
    // The error pointer may be left out; failure is still told by the null result.
    QVERIFY(ProofFace::fromData(bytes, index) == nullptr);
    // A new temporary folder is sure not to hold gone.ttf. The message from fromData is still in
    // the variable, so the check of its start also shows that fromFile replaced it.
    QTemporaryDir dir;
    QVERIFY(!ProofFace::fromFile(dir.filePath(u"gone.ttf"_qs), 0, &error));
    QVERIFY(error.startsWith(u"Cannot read "_qs));
}

void tst_FontFacts::resolvesFamilyAndStyle_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("familyMatches");
    QTest::addColumn<bool>("styleMatches");
    QTest::newRow("regular") << u"DejaVu Sans"_qs << false << false << u"DejaVuSans.ttf"_qs << true
                             << true;
    QTest::newRow("real bold") << u"DejaVu Sans"_qs << true << false << u"DejaVuSans-Bold.ttf"_qs
                               << true << true;
    QTest::newRow("real oblique") << u"DejaVu Serif"_qs << true << true
                                  << u"DejaVuSerif-BoldItalic.ttf"_qs << true << true;
    // The family is matched without regard to case, and still counts as a match.
    QTest::newRow("case of the family")
        << u"dejavu sans mono"_qs << false << false << u"DejaVuSansMono.ttf"_qs << true << true;
    // The family has no italic file, so its regular one is returned with the style marked as
    // unmatched. The caller can tell from this that the slant has to be synthesised.
    QTest::newRow("no italic: synthesised") << u"DejaVu Math TeX Gyre"_qs << false << true
                                            << u"DejaVuMathTeXGyre.ttf"_qs << true << false;
    QTest::newRow("no bold: synthesised") << u"DejaVu Math TeX Gyre"_qs << true << false
                                          << u"DejaVuMathTeXGyre.ttf"_qs << true << false;
    // An unknown family still resolves to some face. Its file name is left empty here because it
    // depends on the system, and only the family is marked as unmatched.
    QTest::newRow("family not installed")
        << u"No Such Family Qm"_qs << false << false << QString() << false << true;
}

void tst_FontFacts::resolvesFamilyAndStyle()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, file);
    QFETCH(bool, familyMatches);
    QFETCH(bool, styleMatches);
    const std::optional<ResolvedFace> resolved = resolveFace(family, bold, italic);
    QVERIFY(resolved);
    if (!file.isEmpty())
        QCOMPARE(QFileInfo(resolved->file).fileName(), file);
    // The index must belong to the file it came with, so the pair is opened and not just compared.
    QVERIFY(ProofFace::fromFile(resolved->file, resolved->index));
    QCOMPARE(resolved->familyMatches, familyMatches);
    // Bold and italic are reported separately but share one column, so a row expecting false
    // doesn't say which of them failed.
    QCOMPARE(resolved->boldMatches && resolved->italicMatches, styleMatches);
}

QTEST_GUILESS_MAIN(tst_FontFacts)
#include "tst_fontfacts.moc"
