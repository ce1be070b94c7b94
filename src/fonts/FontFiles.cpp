#include "FontFiles.h"

#include "FontFamilyModel.h"
#include "FontFilesLog.h"
#include "SfntFile.h"
#include "WebFont.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QSet>

#include <algorithm>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FontFiles {
namespace {

// Far larger than any font collection; a bigger file is not read whole.
constexpr qint64 maxFileSize = qint64(1) << 30;

constexpr const char *notAFontText = QT_TRANSLATE_NOOP("FontFiles", "Not a font file: %1.");
constexpr const char *cannotOpenText = QT_TRANSLATE_NOOP("FontFiles", "Cannot open %1: %2.");
constexpr const char *folderText = QT_TRANSLATE_NOOP("FontFiles", "it is a folder");

QString shown(const char *text)
{
    return QCoreApplication::translate("FontFiles", text);
}

void notAFont(const QString &fileName, Opened *opened)
{
    opened->error = QString::fromLatin1(notAFontText).arg(fileName);
    opened->shownError = shown(notAFontText).arg(fileName);
}

void cannotOpen(const QString &fileName, const QString &reason, Opened *opened,
                const QString &shownReason = {})
{
    opened->error = QString::fromLatin1(cannotOpenText).arg(fileName, reason);
    opened->shownError =
        shown(cannotOpenText).arg(fileName, shownReason.isEmpty() ? reason : shownReason);
}

// The families Qt has now, installed and opened, without " [foundry]".
QSet<QString> takenFamilies()
{
    QSet<QString> taken;
    for (const QString &family : QFontDatabase::families())
        taken.insert(FontFamilyModel::plainFamilyName(family).toCaseFolded());
    return taken;
}

// The styles of the faces opened from files in this run, by case-folded family.
QHash<QString, QSet<QString>> &openedStyles()
{
    static QHash<QString, QSet<QString>> styles;
    return styles;
}

struct Naming {
    // Per face: the family to write into it, or empty to leave it as it is.
    QStringList newFamilies;
    // Per face: the family it is listed under.
    QStringList families;
};

QString fallbackFamily(const QString &fileName)
{
    const QString base = QFileInfo(fileName).completeBaseName().trimmed();
    return base.isEmpty() ? fileName.trimmed() : base;
}

// A second build: the family is installed, or a face of the same style was
// opened under it from another file. Faces of other styles join the family.
bool isSecondBuild(const QStringList &names, const QSet<QString> &styles,
                   const QSet<QString> &taken)
{
    const QHash<QString, QSet<QString>> &opened = openedStyles();
    return std::any_of(names.cbegin(), names.cend(), [&](const QString &name) {
        const QString key = name.toCaseFolded();
        if (!taken.contains(key))
            return false;
        const auto openedHere = opened.constFind(key);
        return openedHere == opened.cend() || openedHere->intersects(styles);
    });
}

// A face keeps its family unless it is a second build; a face without a
// readable family is named after the file. Faces of one family in one file
// stay one family.
Naming nameFaces(const QList<SfntFile::Face> &faces, const QString &fileName)
{
    const QSet<QString> taken = takenFamilies();
    QStringList families;
    QHash<QString, QSet<QString>> stylesByFamily;
    for (const SfntFile::Face &face : faces) {
        families.append(face.family.isEmpty() && face.hasNameTable ? fallbackFamily(fileName)
                                                                   : face.family);
        stylesByFamily[families.last().toCaseFolded()].insert(face.style);
    }
    QHash<QString, QString> renamedFamily;
    Naming naming;
    for (qsizetype i = 0; i < faces.size(); ++i) {
        const SfntFile::Face &face = faces.at(i);
        QString family = families.at(i);
        bool rewrite = family != face.family;
        const QString key = family.toCaseFolded();
        if (!family.isEmpty() && isSecondBuild(QStringList(face.familyNames) << family,
                                               stylesByFamily.value(key), taken)) {
            if (!renamedFamily.contains(key))
                renamedFamily.insert(key, uniqueFamily(family, fileName, taken));
            family = renamedFamily.value(key);
            rewrite = true;
        }
        naming.newFamilies.append(rewrite ? family : QString());
        naming.families.append(family);
    }
    return naming;
}

// The faces under the names they have.
Naming ownNames(const QList<SfntFile::Face> &faces)
{
    Naming naming;
    for (const SfntFile::Face &face : faces) {
        naming.newFamilies.append(QString());
        naming.families.append(face.family);
    }
    return naming;
}

// The font with its faces renamed; a font that cannot be renamed safely (a
// damaged collection whose faces overlap) opens under its own names instead.
QByteArray renamedFont(const QByteArray &font, const QList<SfntFile::Face> &faces,
                       const QString &fileName, Naming *naming)
{
    if (std::all_of(naming->newFamilies.cbegin(), naming->newFamilies.cend(),
                    [](const QString &family) { return family.isEmpty(); }))
        return font;
    if (std::optional<QByteArray> renamed = SfntFile::withFamilies(font, naming->newFamilies))
        return *renamed;
    qCWarning(lcFontFiles, "Could not rename the faces of %s safely; it opens under its own names",
              qUtf8Printable(fileName));
    *naming = ownNames(faces);
    return font;
}

// The faces opened in this run, by case-folded family.
QHash<QString, QList<OpenedFace>> &openedFacesByFamily()
{
    static QHash<QString, QList<OpenedFace>> faces;
    return faces;
}

void rememberFaces(const QByteArray &path, const QByteArray &data, const Naming &naming)
{
    for (qsizetype i = 0; i < naming.families.size(); ++i) {
        if (!naming.families.at(i).isEmpty())
            openedFacesByFamily()[naming.families.at(i).toCaseFolded()].append(
                {path, data, unsigned(i)});
    }
}

void rememberStyles(const QList<SfntFile::Face> &faces, const Naming &naming)
{
    for (qsizetype i = 0; i < faces.size(); ++i) {
        if (!naming.families.at(i).isEmpty())
            openedStyles()[naming.families.at(i).toCaseFolded()].insert(faces.at(i).style);
    }
}

// The file's descriptor, or -1 with errno set.
int openForReading(const QByteArray &path)
{
    // A name with a NUL byte in it names no file; the system would cut it there.
    if (path.contains('\0')) {
        errno = ENOENT;
        return -1;
    }
    // Not waiting, should the file have become a pipe since it was looked at.
    return ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// Opens the file by its bytes: Qt's file names are text, and a name that is
// not valid UTF-8 would lose its bytes on the way.
std::optional<QByteArray> readFont(const QByteArray &path, const QString &fileName, Opened *opened)
{
    struct stat status = {};
    const bool exists = !path.contains('\0') && ::stat(path.constData(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        cannotOpen(fileName, QString::fromLatin1(folderText), opened, shown(folderText));
        return std::nullopt;
    }
    // A pipe or a device is no font, and opening a pipe would wait for a writer.
    if (exists && !S_ISREG(status.st_mode)) {
        notAFont(fileName, opened);
        return std::nullopt;
    }
    const int descriptor = openForReading(path);
    const int reason = errno;
    QFile file;
    if (descriptor < 0) {
        cannotOpen(fileName, qt_error_string(reason), opened);
        return std::nullopt;
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        cannotOpen(fileName, file.errorString(), opened);
        return std::nullopt;
    }
    const QByteArray head = file.peek(4);
    if (SfntFile::formatOf(head) == SfntFile::Format::NotAFont || file.size() > maxFileSize) {
        notAFont(fileName, opened);
        return std::nullopt;
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        cannotOpen(fileName, file.errorString(), opened);
        return std::nullopt;
    }
    return data;
}

// One entry per family ignoring case, the first face's family first.
QStringList uniqueInOrder(const QStringList &families, const QString &first)
{
    QStringList unique;
    QSet<QString> seen;
    for (const QString &family : families) {
        if (!seen.contains(family.toCaseFolded())) {
            seen.insert(family.toCaseFolded());
            unique.append(family);
        }
    }
    const qsizetype at = unique.indexOf(first);
    if (at > 0)
        unique.move(at, 0);
    return unique;
}

} // namespace

bool hasFontFileName(const QString &path)
{
    static const QStringList suffixes{"ttf", "otf", "ttc", "otc", "woff", "woff2"};
    return suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

QString uniqueFamily(const QString &family, const QString &fileName, const QSet<QString> &taken)
{
    // Qt reads a comma in a family name as the start of a fallback family.
    const QString shownName = QString(fileName).replace(u',', u';');
    QString name = QStringLiteral("%1 (%2)").arg(family, shownName);
    for (int number = 2; taken.contains(name.toCaseFolded()); ++number)
        name = QStringLiteral("%1 (%2 #%3)").arg(family, shownName).arg(number);
    return name;
}

QList<OpenedFace> openedFaces(const QString &family)
{
    return openedFacesByFamily().value(family.toCaseFolded());
}

QString shownFileName(const QByteArray &path)
{
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    return QFile::decodeName(name.isEmpty() ? path : name);
}

Opened open(const QString &path)
{
    return open(QFile::encodeName(path));
}

Opened open(const QByteArray &path)
{
    const QString fileName = shownFileName(path);
    Opened opened;
    std::optional<QByteArray> data = readFont(path, fileName, &opened);
    if (!data)
        return opened;
    const SfntFile::Format format = SfntFile::formatOf(*data);
    if (format == SfntFile::Format::Woff || format == SfntFile::Format::Woff2)
        data = WebFont::toSfnt(*data);
    const std::optional<QList<SfntFile::Face>> faces =
        data ? SfntFile::readFaces(*data) : std::nullopt;
    if (!faces) {
        notAFont(fileName, &opened);
        return opened;
    }
    Naming naming = nameFaces(*faces, fileName);
    const QByteArray given = renamedFont(*data, *faces, fileName, &naming);
    const int id = QFontDatabase::addApplicationFontFromData(given);
    opened.families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (opened.families.isEmpty()) {
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
        notAFont(fileName, &opened);
        return opened;
    }
    rememberStyles(*faces, naming);
    rememberFaces(path, given, naming);
    opened.families = uniqueInOrder(opened.families, naming.families.value(0));
    return opened;
}

} // namespace FontFiles
