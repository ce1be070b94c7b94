/*
 * Holds a settings file's text in memory and carries it to disk and back. Opening a path reads the
 * file once, recording why an existing one could not be read and a stamp of its identity, size and
 * times. Reads and edits pass straight to the line model, and a commit does nothing until that
 * model reports a change. A commit then runs in a fixed order: refuse an unreadable original,
 * prepare the folder, copy the old file if asked, replace it, and only then mark the text as
 * saved. Each failure on that path goes through one function that sets both error texts.
 */
#include "IniFile.h"

#include "DurableCommit.h"
#include "IniLineModel.h"
#include "NativePath.h"
#include "SettingKinds.h"
#include "SettingsLog.h"
#include "TrustedLinks.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <time.h>

namespace {

using DiskStamp = std::optional<std::array<qint64, 7>>;

// A stamp tells a later write apart only when the file's modification time lies clearly in the
// past: the kernel's file times advance in ticks of a few milliseconds, so a write in the same
// tick could leave size and times as they were.
bool isSettled(const struct stat &info)
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Whole seconds are compared, so a file changed at 10.9 counts as settled at 12.1, after 1.2
    // seconds. A modification time in the future gives a negative difference and is never settled.
    return now.tv_sec - info.st_mtim.tv_sec >= 2;
}

DiskStamp stampOf(const struct stat &info)
{
    if (!isSettled(info))
        return std::nullopt;
    // The inode changes when another program replaces the file by a rename, and the change time
    // moves even when a writer sets the modification time back.
    return std::array<qint64, 7>{qint64(info.st_dev),          qint64(info.st_ino),
                                 qint64(info.st_size),         qint64(info.st_mtim.tv_sec),
                                 qint64(info.st_mtim.tv_nsec), qint64(info.st_ctim.tv_sec),
                                 qint64(info.st_ctim.tv_nsec)};
}

// The file at path as it is now; nothing when there is none or it changed just now.
DiskStamp stampOf(const NativePath &path)
{
    struct stat info;
    if (::stat(path.bytes.constData(), &info) != 0)
        return std::nullopt;
    return stampOf(info);
}

// stat follows symbolic links, so a link whose target is gone counts as no file.
bool existsOnDisk(const NativePath &path)
{
    struct stat info;
    return ::stat(path.bytes.constData(), &info) == 0;
}

} // namespace

// The file's text and what is known of it on disk.
class IniFilePrivate {
public:
    // Refuses a file that could not be read at opening or that is reached through another
    // user's link, and makes the folder if it is missing.
    bool prepareFolder(const NativePath &target);
    bool commitThrough(QSaveFile &file, const NativePath &target);
    bool keepOldFile(const NativePath &target);
    bool failCommit(const NativePath &target, const QString &reason);

    NativePath nativePath;
    QString filePath;
    QString errorString;
    QString failureReason;
    QString readError;  // why an existing file could not be read at opening
    QString keepReason; // why the next commit keeps the file it replaces; empty: it does not
    // Set only at opening and never cleared, so it blocks every later commit of this object and of
    // its copies.
    bool unreadable = false;
    bool readFile = false; // a file existed at opening, or was committed
    DiskStamp diskStamp;   // device, inode, size, times, if settled
    IniLineModel text;
};

IniFile::IniFile() : d(std::make_unique<IniFilePrivate>()) {}

IniFile::IniFile(const QString &filePath) : IniFile(NativePath::fromPath(filePath))
{
    // The delegated constructor has stored the display form; the caller's own text replaces it
    // here.
    d->filePath = filePath;
}

