// Bytes in as a settings file: every value is read through the file layer and every kind's
// reader, and the layer's promises are checked: a value written reads back as written, a list
// comes back whole (also over a list section the file already holds), other sections stay as
// they were, a saved file is UTF-8 and reads and saves again to the same bytes, and the same
// goes through a real file: opened by its path, changed, committed and read back.

#include "IniFile.h"
#include "PlacementReading.h"
#include "SettingKinds.h"
#include "TextEncoding.h"
#include "TextList.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr qsizetype writtenKeysPerSection = 32;
constexpr qsizetype writtenSections = 8;

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "settings fuzz check failed: %s\n", what);
        std::abort();
    }
}

IniFile iniFrom(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    IniFile file;
    check(file.load(buffer), "load from a buffer");
    return file;
}

QString withoutLineBreaks(QString value)
{
    return value.replace(u'\r', u' ').replace(u'\n', u' ');
}

void readEveryKind(const QString &text)
{
    using namespace SettingKinds;
    static const QStringList pitchNames{"fpDefault", "fpVariable", "fpFixed"};
    static const QStringList styleNames{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    const qint32 integer = readInteger(text);
    check(parseInteger(formatInteger(integer)) == integer, "integer round trip");
    if (const std::optional<double> real = readReal(text, QLocale::c());
        real && std::isfinite(*real))
        check(readReal(formatReal(*real), QLocale::c()) == *real, "real number round trip");
    readReal(text, QLocale(QLocale::German));
    const QString plain = readText(text);
    check(readText(plain) == plain, "text is trimmed once");
    if (const std::optional<int> pitch = readEnumeration(text, pitchNames))
        check(readEnumeration(pitchNames.at(*pitch), pitchNames) == pitch, "enumeration name");
    const quint32 style = readSet(text, styleNames);
    check(readSet(formatSet(style, styleNames), styleNames) == style, "set round trip");
    const Position position = readPosition(text, {1, 2, 3, 4});
    check(readPosition(formatPosition(position), {}) == position, "position round trip");
}

void readEverything(const IniFile &file)
{
    for (const QString &section : file.sectionNames()) {
        for (const QString &key : file.keyNames(section)) {
            const QString text = file.readString(section, key, QString());
            file.readInteger(section, key, 0);
            readEveryKind(text);
        }
        readTextList(file, section);
        readPlacement(file, section, WindowPlacement(), QSize(1024, 768));
    }
}

// A file's sections read as lists before any other access, and saved untouched, give what they
// give once every key was read.
void checkUntouchedReading(const QByteArray &input, const IniFile &readByKeys)
{
    const IniFile untouched = iniFrom(input);
    for (const QString &section : readByKeys.sectionNames())
        check(readTextList(untouched, section) == readTextList(readByKeys, section),
              "a list reads the same before and after its keys");
    check(iniFrom(input).toBytes() == readByKeys.toBytes(), "untouched sections save as read");
}

// The layer's own UTF-8 check agrees with Qt's decoder on every input.
void checkUtf8Validity(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = decoder.decode(bytes);
    check(TextEncoding::isValidUtf8(bytes) == !decoder.hasError(), "UTF-8 check agrees with Qt");
}

QStringList valuesOf(const IniFile &file, const QString &section)
{
    QStringList values;
    for (const QString &key : file.keyNames(section))
        values.append(key + u'=' + file.readString(section, key, QString()));
    return values;
}

// Writes a list over a section the file already holds: it reads back whole, and every other
// section keeps its keys and values.
void rewriteList(IniFile &file)
{
    const QStringList sections = file.sectionNames();
    if (sections.isEmpty())
        return;
    const QString &target = sections.last();
    QList<QStringList> others;
    for (const QString &section : sections)
        others.append(section.compare(target, Qt::CaseInsensitive) ? valuesOf(file, section)
                                                                   : QStringList());
    const QStringList lines = valuesOf(file, target);
    writeTextList(file, target, lines);
    QStringList expected;
    for (const QString &line : lines)
        expected.append(withoutLineBreaks(line));
    const std::optional<QStringList> back = readTextList(file, target);
    check(lines.isEmpty() ? !back : back == expected, "rewritten list reads back whole");
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (sections[i].compare(target, Qt::CaseInsensitive))
            check(valuesOf(file, sections[i]) == others[i], "other sections are untouched");
    }
}

QString folderForFiles()
{
    // A memory file system keeps the sync at each commit cheap.
    static const QTemporaryDir folder(QDir("/dev/shm").exists()
                                          ? "/dev/shm/fuzz-settings-XXXXXX"
                                          : QDir::tempPath() + "/fuzz-XXXXXX");
    check(folder.isValid(), "temporary folder");
    return folder.path();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    check(file.open(QIODevice::ReadOnly), "committed file opens");
    return file.readAll();
}

// The input as a file on disk, through IniFile(path), a list rewritten and commit().
void throughRealFile(const QByteArray &input)
{
    const QString path = folderForFiles() + "/quillmere.INI";
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  file.write(input) == input.size(),
              "input written");
    }
    IniFile file(path);
    check(file.toBytes() == iniFrom(input).toBytes(), "path and device read alike");
    rewriteList(file);
    file.writeString(QStringLiteral("TfrmMain"), QStringLiteral("Visible"), QStringLiteral("0"));
    check(file.commit(), "commit succeeds");
    const QByteArray committed = readAll(path);
    check(committed == file.toBytes(), "the file holds what was committed");
    const IniFile reread(path);
    check(reread.toBytes() == committed, "a committed file reads back to its bytes");
    check(!reread.isModified(), "reading does not modify");
}

void writeAndReadBack(IniFile &file)
{
    const QStringList sections = file.sectionNames().mid(0, writtenSections);
    QStringList lines;
    for (const QString &section : sections) {
        for (const QString &key : file.keyNames(section).mid(0, writtenKeysPerSection)) {
            const QString value = file.readString(section, key, QString());
            lines.append(value + u' ');
            file.writeString(section, key, u'"' + value);
            check(file.readString(section, key, QString()) == withoutLineBreaks(u'"' + value),
                  "written value reads back");
        }
    }
    writeTextList(file, QStringLiteral("Fuzz.Lines"), lines);
    QStringList expected;
    for (const QString &line : lines)
        expected.append(withoutLineBreaks(line));
    const IniFile reread = iniFrom(file.toBytes());
    const std::optional<QStringList> back = readTextList(reread, QStringLiteral("Fuzz.Lines"));
    check(lines.isEmpty() ? !back : back == expected, "list reads back whole");
    if (!sections.isEmpty()) {
        file.eraseSection(sections.first());
        check(!file.hasSection(sections.first()), "erased section is gone");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The layer logs what it cannot read; every fuzzed file would fill the output with it.
    qputenv("QT_LOGGING_RULES", "quillmere.*=false");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    checkUtf8Validity(input);
    IniFile file = iniFrom(input);
    readEverything(file);
    checkUntouchedReading(input, file);
    const QByteArray saved = file.toBytes();
    check(TextEncoding::isValidUtf8(saved), "a saved file is UTF-8");
    check(iniFrom(saved).toBytes() == saved, "saved file saves again to the same bytes");
    rewriteList(file);
    writeAndReadBack(file);
    const QByteArray rewritten = file.toBytes();
    check(TextEncoding::isValidUtf8(rewritten), "a rewritten file is UTF-8");
    check(iniFrom(rewritten).toBytes() == rewritten, "rewritten file is stable");
    throughRealFile(input);
    return 0;
}
