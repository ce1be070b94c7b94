#include "FontFiles.h"

#include "FontFamilyModel.h"
#include "SfntFile.h"
#include "WebFont.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace FontFiles {
namespace {

// Far larger than any font collection; a bigger file is not read whole.
constexpr qint64 maxFileSize = qint64(1) << 30;

QString notAFont(const QString &fileName)
{
    return QStringLiteral("Not a font file: %1.").arg(fileName);
}

QString cannotOpen(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Cannot open %1: %2.").arg(fileName, reason);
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

QString fallbackFamily(const QFileInfo &file)
{
    const QString base = file.completeBaseName().trimmed();
    return base.isEmpty() ? file.fileName().trimmed() : base;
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
Naming nameFaces(const QList<SfntFile::Face> &faces, const QFileInfo &file)
{
    const QSet<QString> taken = takenFamilies();
    QStringList families;
    QHash<QString, QSet<QString>> stylesByFamily;
    for (const SfntFile::Face &face : faces) {
        families.append(face.family.isEmpty() && face.hasNameTable ? fallbackFamily(file)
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
                renamedFamily.insert(key, uniqueFamily(family, file.fileName(), taken));
            family = renamedFamily.value(key);
            rewrite = true;
        }
        naming.newFamilies.append(rewrite ? family : QString());
        naming.families.append(family);
    }
    return naming;
}

void rememberStyles(const QList<SfntFile::Face> &faces, const Naming &naming)
{
    for (qsizetype i = 0; i < faces.size(); ++i) {
        if (!naming.families.at(i).isEmpty())
            openedStyles()[naming.families.at(i).toCaseFolded()].insert(faces.at(i).style);
    }
}

std::optional<QByteArray> readFont(const QString &path, const QString &fileName, QString *error)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        *error = cannotOpen(fileName, QStringLiteral("it is a folder"));
        return std::nullopt;
    }
    // A pipe or a device is no font, and opening a pipe would wait for a writer.
    if (info.exists() && !info.isFile()) {
        *error = notAFont(fileName);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = cannotOpen(fileName, file.errorString());
        return std::nullopt;
    }
    const QByteArray head = file.peek(4);
    if (SfntFile::formatOf(head) == SfntFile::Format::NotAFont || file.size() > maxFileSize) {
        *error = notAFont(fileName);
        return std::nullopt;
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = cannotOpen(fileName, file.errorString());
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

Opened open(const QString &path)
{
    const QFileInfo info(path);
    const QString fileName = info.fileName().isEmpty() ? path : info.fileName();
    Opened opened;
    std::optional<QByteArray> data = readFont(path, fileName, &opened.error);
    if (!data)
        return opened;
    const SfntFile::Format format = SfntFile::formatOf(*data);
    if (format == SfntFile::Format::Woff || format == SfntFile::Format::Woff2)
        data = WebFont::toSfnt(*data);
    const std::optional<QList<SfntFile::Face>> faces =
        data ? SfntFile::readFaces(*data) : std::nullopt;
    if (!faces) {
        opened.error = notAFont(fileName);
        return opened;
    }
    const Naming naming = nameFaces(*faces, info);
    if (!std::all_of(naming.newFamilies.cbegin(), naming.newFamilies.cend(),
                     [](const QString &family) { return family.isEmpty(); }))
        data = SfntFile::withFamilies(*data, naming.newFamilies);
    const int id = data ? QFontDatabase::addApplicationFontFromData(*data) : -1;
    opened.families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (opened.families.isEmpty()) {
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
        opened.error = notAFont(fileName);
        return opened;
    }
    rememberStyles(*faces, naming);
    opened.families = uniqueInOrder(opened.families, naming.families.value(0));
    return opened;
}

} // namespace FontFiles
