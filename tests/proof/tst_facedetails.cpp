// The facts that tell a face's file and build: names, format, coverage, a damaged name table.
#include "FaceDetails.h"
#include "ProofTestFonts.h"

#include <QFile>
#include <QTest>

// Every test reads its rows from the slot of the same name ending in _data, which Qt Test runs
// first. A new case is therefore usually just a new row.
class tst_FaceDetails : public QObject {
    Q_OBJECT

private slots:
    void namesOfFixtures_data();
    void namesOfFixtures();
    void formatAndCoverage_data();
    void formatAndCoverage();
    void shortensLicence_data();
    void shortensLicence();
    void packingOfFileHead_data();
    void packingOfFileHead();
};

namespace {

// Picks the folder from the form of the name. An absolute path, as for an installed font, is
// returned unchanged. A name with a hyphen that doesn't start with "fixture" comes from the fuzz
// corpus, such as features-name-random.ttf; the rest, such as fixture-v1.ttf, come from the font
// data folder. A new corpus file without a hyphen would be looked for in the wrong place.
QString fontPath(const QString &name)
{
    if (name.startsWith(u'/'))
        return name;
    const QString folder = name.contains(u'-') && !name.startsWith(u"fixture"_qs)
                               ? u"../../fuzz/corpus/proof/"_qs
                               : u"../fonts/data/"_qs;
    return QFINDTESTDATA(folder + name);
}

// The same path and index open the face and go on to detailsOf, so the details describe the face
// that was really opened. The packing is handed through as given and isn't worked out from the
// file.
FaceDetails detailsOfFile(const QString &name, unsigned index, const QString &packing = {})
{
    const QString path = fontPath(name);
    QString error;
    const auto face = ProofFace::fromFile(path, index, &error);
    if (!face)
        qFatal("%s", qPrintable(error));
    return detailsOf(*face, path, index, packing);
}

} // namespace

void tst_FaceDetails::namesOfFixtures_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QStringList>("names"); // version, designer, foundry, vendor, licence, URL
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("every name given")
        << u"fixture-details.ttf"_qs
        << QStringList{u"Version 2.003; build 17"_qs,
                       u"Ada Quill"_qs,
                       u"Quillmere Type Works"_qs,
                       u"QMFX"_qs,
                       u"This Font Software is licensed under the Fixture Licence, Version 1.1."_qs,
                       u"https://fixtures.example/licence"_qs}
        << QStringList() << false;
    // QStringList(6) is six empty strings, not an empty list, so the test still compares every
    // name exactly. Only four of the six are expected in the missing list: an absent vendor or
    // licence URL is not reported there.
    QTest::newRow("family and style only")
        << u"fixture-v1.ttf"_qs << QStringList(6)
        << QStringList{u"version"_qs, u"designer"_qs, u"foundry"_qs, u"licence"_qs} << false;
    // The empty list of names selects the looser checks in namesOfFixtures, because the exact
    // strings depend on the font installed.
    QTest::newRow("installed font, no designer")
        << dejaVuSans() << QStringList() << QStringList{u"designer"_qs} << false;
    // The names and the missing list equal those of the "family and style only" row. Only the
    // damaged flag tells a broken table from a sparse one.
    QTest::newRow("damaged name table")
        << u"features-name-random.ttf"_qs << QStringList(6)
        << QStringList{u"version"_qs, u"designer"_qs, u"foundry"_qs, u"licence"_qs} << true;
}

void tst_FaceDetails::namesOfFixtures()
{
    QFETCH(QString, font);
    QFETCH(QStringList, names);
    QFETCH(QStringList, missing);
    QFETCH(bool, damaged);
    const FaceDetails details = detailsOfFile(font, 0);
    QCOMPARE(details.path, fontPath(font));
    if (!names.isEmpty()) {
        QCOMPARE(
            QStringList({details.version, details.designer, details.foundry,
                         QString::fromLatin1(details.vendor), details.licence, details.licenceUrl}),
            names);
    } else {
        QVERIFY(details.version.startsWith(u"Version "_qs));
        // One character more than licenceLength is allowed for the ellipsis that a shortened
        // licence ends with.
        QVERIFY(!details.licence.isEmpty() && details.licence.size() <= licenceLength + 1);
    }
    QCOMPARE(details.missing, missing);
    QCOMPARE(details.namesDamaged, damaged);
    // The facts a damaged name table does not touch are all still there.
    QVERIFY(details.glyphs > 0);
    // Tests for membership, since the installed font covers more scripts than Latin.
    QVERIFY(details.scripts.contains(u"Latin"_qs));
}

