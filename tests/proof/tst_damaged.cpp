// Fonts damaged one table at a time, files that are no font files: the whole proof path must
// neither crash nor hang, fall back to sound values, and say which table it cannot use.
#include "FaceProblems.h"
#include "FontFacts.h"
#include "ProofPainter.h"
#include "ProofTestFonts.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>

#include <sys/stat.h>

// Zeroed and Random overwrite a table's content and leave its directory record valid. The three
// that follow change only the record, so the content stays in the file.
enum class Damage { None, Zeroed, Random, LengthPastEnd, OffsetPastEnd, CutTo3 };
Q_DECLARE_METATYPE(Damage)

namespace {

// Latin letters, digits, é, two Hebrew and two Arabic letters and one line break: 30 characters
// that run in both directions over two lines.
const QString sample = u"Office AVA fi aBa 12 \u00e9\u05e9\u05dc\u0633\u0644\nBB;"_qs;

// Gives an empty array when the file cannot be read. The helpers below that look into the font
// need at least its header, so a missing fixture must not reach them.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString fixturePath(const char *name)
{
    return QFINDTESTDATA(QStringLiteral("../fonts/data/") + QLatin1String(name));
}

// The fonts to damage: the fixtures, and DejaVu Sans for real GPOS, GDEF and size.
QList<std::pair<QString, QByteArray>> sources()
{
    QList<std::pair<QString, QByteArray>> fonts;
    for (const char *name : {"fixture-features.ttf", "fixture-variable.ttf", "fixture-serif.otf"})
        fonts.append({QString::fromLatin1(name), readAll(fixturePath(name))});
    // The font is skipped where it is not installed, so the number of rows depends on the machine.
    if (QFile::exists(dejaVuSans()))
        fonts.append({u"DejaVu Sans"_qs, readAll(dejaVuSans())});
    return fonts;
}

// The offset of the table's record in the directory of a single-face file, -1 when absent.
qsizetype recordOf(const QByteArray &font, const QByteArray &tag)
{
    // The count is read without a length check, so the font must hold its header. The 16-byte
    // records start at offset 12.
    const quint16 count = qFromBigEndian<quint16>(font.constData() + 4);
    for (qsizetype at = 12; at < 12 + 16 * count; at += 16)
        if (font.mid(at, 4) == tag)
            return at;
    return -1;
}

// Works on its own copy of the bytes. A table the font lacks, or Damage::None, gives the font back
// unchanged. Checksums are not updated, so they no longer match the damaged content.
QByteArray damaged(QByteArray font, const QByteArray &tag, Damage damage)
{
    const qsizetype record = recordOf(font, tag);
    if (record < 0 || damage == Damage::None)
        return font;
    char *entry = font.data() + record;
    // Both values are read before the switch because the cases below overwrite these same fields.
    const quint32 offset = qFromBigEndian<quint32>(entry + 8);
    const quint32 length = qFromBigEndian<quint32>(entry + 12);
    switch (damage) {
    case Damage::Zeroed:
        std::fill_n(font.data() + offset, length, '\0');
        break;
    case Damage::Random: {
        // The seed is the table's tag, so the same table gets the same bytes in each run and a
        // failure can be repeated.
        QRandomGenerator random(quint32(qFromBigEndian<quint32>(tag.constData())));
        for (quint32 i = 0; i < length; ++i)
            font[offset + i] = char(random.bounded(256));
        break;
    }
    case Damage::LengthPastEnd:
        // One more than the file's size runs past the end wherever the table starts. Its offset
        // stays right, so the real bytes can still be reached.
        qToBigEndian(quint32(font.size()) + 1, entry + 12);
        break;
    case Damage::OffsetPastEnd:
        // Starts 16 bytes beyond the end, so none of the table can be read.
        qToBigEndian(quint32(font.size()) + 16, entry + 8);
        break;
    case Damage::CutTo3:
        // Three bytes are too few even for the header of cmap, which takes 4, or of fvar, which
        // takes 16.
        qToBigEndian(quint32(3), entry + 12);
        break;
    case Damage::None:
        break;
    }
    return font;
}

// Tables without which nothing can be drawn: when one lies past the end the file is refused.
bool drawingTable(const QByteArray &tag)
{
    // Tags are compared as the four bytes in the directory, so CFF needs its trailing space.
    static const QByteArrayList tags{"cmap", "head", "hhea", "hmtx",
                                     "maxp", "loca", "glyf", "CFF "};
    return tags.contains(tag);
}

// What a damaged table may be reported as: itself, or the outlines it locates.
QByteArrayList reportableAs(const QByteArray &tag)
{
    // loca holds only the positions of the outlines in glyf, so damage to it shows as unreadable
    // outlines.
    if (tag == "loca")
        return {"glyf"};
    // head also says whether loca's entries are 16 or 32 bits wide, so a wrong value there can
    // spoil the outlines too.
    if (tag == "head")
        return {"head", "glyf"};
    return {tag.trimmed()};
}

bool finite(double value)
{
    return std::isfinite(value);
}

// Gives the plain style, then each feature on and off, then each axis at both ends and far outside
// its range. Two features and one axis make 1 + 4 + 3 = 8 styles.
QList<ProofStyle> stylesFor(const FontFacts &facts)
{
    QList<ProofStyle> styles{{24, {}, {}}};
    for (const FeatureFact &feature : facts.features) {
        styles.append({24, {{feature.tag, 1}}, {}});
        styles.append({24, {{feature.tag, 0}}, {}});
    }
    for (const AxisFact &axis : facts.axes) {
        styles.append({24, {}, {{axis.tag, axis.minimum}}});
        styles.append({24, {}, {{axis.tag, axis.maximum}}});
        // An axis that ends at 900 is asked for 900000 here, which the font code has to cope with.
        styles.append({24, {}, {{axis.tag, axis.maximum * 1000}}});
    }
    return styles;
}

// Lists a character once for each time it occurs, in text order. The line break is left out
// because it ends a line and needs no glyph.
QList<char32_t> codesLackedBy(const ProofFace &face, const QString &text)
{
    QList<char32_t> codes;
    for (char32_t code : text.toUcs4())
        if (code != '\n' && !face.hasCharacter(code))
            codes.append(code);
    return codes;
}

// Lays out and paints the sample in the style, checking the layout is made of finite numbers
// and lists exactly the characters the face lacks.
void proofIn(const std::shared_ptr<const ProofFace> &face, const ProofStyle &style)
{
    const auto font = std::make_shared<StyledFont>(face, style);
    // The scale depends on the units per em. A zero taken from a damaged head would make it
    // infinite, and every width computed from it as well.
    QVERIFY(finite(font->scale()) && font->scale() > 0);
    const ProofLayout layout = layoutProof(font, sample, 200);
    QVERIFY(finite(layout.metrics.lineHeight()) && layout.metrics.lineHeight() > 0);
    QVERIFY(finite(layout.height) && layout.height > 0);
    for (const ProofLine &line : layout.lines)
        QVERIFY(finite(line.width) && finite(line.x));
    QList<char32_t> missing;
    for (const MissingCharacter &character : layout.missing)
        missing.append(character.code);
    QList<char32_t> lacked = codesLackedBy(*face, sample);
    // Sorting drops the order but keeps repeats, so the layout has to report a missing character
    // as often as it occurs in the sample.
    std::sort(missing.begin(), missing.end());
    std::sort(lacked.begin(), lacked.end());
    QCOMPARE(missing, lacked);
    QImage image(220, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    GlyphOutlineCache cache(64);
    paintProof(painter, layout, QPointF(4, 4), {Qt::black, true, true}, cache);
    // The second pass uses the cache that the first one filled, so outlines taken from the cache
    // are exercised as well as new ones.
    paintProof(painter, layout, QPointF(4, 4), {Qt::black, true, true}, cache);
    // Reaches from glyph 0 to glyph 38883 in steps of 997, so a small font is also asked for
    // glyphs it does not have.
    for (unsigned glyph = 0; glyph < 40; ++glyph)
        glyphOutline(*font, glyph * 997);
}

QStringList messagesOf(const QList<FaceProblem> &problems)
{
    QStringList messages;
    for (const FaceProblem &problem : problems)
        messages.append(problem.message);
    return messages;
}

// The fixture with the head table's units per em, or hhea's ascender and descender, replaced.
QByteArray withField(const char *name, const QByteArray &tag, int at, qint16 value)
{
    // The table must exist, as its record is not checked for -1. The parameter `at` counts bytes
    // from the start of the table. An unsigned field is given by its bit pattern, so -1 writes
    // 65535.
    QByteArray font = readAll(fixturePath(name));
    const quint32 offset = qFromBigEndian<quint32>(font.constData() + recordOf(font, tag) + 8);
    qToBigEndian(value, font.data() + offset + at);
    return font;
}

} // namespace

// The first pair of slots runs many fonts, tables and kinds of damage through facts, layout and
// painting and asks only for sound behaviour. The second pins the exact messages for chosen cases.
// The rest cover extreme metric values, paths that lead to no readable font, and a face whose file
// changes after loading.
class tst_Damaged : public QObject {
    Q_OBJECT

private slots:
    void proofPathSurvives_data();
    void proofPathSurvives();
    void damagedTableIsNamed_data();
    void damagedTableIsNamed();
    void absurdMetricsFallBack_data();
    void absurdMetricsFallBack();
    void fileThatIsNoFontIsRefused_data();
    void fileThatIsNoFontIsRefused();
    void faceOutlivesItsFile();
};

void tst_Damaged::proofPathSurvives_data()
{
    QTest::addColumn<QByteArray>("font");
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<Damage>("damage");
    const std::pair<Damage, const char *> damages[] = {{Damage::Zeroed, "zeroed"},
                                                       {Damage::Random, "random"},
                                                       {Damage::LengthPastEnd, "length past end"},
                                                       {Damage::OffsetPastEnd, "offset past end"},
                                                       {Damage::CutTo3, "cut to 3 bytes"}};
    const QByteArrayList tables{"GSUB", "GPOS", "GDEF", "fvar", "gvar", "avar",
                                "name", "cmap", "hmtx", "hhea", "head", "maxp",
                                "glyf", "loca", "OS/2", "post", "CFF "};
    for (const auto &[label, font] : sources()) {
        // A control row for each font: Damage::None leaves the bytes alone whatever table is
        // named, so a failure here is not due to damage.
        QTest::addRow("%s sound", qPrintable(label)) << font << QByteArray("head") << Damage::None;
        for (const QByteArray &table : tables) {
            // Without this skip a row for an absent table, such as CFF in a TrueType font, would
            // only test the sound font again.
            if (recordOf(font, table) < 0)
                continue;
            for (const auto &[damage, how] : damages)
                QTest::addRow("%s %s %s", qPrintable(label), table.trimmed().constData(), how)
                    << font << table << damage;
        }
    }
}

void tst_Damaged::proofPathSurvives()
{
    QFETCH(QByteArray, font);
    QFETCH(QByteArray, table);
    QFETCH(Damage, damage);
    QString error;
    const auto face = ProofFace::fromData(damaged(font, table, damage), 0, &error);
    const bool pastTheEnd = damage == Damage::LengthPastEnd || damage == Damage::OffsetPastEnd;
    // Only tables needed for drawing make the file unreadable. Another table past the end, such as
    // GSUB, still gives a face, and the checks below apply to it.
    if (pastTheEnd && drawingTable(table)) {
        QVERIFY(!face);
        // The error has to name the table, so that the user learns which part of the file is cut
        // off.
        QVERIFY2(error.contains(QString::fromLatin1(table.trimmed())), qPrintable(error));
        return;
    }
    QVERIFY2(face, qPrintable(error));
    const FontFacts facts = factsOf(*face);
    for (const ProofStyle &style : stylesFor(facts)) {
        proofIn(face, style);
        // A failed check in proofIn returns only from proofIn. Without this test the loop would go
        // on with the remaining styles.
        if (QTest::currentTestFailed())
            return;
    }
    // No problem has to be reported here, but one that is must be put down to the damaged table
    // and not to a sound one.
    for (const FaceProblem &problem : problemsOf(*face))
        QVERIFY2(reportableAs(table).contains(problem.table), problem.table.constData());
    // A length past the end still leaves the table's bytes to read.
    if (damage == Damage::None || damage == Damage::LengthPastEnd)
        return;
    // The one character not listed is the line break: 29 of the sample's 30.
    if (table == "cmap")
        QCOMPARE(codesLackedBy(*face, sample).size(), sample.toUcs4().size() - 1);
    // Axes and instances must come out empty, not made up from the damaged bytes.
    if (table == "fvar")
        QVERIFY(facts.axes.isEmpty() && facts.instances.isEmpty());
    // Names are optional extras: labels and instance names become empty, while an axis falls back
    // to its tag so that it can still be told from the others.
    if (table == "name") {
        for (const FeatureFact &feature : facts.features)
            QVERIFY(feature.label.isEmpty());
        for (const InstanceFact &instance : facts.instances)
            QVERIFY(instance.name.isEmpty());
        for (const AxisFact &axis : facts.axes)
            QCOMPARE(axis.name, QString::fromLatin1(axis.tag));
    }
}

void tst_Damaged::damagedTableIsNamed_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<Damage>("damage");
    // The full list of messages in order; an empty list means that no problem may be reported.
    QTest::addColumn<QStringList>("messages");
    const QString gsub = u"The substitution table (GSUB) is damaged: substitutions such as "
                         u"ligatures and small capitals are not shown."_qs;
    const QString fvar = u"The variations table (fvar) is damaged: the face's axes and named "
                         u"instances are not shown."_qs;
    const QString cmap =
        u"The character map (cmap) is damaged: every character is shown as missing."_qs;
    const QString name = u"The naming table (name) is damaged: the face's own names for its "
                         u"axes, instances and stylistic sets are not shown."_qs;
    const QString glyf = u"The glyph outlines (glyf) are damaged: glyphs are drawn blank."_qs;
    const QString head =
        u"The font header (head) is damaged: the face is drawn at a guessed size."_qs;
    QTest::newRow("sound features")
        << u"fixture-features.ttf"_qs << QByteArray("GSUB") << Damage::None << QStringList();
    QTest::newRow("sound variable")
        << u"fixture-variable.ttf"_qs << QByteArray("fvar") << Damage::None << QStringList();
    QTest::newRow("sound CFF") << u"fixture-serif.otf"_qs << QByteArray("CFF ") << Damage::None
                               << QStringList();
    QTest::newRow("GSUB zeroed") << u"fixture-features.ttf"_qs << QByteArray("GSUB")
                                 << Damage::Zeroed << QStringList{gsub};
    QTest::newRow("GSUB past the end") << u"fixture-features.ttf"_qs << QByteArray("GSUB")
                                       << Damage::OffsetPastEnd << QStringList{gsub};
    // An exact message can be expected even for random bytes, since they depend on nothing but the
    // tag.
    QTest::newRow("GSUB random") << u"fixture-features.ttf"_qs << QByteArray("GSUB")
                                 << Damage::Random << QStringList{gsub};
    QTest::newRow("fvar cut") << u"fixture-variable.ttf"_qs << QByteArray("fvar") << Damage::CutTo3
                              << QStringList{fvar};
    QTest::newRow("fvar zeroed") << u"fixture-variable.ttf"_qs << QByteArray("fvar")
                                 << Damage::Zeroed << QStringList{fvar};
    QTest::newRow("cmap zeroed") << u"fixture-features.ttf"_qs << QByteArray("cmap")
                                 << Damage::Zeroed << QStringList{cmap};
    QTest::newRow("cmap cut") << u"fixture-variable.ttf"_qs << QByteArray("cmap") << Damage::CutTo3
                              << QStringList{cmap};
    QTest::newRow("name zeroed") << u"fixture-features.ttf"_qs << QByteArray("name")
                                 << Damage::Zeroed << QStringList{name};
    QTest::newRow("name random") << u"fixture-variable.ttf"_qs << QByteArray("name")
                                 << Damage::Random << QStringList{name};
    QTest::newRow("glyf zeroed") << u"fixture-features.ttf"_qs << QByteArray("glyf")
                                 << Damage::Zeroed << QStringList{glyf};
    // The damage is in loca, but what the user loses is the outlines, so the glyf message is
    // expected.
    QTest::newRow("loca zeroed") << u"fixture-variable.ttf"_qs << QByteArray("loca")
                                 << Damage::Zeroed << QStringList{glyf};
    QTest::newRow("CFF zeroed")
        << u"fixture-serif.otf"_qs << QByteArray("CFF ") << Damage::Zeroed
        << QStringList{u"The glyph outlines (CFF) are damaged: glyphs are drawn blank."_qs};
    QTest::newRow("maxp zeroed")
        << u"fixture-features.ttf"_qs << QByteArray("maxp") << Damage::Zeroed
        << QStringList{u"The glyph count (maxp) is damaged: no glyph can be drawn."_qs};
    QTest::newRow("head random") << u"fixture-features.ttf"_qs << QByteArray("head")
                                 << Damage::Random << QStringList{head};
    QTest::newRow("hmtx zeroed: drawn without advances, nothing lost")
        << u"fixture-features.ttf"_qs << QByteArray("hmtx") << Damage::Zeroed << QStringList();
}

