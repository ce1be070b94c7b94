/*
 * Checks that committing changed INI settings either replaces the whole file or leaves the old
 * bytes as they were, with no stray file beside them. A typical test writes oldText, opens an
 * IniFile on it, adds keys in memory with change(), commits while something fails, then compares
 * the result, the error texts, the bytes on disk and the folder listing. Failures come from save
 * file subclasses, a lowered file size limit, a full tmpfs and a replaced fsync. The limit and
 * fsyncError act on the whole process, so a test has to undo them before it goes on.
 */
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

// The error the next fsync calls report; 0 lets them reach the kernel. This definition takes
// the place of the C library's for the whole test program.
static int fsyncError = 0;
extern "C" int fsync(int descriptor)
{
    if (fsyncError != 0) {
        errno = fsyncError;
        return -1;
    }
    // Goes straight to the kernel, as calling fsync by name would re-enter this function without
    // end.
    return int(::syscall(SYS_fsync, descriptor));
}

namespace {

// Flags is the key that tests overwrite; Kept is a line they leave alone, which shows whether
// unrelated text survives a save.
const QByteArray oldText = "[TfrmMain]\r\nFlags=0\r\nKept=by hand\r\n";

// A save file whose disk accepts only the first budget bytes; then a write fails as the system's
// write does, with error in errno.
class FailingSaveFile : public QSaveFile {
public:
    FailingSaveFile(const QString &name, qint64 budget, int error = ENOSPC)
        : QSaveFile(name), m_budget(budget), m_error(error)
    {
    }

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        // With a budget of 100 and a write of 250 bytes, this call takes 100 and leaves 0, and the
        // next call fails. A budget of 0 fails at the first call.
        const qint64 accepted = qMin(length, m_budget);
        m_budget -= accepted;
        if (accepted == 0) {
            // No system call has failed here, so errno must be set by hand;
            // failingPartWayKeepsOldFile() expects failureReason() to give the text for this very
            // error.
            errno = m_error;
            return -1;
        }
        return QSaveFile::writeData(data, accepted);
    }

private:
    qint64 m_budget;
    int m_error;
};

// A device that takes budget bytes and then fails.
class FailingDevice : public QIODevice {
public:
    // QIODevice::open() only has to record the mode, so the device can be handed to save() as soon
    // as it is built.
    explicit FailingDevice(qint64 budget) : m_budget(budget) { open(QIODevice::WriteOnly); }

protected:
    // Pure virtual in QIODevice, so it has to exist even for a device opened only for writing.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        // A budget of 10 answers a long write with 10, a short count and not an error; only the
        // following call returns -1.
        const qint64 accepted = qMin(length, m_budget);
        m_budget -= accepted;
        return accepted == 0 ? -1 : accepted;
    }

private:
    qint64 m_budget;
};

// A save file whose descriptor leads to /dev/full once opened: every byte written out, also the
// ones QSaveFile keeps in its buffer until the commit, fails with ENOSPC.
class FullDiskSaveFile : public QSaveFile {
public:
    using QSaveFile::QSaveFile;

    bool open(OpenMode mode) override
    {
        // The base class must open first, since handle() has no descriptor to redirect before
        // that.
        if (!QSaveFile::open(mode))
            return false;
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        // dup2 keeps the descriptor number and changes what it refers to, so QSaveFile goes on
        // using its own handle without noticing the swap.
        const bool swapped = full >= 0 && ::dup2(full, handle()) >= 0;
        // The copy made by dup2 stays open on its own, so this first descriptor can go, whether or
        // not the swap worked.
        if (full >= 0)
            ::close(full);
        return swapped;
    }
};

