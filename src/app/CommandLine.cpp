/*
 * Reads the command line twice through one shared check, parseOwnOptions():
 * answerBeforeApplication() may end the program before an application object exists, and parse()
 * later yields the files and proof options for the run. Both first take Qt's own options out with
 * QtOptions::strip(), so that the parser meets just the program's options and the positional
 * arguments. The file names are then picked out of argv again as raw bytes, since the parser holds
 * them as decoded text.
 */
#include "CommandLine.h"
#include "QtOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace CommandLine {
namespace {

const QString helpName = QStringLiteral("help");
const QString versionName = QStringLiteral("version");
const QString proofName = QStringLiteral("proof");
const QString failOnDifferenceName = QStringLiteral("fail-on-difference");

// Looks texts up in the same "CommandLine" context under which QT_TRANSLATE_NOOP marks the table's
// texts; the two must agree or the lookup finds nothing. Before the application object exists no
// translator is installed, and the source text comes back unchanged.
QString tr(const char *text)
{
    return QCoreApplication::translate("CommandLine", text);
}

// One row serves four places: setUp() defines the option, parseOwnOptions() refuses it without
// --proof, proofOptionsOf() stores its value, and takesValue() tells positionalBytes() to step
// over that value. The texts are kept untranslated and go through tr() when the parser is set up.
struct ValueOption {
    QString name;
    const char *valueName;
    const char *description;
    // The member of ProofOptions that receives the value, applied as options.*option.field; the
    // "size" row, for one, writes options.size.
    std::optional<QString> ProofOptions::*field;
};

// The options that only go with --proof, each with its value.
const ValueOption proofValueOptions[] = {
    {QStringLiteral("text"), QT_TRANSLATE_NOOP("CommandLine", "TEXT"),
     QT_TRANSLATE_NOOP("CommandLine", "With --proof: the sample text (default: a short sample of "
                                      "letters, figures and punctuation)."),
     &ProofOptions::text},
    {QStringLiteral("text-file"), QT_TRANSLATE_NOOP("CommandLine", "FILE"),
     QT_TRANSLATE_NOOP("CommandLine", "With --proof: the sample text from a UTF-8 file."),
     &ProofOptions::textFile},
    {QStringLiteral("size"), QT_TRANSLATE_NOOP("CommandLine", "N"),
     QT_TRANSLATE_NOOP("CommandLine", "With --proof: the size in pixels (default 36)."),
     &ProofOptions::size},
    {QStringLiteral("scale"), QT_TRANSLATE_NOOP("CommandLine", "N"),
     QT_TRANSLATE_NOOP("CommandLine", "With --proof: pixels per page unit in a PNG (default 1)."),
     &ProofOptions::scale},
    {QStringLiteral("view"), QT_TRANSLATE_NOOP("CommandLine", "VIEW"),
     QT_TRANSLATE_NOOP("CommandLine", "With --proof: the view; \"panes\" (the default), one "
                                      "proof below the other; \"overlay\", the proofs over "
                                      "each other in colours; \"columns\", each character "
                                      "above its match."),
     &ProofOptions::view},
    {QStringLiteral("features"), QT_TRANSLATE_NOOP("CommandLine", "SPEC"),
     QT_TRANSLATE_NOOP("CommandLine", "With --proof: OpenType features for every font, "
                                      "comma-separated (smcp,onum,-liga,ss01=1)."),
     &ProofOptions::features},
    {QStringLiteral("axes"), QT_TRANSLATE_NOOP("CommandLine", "SPEC"),
     QT_TRANSLATE_NOOP("CommandLine", "With --proof: variable axis positions for every font, "
                                      "comma-separated (wght=700,wdth=80)."),
     &ProofOptions::axes},
};

// Has to agree with setUp() on which options are defined with a value name. If one were missing
// here, its value would be taken for a font file by positionalBytes(). The --fail-on-difference
// option is left out because it takes no value.
bool takesValue(const QString &name)
{
    if (name == proofName)
        return true;
    for (const ValueOption &option : proofValueOptions)
        if (option.name == name)
            return true;
    return false;
}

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
    parser.addOption(QCommandLineOption(
        proofName,
        tr("Write the comparison of the FILEs to OUT (.png, .pdf or .svg) and exit, without a "
           "window."),
        tr("OUT")));
    for (const ValueOption &option : proofValueOptions)
        parser.addOption(
            QCommandLineOption(option.name, tr(option.description), tr(option.valueName)));
    // Without a value name the option is a plain switch, so the argument after it stays a
    // positional one.
    parser.addOption(QCommandLineOption(
        failOnDifferenceName,
        tr("With --proof and two fonts: mark where their glyphs differ, list the differences "
           "on standard output and exit with status 1 if there are any.")));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Font files to open (.ttf, .otf, .ttc, .otc, "
                                                ".woff, .woff2)."),
                                 QStringLiteral("[FILE...]"));
    // Like Qt's own options, -name is a long option, not the letters n, a, m, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
}

