/*
 * Collects facts about one font face through HarfBuzz and puts them into words for display.
 * detailsOf drives it: small readers return the format, vendor and scripts, while addNames and
 * addLayoutFacts fill their parts of the same FaceDetails. Table and file data come as counted
 * HarfBuzz blobs, so each reader copies or measures what it needs before it releases its
 * reference. Facts that are absent become empty strings or lists, and empty main names are also
 * listed as missing.
 */
#include "FaceDetails.h"

#include "FeatureNames.h"
#include "FontFacts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString tagText(hb_tag_t tag)
{
    // HarfBuzz writes four characters and no terminator, so the length is passed on. Trimming
    // removes the padding of short tags.
    char text[4];
    hb_tag_to_string(tag, text);
    return QString::fromLatin1(text, 4).trimmed();
}

bool hasTable(hb_face_t *face, hb_tag_t tag)
{
    // An absent table comes back as an empty blob, not null, so the length is what tells. The
    // reference must be released either way.
    hb_blob_t *blob = hb_face_reference_table(face, tag);
    const bool present = hb_blob_get_length(blob) > 0;
    hb_blob_destroy(blob);
    return present;
}

// The first table found decides, so a face with both glyf and CFF data is called TrueType.
QString outlinesOf(hb_face_t *face)
{
    if (hasTable(face, HB_TAG('g', 'l', 'y', 'f')))
        return QCoreApplication::translate("FaceDetails", "TrueType");
    if (hasTable(face, HB_TAG('C', 'F', 'F', ' ')))
        return QCoreApplication::translate("FaceDetails", "CFF");
    if (hasTable(face, HB_TAG('C', 'F', 'F', '2')))
        return QCoreApplication::translate("FaceDetails", "CFF2");
    return QCoreApplication::translate("FaceDetails", "no outline table");
}

QString formatOf(hb_face_t *face, unsigned index, const QString &packing)
{
    QStringList parts{outlinesOf(face)};
    if (hb_ot_var_get_axis_count(face) > 0)
        parts << QCoreApplication::translate("FaceDetails", "variable");
    hb_blob_t *file = hb_face_reference_blob(face);
    const unsigned faces = hb_face_count(file);
    unsigned length = 0;
    const char *data = hb_blob_get_data(file, &length);
    // A collection may hold a single face, which the count cannot tell from a plain font, so the
    // "ttcf" tag is checked as well. The result is worked out before the blob goes, since data
    // points into it.
    const bool collection = faces > 1 || (length >= 4 && QByteArray(data, 4) == "ttcf");
    hb_blob_destroy(file);
    if (collection)
        parts << QCoreApplication::translate("FaceDetails", "face %1 of %2 in a collection")
                     .arg(index + 1)
                     .arg(faces);
    if (!packing.isEmpty())
        parts << QCoreApplication::translate("FaceDetails", "unpacked from %1").arg(packing);
    return parts.join(QStringLiteral(", "));
}

QByteArray vendorOf(hb_face_t *face)
{
    hb_blob_t *os2 = hb_face_reference_table(face, HB_TAG('O', 'S', '/', '2'));
    unsigned length = 0;
    const char *data = hb_blob_get_data(os2, &length);
    // The tag takes bytes 58 to 61, so a table shorter than 62 bytes has none. The bytes are
    // copied because the blob is released next.
    QByteArray vendor = length >= 62 ? QByteArray(data + 58, 4) : QByteArray();
    hb_blob_destroy(os2);
    // Blank or unprintable tags say nothing; fontTools' default is "????".
    const bool printable =
        std::all_of(vendor.begin(), vendor.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
    // Trimmed only after the printable test; the other way round, a tab or line break at either
    // end would vanish unnoticed.
    vendor = vendor.trimmed();
    if (!printable || vendor.isEmpty() || vendor == "????")
        return {};
    return vendor;
}

// Scripts with fewer characters than this are a few borrowed signs, not coverage.
constexpr int scriptCharacters = 10;

QStringList scriptsOf(hb_face_t *face)
{
    hb_set_t *characters = hb_set_create();
    hb_face_collect_unicodes(face, characters);
    hb_unicode_funcs_t *unicode = hb_unicode_funcs_get_default();
    QHash<hb_script_t, int> counts;
    // The invalid value makes hb_set_next start at the set's first character.
    hb_codepoint_t character = HB_SET_VALUE_INVALID;
    while (hb_set_next(characters, &character))
        ++counts[hb_unicode_script(unicode, character)];
    hb_set_destroy(characters);
    // These values name no script of their own: punctuation and digits, combining marks, and
    // unassigned characters.
    for (hb_script_t shared : {HB_SCRIPT_COMMON, HB_SCRIPT_INHERITED, HB_SCRIPT_UNKNOWN})
        counts.remove(shared);
    // Counts are stored negated so that a plain ascending sort puts the best covered script first:
    // -200 for Latin comes before -70 for Greek. Equal counts fall back to the name.
    QList<std::pair<int, QString>> found;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Nine characters are left out, ten are kept.
        if (it.value() < scriptCharacters)
            continue;
        const QString code = tagText(hb_script_to_iso15924_tag(it.key()));
        const QLocale::Script script = QLocale::codeToScript(code);
        // A script that Qt does not know is shown by its four-letter code.
        found.append(
            {-it.value(), script == QLocale::AnyScript ? code : QLocale::scriptToString(script)});
    }
    std::sort(found.begin(), found.end());
    QStringList names;
    for (const auto &[count, name] : found)
        names << name;
    return names;
}

