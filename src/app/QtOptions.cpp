/*
 * Goes through the arguments once and copies those that are not Qt's, each with its original
 * index. An option is looked up by its name without dashes: a flag or a -NAME=VALUE is dropped
 * alone, a value option together with the argument after it. For example, "quillmere -style fusion
 * a.ttf" leaves "quillmere" and "a.ttf" with the indexes 0 and 3.
 */
#include "QtOptions.h"

#include <QSet>

namespace QtOptions {
namespace {

const QSet<QString> flags = {
    QStringLiteral("widgetcount"), QStringLiteral("reverse"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),      QStringLiteral("sync"),    QStringLiteral("cmap"),
    QStringLiteral("noxim"),
};

// Each takes the next argument as its value, whatever it looks like.
const QSet<QString> valueOptions = {
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
    QStringLiteral("platform"),
    QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),
    QStringLiteral("session"),
    QStringLiteral("display"),
    QStringLiteral("geometry"),
    QStringLiteral("name"),
    QStringLiteral("title"),
    QStringLiteral("visual"),
    QStringLiteral("ncols"),
    QStringLiteral("fn"),
    QStringLiteral("font"),
    QStringLiteral("bg"),
    QStringLiteral("background"),
    QStringLiteral("fg"),
    QStringLiteral("foreground"),
    QStringLiteral("btn"),
    QStringLiteral("button"),
    QStringLiteral("im"),
    QStringLiteral("inputstyle"),
};

// The ones Qt also reads as -NAME=VALUE in one argument.
const QSet<QString> equalsOptions = {
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
    QStringLiteral("qmljsdebugger"),
};

// Qt reads --NAME as -NAME.
QString optionName(const QString &argument)
{
    // The two dashes must be tested first: "--sync" also starts with one dash, and would give
    // "-sync", which is in no set.
    if (argument.startsWith(QStringLiteral("--")))
        return argument.mid(2);
    if (argument.startsWith(u'-'))
        return argument.mid(1);
    // An argument without a dash gets an empty name, which no set contains, so strip keeps it.
    return {};
}

bool isFlag(const QString &name)
{
    if (flags.contains(name))
        return true;
    const qsizetype equals = name.indexOf(u'=');
    // For "style=fusion" the sign is at 5 and the name is "style". Without a sign the index is -1,
    // and nothing matches.
    return equals > 0 && equalsOptions.contains(name.left(equals));
}

} // namespace

Stripped strip(const QStringList &arguments)
{
    Stripped stripped;
    const auto keep = [&](qsizetype index) {
        stripped.arguments += arguments[index];
        stripped.indexes += index;
    };
    if (!arguments.isEmpty())
        keep(0);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QStringLiteral("--")) {
            for (; i < arguments.size(); ++i)
                keep(i);
            break;
        }
        const QString name = optionName(argument);
        if (isFlag(name))
            continue;
        if (!valueOptions.contains(name)) {
            keep(i);
            continue;
        }
        // The step skips the value unseen, so even a "--" here is taken as the value. When the
        // option came last, i is now the size and the loop ends.
        if (++i == arguments.size())
            stripped.error = QStringLiteral("Missing value after '%1'.").arg(argument);
    }
    return stripped;
}

} // namespace QtOptions