// Lets files grow to limit bytes at most (writes beyond fail with EFBIG) while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // By default SIGXFSZ ends the process; when it is ignored, the write that crosses the
        // limit returns EFBIG instead.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit goes down. A process without privileges may raise it again up to the
        // hard limit, but could not win back a lowered hard limit.
        const rlimit lowered{limit, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit is restored before the signal handler, so at no moment is the low limit in force
    // with the default, fatal action.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// A 200 KB tmpfs mounted on folder while it lives, if the process may mount.
class SmallTmpfs {
public:
    explicit SmallTmpfs(const QString &folder) : m_folder(QFile::encodeName(folder))
    {
        // Mounting fails for a process without the privilege; the result is kept so that the test
        // can skip and the destructor does not unmount what was never mounted.
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=200k") == 0;
    }
    ~SmallTmpfs()
    {
        // MNT_DETACH takes the mount out of the tree at once, even if a file on it is still open,
        // so the temporary folder can be removed afterwards.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool isMounted() const { return m_mounted; }
    qint64 freeBytes() const
    {
        struct statvfs info;
        // Blocks available to ordinary users times the fragment size: 50 blocks of 4096 bytes give
        // 204800, which is the 200k asked for at mounting. A failed statvfs gives -1.
        return ::statvfs(m_folder.constData(), &info) == 0 ? qint64(info.f_bavail) * info.f_frsize
                                                           : -1;
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// Truncates and rewrites an existing file in place, so it stays the same file on disk under the
// same name. The local QFile writes out its buffer when it is destroyed on return.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Dates the file's times an hour back, as for a file written at an earlier session.
void makeOld(const QString &path)
{
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    // The first entry is the access time and the second the modification time; both are set to the
    // same moment.
    times[1] = times[0];
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// A missing or unreadable file reads as empty, which still fails the comparisons here because they
// expect text.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A symbolic link at link to target, owned by owner (-1: by this process).
void makeLink(const QString &target, const QString &link, int owner = -1)
{
    // The target is stored as given, so a relative one is resolved from the folder that holds the
    // link. The link's folder must exist and its name must be free.
    const QByteArray name = QFile::encodeName(link);
    QCOMPARE(::symlink(QFile::encodeName(target).constData(), name.constData()), 0);
    // lchown changes the owner of the link itself; chown would follow it and change the target.
    if (owner >= 0)
        QCOMPARE(::lchown(name.constData(), uid_t(owner), gid_t(owner)), 0);
}

// Sets Key0=0, Key1=1 and so on in memory only; nothing reaches the disk before a commit. The
// default of 1000 keys gives a text well beyond the small budgets used below.
void change(IniFile &file, int keys = 1000)
{
    for (int i = 0; i < keys; ++i)
        file.writeInteger("TfrmMain", QStringLiteral("Key%1").arg(i), i);
}

// Sizes of new text on either side of the 16 KB that QSaveFile keeps in its buffer.
constexpr int smallKeys = 700;  // about 9 KB
// A line such as Key2999=2999 takes 14 bytes with its CRLF, so the 2000 keys with four digits make
// 28000 bytes, past the buffer on their own.
constexpr int largeKeys = 3000; // about 40 KB

} // namespace

// Qt Test calls each test slot once for every row its _data slot adds, and runs init() before each
// of these calls.
class TestIniFileCommit : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Assigning a new folder destroys the previous one with its contents, so no file carries
        // over from one row to the next.
        m_temporary = std::make_unique<QTemporaryDir>();
        QVERIFY(m_temporary->isValid());
    }

    void createsFolderAndFileOnFirstWrite()
    {
        // Neither new nor new/folder exists yet, so commit() has to create both levels.
        const QString path = at("new/folder/quillmere.INI");
        IniFile file(path);
        file.writeString("TfrmMain", "Flags", "0");
        QVERIFY(file.commit());
        QCOMPARE(file.errorString(), QString());
        QCOMPARE(readAll(path), QByteArray("[TfrmMain]\r\nFlags=0\r\n"));
    }

    void readingAloneWritesNothing()
    {
        const QString path = at("absent/quillmere.INI");
        IniFile file(path);
        QCOMPARE(file.readString("TfrmMain", "Flags", "d"), QString("d"));
        QVERIFY(file.commit());
        // Looks for the folder and not just the file: a commit without changes must not even
        // create the parent.
        QVERIFY(!QFileInfo::exists(at("absent")));
    }

    void replacesWholeFile()
    {
        const QString path = at("quillmere.INI");
        writeFile(path, oldText);
        IniFile file(path);
        file.writeInteger("TfrmMain", "Flags", 2);
        QVERIFY(file.commit());
        QCOMPARE(readAll(path), QByteArray("[TfrmMain]\r\nFlags=2\r\nKept=by hand\r\n"));
        // QSaveFile writes a temporary file next to the target and renames it at the end; a second
        // name in this list would be a leftover.
        QCOMPARE(filesInFolder(), QStringList{"quillmere.INI"});
    }

    void targetIsFolder_data()
    {
        QTest::addColumn<bool>("beforeOpening");
        QTest::newRow("folder before opening") << true;
        QTest::newRow("folder made after opening") << false;
    }
    void targetIsFolder()
    {
        QFETCH(bool, beforeOpening);
        const QString path = at("quillmere.INI");
        std::unique_ptr<IniFile> file;
        if (!beforeOpening)
            file = std::make_unique<IniFile>(path);
        // Makes a folder at the settings path itself. The file put inside shows later that the
        // failed commit did not touch its contents.
        QVERIFY(QDir().mkpath(path));
        writeFile(path + "/inside", oldText);
        if (beforeOpening)
            file = std::make_unique<IniFile>(path);
        change(*file);
        QVERIFY(!file->commit());
        QCOMPARE(file->errorString(), QString("Unable to write to quillmere.INI"));
        QCOMPARE(file->failureReason(), QString("Is a directory"));
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(readAll(path + "/inside"), oldText);
        // The folder at the settings path is not listed, as only files count here, so an empty
        // list means no temporary file stayed behind.
        QCOMPARE(filesInFolder(), QStringList());
    }

    void parentIsRegularFile()
    {
        // A regular file stands where the parent folder should be, so the folder can be neither
        // used nor created.
        const QString parent = at("config");
        writeFile(parent, oldText);
        IniFile file(parent + "/quillmere.INI");
        change(file);
        QVERIFY(!file.commit());
        QCOMPARE(file.errorString(), QString("Unable to write to quillmere.INI"));
        QCOMPARE(readAll(parent), oldText);
    }

    void failingPartWayKeepsOldFile_data()
    {
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<int>("error");
        QTest::newRow("nothing written, disk full") << qint64(0) << ENOSPC;
        QTest::newRow("part of the text, quota") << qint64(100) << EDQUOT;
        QTest::newRow("part of the text, I/O error") << qint64(100) << EIO;
    }
    void failingPartWayKeepsOldFile()
    {
        QFETCH(qint64, budget);
        QFETCH(int, error);
        const QString path = at("quillmere.INI");
        writeFile(path, oldText);
        IniFile file(path);
        change(file);
        FailingSaveFile failing(path, budget, error);
        QVERIFY(!file.commit(failing));
        QCOMPARE(file.errorString(), QString("Unable to write to quillmere.INI"));
        QCOMPARE(file.failureReason(), QString::fromLocal8Bit(std::strerror(error)));
        QCOMPARE(readAll(path), oldText);
        QCOMPARE(filesInFolder(), QStringList{"quillmere.INI"});

        // The failed commit must leave the changes pending in memory. This one goes through
        // IniFile's own save file, without the budget.
        QVERIFY2(file.commit(), "a later save of the same changes succeeds");
        QCOMPARE(readAll(path), file.toBytes());
    }

    // The disk fills at any byte of the new file: before, inside and after what QSaveFile
    // buffers, for a text smaller and one larger than its buffer.
    void fileSizeLimitKeepsOldFile_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<qint64>("limit");
        for (const auto &[name, keys] : {std::pair{"small", smallKeys}, {"large", largeKeys}}) {
            // This IniFile has no path and serves only to measure how long the text for that many
            // keys is.
            IniFile file;
            change(file, keys);
            const qint64 size = file.toBytes().size();
            for (const qint64 limit : {qint64(0), qint64(1), qint64(4095), qint64(4096),
                                       qint64(16383), qint64(16384), qint64(16385), size - 1}) {
                // A limit at or above the size would let the commit succeed. The three limits
                // around 16384 are therefore dropped for the small text, which gets five rows,
                // while the large one gets eight.
                if (limit < size)
                    QTest::addRow("%s text, room for %lld bytes", name,
                                  static_cast<long long>(limit))
                        << keys << limit;
            }
        }
    }
    void fileSizeLimitKeepsOldFile()
    {
        QFETCH(int, keys);
        QFETCH(qint64, limit);
        const QString path = at("quillmere.INI");
        writeFile(path, oldText);
        IniFile file(path);
        change(file, keys);
        QVERIFY(file.toBytes().size() > limit);
        {
            // The inner braces lift the limit right after the commit, before the remaining checks
            // run, and also when QVERIFY leaves the function early.
            const FileSizeLimit lowered{rlim_t(limit)};
            QVERIFY(!file.commit());
        }
        QCOMPARE(file.errorString(), QString("Unable to write to quillmere.INI"));
        QCOMPARE(file.failureReason(), QString("File too large"));
        QCOMPARE(readAll(path), oldText);
        QCOMPARE(filesInFolder(), QStringList{"quillmere.INI"});
    }

    void fullTmpfsKeepsOldFile_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<qint64>("roomLeft");
        QTest::addColumn<bool>("fits");
        for (const auto &[name, keys] : {std::pair{"small", smallKeys}, {"large", largeKeys}}) {
            QTest::addRow("%s text, disk full", name) << keys << qint64(0) << false;
            // Old and new file exist side by side until the rename, so the free space has to hold
            // the whole new text; a single page does not.
            QTest::addRow("%s text, one page left", name) << keys << qint64(4096) << false;
            QTest::addRow("%s text, room enough", name) << keys << qint64(80 * 1024) << true;
        }
    }
    void fullTmpfsKeepsOldFile()
    {
        QFETCH(int, keys);
        QFETCH(qint64, roomLeft);
        QFETCH(bool, fits);
        const QString folder = at("disk");
        QVERIFY(QDir().mkpath(folder));
        // Declared before the filler and the IniFile, so it is destroyed after them and unmounts
        // last.
        const SmallTmpfs disk(folder);
        if (!disk.isMounted())
            QSKIP("mounting a tmpfs needs CAP_SYS_ADMIN; the file size limit rows cover this");
        const QString path = folder + "/quillmere.INI";
        writeFile(path, oldText);
        QFile filler(folder + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        QVERIFY(filler.resize(0));
        // Measured once the old settings file is in place, so its space is already counted. With
        // 200704 bytes free and 4096 to be left, the filler takes 196608.
        const qint64 fill = disk.freeBytes() - roomLeft;
        // Without the flush, part of the filler could still sit in Qt's buffer and the free space
        // would be read too high.
        QVERIFY(filler.write(QByteArray(fill, 'x')) == fill && filler.flush());
        filler.close();
        QCOMPARE(disk.freeBytes(), roomLeft);

        IniFile file(path);
        change(file, keys);
        QCOMPARE(file.commit(), fits);
        if (fits) {
            QCOMPARE(readAll(path), file.toBytes());
        } else {
            QCOMPARE(file.errorString(), QString("Unable to write to quillmere.INI"));
            QCOMPARE(file.failureReason(), QString("No space left on device"));
            QCOMPARE(readAll(path), oldText);
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"filler", "quillmere.INI"}));
    }

    void failingFlushKeepsOldFile_data()
    {
        QTest::addColumn<int>("keys");
        QTest::newRow("small text, all in the buffer") << smallKeys;
        QTest::newRow("large text, past the buffer") << largeKeys;
    }
    void failingFlushKeepsOldFile()
    {
        QFETCH(int, keys);
        const QString path = at("quillmere.INI");
        writeFile(path, oldText);
        IniFile file(path);
        change(file, keys);
        // The small text fits in QSaveFile's buffer, so its writes appear to succeed and the error
        // shows only when the buffer is flushed; the large text reaches the device sooner.
        FullDiskSaveFile full(path);
        QVERIFY(!file.commit(full));
        QCOMPARE(file.errorString(), QString("Unable to write to quillmere.INI"));
        QCOMPARE(file.failureReason(), QString("No space left on device"));
        QCOMPARE(readAll(path), oldText);
        QCOMPARE(filesInFolder(), QStringList{"quillmere.INI"});
    }

    void failingSync_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("committed");
        QTest::newRow("I/O error") << EIO << false;
        QTest::newRow("quota exceeded on write-back") << EDQUOT << false;
        QTest::newRow("no space on write-back") << ENOSPC << false;
        // fsync reports EINVAL for a descriptor that does not support syncing. That says nothing
        // about lost data, so the commit is expected to go through.
        QTest::newRow("file cannot be synced at all") << EINVAL << true;
    }
    void failingSync()
    {
        QFETCH(int, error);
        QFETCH(bool, committed);
        const QString path = at("quillmere.INI");
        writeFile(path, oldText);
        IniFile file(path);
        change(file);
        fsyncError = error;
        const bool result = file.commit();
        // Reset before the first check, because a failing QCOMPARE returns at once and would leave
        // the error set for later tests.
        fsyncError = 0;
        QCOMPARE(result, committed);
        QCOMPARE(file.failureReason(),
                 committed ? QString() : QString::fromLocal8Bit(std::strerror(error)));
        // A sync error has to be noticed before the new file takes the old name, or the old bytes
        // would already be gone.
        QCOMPARE(readAll(path), committed ? file.toBytes() : oldText);
        QCOMPARE(filesInFolder(), QStringList{"quillmere.INI"});
    }

    void keepsOwnerGroupAndMode()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        const QString path = at("quillmere.INI");
        writeFile(path, oldText);
        const QByteArray name = QFile::encodeName(path);
        const uid_t user = 4242;
        const gid_t group = 4343;
        QCOMPARE(::chown(name.constData(), user, group), 0);
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        IniFile file(path);
        change(file);
        // A replacement file created by root would start out as root's, so the commit has to carry
        // owner, group and mode over from the old one.
        QVERIFY(file.commit());
        struct stat info;
        QCOMPARE(::stat(name.constData(), &info), 0);
        QCOMPARE(info.st_uid, user);
        QCOMPARE(info.st_gid, group);
        // st_mode also holds the file type, 0100640 for this regular file; the mask leaves the
        // 0640 to compare.
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
        QCOMPARE(readAll(path), file.toBytes());
    }

    // Links on the way to the settings file are followed only when this user or root made them:
    // another user's link could point a write of root's at any file.
    void linksOfOtherUsersAreNotFollowed_data()
    {
        QTest::addColumn<QString>("layout");
        // The path, relative to the temporary folder, of the one link given to another user; empty
        // when all links are this user's own.
        QTest::addColumn<QString>("untrusted");
        QTest::addColumn<bool>("afterOpening");
        const std::pair<const char *, const char *> rows[] = {
            {"file", ""},          {"file", "config/quillmere.INI"},
            {"folder", ""},        {"folder", "config"},
            {"chain", ""},         {"chain", "config/hop"},
            {"target folder", ""}, {"target folder", "linked"},
            {"parent", ""},        {"parent", "up"}};
        // The ten pairs run once with the links in place before opening and once with them made
        // afterwards, 20 rows in all. The second half shows that commit() checks the path anew.
        for (const bool afterOpening : {false, true}) {
            for (const auto &[layout, untrusted] : rows)
                QTest::addRow("%s, %s link%s", layout, *untrusted ? "another user's" : "own",
                              afterOpening ? ", made after opening" : "")
                    << layout << untrusted << afterOpening;
        }
    }
    void linksOfOtherUsersAreNotFollowed()
    {
        QFETCH(QString, layout);
        QFETCH(QString, untrusted);
        QFETCH(bool, afterOpening);
        const int nobody = 65534;
        if (!untrusted.isEmpty() && (::geteuid() != 0 || ::geteuid() == uid_t(nobody)))
            QSKIP("only root can give a link to another user");
        const QString path =
            at(layout == "parent" ? "up/config/quillmere.INI" : "config/quillmere.INI");
        std::unique_ptr<IniFile> file;
        if (afterOpening)
            file = std::make_unique<IniFile>(path);
        QVERIFY(QDir().mkpath(at("real")));
        const QString target = at("real/quillmere.INI");
        writeFile(target, oldText);
        // Only the link named by the row goes to the other user; -1 makes makeLink() leave the
        // owner alone.
        const auto owner = [&](const QString &link) { return link == untrusted ? nobody : -1; };
        if (layout == "folder") {
            makeLink(at("real"), at("config"), owner("config"));
        } else if (layout == "parent") {
            QVERIFY(QDir().mkpath(at("high/config")));
            makeLink(at("high"), at("up"), owner("up"));
            // The settings file is reached through two links, the folder up and then the file;
            // only the first is ever foreign.
            makeLink(target, at("high/config/quillmere.INI"));
        } else {
            QVERIFY(QDir().mkpath(at("config")));
            if (layout == "file") {
                makeLink("../real/quillmere.INI", path, owner("config/quillmere.INI"));
            } else if (layout == "chain") {
                // The settings path leads to hop and hop to the target, so the foreign link is the
                // second one, found only by checking each step.
                makeLink(target, at("config/hop"), owner("config/hop"));
                makeLink("hop", path);
            } else {
                // The file link itself is this user's own, but its target passes through the
                // folder link linked, which may be foreign.
                makeLink(at("real"), at("linked"), owner("linked"));
                makeLink(at("linked/quillmere.INI"), path);
            }
        }
        if (!afterOpening) {
            file = std::make_unique<IniFile>(path);
            // Reading obeys the same rule: behind a foreign link the file counts as absent and the
            // default comes back.
            QCOMPARE(file->readString("TfrmMain", "Kept", "not read"),
                     untrusted.isEmpty() ? "by hand" : "not read");
        }
        change(*file);
        QCOMPARE(file->commit(), untrusted.isEmpty());
        if (untrusted.isEmpty()) {
            QCOMPARE(readAll(target), file->toBytes());
            return;
        }
        QCOMPARE(file->errorString(), QString("Unable to write to quillmere.INI"));
        // The message names the foreign link itself, which may be a folder or a later hop and not
        // the settings path.
        QCOMPARE(file->failureReason(),
                 at(untrusted) +
                     " is a symbolic link owned by user 65534, not by this user or root");
        QCOMPARE(readAll(target), oldText);
        QCOMPARE(QDir(at("real")).entryList(QDir::Files), QStringList{"quillmere.INI"});
    }

    void knowsWhenTheFileChangedOnDisk()
    {
        const QString path = at("quillmere.INI");
        const IniFile missing(path);
        QVERIFY(missing.isUnchangedOnDisk());
        writeFile(path, oldText);
        QVERIFY2(!missing.isUnchangedOnDisk(), "created since");

        // A second write within the resolution of the file times could leave them equal, so a file
        // this fresh cannot be reported as unchanged.
        QVERIFY2(!IniFile(path).isUnchangedOnDisk(), "written just now: its times cannot tell");
        makeOld(path);
        IniFile file(path);
        QVERIFY(file.isUnchangedOnDisk());
        file.writeInteger("TfrmMain", "Flags", 1);
        QVERIFY2(file.isUnchangedOnDisk(), "changes in memory are not on disk");
        QByteArray sameSize = oldText;
        // Both words have the same length, so the size gives no hint and the change must show in
        // some other way.
        sameSize.replace("by hand", "by HAND");
        writeFile(path, sameSize);
        QVERIFY2(!file.isUnchangedOnDisk(), "rewritten in place, same size");

        makeOld(path);
        IniFile renamed(path);
        QVERIFY(QFile::rename(path, path + ".old"));
        writeFile(path, sameSize);
        // Aged like the first file, and holding the same bytes, so neither a fresh date nor the
        // size gives the answer; what differs is that it is another file.
        makeOld(path);
        QVERIFY2(!renamed.isUnchangedOnDisk(), "another file by that name");
    }

    void saveReportsShortDevice()
    {
        IniFile file;
        change(file);
        // Takes 10 bytes of a much longer text, so save() must not count a partly accepted write
        // as success.
        FailingDevice device(10);
        QVERIFY(!file.save(device));
    }

private:
    QString at(const QString &name) const { return m_temporary->filePath(name); }
    // Lists only files directly in the temporary folder, sorted by name; subfolders and their
    // contents do not appear.
    QStringList filesInFolder() const { return QDir(m_temporary->path()).entryList(QDir::Files); }

    std::unique_ptr<QTemporaryDir> m_temporary;
};

QTEST_GUILESS_MAIN(TestIniFileCommit)
#include "tst_inifilecommit.moc"