IniFile::IniFile(const NativePath &path) : IniFile()
{
    d->nativePath = path;
    d->filePath = path.displayName();
    struct stat info;
    // Without a file the object stays empty, with readFile false and no stamp, and a later commit
    // may create the file.
    if (::stat(path.bytes.constData(), &info) != 0)
        return;
    d->readFile = true;
    const OpenablePath openable(path);
    QFile file(openable.path());
    // The first check that applies gives the reason, and the file is opened only when all those
    // before it have passed. This keeps a folder or a pipe from being opened at all; opening a
    // pipe could block. The error is asked for again after load, because readAll has no failure
    // result of its own.
    if (const std::optional<QString> link = untrustedLinkOn(path.bytes))
        d->readError = *link;
    else if (S_ISDIR(info.st_mode))
        d->readError = qt_error_string(EISDIR);
    else if (!S_ISREG(info.st_mode))
        d->readError = QStringLiteral("Not a regular file");
    else if (openable.path().isEmpty())
        d->readError = qt_error_string(openable.error());
    else if (!file.open(QIODevice::ReadOnly) || !load(file) || file.error() != QFileDevice::NoError)
        d->readError = file.errorString();
    d->unreadable = !d->readError.isEmpty();
    if (d->unreadable)
        qCWarning(lcSettings, "Could not read the settings file %s (%s); it is left as it is",
                  qUtf8Printable(d->filePath), qUtf8Printable(d->readError));
    // The stamp of what was read, taken from the open file itself.
    struct stat opened;
    // If the path is given to another file during the read, the stamp still describes the bytes
    // held here, so a later comparison sees the difference. The path is used only when no file was
    // opened.
    d->diskStamp =
        file.isOpen() && ::fstat(file.handle(), &opened) == 0 ? stampOf(opened) : stampOf(path);
}

IniFile::IniFile(const IniFile &other) : d(std::make_unique<IniFilePrivate>(*other.d)) {}

IniFile::IniFile(IniFile &&other) noexcept = default;

IniFile &IniFile::operator=(const IniFile &other)
{
    // The new state is complete before the old one is released, so a copy that throws leaves this
    // object as it was.
    if (this != &other)
        d = std::make_unique<IniFilePrivate>(*other.d);
    return *this;
}

IniFile &IniFile::operator=(IniFile &&other) noexcept = default;

// Defined here because the unique_ptr needs the complete IniFilePrivate to delete it.
IniFile::~IniFile() = default;

QString IniFile::filePath() const
{
    return d->filePath;
}

const NativePath &IniFile::nativePath() const
{
    return d->nativePath;
}

bool IniFile::isModified() const
{
    return d->text.isModified();
}

QString IniFile::errorString() const
{
    return d->errorString;
}

QString IniFile::failureReason() const
{
    return d->failureReason;
}

bool IniFile::isUnchangedOnDisk() const
{
    if (d->nativePath.bytes.isEmpty() || d->unreadable)
        return false;
    // No stamp means either that no file was there at opening, which still holds if none is there
    // now, or that the file had changed too recently. The second case gives false, as it does for
    // a file stamped right after its commit, however long ago that was.
    if (!d->diskStamp)
        return !d->readFile && !existsOnDisk(d->nativePath);
    return stampOf(d->nativePath) == d->diskStamp;
}

bool IniFile::load(QIODevice &device)
{
    d->text.clear();
    if (!device.isReadable())
        return false;
    d->text.parse(device.readAll());
    return true;
}

bool IniFile::save(QIODevice &device) const
{
    int error = 0;
    return d->text.save(device, error);
}

QByteArray IniFile::toBytes() const
{
    return d->text.toBytes();
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    return d->text.readString(section, key, defaultValue);
}

qint32 IniFile::readInteger(const QString &section, const QString &key, qint32 defaultValue) const
{
    return SettingKinds::parseInteger(readString(section, key, QString())).value_or(defaultValue);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    d->text.writeString(section, key, value);
}