// Parses what is left once Qt's options are taken out; the one-line message
// for a wrong command line, or an empty one.
QString parseOwnOptions(QCommandLineParser &parser, const QtOptions::Stripped &own)
{
    setUp(parser);
    // Parsed even when own.error is set, because answerBeforeApplication() asks the parser for
    // --help and --version before it looks at the error.
    const bool parsed = parser.parse(own.arguments);
    if (!own.error.isEmpty())
        return own.error;
    // The callers expect a one-line message, so further lines of the parser's text are cut off.
    if (!parsed)
        return parser.errorText().section(u'\n', 0, 0);
    // For "--size 48 a.ttf" the result is "Option '--size' goes only with '--proof'."; with
    // several such options the first in table order is named, not the first typed.
    if (!parser.isSet(proofName)) {
        for (const ValueOption &option : proofValueOptions)
            if (parser.isSet(option.name))
                return tr("Option '--%1' goes only with '--proof'.").arg(option.name);
        if (parser.isSet(failOnDifferenceName))
            return tr("Option '--%1' goes only with '--proof'.").arg(failOnDifferenceName);
    }
    return {};
}

// Call it only when --proof is set, since constLast() needs a value to return. An option given
// more than once counts with its last value: "--size 20 --size 48" stores "48". Options not given
// stay without a value, which keeps them distinct from ones given an empty text.
ProofOptions proofOptionsOf(const QCommandLineParser &parser)
{
    ProofOptions options;
    options.output = parser.values(proofName).constLast();
    for (const ValueOption &option : proofValueOptions)
        if (parser.isSet(option.name))
            options.*option.field = parser.values(option.name).constLast();
    options.failOnDifference = parser.isSet(failOnDifferenceName);
    return options;
}

// The option an argument names when it is one ("-x", "--name", "-name"; not "--name=value").
QString optionNamed(const QByteArray &argument)
{
    // The "--name=value" form yields no name because its value sits in the same argument, and the
    // caller must not skip the next one. A lone "-" is no option either.
    if (argument.size() < 2 || !argument.startsWith('-') || argument.contains('='))
        return {};
    return QString::fromLocal8Bit(argument.mid(argument.startsWith("--") ? 2 : 1));
}

// Keeps one entry for each argv element, in order, so that positions in this list are positions in
// argv too.
QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The positional arguments as bytes: of the arguments left once Qt's options
// are taken out, every one after the first "--", and before it "-" and each
// one that does not start with '-', other than the value of an option that
// takes one. That is what the parser takes as positional, and what it read
// without an error is only those and the options.
QByteArrayList positionalBytes(const QtOptions::Stripped &own, char **argv)
{
    // For "quillmere --proof out.png a.ttf -- -b.ttf", --proof makes the loop step over out.png,
    // a.ttf is added, "--" ends the options, and -b.ttf is then added despite its dash.
    QByteArrayList positional;
    bool optionsEnded = false;
    // Starts at 1 to leave out the program's name.
    for (qsizetype i = 1; i < own.arguments.size(); ++i) {
        // The indexes lead from the stripped list back to argv. The bytes come from there because
        // decoding a name that is not valid in the locale's encoding may not be reversible.
        const QByteArray argument(argv[own.indexes.at(i)]);
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (!optionsEnded && takesValue(optionNamed(argument)))
            ++i;
        else if (optionsEnded || argument == "-" || !argument.startsWith('-'))
            positional.append(argument);
    }
    return positional;
}

} // namespace

std::optional<int> answerBeforeApplication(int argc, char **argv)
{
    QCommandLineParser parser;
    // The error is held back until help and version have been looked at, so "--help" together with
    // a wrong option still prints the help and ends with status 0.
    const QString error = parseOwnOptions(parser, QtOptions::strip(argumentList(argc, argv)));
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
    if (!error.isEmpty()) {
        std::fprintf(stderr, "quillmere: %s See quillmere --help.\n", qPrintable(error));
        return usageErrorStatus;
    }
    // No status means that nothing was answered and the start goes on.
    return std::nullopt;
}

Parsed parse(int argc, char **argv)
{
    QCommandLineParser parser;
    const QtOptions::Stripped own = QtOptions::strip(argumentList(argc, argv));
    Parsed parsed;
    parsed.error = parseOwnOptions(parser, own);
    // The files are gathered only from a command line that passed the check, since
    // positionalBytes() looks for no errors itself. On an error both the files and the proof
    // options stay unset.
    if (parsed.error.isEmpty()) {
        parsed.files = positionalBytes(own, argv);
        if (parser.isSet(proofName))
            parsed.proof = proofOptionsOf(parser);
    }
    return parsed;
}

} // namespace CommandLine
