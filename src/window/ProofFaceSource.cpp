#include "ProofFaceSource.h"

#include "FaceProblems.h"
#include "FaceResolver.h"
#include "FontFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <future>
#include <optional>
#include <system_error>

namespace {

// Faces stay loaded while a pane shows them; a face asked for again is the same object.
std::shared_ptr<const ProofFace>
cachedFace(const QString &key, const std::function<std::shared_ptr<const ProofFace>()> &load)
{
    static QHash<QString, std::weak_ptr<const ProofFace>> faces;
    if (std::shared_ptr<const ProofFace> face = faces.value(key).lock())
        return face;
    std::shared_ptr<const ProofFace> face = load();
    if (face)
        faces.insert(key, face);
    return face;
}

// What a lookup started ahead finds: the face fontconfig gives, read from its file.
struct Found {
    std::optional<ResolvedFace> resolved;
    std::shared_ptr<const ProofFace> face;
    QString error;
};
using Lookup = std::shared_future<Found>;

Found findFace(const QString &family, bool bold, bool italic)
{
    Found found;
    found.resolved = resolveFace(family, bold, italic);
    if (found.resolved)
        found.face = ProofFace::fromFile(found.resolved->file, found.resolved->index, &found.error);
    return found;
}

QString lookupKey(const QString &family, bool bold, bool italic)
{
    return QStringLiteral("%1/%2%3").arg(family).arg(bold).arg(italic);
}

// Lookups started ahead, by family and style; only the main thread touches the table.
QHash<QString, Lookup> &lookupsAhead()
{
    static QHash<QString, Lookup> lookups;
    return lookups;
}

bool isBold(const ProofFace &face)
{
    return hb_style_get_value(face.font(), HB_STYLE_TAG_WEIGHT) >= 600;
}

bool isItalic(const ProofFace &face)
{
    return hb_style_get_value(face.font(), HB_STYLE_TAG_ITALIC) > 0.5f ||
           hb_style_get_value(face.font(), HB_STYLE_TAG_SLANT_ANGLE) != 0;
}

QString styleName(const ProofFace &face)
{
    QString style = face.name(HB_OT_NAME_ID_TYPOGRAPHIC_SUBFAMILY);
    if (style.isEmpty())
        style = face.name(HB_OT_NAME_ID_FONT_SUBFAMILY);
    return style;
}

QString describe(const ProofFace &face, const QString &family, const QString &fileName)
{
    const QString style = styleName(face);
    const QString name = style.isEmpty() ? family : family + QLatin1Char(' ') + style;
    return fileName.isEmpty() ? name : QStringLiteral("%1, %2").arg(name, fileName);
}

void noteStyles(const ProofFace &face, bool bold, bool italic, QStringList *notes)
{
    if (bold && !isBold(face))
        *notes << QCoreApplication::translate(
            "ProofFaceSource", "The family has no bold face: the proof shows the weight it has, "
                               "where the editable sample thickens it.");
    if (italic && !isItalic(face))
        *notes << QCoreApplication::translate(
            "ProofFaceSource", "The family has no italic face: the proof shows it upright, "
                               "where the editable sample slants it.");
}

// Among the faces opened under the family, the one whose weight and slope are asked for, or
// the nearest: the slope counts for less than the weight.
std::optional<ProofSource> openedSource(const QString &family, bool bold, bool italic)
{
    const QList<FontFiles::OpenedFace> opened = FontFiles::openedFaces(family);
    std::shared_ptr<const ProofFace> best;
    const FontFiles::OpenedFace *bestOpened = nullptr;
    int bestScore = -1;
    QString error;
    for (const FontFiles::OpenedFace &each : opened) {
        const QString key = QStringLiteral("opened:%1#%2")
                                .arg(QString::fromUtf8(each.path.toPercentEncoding()))
                                .arg(each.index);
        std::shared_ptr<const ProofFace> face =
            cachedFace(key, [&] { return ProofFace::fromData(each.data, each.index, &error); });
        if (!face)
            continue;
        const int score = (isBold(*face) == bold ? 2 : 0) + (isItalic(*face) == italic ? 1 : 0);
        if (score > bestScore) {
            best = face;
            bestScore = score;
            bestOpened = &each;
        }
    }
    if (opened.isEmpty())
        return std::nullopt;
    ProofSource source;
    if (!best) {
        source.error = error;
        return source;
    }
    source.face = best;
    source.description = describe(*best, family, FontFiles::shownFileName(bestOpened->path));
    // A file named on the command line may be relative to the folder the program started in.
    source.path = QFileInfo(QFile::decodeName(bestOpened->path)).absoluteFilePath();
    source.index = bestOpened->index;
    noteStyles(*best, bold, italic, &source.notes);
    return source;
}

ProofSource installedSource(const QString &family, bool bold, bool italic,
                            const std::optional<Lookup> &ahead)
{
    ProofSource source;
    // The answer of a lookup started ahead, or else a lookup now.
    const Found found = ahead ? ahead->get() : Found{resolveFace(family, bold, italic), {}, {}};
    const std::optional<ResolvedFace> &resolved = found.resolved;
    if (!resolved) {
        source.error = QCoreApplication::translate("ProofFaceSource",
                                                   "No font is installed that could show %1.")
                           .arg(family);
        return source;
    }
    const QString key = QStringLiteral("file:%1#%2").arg(resolved->file).arg(resolved->index);
    source.path = resolved->file;
    source.index = resolved->index;
    QString error = found.error;
    source.face = cachedFace(key, [&] {
        return ahead ? found.face : ProofFace::fromFile(resolved->file, resolved->index, &error);
    });
    if (!source.face) {
        source.error = error;
        return source;
    }
    source.description =
        describe(*source.face, resolved->family, QFileInfo(resolved->file).fileName());
    if (!resolved->familyMatches)
        source.notes << QCoreApplication::translate(
                            "ProofFaceSource",
                            "%1 is not installed: this is %2, the face the system "
                            "gives in its place.")
                            .arg(family, resolved->family);
    else
        noteStyles(*source.face, bold, italic, &source.notes);
    return source;
}

} // namespace

// What a damaged face cannot show comes after what differs from what was asked for.
ProofSource withProblems(ProofSource source)
{
    if (source.face) {
        for (const FaceProblem &problem : problemsOf(*source.face))
            source.notes << problem.message;
    }
    return source;
}

void lookUpAhead(const QString &family, bool bold, bool italic)
{
    const QString key = lookupKey(family, bold, italic);
    if (lookupsAhead().contains(key))
        return;
    try {
        lookupsAhead().insert(key, std::async(std::launch::async, findFace, family, bold, italic));
    } catch (const std::system_error &) {
        // No thread to spare: the face is looked up when it is wanted.
    }
}

void dropLookupsAhead()
{
    lookupsAhead().clear();
}

// A lookup started ahead is taken, used or not, so that none answers a later question.
ProofSource faceFileFor(const QString &family, bool bold, bool italic)
{
    std::optional<Lookup> ahead;
    if (auto it = lookupsAhead().constFind(lookupKey(family, bold, italic));
        it != lookupsAhead().cend()) {
        ahead = *it;
        lookupsAhead().erase(it);
    }
    if (std::optional<ProofSource> opened = openedSource(family, bold, italic))
        return *opened;
    return installedSource(family, bold, italic, ahead);
}

ProofSource proofSourceFor(const QString &family, bool bold, bool italic)
{
    return withProblems(faceFileFor(family, bold, italic));
}
