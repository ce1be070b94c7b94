// Bytes in as a settings file: every value is read through the file layer and every kind's
// reader, and the layer's promises are checked: a value written reads back as written, a list
// comes back whole, and a saved file reads and saves again to the same bytes.

#include "IniFile.h"
#include "PlacementReading.h"
#include "SettingKinds.h"
#include "TextList.h"

#include <QBuffer>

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
    const qint32 integer = readInteger(text);
    check(readColour(text) == integer, "colour reads as integer");
    check(readCharset(text) == quint8(integer & 0xFF), "charset is the low byte");
    if (const std::optional<double> real = readReal(text, QLocale::c());
        real && std::isfinite(*real))
        check(readReal(formatReal(*real), QLocale::c()) == *real, "real number round trip");
    readReal(text, QLocale(QLocale::German));
    const QString plain = readText(text);
    check(formatText(plain) == plain, "text is trimmed once");
    if (const std::optional<int> pitch = readEnumeration(text, fontPitchNames()))
        check(formatEnumeration(*pitch, fontPitchNames()).size() > 0, "enumeration name");
    const quint32 style = readSet(text, fontStyleNames());
    check(readSet(formatSet(style, fontStyleNames()), fontStyleNames()) == style, "set round trip");
    readFlag(text);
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    IniFile file = iniFrom(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    readEverything(file);
    const QByteArray saved = file.toBytes();
    check(iniFrom(saved).toBytes() == saved, "saved file saves again to the same bytes");
    writeAndReadBack(file);
    const QByteArray rewritten = file.toBytes();
    check(iniFrom(rewritten).toBytes() == rewritten, "rewritten file is stable");
    return 0;
}