void tst_Damaged::damagedTableIsNamed()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, table);
    QFETCH(Damage, damage);
    QFETCH(QStringList, messages);
    // The error pointer is left out here; a refused face shows in the check below.
    const auto face =
        ProofFace::fromData(damaged(readAll(fixturePath(qPrintable(fixture))), table, damage), 0);
    QVERIFY(face);
    // Stricter than proofPathSurvives: a second message caused by the same damage fails here.
    QCOMPARE(messagesOf(problemsOf(*face)), messages);
}

void tst_Damaged::absurdMetricsFallBack_data()
{
    QTest::addColumn<QByteArray>("font");
    // False where head's value is rejected, in which case a problem must be reported. The extreme
    // hhea values are to be corrected without any report.
    QTest::addColumn<bool>("headUsable");
    // head: unitsPerEm at 18; hhea: ascender at 4, descender at 6, line gap at 8.
    QTest::newRow("units per em 0") << withField("fixture-v1.ttf", "head", 18, 0) << false;
    QTest::newRow("units per em 1") << withField("fixture-v1.ttf", "head", 18, 1) << false;
    // The smallest value accepted; the test allows 16 to 16384.
    QTest::newRow("units per em 16") << withField("fixture-v1.ttf", "head", 18, 16) << true;
    // As a signed 16-bit number -1 has the same bits as 65535.
    QTest::newRow("units per em 65535") << withField("fixture-v1.ttf", "head", 18, -1) << false;
    QTest::newRow("ascender 32767") << withField("fixture-v1.ttf", "hhea", 4, 32767) << true;
    QTest::newRow("descender -32768") << withField("fixture-v1.ttf", "hhea", 6, -32768) << true;
    QTest::newRow("ascender below descender")
        << withField("fixture-v1.ttf", "hhea", 4, -500) << true;
    QTest::newRow("line gap -32768") << withField("fixture-v1.ttf", "hhea", 8, -32768) << true;
}

