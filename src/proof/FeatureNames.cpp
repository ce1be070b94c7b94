#include "FeatureNames.h"

#include <QHash>
#include <QSet>

namespace {

const QHash<QByteArray, const char *> &names()
{
    static const QHash<QByteArray, const char *> table{
        {"aalt", "Access all alternates"},
        {"abvm", "Above-base mark positioning"},
        {"afrc", "Alternative fractions"},
        {"blwm", "Below-base mark positioning"},
        {"c2pc", "Petite capitals from capitals"},
        {"c2sc", "Small capitals from capitals"},
        {"calt", "Contextual alternates"},
        {"case", "Case-sensitive forms"},
        {"ccmp", "Glyph composition / decomposition"},
        {"clig", "Contextual ligatures"},
        {"cpsp", "Capital spacing"},
        {"cswh", "Contextual swash"},
        {"curs", "Cursive positioning"},
        {"dist", "Distances"},
        {"dlig", "Discretionary ligatures"},
        {"dnom", "Denominators"},
        {"expt", "Expert forms"},
        {"fina", "Terminal forms"},
        {"frac", "Fractions"},
        {"fwid", "Full widths"},
        {"hist", "Historical forms"},
        {"hlig", "Historical ligatures"},
        {"hwid", "Half widths"},
        {"init", "Initial forms"},
        {"isol", "Isolated forms"},
        {"ital", "Italics"},
        {"jalt", "Justification alternates"},
        {"kern", "Kerning"},
        {"liga", "Standard ligatures"},
        {"lnum", "Lining figures"},
        {"locl", "Localized forms"},
        {"mark", "Mark positioning"},
        {"medi", "Medial forms"},
        {"mkmk", "Mark to mark positioning"},
        {"nalt", "Alternate annotation forms"},
        {"numr", "Numerators"},
        {"onum", "Oldstyle figures"},
        {"ordn", "Ordinals"},
        {"ornm", "Ornaments"},
        {"pcap", "Petite capitals"},
        {"pnum", "Proportional figures"},
        {"pwid", "Proportional widths"},
        {"rclt", "Required contextual alternates"},
        {"rlig", "Required ligatures"},
        {"rvrn", "Required variation alternates"},
        {"salt", "Stylistic alternates"},
        {"sinf", "Scientific inferiors"},
        {"smcp", "Small capitals"},
        {"subs", "Subscript"},
        {"sups", "Superscript"},
        {"swsh", "Swash"},
        {"titl", "Titling"},
        {"tnum", "Tabular figures"},
        {"unic", "Unicase"},
        {"vert", "Vertical writing"},
        {"zero", "Slashed zero"},
    };
    return table;
}

} // namespace

QString registeredFeatureName(const QByteArray &tag)
{
    if (const char *name = names().value(tag))
        return QString::fromLatin1(name);
    bool isNumber = false;
    const int number = tag.mid(2).toInt(&isNumber);
    if (tag.size() == 4 && isNumber && number >= 1) {
        if (tag.startsWith("ss") && number <= 20)
            return QStringLiteral("Stylistic set %1").arg(number);
        if (tag.startsWith("cv"))
            return QStringLiteral("Character variant %1").arg(number);
    }
    return QString::fromLatin1(tag);
}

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
    return defaults.contains(tag);
}
