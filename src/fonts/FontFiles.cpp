#include "FontFiles.h"

#include "FontFamilyModel.h"
#include "FontFilesLog.h"
#include "MappedFontFile.h"
#include "SfntFile.h"
#include "WebFont.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

#include <cerrno>
#include <climits>
#include <cstdlib>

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
constexpr const char *changedText =
    QT_TRANSLATE_NOOP("FontFiles", "it was changed on disk while it was read");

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

// The families Qt has, installed and opened, without " [foundry]", case-folded: read
// from Qt once and kept up to date as files are opened, since Qt reads every
// installed font again when asked after a font was added. Read again when the
// installed fonts change.
class TakenFamilies {
public:
    static TakenFamilies &instance()
    {
        static TakenFamilies taken;
        return taken;
    }

    const QSet<QString> &families()
    {
        if (!m_read) {
            m_families.clear();
            for (const QString &family : QFontDatabase::families())
                m_families.insert(FontFamilyModel::plainFamilyName(family).toCaseFolded());
            m_read = true;
        }
        return m_families;
    }

    // Adds the font to Qt, and its families to the taken ones; Qt's id, or -1.
    int add(const QByteArray &font)
    {
        m_adding = true;
        const int id = toldOnce([&] { return QFontDatabase::addApplicationFontFromData(font); });
        m_adding = false;
        if (m_read && id >= 0) {
            for (const QString &family : QFontDatabase::applicationFontFamilies(id))
                m_families.insert(FontFamilyModel::plainFamilyName(family).toCaseFolded());
        }
        return id;
    }

    void remove(int id)
    {
        toldOnce([&] { return QFontDatabase::removeApplicationFont(id); });
        m_read = false;
    }

    void beginBatch() { ++m_batches; }

    void endBatch()
    {
        if (--m_batches > 0 || !std::exchange(m_changed, false) || !qGuiApp)
            return;
        m_adding = true;
        emit qGuiApp->fontDatabaseChanged();
        m_adding = false;
    }

private:
    TakenFamilies()
    {
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [this] {
                if (!m_adding)
                    m_read = false;
            });
    }

    // Within a batch, Qt's news of each change is held back and told once at its end:
    // everything that follows the fonts would otherwise do its work once per file.
    template <typename Change> auto toldOnce(Change change) -> decltype(change())
    {
        if (m_batches == 0 || !qGuiApp)
            return change();
        m_changed = true;
        const QSignalBlocker held(qGuiApp);
        return change();
    }

    QSet<QString> m_families;
    bool m_read = false;
    bool m_adding = false;
    int m_batches = 0;
    bool m_changed = false;
};

const QSet<QString> &takenFamilies()
{
    return TakenFamilies::instance().families();
}

// The styles of the faces opened from files in this run, by case-folded family.
QHash<QString, QSet<QString>> &openedStyles()
{
    static QHash<QString, QSet<QString>> styles;
    return styles;
}

// A file opened in this run: one entry however often, and by whichever path, it is opened.
struct Entry {
    // The path as shown, made absolute; the path with links resolved; what tells its bytes.
    QByteArray shownPath;
    QByteArray canonicalPath;
    QByteArray hash;
    // The font as sfnt under its own names, and its faces.
    QByteArray sfnt;
    QList<SfntFile::Face> faces;
    // Per face: the family it is listed under now, and the family it came with
    // (named after the file when it had none).
    QStringList families;
    QStringList ownFamilies;
    QStringList returned;
    // Qt's id of the font as it is given now; an earlier giving is removed.
    int fontId = -1;
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> opened;
    return opened;
}

// The entries by what tells their bytes, and by the case-folded families their files
// came with, in the order they were opened: so that opening a file looks only at the
// files it has to do with, however many are open.
QHash<QByteArray, size_t> &entryByHash()
{
    static QHash<QByteArray, size_t> byHash;
    return byHash;
}

QHash<QString, QList<size_t>> &entriesByOwnFamily()
{
    static QHash<QString, QList<size_t>> byFamily;
    return byFamily;
}