void tst_Damaged::absurdMetricsFallBack()
{
    QFETCH(QByteArray, font);
    QFETCH(bool, headUsable);
    const auto face = ProofFace::fromData(font, 0);
    QVERIFY(face);
    // Holds for the rejected values too, so a fallback must have replaced them before anything
    // divides by the units per em.
    QVERIFY(face->unitsPerEm() >= 16 && face->unitsPerEm() <= 16384);
    proofIn(face, {24, {}, {}});
    const auto styled = std::make_shared<StyledFont>(face, ProofStyle{24, {}, {}});
    const ProofMetrics metrics = metricsOf(*styled);
    // Even with the ascender below the descender a line needs some height, or lines would be drawn
    // on top of each other.
    QVERIFY(metrics.ascent + metrics.descent > 0);
    // The largest 16-bit distance over the smallest em is 32768 / 16 = 2048 ems, or 49152 at size
    // 24. The factor 4 leaves room for the sum of several such values, giving 196608.
    QVERIFY(metrics.lineHeight() < 24 * 4 * 32768.0 / 16);
    QCOMPARE(problemsOf(*face).isEmpty(), headUsable);
}

void tst_Damaged::fileThatIsNoFontIsRefused_data()
{
    // The text also steers the test: a kind may carry the length to cut at and the face to open,
    // which are parsed from it.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // what the error says after the path
    QTest::newRow("vanished") << u"vanished"_qs << u": No such file or directory"_qs;
    QTest::newRow("dangling link") << u"dangling link"_qs << u": No such file or directory"_qs;
    QTest::newRow("emptied") << u"emptied"_qs << u"The font file is empty"_qs;
    // 20 bytes hold the 12-byte header and half of the first record.
    QTest::newRow("cut in the directory") << u"cut at 20"_qs << u"Not a font file"_qs;
    QTest::newRow("cut in the tables") << u"cut at 700"_qs << u"table runs past the end"_qs;
    QTest::newRow("collection cut in the last face's tables")
        << u"collection cut at 1500, face 2"_qs << u"its glyf table runs past the end"_qs;
    // The same bytes as in the row above, but face 0 has its tables within the first 1500. Only
    // the face asked for has to be complete.
    QTest::newRow("collection cut after the first face: it is read")
        << u"collection cut at 1500, face 0"_qs << QString();
    QTest::newRow("replaced by a folder") << u"folder"_qs << u": it is a folder"_qs;
    // A plain open of a pipe for reading waits until someone writes, so this row would hang if the
    // file's type were not checked in time.
    QTest::newRow("a pipe, unopened by writers") << u"fifo"_qs << u": it is not a regular file"_qs;
    QTest::newRow("a device") << u"device"_qs << u": it is not a regular file"_qs;
    QTest::newRow("sparse file past 1 GiB")
        << u"huge"_qs << u": at 1024 MiB it is too large for a font file"_qs;
    QTest::newRow("link to a font: read") << u"link"_qs << QString();
}

