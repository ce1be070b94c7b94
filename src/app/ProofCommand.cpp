/*
 * Turns the parsed proof options and font files into one page written to a file. The helpers
 * report trouble by throwing UsageError or RunError, and run turns these into a message and an
 * exit status. In write, the option values are checked before a font is opened, so a mistyped
 * option is reported first. Differences are found before the page is built, because the page marks
 * them, and whether there were some travels back to run as a bool.
 */
#include "ProofCommand.h"
#include "AlignedPages.h"
#include "ComparisonPage.h"
#include "PageWriter.h"
#include "SfntFile.h"
#include "WebFont.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>

namespace ProofCommand {
namespace {

// The free functions here belong to no class with a tr of its own, so this one supplies the fixed
// translation context "ProofCommand". An n of -1 means that the text has no count in it.
QString tr(const char *text, const char *disambiguation = nullptr, int n = -1)
{
    return QCoreApplication::translate("ProofCommand", text, disambiguation, n);
}

// A wrong value: the message that names it, as for any wrong command line.
struct UsageError {
    // run puts " See quillmere --help." after this text, so it has to be a whole sentence with its
    // full stop. A RunError's message is printed as the end of the line and has none.
    QString message;
};
// A file that cannot be read or written.
struct RunError {
    QString message;
};

// The accepted range is above 0 up to and including maximum: with a maximum of 16, "16" passes,
// while "0" and "16.5" throw. The fallback is returned unchecked, so a caller must pass one that
// is in range.
double numberIn(const std::optional<QString> &value, const char *option, double fallback,
                double maximum)
{
    if (!value)
        return fallback;
    bool ok = false;
    const double number = value->toDouble(&ok);
    // Written as !(number > 0) rather than number <= 0 so that NaN, which compares false with
    // everything, is refused too. Infinity is caught by the maximum.
    if (!ok || !(number > 0) || number > maximum)
        throw UsageError{tr("The value of '--%1' must be a number above 0 and at most %2, not "
                            "'%3'.")
                             .arg(QLatin1String(option))
                             .arg(maximum)
                             .arg(*value)};
    return number;
}

enum class View { Panes, Overlay, Columns };

// The names are matched exactly, so "Overlay" with a capital is refused. No option at all means
// panes.
View viewOf(const std::optional<QString> &view)
{
    if (!view || *view == u"panes")
        return View::Panes;
    if (*view == u"overlay")
        return View::Overlay;
    if (*view == u"columns")
        return View::Columns;
    throw UsageError{tr("Unknown view '%1'; use 'panes', 'overlay' or 'columns'.").arg(*view)};
}

// One setting that parse rejects fails the whole option, and the message names the first such
// setting only. The word in what arrives untranslated and is translated here, when the message is
// made.
template <typename Setting>
QList<Setting> settingsIn(const std::optional<QString> &value,
                          QList<Setting> (*parse)(QStringView, QStringList *), const char *what)
{
    if (!value)
        return {};
    QStringList rejected;
    const QList<Setting> settings = parse(*value, &rejected);
    if (!rejected.isEmpty())
        throw UsageError{tr("Cannot read the %1 '%2'.").arg(tr(what), rejected.constFirst())};
    return settings;
}

ProofStyle styleOf(const CommandLine::ProofOptions &options)
{
    ProofStyle style;
    style.pixelSize = numberIn(options.size, "size", defaultSize, 1000);
    // QT_TRANSLATE_NOOP only marks the word for the translators' tools and yields it unchanged;
    // settingsIn looks up its translation.
    style.features =
        settingsIn(options.features, &parseFeatures, QT_TRANSLATE_NOOP("ProofCommand", "feature"));
    style.axes =
        settingsIn(options.axes, &parseAxes, QT_TRANSLATE_NOOP("ProofCommand", "axis position"));
    return style;
}

QString textOf(const CommandLine::ProofOptions &options)
{
    if (options.text && options.textFile)
        throw UsageError{tr("Give '--text' or '--text-file', not both.")};
    if (options.text)
        return *options.text;
    if (!options.textFile)
        return defaultText();
    QFile file(*options.textFile);
    if (!file.open(QIODevice::ReadOnly))
        throw RunError{
            tr("cannot read the text file '%1': %2").arg(*options.textFile, file.errorString())};
    // Decoding does not fail on bytes that are not valid UTF-8: they become replacement characters
    // in the compared text.
    QString text = QStringDecoder(QStringDecoder::Utf8)(file.readAll());
    // Only one final line break is dropped, the one editors put at the end of a file: "ab\n"
    // becomes "ab", and "ab\n\n" keeps an empty last line.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// A WOFF or WOFF2 file is read unwrapped, as the window opens it; a file of another kind keeps
// the reason the plain read gave.
std::shared_ptr<const ProofFace> webFontFace(const QString &path, QString *error)
{
    const QFileInfo info(path);
    QFile file(path);
    // These returns leave error untouched, which keeps the earlier reason. The size is tested
    // before readAll takes the whole file into memory.
    if (!info.isFile() || info.size() > ProofFace::maxBytes || !file.open(QIODevice::ReadOnly))
        return nullptr;
    // peek leaves the read position at the start, so the readAll below still gets these four
    // bytes.
    const SfntFile::Format format = SfntFile::formatOf(file.peek(4));
    if (format != SfntFile::Format::Woff && format != SfntFile::Format::Woff2)
        return nullptr;
    if (const std::optional<QByteArray> sfnt = WebFont::toSfnt(file.readAll()))
        return ProofFace::fromData(*sfnt, 0, error);
    *error = tr("the web font cannot be unpacked");
    return nullptr;
}

// Returns one face for each file, in the order given, and never an empty list: captionFace and
// differencesOf index into it without a check of their own.
QList<ComparedFace> facesOf(const QByteArrayList &files)
{
    if (files.isEmpty())
        throw UsageError{tr("'--proof' needs at least one font file.")};
    QList<ComparedFace> faces;
    for (const QByteArray &file : files) {
        const QString path = QFile::decodeName(file);
        QString error;
        // The plain read comes first and leaves its reason in error; webFontFace is tried only
        // when that gave no face, and may replace the reason.
        auto face = ProofFace::fromFile(path, 0, &error);
        if (!face)
            face = webFontFace(path, &error);
        if (!face)
            throw RunError{tr("cannot read the font '%1': %2").arg(path, error)};
        faces << ComparedFace{face, QFileInfo(path).fileName()};
    }
    return faces;
}

std::shared_ptr<const ProofFace> captionFace(const QList<ComparedFace> &faces)
{
    return ComparisonPage::captionFaceOr(faces.constFirst().face);
}

// The differences between the two fonts, printed one a line on standard output.
QList<ClusterDifference> differencesOf(const QList<ComparedFace> &faces, const ProofStyle &style,
                                       const QString &text)
{
    // Needs two faces. write makes sure of it by refusing any other number of files before it
    // calls this.
    const StyledFont first(faces[0].face, style);
    const StyledFont second(faces[1].face, style);
    const QList<ClusterDifference> differences = findDifferences(first, second, text);
    for (const ClusterDifference &difference : differences)
        for (const QString &item : difference.items)
            std::printf("%s\n", item.toUtf8().constData());
    // Flushed now, so that the list is out before the page is written and before a message about a
    // failed write can appear on standard error.
    std::fflush(stdout);
    return differences;
}

// Whether differences were found, when they were asked for.
bool write(const CommandLine::ProofOptions &options, const QByteArrayList &files)
{
    const View view = viewOf(options.view);
    if (!pageFormatOf(options.output))
        throw UsageError{tr("The output '%1' must end in .png, .pdf or .svg.").arg(options.output)};
    const double scale = numberIn(options.scale, "scale", 1, 16);
    const ProofStyle style = styleOf(options);
    const QString text = textOf(options);
    if (options.failOnDifference && files.size() != 2)
        throw UsageError{
            tr("'--fail-on-difference' compares two fonts, not %n.", nullptr, int(files.size()))};
    const QList<ComparedFace> faces = facesOf(files);
    QList<ClusterDifference> differences;
    // Without this option the list stays empty: the pages are given nothing to mark, and write
    // returns false.
    if (options.failOnDifference)
        differences = differencesOf(faces, style, text);
    std::unique_ptr<Page> page;
    // Each branch calls markDifferences through the concrete type first, and only then moves the
    // page into the common pointer.
    if (view == View::Overlay) {
        auto overlay = std::make_unique<OverlayPage>(faces, text, sameStyle(style, faces.size()),
                                                     captionFace(faces));
        overlay->markDifferences(differences);
        page = std::move(overlay);
    } else if (view == View::Columns) {
        auto columns = std::make_unique<ColumnsPage>(faces, text, sameStyle(style, faces.size()),
                                                     captionFace(faces));
        columns->markDifferences(differences);
        page = std::move(columns);
    } else {
        auto panes = std::make_unique<ComparisonPage>(faces, text, style, captionFace(faces));
        panes->markDifferences(differences);
        page = std::move(panes);
    }
    // The page is written also when differences were found, so a status of 1 can come with a
    // complete output file.
    const QString problem = writePage(*page, options.output, scale);
    if (!problem.isEmpty())
        throw RunError{tr("cannot write '%1': %2").arg(options.output, problem)};
    return !differences.isEmpty();
}

} // namespace

QString defaultText()
{
    return QStringLiteral("Hamburgefonstiv HAMBURGEFONSTIV 0123456789\n"
                          "The quick brown fox jumps over the lazy dog. "
                          "\u00e0\u00e9\u00ee\u00f5\u00fc \u00df\u00e6\u00f8 fi fl ffi "
                          "(&?!) \u00ab\u201cquoted\u201d\u00bb");
}

int run(const CommandLine::ProofOptions &options, const QByteArrayList &files)
{
    try {
        // Differences found and a RunError both give 1; only the second prints a message on
        // standard error.
        return write(options, files) ? 1 : 0;
    } catch (const UsageError &error) {
        std::fprintf(stderr, "quillmere: %s See quillmere --help.\n", qPrintable(error.message));
        return CommandLine::usageErrorStatus;
    } catch (const RunError &error) {
        std::fprintf(stderr, "quillmere: %s\n", qPrintable(error.message));
        return 1;
    }
}

} // namespace ProofCommand
