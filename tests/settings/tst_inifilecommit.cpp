#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QByteArray oldText = "[TfrmMain]\r\nFlags=0\r\nKept=by hand\r\n";

// A save file whose disk accepts only the first budget bytes.
class FailingSaveFile : public QSaveFile {
public:
    FailingSaveFile(const QString &name, qint64 budget) : QSaveFile(name), m_budget(budget) {}

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        const qint64 accepted = qMin(length, m_budget);
        m_budget -= accepted;
        if (accepted == 0)
            return -1;
        return QSaveFile::writeData(data, accepted);
    }

private:
    qint64 m_budget;
};

// A device that takes budget bytes and then fails.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(qint64 budget) : m_budget(budget) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        const qint64 accepted = qMin(length, m_budget);
        m_budget -= accepted;
        return accepted == 0 ? -1 : accepted;
    }

private:
    qint64 m_budget;
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void change(IniFile &file)
{
    for (int i = 0; i < 1000; ++i)
        file.writeInteger("TfrmMain", QStringLiteral("Key%1").arg(i), i);
}

} // namespace

class TestIniFileCommit : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_temporary = std::make_unique<QTemporaryDir>();
        QVERIFY(m_temporary->isValid());
    }

    void createsFolderAndFileOnFirstWrite()
    {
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
        QVERIFY(QDir().mkpath(path));
        writeFile(path + "/inside", oldText);
        if (beforeOpening)
            file = std::make_unique<IniFile>(path);
        change(*file);
        QVERIFY(!file->commit());
        QCOMPARE(file->errorString(), QString("Unable to write to quillmere.INI"));
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(readAll(path + "/inside"), oldText);
        QCOMPARE(filesInFolder(), QStringList());
    }

    void parentIsRegularFile()
    {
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
        QTest::newRow("nothing written") << qint64(0);
        QTest::newRow("part of the text") << qint64(100);
    }
    void failingPartWayKeepsOldFile()
    {
        QFETCH(qint64, budget);
        const QString path = at("quillmere.INI");
        writeFile(path, oldText);
        IniFile file(path);
        change(file);
        FailingSaveFile failing(path, budget);
        QVERIFY(!file.commit(failing));
        QCOMPARE(file.errorString(), QString("Unable to write to quillmere.INI"));
        QCOMPARE(readAll(path), oldText);
        QCOMPARE(filesInFolder(), QStringList{"quillmere.INI"});

        QVERIFY2(file.commit(), "a later save of the same changes succeeds");
        QCOMPARE(readAll(path), file.toBytes());
    }

    void saveReportsShortDevice()
    {
        IniFile file;
        change(file);
        FailingDevice device(10);
        QVERIFY(!file.save(device));
    }

private:
    QString at(const QString &name) const { return m_temporary->filePath(name); }
    QStringList filesInFolder() const { return QDir(m_temporary->path()).entryList(QDir::Files); }

    std::unique_ptr<QTemporaryDir> m_temporary;
};

QTEST_GUILESS_MAIN(TestIniFileCommit)
#include "tst_inifilecommit.moc"
