/*
 * Answers two questions about an OpenType feature tag: what to call it, and whether the shaper
 * applies it unasked. Both answers depend on the tag alone, not on a font, and come from fixed
 * tables built on first use. The two tables are independent: a tag can be on by default without
 * having a name here, as "nukt" is, and then its name is the tag itself.
 */
#include "FeatureNames.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

namespace {

// Maps a tag to its English name. The names are only marked for translation here and translated at
// each lookup, so the table, which is built once, does not freeze the language of the first call.
// Stylistic sets and character variants are not listed, because registeredFeatureName makes their
// names from the number in the tag.
const QHash<QByteArray, const char *> &names()
{
    static const QHash<QByteArray, const char *> table{
        {"aalt", QT_TRANSLATE_NOOP("FeatureNames", "Access all alternates")},
        {"abvm", QT_TRANSLATE_NOOP("FeatureNames", "Above-base mark positioning")},
        {"afrc", QT_TRANSLATE_NOOP("FeatureNames", "Alternative fractions")},
        {"blwm", QT_TRANSLATE_NOOP("FeatureNames", "Below-base mark positioning")},
        {"c2pc", QT_TRANSLATE_NOOP("FeatureNames", "Petite capitals from capitals")},
        {"c2sc", QT_TRANSLATE_NOOP("FeatureNames", "Small capitals from capitals")},
        {"calt", QT_TRANSLATE_NOOP("FeatureNames", "Contextual alternates")},
        {"case", QT_TRANSLATE_NOOP("FeatureNames", "Case-sensitive forms")},
        {"ccmp", QT_TRANSLATE_NOOP("FeatureNames", "Glyph composition / decomposition")},
        {"clig", QT_TRANSLATE_NOOP("FeatureNames", "Contextual ligatures")},
        {"cpsp", QT_TRANSLATE_NOOP("FeatureNames", "Capital spacing")},
        {"cswh", QT_TRANSLATE_NOOP("FeatureNames", "Contextual swash")},
        {"curs", QT_TRANSLATE_NOOP("FeatureNames", "Cursive positioning")},
        {"dist", QT_TRANSLATE_NOOP("FeatureNames", "Distances")},
        {"dlig", QT_TRANSLATE_NOOP("FeatureNames", "Discretionary ligatures")},
        {"dnom", QT_TRANSLATE_NOOP("FeatureNames", "Denominators")},
        {"expt", QT_TRANSLATE_NOOP("FeatureNames", "Expert forms")},
        {"fina", QT_TRANSLATE_NOOP("FeatureNames", "Terminal forms")},
        {"frac", QT_TRANSLATE_NOOP("FeatureNames", "Fractions")},
        {"fwid", QT_TRANSLATE_NOOP("FeatureNames", "Full widths")},
        {"hist", QT_TRANSLATE_NOOP("FeatureNames", "Historical forms")},
        {"hlig", QT_TRANSLATE_NOOP("FeatureNames", "Historical ligatures")},
        {"hwid", QT_TRANSLATE_NOOP("FeatureNames", "Half widths")},
        {"init", QT_TRANSLATE_NOOP("FeatureNames", "Initial forms")},
        {"isol", QT_TRANSLATE_NOOP("FeatureNames", "Isolated forms")},
        {"ital", QT_TRANSLATE_NOOP("FeatureNames", "Italics")},
        {"jalt", QT_TRANSLATE_NOOP("FeatureNames", "Justification alternates")},
        {"kern", QT_TRANSLATE_NOOP("FeatureNames", "Kerning")},
        {"liga", QT_TRANSLATE_NOOP("FeatureNames", "Standard ligatures")},
        {"lnum", QT_TRANSLATE_NOOP("FeatureNames", "Lining figures")},
        {"locl", QT_TRANSLATE_NOOP("FeatureNames", "Localized forms")},
        {"mark", QT_TRANSLATE_NOOP("FeatureNames", "Mark positioning")},
        {"medi", QT_TRANSLATE_NOOP("FeatureNames", "Medial forms")},
        {"mkmk", QT_TRANSLATE_NOOP("FeatureNames", "Mark to mark positioning")},
        {"nalt", QT_TRANSLATE_NOOP("FeatureNames", "Alternate annotation forms")},
        {"numr", QT_TRANSLATE_NOOP("FeatureNames", "Numerators")},
        {"onum", QT_TRANSLATE_NOOP("FeatureNames", "Oldstyle figures")},
        {"ordn", QT_TRANSLATE_NOOP("FeatureNames", "Ordinals")},
        {"ornm", QT_TRANSLATE_NOOP("FeatureNames", "Ornaments")},
        {"pcap", QT_TRANSLATE_NOOP("FeatureNames", "Petite capitals")},
        {"pnum", QT_TRANSLATE_NOOP("FeatureNames", "Proportional figures")},
        {"pwid", QT_TRANSLATE_NOOP("FeatureNames", "Proportional widths")},
        {"rclt", QT_TRANSLATE_NOOP("FeatureNames", "Required contextual alternates")},
        {"rlig", QT_TRANSLATE_NOOP("FeatureNames", "Required ligatures")},
        {"rvrn", QT_TRANSLATE_NOOP("FeatureNames", "Required variation alternates")},
        {"salt", QT_TRANSLATE_NOOP("FeatureNames", "Stylistic alternates")},
        {"sinf", QT_TRANSLATE_NOOP("FeatureNames", "Scientific inferiors")},
        {"smcp", QT_TRANSLATE_NOOP("FeatureNames", "Small capitals")},
        {"subs", QT_TRANSLATE_NOOP("FeatureNames", "Subscript")},
        {"sups", QT_TRANSLATE_NOOP("FeatureNames", "Superscript")},
        {"swsh", QT_TRANSLATE_NOOP("FeatureNames", "Swash")},
        {"titl", QT_TRANSLATE_NOOP("FeatureNames", "Titling")},
        {"tnum", QT_TRANSLATE_NOOP("FeatureNames", "Tabular figures")},
        {"unic", QT_TRANSLATE_NOOP("FeatureNames", "Unicase")},
        {"vert", QT_TRANSLATE_NOOP("FeatureNames", "Vertical writing")},
        {"zero", QT_TRANSLATE_NOOP("FeatureNames", "Slashed zero")},
    };
    return table;
}

} // namespace