void tst_Damaged::fileThatIsNoFontIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString path = dir.filePath(u"face.ttf"_qs);
    const bool collection = kind.startsWith(u"collection ");
    const QByteArray font =
        readAll(fixturePath(collection ? "fixture-pair.ttc" : "fixture-features.ttf"));
    // Takes the number between "cut at " and the next comma: "collection cut at 1500, face 2"
    // gives 1500. Kinds without that phrase give 0.
    const qsizetype cut = kind.section(u"cut at "_qs, 1).section(u',', 0, 0).toInt();
    // The last character of a collection's kind is the face index, so it must stay a single digit.
    const unsigned index = collection ? kind.back().digitValue() : 0;
    QFile file(path);
    // For the emptied and huge kinds the cut is 0, so nothing is written. resize then extends the
    // huge file to one byte over the limit without filling it. A vanished file matches no branch
    // and is never created.
    if (kind == u"emptied" || cut > 0 || kind == u"huge") {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(font.left(cut));
        if (kind == u"huge")
            QVERIFY(file.resize(ProofFace::maxBytes + 1));
        file.close();
    } else if (kind == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir(u"face.ttf"_qs));
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"device") {
        // Reading this device never reaches an end, so it has to be refused by its type and not by
        // its size.
        path = u"/dev/zero"_qs;
    } else if (kind == u"dangling link") {
        QVERIFY(QFile::link(dir.filePath(u"gone.ttf"_qs), path));
    } else if (kind == u"link") {
        QVERIFY(QFile::link(fixturePath("fixture-features.ttf"), path));
    }
    QString error;
    const auto face = ProofFace::fromFile(path, index, &error);
    // A row without a message expects the face to be read.
    QCOMPARE(face == nullptr, !message.isEmpty());
    QVERIFY2(error.contains(message), qPrintable(error));
    // Messages that start with a colon are the complete rest of the error and are compared whole.
    // The others are only looked for within it.
    if (message.startsWith(u':'))
        QCOMPARE(error, u"Cannot read "_qs + path + message);
}