void tst_FaceDetails::formatAndCoverage_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<unsigned>("index");
    QTest::addColumn<QString>("packing");
    QTest::addColumn<QString>("format");
    QTest::addColumn<unsigned>("glyphs");
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<QStringList>("features");
    QTest::addColumn<QStringList>("axes");
    QTest::newRow("TrueType") << u"fixture-v1.ttf"_qs << 0u << QString() << u"TrueType"_qs << 4u
                              << QStringList{u"Latin"_qs} << QStringList() << QStringList();
    QTest::newRow("CFF") << u"fixture-serif.otf"_qs << 0u << QString() << u"CFF"_qs << 4u
                         << QStringList{u"Latin"_qs} << QStringList() << QStringList();
    // The index counts from 0 but the text counts from 1, so index 1 reads "face 2 of 3".
    QTest::newRow("collection") << u"fixture-pair.ttc"_qs << 1u << QString()
                                << u"TrueType, face 2 of 3 in a collection"_qs << 4u
                                << QStringList{u"Latin"_qs} << QStringList() << QStringList();
    // The file opened here is a .ttf; the packing argument supplies the "unpacked from WOFF2" part
    // of the text.
    QTest::newRow("unpacked web font")
        << u"fixture-v2.ttf"_qs << 0u << u"WOFF2"_qs << u"TrueType, unpacked from WOFF2"_qs << 4u
        << QStringList{u"Latin"_qs} << QStringList() << QStringList();
    QTest::newRow("variable") << u"fixture-variable.ttf"_qs << 0u << QString()
                              << u"TrueType, variable"_qs << 4u << QStringList{u"Latin"_qs}
                              << QStringList()
                              << QStringList{u"wght: Weight 100 to 900, default 400"_qs};
    // The two labels have different sources: "Hollow B" is the font's own name for ss01, while
    // smcp has none in the font and shows its registered name.
    QTest::newRow("features and their names")
        << u"fixture-features.ttf"_qs << 0u << QString() << u"TrueType"_qs << 6u
        << QStringList{u"Latin"_qs} << QStringList{u"smcp: Small capitals"_qs, u"ss01: Hollow B"_qs}
        << QStringList();
    // Without a readable name table ss01 falls back to its registered name, "Stylistic set 1". The
    // glyph count, script and feature tags are the same as in the row above.
    QTest::newRow("feature names lost with the name table")
        << u"features-name-random.ttf"_qs << 0u << QString() << u"TrueType"_qs << 6u
        << QStringList{u"Latin"_qs}
        << QStringList{u"smcp: Small capitals"_qs, u"ss01: Stylistic set 1"_qs} << QStringList();
}

void tst_FaceDetails::formatAndCoverage()
{
    QFETCH(QString, font);
    QFETCH(unsigned, index);
    QFETCH(QString, packing);
    const FaceDetails details = detailsOfFile(font, index, packing);
    // QTEST fetches the expected value by column name, which is why these five columns have no
    // QFETCH.
    QTEST(details.format, "format");
    QTEST(details.glyphs, "glyphs");
    QTEST(details.scripts, "scripts");
    QTEST(details.features, "features");
    QTEST(details.axes, "axes");
}

void tst_FaceDetails::shortensLicence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortened");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one sentence") << u"Free to use."_qs << u"Free to use."_qs;
    // The full stop inside "1.1" doesn't end the sentence; the one before the line break does, and
    // the rest is dropped.
    QTest::newRow("first of several, a version number kept")
        << u"Licensed under Version 1.1.\nSee the file."_qs << u"Licensed under Version 1.1."_qs;
    // Outer spaces go and the tab becomes a plain space. No full stop is added to a text that
    // lacks one.
    QTest::newRow("no full stop") << u"  Free\tfor all  "_qs << u"Free for all"_qs;
    const QString word = u"word "_qs;
    // The input has 60 times 5, or 300 characters. Forty words make 200, and trimming the last
    // space leaves 199 before the ellipsis, so no space stands in front of it.
    QTest::newRow("long sentence cut at a word")
        << word.repeated(60) << word.repeated(40).trimmed() + QChar(0x2026);
    // With no space to cut at, the text is cut at exactly 200 characters and the ellipsis makes it
    // 201.
    QTest::newRow("no spaces") << QString(300, u'x') << QString(200, u'x') + QChar(0x2026);
}

void tst_FaceDetails::shortensLicence()
{
    QFETCH(QString, text);
    QTEST(shortLicence(text), "shortened");
}

// Only the two web font formats have a packing. A plain OpenType file and a collection give an
// empty string.
void tst_FaceDetails::packingOfFileHead_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("packing");
    QTest::newRow("WOFF") << u"fixture-web.woff"_qs << u"WOFF"_qs;
    QTest::newRow("WOFF2") << u"fixture-web.woff2"_qs << u"WOFF2"_qs;
    QTest::newRow("OpenType") << u"fixture-serif.otf"_qs << QString();
    QTest::newRow("collection") << u"fixture-pair.ttc"_qs << QString();
}

void tst_FaceDetails::packingOfFileHead()
{
    QFETCH(QString, font);
    QFile file(fontPath(font));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Four bytes are enough, as both web formats are told apart by the signature at the start of
    // the file.
    QTEST(packingOf(file.read(4)), "packing");
}

QTEST_GUILESS_MAIN(tst_FaceDetails)
#include "tst_facedetails.moc"