Entry &addEntry(Entry entry)
{
    const size_t at = entries().size();
    entryByHash().insert(entry.hash, at);
    QSet<QString> families;
    for (const QString &family : entry.ownFamilies)
        families.insert(family.toCaseFolded());
    for (const QString &family : families)
        entriesByOwnFamily()[family].append(at);
    entries().push_back(std::move(entry));
    return entries().back();
}

// An earlier name of a second build, made ambiguous by a later one, and its name now.
QHash<QString, QString> &laterNames()
{
    static QHash<QString, QString> names;
    return names;
}

// The shown paths of the files opened with a face of the family, but the one at path.
QByteArrayList pathsWithFamily(const QString &key, const QByteArray &path)
{
    QByteArrayList paths;
    for (const size_t at : entriesByOwnFamily().value(key.toCaseFolded())) {
        if (const Entry &entry = entries().at(at); entry.shownPath != path)
            paths.append(entry.shownPath);
    }
    return paths;
}

struct Naming {
    // Per face: the family to write into it, or empty to leave it as it is.
    QStringList newFamilies;
    // Per face: the family it is listed under.
    QStringList families;
    // Per face: the family it came with, or is named after the file when it had none.
    QStringList ownFamilies;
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

// A face keeps its family unless it is a second build, which is named after
// the shortest end of its path that tells it apart from the other files of
// that family; a face without a readable family is named after the file.
// Faces of one family in one file stay one family.
Naming nameFaces(const QList<SfntFile::Face> &faces, const QByteArray &path)
{
    const QString fileName = shownFileName(path);
    const QSet<QString> &taken = takenFamilies();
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
                renamedFamily.insert(
                    key,
                    uniqueFamily(family, tellingPart(path, pathsWithFamily(key, path)), taken));
            family = renamedFamily.value(key);
            rewrite = true;
        }
        naming.newFamilies.append(rewrite ? family : QString());
        naming.families.append(family);
    }
    naming.ownFamilies = families;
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
    naming.ownFamilies = naming.families;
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

// What tells a file's bytes from any other's: their length and two 64-bit hashes,
// read in chunks so that the file is not held in memory for it.
std::optional<QByteArray> contentKey(int descriptor, qint64 size)
{
    constexpr qsizetype chunkSize = 1 << 20;
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    size_t first = 1;
    size_t second = 2;
    qint64 at = 0;
    while (at < size) {
        const ssize_t got = ::pread(descriptor, chunk.data(), size_t(chunkSize), at);
        if (got <= 0)
            return std::nullopt;
        const QByteArrayView read(chunk.constData(), got);
        first = qHash(read, first);
        second = qHash(read, second);
        at += got;
    }
    QByteArray key;
    for (const quint64 part : {quint64(size), quint64(first), quint64(second)})
        key.append(reinterpret_cast<const char *>(&part), sizeof part);
    return key;
}

struct FileBytes {
    // The file as it was opened, mapped where it can be.
    QByteArray data;
    QByteArray key;
};

// Opens the file by its bytes: Qt's file names are text, and a name that is
// not valid UTF-8 would lose its bytes on the way.
std::optional<FileBytes> readFont(const QByteArray &path, const QString &fileName, Opened *opened)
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
    const qint64 size = file.size();
    const QByteArray head = file.peek(4);
    if (SfntFile::formatOf(head) == SfntFile::Format::NotAFont || size > maxFileSize) {
        notAFont(fileName, opened);
        return std::nullopt;
    }
    std::optional<QByteArray> key = contentKey(descriptor, size);
    if (!key) {
        cannotOpen(fileName, QString::fromLatin1(changedText), opened, shown(changedText));
        return std::nullopt;
    }
    if (std::optional<QByteArray> mapped = MappedFontFile::map(descriptor, size, path))
        return FileBytes{*mapped, *key};
    file.seek(0);
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        cannotOpen(fileName, file.errorString(), opened);
        return std::nullopt;
    }
    return FileBytes{data, *key};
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

