#include "CommandLine.h"

#include <QCommandLineParser>

#include <cstdio>

namespace CommandLine {
namespace {

const QString helpName = QStringLiteral("help");
const QString versionName = QStringLiteral("version");

void setUp(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Compare typefaces side by side in three sample panes.\n\n"
                       "Font files named on the command line (TrueType, OpenType, collections, "
                       "WOFF and WOFF2)\nare opened for this run without installing them; "
                       "every face they hold is in the\nface lists. Pane 1 shows the first "
                       "file's family, pane 2 the next family, pane 3\nthe one after. A second "
                       "build of a family (one that is installed, or the same\nfamily and style "
                       "opened from another file) is listed as \"Family (file name)\"\nand "
                       "draws that file's glyphs; other styles join the family.\n\n"
                       "Qt's own options, such as -platform and -style, are accepted too."));
    parser.addOption(
        QCommandLineOption({QStringLiteral("h"), helpName}, QStringLiteral("Show this help.")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), versionName},
                                        QStringLiteral("Show the version number.")));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Font files to open (.ttf, .otf, .ttc, .otc, "
                                                ".woff, .woff2)."),
                                 QStringLiteral("[FILE...]"));
}

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

std::optional<int> answerHelpOrVersion(int argc, char **argv)
{
    QCommandLineParser parser;
    setUp(parser);
    // Unknown options may still be Qt's own; they are judged after the
    // application object has taken those out.
    parser.parse(argumentList(argc, argv));
    if (parser.isSet(helpName)) {
        // Without an application object the help cannot know the program's name.
        QString help = parser.helpText();
        help.replace(QStringLiteral("<executable_name>"), QStringLiteral("quillmere"));
        help.replace(QStringLiteral("[options]"), QStringLiteral("[OPTION...]"));
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (parser.isSet(versionName)) {
        std::printf("quillmere %s\n", QUILLMERE_VERSION);
        return 0;
    }
    return std::nullopt;
}

Parsed parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    setUp(parser);
    Parsed parsed;
    if (!parser.parse(arguments))
        parsed.error = parser.errorText().section(u'\n', 0, 0);
    else
        parsed.files = parser.positionalArguments();
    return parsed;
}

} // namespace CommandLine