void tst_Damaged::faceOutlivesItsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"face.ttf"_qs);
    // Works on a copy, because the file is overwritten and removed further down.
    QVERIFY(QFile::copy(fixturePath("fixture-features.ttf"), path));
    const auto face = ProofFace::fromFile(path, 0);
    QVERIFY(face);
    const auto font = std::make_shared<StyledFont>(face, ProofStyle{40, {{"ss01", 1}}, {}});
    const auto draw = [&] {
        QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Each drawing has its own cache and layout, so the second picture cannot simply reuse the
        // outlines kept for the first.
        GlyphOutlineCache cache;
        paintProof(painter, layoutProof(font, u"aBa"_qs, 0), QPointF(0, 0), {}, cache);
        return image;
    };
    const QImage before = draw();
    QFile file(path);
    // The file is overwritten in place before it is removed. Removal alone would prove little,
    // since on Unix a file that is still mapped or open keeps its content.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, '\xff'));
    file.close();
    QVERIFY(file.remove());
    QCOMPARE(draw(), before);
    // Reading the facts only now shows that the tables too are still available, not just what was
    // needed to draw.
    QCOMPARE(factsOf(*face).features.size(), 2);
}

QTEST_GUILESS_MAIN(tst_Damaged)
#include "tst_damaged.moc"