// The path made absolute, without "." and "..", links left as they are: the path as shown.
QByteArray absolutePath(const QByteArray &path)
{
    const QByteArray full =
        path.startsWith('/') ? path : QFile::encodeName(QDir::currentPath()) + '/' + path;
    QByteArrayList parts;
    for (const QByteArray &part : full.split('/')) {
        if (part == "..")
            parts.isEmpty() ? void() : parts.removeLast();
        else if (!part.isEmpty() && part != ".")
            parts.append(part);
    }
    return '/' + parts.join('/');
}

QByteArray canonicalPath(const QByteArray &path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.constData(), resolved) ? QByteArray(resolved) : absolutePath(path);
}

// The file already open with these bytes, by whatever path. A file rebuilt in place has
// other bytes: it is a new build, not the one opened before from that path.
Entry *knownEntry(const QByteArray &hash)
{
    const auto at = entryByHash().constFind(hash);
    return at == entryByHash().cend() ? nullptr : &entries().at(*at);
}

// A file's faces renamed per face (empty: as they are) given to Qt; whether Qt took them.
bool addFaces(Entry &entry, const Naming &naming, QByteArray *given)
{
    *given = entry.sfnt;
    if (std::any_of(naming.newFamilies.cbegin(), naming.newFamilies.cend(),
                    [](const QString &family) { return !family.isEmpty(); })) {
        std::optional<QByteArray> renamed = SfntFile::withFamilies(entry.sfnt, naming.newFamilies);
        if (!renamed)
            return false;
        *given = *renamed;
    }
    const int id = TakenFamilies::instance().add(*given);
    if (id < 0 || QFontDatabase::applicationFontFamilies(id).isEmpty())
        return false;
    // The panes are given the new names (listedName), so the old ones leave the list.
    if (entry.fontId >= 0)
        TakenFamilies::instance().remove(entry.fontId);
    entry.fontId = id;
    return true;
}

qsizetype indexIgnoringCase(const QStringList &families, const QString &family)
{
    const auto at = std::find_if(families.cbegin(), families.cend(), [&](const QString &each) {
        return each.compare(family, Qt::CaseInsensitive) == 0;
    });
    return at == families.cend() ? -1 : at - families.cbegin();
}

QByteArray lastParts(const QByteArrayList &parts, qsizetype count)
{
    return parts.mid(std::max<qsizetype>(0, parts.size() - count)).join('/');
}

// The faces of the family that the entry's file brought, under the family's name now.
Naming renamedNow(const Entry &entry, const QString &own, const QString &before)
{
    // The name it has now is free for it to keep.
    QSet<QString> taken = takenFamilies();
    taken.remove(before.toCaseFolded());
    const QString name = uniqueFamily(
        own, tellingPart(entry.shownPath, pathsWithFamily(own.toCaseFolded(), entry.shownPath)),
        taken);
    Naming naming;
    for (qsizetype i = 0; i < entry.faces.size(); ++i) {
        const bool ofFamily = entry.ownFamilies.at(i).compare(own, Qt::CaseInsensitive) == 0;
        const QString family = ofFamily ? name : entry.families.at(i);
        naming.newFamilies.append(family != entry.faces.at(i).family ? family : QString());
        naming.families.append(family);
        naming.ownFamilies.append(entry.ownFamilies.at(i));
    }
    return naming;
}

// A file opened later can make an earlier second build's name ambiguous: the
// earlier file is added again under the name that tells it apart now. Qt cannot
// rename a font it has, so the old name stays and still draws the same file.
void renameEarlier(Entry &entry, const QString &own)
{
    const qsizetype at = indexIgnoringCase(entry.ownFamilies, own);
    const QString before = entry.families.at(at);
    Naming naming = renamedNow(entry, own, before);
    const QString after = naming.families.at(at);
    QByteArray given;
    if (after.compare(before, Qt::CaseInsensitive) == 0 || !addFaces(entry, naming, &given))
        return;
    qCInfo(lcFontFiles, "%s is now listed as %s", qUtf8Printable(before), qUtf8Printable(after));
    laterNames().insert(before.toCaseFolded(), after);
    for (qsizetype i = 0; i < naming.families.size(); ++i) {
        if (naming.ownFamilies.at(i).compare(own, Qt::CaseInsensitive) != 0)
            naming.families[i].clear();
    }
    rememberStyles(entry.faces, naming);
    rememberFaces(entry.shownPath, given, naming);
    for (QString &family : entry.families)
        family = family == before ? after : family;
    for (QString &family : entry.returned)
        family = family == before ? after : family;
}