// Tries the table first, then the numbered families, and at last gives the tag back, so a tag that
// is not empty never yields an empty name.
QString registeredFeatureName(const QByteArray &tag)
{
    // A tag that is not in the table gives a null pointer, which ends this branch.
    if (const char *name = names().value(tag))
        return QCoreApplication::translate("FeatureNames", name);
    bool isNumber = false;
    // Reads what follows the first two letters as a decimal number: "ss03" gives 3 and "cv12"
    // gives 12. For a tag such as "size" the rest is no number and isNumber stays false.
    const int number = tag.mid(2).toInt(&isNumber);
    // The length test keeps out tags such as "ss3" and "cv100", and the lower bound "ss00" and
    // "cv00"; all of these come back unchanged.
    if (tag.size() == 4 && isNumber && number >= 1) {
        // Stylistic sets end at 20, so "ss20" is named and "ss21" falls through to the plain tag.
        // Character variants need no upper test, as two digits end at 99.
        if (tag.startsWith("ss") && number <= 20)
            return QCoreApplication::translate("FeatureNames", "Stylistic set %1").arg(number);
        if (tag.startsWith("cv"))
            return QCoreApplication::translate("FeatureNames", "Character variant %1").arg(number);
    }
    // Latin-1 turns each byte into one character, so this cannot fail on bytes that are not valid
    // UTF-8.
    return QString::fromLatin1(tag);
}

// Looks the tag up in one set that joins the defaults of all scripts. A tag that only some scripts
// use, such as "init" or "half", therefore counts as on whatever the text is, and both pairs for
// text direction ("ltra" and "ltrm", "rtla" and "rtlm") are in it although a run of text has one
// direction.
bool isOnByDefault(const QByteArray &tag)
{
    static const QSet<QByteArray> defaults{
        // Every script.
        "abvm", "blwm", "calt", "ccmp", "clig", "curs", "dist", "kern", "liga", "locl", "mark",
        "mkmk", "rclt", "rlig", "rvrn", "ltra", "ltrm", "rtla", "rtlm",
        // Joining scripts.
        "init", "medi", "fina", "isol", "med2", "fin2", "fin3", "mset", "stch",
        // Indic and other complex scripts.
        "nukt", "akhn", "rphf", "rkrf", "pref", "blwf", "abvf", "half", "pstf", "vatu", "cjct",
        "pres", "abvs", "blws", "psts", "haln",
        // Hangul jamo.
        "ljmo", "vjmo", "tjmo"};
    // The comparison is exact and respects case. "kern" gives true; "smcp" and "ss01" are not in
    // the set and give false, which means that they act only when asked for.
    return defaults.contains(tag);
}