void IniFile::writeInteger(const QString &section, const QString &key, qint32 value)
{
    // Digits and a minus sign never need quotation marks, so the number is stored raw.
    d->text.setRawValue(section, key, QByteArray::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    d->text.setRawValue(section, key, value ? "1" : "0");
}

void IniFile::eraseKey(const QString &section, const QString &key)
{
    d->text.eraseKey(section, key);
}

void IniFile::eraseSection(const QString &section)
{
    d->text.eraseSection(section);
}

bool IniFile::hasSection(const QString &section) const
{
    return d->text.hasSection(section);
}

QStringList IniFile::sectionNames() const
{
    return d->text.sectionNames();
}

QStringList IniFile::keyNames(const QString &section) const
{
    return d->text.keyNames(section);
}

qsizetype IniFile::keyCount(const QString &section) const
{
    return d->text.keyCount(section);
}

std::optional<QStringList> IniFile::readList(const QString &section) const
{
    return d->text.readList(section);
}

void IniFile::writeList(const QString &section, const QStringList &lines)
{
    d->text.writeList(section, lines);
}

bool IniFile::commit()
{
    d->errorString.clear();
    d->failureReason.clear();
    if (!d->text.isModified())
        return true;
    // This must come before the save file is opened, since QSaveFile creates its temporary file in
    // the target's folder.
    if (!d->prepareFolder(d->nativePath))
        return false;
    const OpenablePath target(d->nativePath);
    if (target.path().isEmpty())
        return d->failCommit(d->nativePath, qt_error_string(target.error()));
    QSaveFile file(target.path());
    return d->commitThrough(file, d->nativePath);
}

bool IniFile::commit(QSaveFile &file)
{
    d->errorString.clear();
    d->failureReason.clear();
    if (!d->text.isModified())
        return true;
    // The target may differ from nativePath, yet an original that was unreadable at opening still
    // blocks the commit.
    const NativePath target = NativePath::fromPath(file.fileName());
    return d->prepareFolder(target) && d->commitThrough(file, target);
}

void IniFile::keepReplacedFile(const QString &reason)
{
    // An empty reason withdraws an earlier request.
    d->keepReason = reason;
}

bool IniFilePrivate::prepareFolder(const NativePath &target)
{
    if (unreadable)
        return failCommit(target, readError);
    if (const std::optional<QString> refusal = DurableCommit::prepareTarget(target))
        return failCommit(target, *refusal);
    return true;
}

bool IniFilePrivate::commitThrough(QSaveFile &file, const NativePath &target)
{
    // The copy has to be made while the old file is still in place; if it fails, nothing is
    // replaced.
    if (!keepOldFile(target))
        return false;
    const auto write = [this](QIODevice &device, int &error) { return text.save(device, error); };
    if (const std::optional<QString> failure = DurableCommit::write(file, target, write))
        return failCommit(target, *failure);
    // Reached only after a successful write. After a failure the text stays modified and the
    // request stands, so the next commit tries both again.
    keepReason.clear();
    text.setSaved();
    // A commit to another path says nothing about the file this object was opened from, so its
    // stamp is kept.
    if (target == nativePath) {
        readFile = true;
        diskStamp = stampOf(target);
    }
    return true;
}

// Copies the file that the commit replaces to its name with ".bak", when asked to.
bool IniFilePrivate::keepOldFile(const NativePath &target)
{
    if (keepReason.isEmpty() || !existsOnDisk(target))
        return true;
    const NativePath copy = target.withSuffix(".bak");
    if (const std::optional<QString> failure = DurableCommit::copyFile(target, copy))
        return failCommit(target, QStringLiteral("could not keep the old file as %1 (%2)")
                                      .arg(copy.displayName(), *failure));
    qCWarning(lcSettings, "Kept the settings file %s as %s before saving over it: %s",
              qUtf8Printable(target.displayName()), qUtf8Printable(copy.displayName()),
              qUtf8Printable(keepReason));
    return true;
}

// Always returns false, so that callers can return its result directly.
bool IniFilePrivate::failCommit(const NativePath &target, const QString &reason)
{
    failureReason = reason;
    const QString name = QFile::decodeName(target.fileName());
    errorString = QCoreApplication::translate("IniFile", "Unable to write to %1").arg(name);
    return false;
}