QByteArray fileNameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The earlier second builds of the families the newest file brought, named anew
// where the newest file made their names ambiguous. A name tells a build by the end
// of its path, its file name at least, so only a build of the same file name can
// have become ambiguous: the others are not looked at, and opening stays linear.
void renameEarlierBuilds(const Entry &newest)
{
    const QByteArray newestName = fileNameOf(newest.shownPath);
    for (const QString &own :
         QSet<QString>(newest.ownFamilies.cbegin(), newest.ownFamilies.cend())) {
        for (const size_t index : entriesByOwnFamily().value(own.toCaseFolded())) {
            Entry &entry = entries().at(index);
            const qsizetype at = indexIgnoringCase(entry.ownFamilies, own);
            if (&entry != &newest && at >= 0 && !own.isEmpty() &&
                fileNameOf(entry.shownPath) == newestName &&
                entry.families.at(at).compare(own, Qt::CaseInsensitive) != 0)
                renameEarlier(entry, own);
        }
    }
}
} // namespace

Batch::Batch()
{
    TakenFamilies::instance().beginBatch();
}

Batch::~Batch()
{
    TakenFamilies::instance().endBatch();
}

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
    const QByteArray canonical = canonicalPath(path);
    std::optional<FileBytes> read = readFont(path, fileName, &opened);
    if (!read)
        return opened;
    const QByteArray hash = read->key;
    if (const Entry *known = knownEntry(hash)) {
        opened.families = known->returned;
        return opened;
    }
    std::optional<QByteArray> data = read->data;
    const SfntFile::Format format = SfntFile::formatOf(*data);
    if (format == SfntFile::Format::Woff || format == SfntFile::Format::Woff2)
        data = WebFont::toSfnt(*data);
    const std::optional<QList<SfntFile::Face>> faces =
        data ? SfntFile::readFaces(*data) : std::nullopt;
    if (!faces) {
        notAFont(fileName, &opened);
        return opened;
    }
    Entry entry{absolutePath(path), canonical, hash, *data, *faces, {}, {}, {}};
    Naming naming = nameFaces(*faces, entry.shownPath);
    const QByteArray given = renamedFont(*data, *faces, fileName, &naming);
    const int id = TakenFamilies::instance().add(given);
    opened.families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (opened.families.isEmpty()) {
        if (id >= 0)
            TakenFamilies::instance().remove(id);
        notAFont(fileName, &opened);
        return opened;
    }
    rememberStyles(*faces, naming);
    rememberFaces(entry.shownPath, given, naming);
    opened.families = uniqueInOrder(opened.families, naming.families.value(0));
    entry.fontId = id;
    entry.families = naming.families;
    entry.ownFamilies = naming.ownFamilies;
    entry.returned = opened.families;
    renameEarlierBuilds(addEntry(std::move(entry)));
    return opened;
}

QString tellingPart(const QByteArray &path, const QByteArrayList &others)
{
    const QByteArrayList parts = path.split('/');
    for (qsizetype count = 1; count < parts.size(); ++count) {
        const QByteArray end = lastParts(parts, count);
        if (std::none_of(others.cbegin(), others.cend(), [&](const QByteArray &other) {
                return lastParts(other.split('/'), count) == end;
            }))
            return QFile::decodeName(end);
    }
    return QFile::decodeName(path);
}

QString listedName(const QString &family)
{
    QString name = family;
    // Each later name is longer than the one it replaced, so this ends.
    for (auto later = laterNames().constFind(name.toCaseFolded()); later != laterNames().cend();
         later = laterNames().constFind(name.toCaseFolded()))
        name = *later;
    return name;
}

} // namespace FontFiles