QStringList layoutScriptsOf(hb_face_t *face)
{
    QStringList tags;
    for (hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        hb_tag_t scripts[64];
        // Holds the array's room going in and the number of tags written coming out, so at most 64
        // tags are read per table.
        unsigned count = 64;
        hb_ot_layout_table_get_script_tags(face, table, 0, &count, scripts);
        for (unsigned i = 0; i < count; ++i)
            tags << tagText(scripts[i]);
    }
    tags.sort();
    // A script listed in both GSUB and GPOS is shown once.
    tags.removeDuplicates();
    return tags;
}

void addLayoutFacts(const ProofFace &face, FaceDetails *details)
{
    const FontFacts facts = factsOf(face);
    for (const FeatureFact &feature : facts.features) {
        // The font's own label goes before the registered name.
        const QString name =
            feature.label.isEmpty() ? registeredFeatureName(feature.tag) : feature.label;
        const QString tag = QString::fromLatin1(feature.tag);
        // A name that only repeats the tag is dropped, so "kern" does not become "kern: kern".
        details->features << (name == tag ? tag : QStringLiteral("%1: %2").arg(tag, name));
    }
    for (const AxisFact &axis : facts.axes)
        details->axes << QCoreApplication::translate("FaceDetails", "%1: %2 %3 to %4, default %5")
                             .arg(QString::fromLatin1(axis.tag), axis.name)
                             .arg(axis.minimum)
                             .arg(axis.maximum)
                             .arg(axis.defaultValue);
}

// True when the name table has bytes but HarfBuzz lists no entry from it; a face without the table
// is not counted as damaged.
bool namesDamaged(hb_face_t *face)
{
    unsigned count = 0;
    hb_ot_name_list_names(face, &count);
    return count == 0 && hasTable(face, HB_TAG('n', 'a', 'm', 'e'));
}

void addNames(const ProofFace &face, FaceDetails *details)
{
    details->version = face.name(HB_OT_NAME_ID_VERSION_STRING).trimmed();
    details->designer = face.name(HB_OT_NAME_ID_DESIGNER).trimmed();
    details->foundry = face.name(HB_OT_NAME_ID_MANUFACTURER).trimmed();
    details->licence = shortLicence(face.name(HB_OT_NAME_ID_LICENSE));
    details->licenceUrl = face.name(HB_OT_NAME_ID_LICENSE_URL).trimmed();
    // The pointers look at the fields filled above, so this must come after them. The licence URL
    // is not in the table, so its absence is not reported.
    const std::pair<const QString *, const char *> named[] = {
        {&details->version, QT_TRANSLATE_NOOP("FaceDetails", "version")},
        {&details->designer, QT_TRANSLATE_NOOP("FaceDetails", "designer")},
        {&details->foundry, QT_TRANSLATE_NOOP("FaceDetails", "foundry")},
        {&details->licence, QT_TRANSLATE_NOOP("FaceDetails", "licence")}};
    for (const auto &[value, label] : named)
        if (value->isEmpty())
            details->missing << QCoreApplication::translate("FaceDetails", label);
    details->namesDamaged = namesDamaged(face.face());
}

} // namespace

QString shortLicence(const QString &text)
{
    const QString simple = text.simplified();
    // The mark must be followed by a space or the end, so the dot in "Version 1.1 applies." does
    // not end the sentence.
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?](\\s|$)"));
    const QRegularExpressionMatch end = sentenceEnd.match(simple);
    const qsizetype length = end.hasMatch() ? end.capturedStart() + 1 : simple.size();
    if (length <= licenceLength)
        return simple.left(length);
    // Cuts at the last space within the limit, unless it lies in the first half or there is none;
    // then the cut falls at the limit itself. With a limit of 80, a space at 74 is used and one at
    // 30 is not. The ellipsis comes on top of the limit.
    const qsizetype space = simple.lastIndexOf(QLatin1Char(' '), licenceLength);
    return simple.left(space > licenceLength / 2 ? space : licenceLength) + QChar(0x2026);
}

// Needs only the first four bytes. Any other start, or a shorter one, gives an empty string, which
// formatOf takes as not packed.
QString packingOf(const QByteArray &head)
{
    if (head.startsWith("wOFF"))
        return QStringLiteral("WOFF");
    if (head.startsWith("wOF2"))
        return QStringLiteral("WOFF2");
    return {};
}

FaceDetails detailsOf(const ProofFace &face, const QString &path, unsigned index,
                      const QString &packing)
{
    FaceDetails details;
    details.path = path;
    details.format = formatOf(face.face(), index, packing);
    details.vendor = vendorOf(face.face());
    details.glyphs = hb_face_get_glyph_count(face.face());
    details.scripts = scriptsOf(face.face());
    details.layoutScripts = layoutScriptsOf(face.face());
    addNames(face, &details);
    addLayoutFacts(face, &details);
    return details;
}
