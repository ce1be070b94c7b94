#include "IniFile.h"

#include "SettingKinds.h"
#include "SettingsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");
constexpr QByteArrayView lineEnd("\r\n");

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

QByteArrayView trimmedBytes(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

QByteArrayView trimmedFront(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    return text;
}

IniName keyName(QByteArrayView name)
{
    return IniName(QString::fromUtf8(trimmedBytes(name)));
}

bool beginsAndEndsWith(const QString &value, QChar mark)
{
    return value.startsWith(mark) && value.endsWith(mark);
}

bool needsQuoting(const QString &value)
{
    if (value.isEmpty())
        return false;
    return beginsAndEndsWith(value, u'"') || beginsAndEndsWith(value, u'\'') ||
           value.front().unicode() <= 32 || value.back().unicode() <= 32;
}

// Keeps the first occurrence: of duplicate keys and sections, the first one counts.
void insertFirst(QHash<IniName, qsizetype> &index, const IniName &name, qsizetype position)
{
    if (!index.contains(name))
        index.insert(name, position);
}

QString withoutLineBreaks(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

// Why a folder could not be made: a path component that is no folder, or the system's error.
QString folderFailure(const QString &folder, int error)
{
    QFileInfo existing(folder);
    while (!existing.exists() && !existing.isRoot())
        existing = QFileInfo(existing.absolutePath());
    return qt_error_string(existing.isDir() ? error : ENOTDIR);
}

} // namespace

IniFile::IniFile() = default;

IniFile::IniFile(const QString &filePath) : m_filePath(filePath)
{
    const QFileInfo info(filePath);
    if (!info.exists())
        return;
    QFile file(filePath);
    if (info.isDir())
        m_readError = qt_error_string(EISDIR);
    else if (!info.isFile())
        m_readError = QStringLiteral("Not a regular file");
    else if (!file.open(QIODevice::ReadOnly) || !load(file) || file.error() != QFileDevice::NoError)
        m_readError = file.errorString();
    m_unreadable = !m_readError.isEmpty();
    if (m_unreadable)
        qCWarning(lcSettings, "Could not read the settings file %s (%s); it is left as it is",
                  qUtf8Printable(filePath), qUtf8Printable(m_readError));
}

bool IniFile::load(QIODevice &device)
{
    clear();
    if (!device.isReadable())
        return false;
    parse(device.readAll());
    return true;
}

bool IniFile::save(QIODevice &device) const
{
    const QByteArray bytes = toBytes();
    return device.write(bytes) == bytes.size();
}

QByteArray IniFile::toBytes() const
{
    qsizetype size = byteOrderMark.size();
    for (const Line &line : m_preamble)
        size += line.text.size() + lineEnd.size();
    for (const Section &section : m_sections) {
        size += section.header.size() + lineEnd.size();
        for (const Line &line : section.lines)
            size += line.text.size() + lineEnd.size();
    }
    QByteArray bytes;
    bytes.reserve(size);
    if (m_hasByteOrderMark)
        bytes += byteOrderMark;
    for (const Line &line : m_preamble)
        bytes.append(line.text).append(lineEnd);
    for (const Section &section : m_sections) {
        bytes.append(section.header).append(lineEnd);
        for (const Line &line : section.lines)
            bytes.append(line.text).append(lineEnd);
    }
    return bytes;
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const Line *line = findLine(section, key);
    if (!line)
        return defaultValue;
    QByteArrayView value = trimmedBytes(QByteArrayView(line->text).sliced(line->equals + 1));
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\''))
        value = value.sliced(1, value.size() - 2);
    return QString::fromUtf8(value);
}

qint32 IniFile::readInteger(const QString &section, const QString &key, qint32 defaultValue) const
{
    QString text = readString(section, key, QString());
    if (text.size() > 2 && (text.startsWith(u"0x") || text.startsWith(u"0X")))
        text.replace(0, 2, u'$');
    return SettingKinds::parseInteger(text).value_or(defaultValue);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString text = withoutLineBreaks(value);
    setRawValue(section, key, needsQuoting(text) ? ('"' + text + '"').toUtf8() : text.toUtf8());
}

void IniFile::writeInteger(const QString &section, const QString &key, qint32 value)
{
    setRawValue(section, key, QByteArray::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    setRawValue(section, key, value ? "1" : "0");
}

void IniFile::eraseSection(const QString &section)
{
    m_modified = true;
    const IniName name(section);
    std::erase_if(m_sections, [&](const Section &s) { return IniName(s.name) == name; });
    rebuildSectionIndex();
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Section &section : m_sections) {
        if (findSection(section.name) == &section)
            names.append(section.name);
    }
    return names;
}

QStringList IniFile::keyNames(const QString &section) const
{
    QStringList names;
    const Section *found = findSection(section);
    if (!found)
        return names;
    for (qsizetype i = 0; i < found->lines.size(); ++i) {
        const Line &line = found->lines.at(i);
        if (line.equals < 0)
            continue;
        const QByteArrayView key = QByteArrayView(line.text).first(line.equals);
        if (found->keyIndex.value(keyName(key), -1) == i)
            names.append(QString::fromUtf8(trimmedBytes(key)));
    }
    return names;
}

qsizetype IniFile::keyCount(const QString &section) const
{
    const Section *found = findSection(section);
    return found ? found->keyIndex.size() : 0;
}

bool IniFile::commit()
{
    QSaveFile file(m_filePath);
    return commit(file);
}

bool IniFile::commit(QSaveFile &file)
{
    m_errorString.clear();
    m_failureReason.clear();
    if (!m_modified)
        return true;
    const QString target = file.fileName();
    if (m_unreadable)
        return failCommit(target, m_readError);
    const QString folder = QFileInfo(target).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder)) {
        const int error = errno;
        return failCommit(target, folderFailure(folder, error));
    }
    if (!file.open(QIODevice::WriteOnly))
        return failCommit(target, file.errorString());
    QString writeError;
    if (!save(file)) {
        writeError = file.errorString();
        file.cancelWriting();
    }
    if (!file.commit())
        return failCommit(target, writeError.isEmpty() ? file.errorString() : writeError);
    m_modified = false;
    return true;
}

void IniFile::clear()
{
    m_hasByteOrderMark = false;
    m_modified = false;
    m_preamble.clear();
    m_sections.clear();
    m_sectionIndex.clear();
}

void IniFile::parse(QByteArrayView bytes)
{
    m_hasByteOrderMark = bytes.startsWith(byteOrderMark);
    if (m_hasByteOrderMark)
        bytes = bytes.sliced(byteOrderMark.size());
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        QByteArrayView line = end < 0 ? bytes : bytes.first(end);
        bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        addLine(line);
    }
}

void IniFile::addLine(QByteArrayView text)
{
    const QByteArrayView content = trimmedFront(text);
    const qsizetype close = content.indexOf(']');
    if (content.startsWith('[') && close > 0) {
        Section section;
        section.header = text.toByteArray();
        section.name = QString::fromUtf8(trimmedBytes(content.sliced(1, close - 1)));
        insertFirst(m_sectionIndex, IniName(section.name), qsizetype(m_sections.size()));
        m_sections.push_back(std::move(section));
        return;
    }
    Line line{text.toByteArray(), content.startsWith(';') ? -1 : text.indexOf('=')};
    if (m_sections.empty()) {
        m_preamble.append(std::move(line));
        return;
    }
    Section &section = m_sections.back();
    section.lines.append(std::move(line));
    const Line &added = section.lines.constLast();
    if (added.equals >= 0)
        indexKey(section, section.lines.size() - 1,
                 keyName(QByteArrayView(added.text).first(added.equals)));
}

void IniFile::indexKey(Section &section, qsizetype line, const IniName &name)
{
    insertFirst(section.keyIndex, name, line);
    section.lastKeyLine = line;
}

void IniFile::rebuildSectionIndex()
{
    m_sectionIndex.clear();
    for (qsizetype i = qsizetype(m_sections.size()) - 1; i >= 0; --i)
        m_sectionIndex.insert(IniName(m_sections[i].name), i);
}

const IniFile::Section *IniFile::findSection(const QString &section) const
{
    const qsizetype index = m_sectionIndex.value(IniName(section), -1);
    return index < 0 ? nullptr : &m_sections[index];
}

const IniFile::Line *IniFile::findLine(const QString &section, const QString &key) const
{
    const Section *found = findSection(section);
    if (!found)
        return nullptr;
    const qsizetype index = found->keyIndex.value(IniName(key), -1);
    return index < 0 ? nullptr : &found->lines.at(index);
}

IniFile::Section &IniFile::sectionForWriting(const QString &section)
{
    if (const Section *found = findSection(section))
        return m_sections[found - m_sections.data()];
    Section created;
    created.name = section;
    created.header = '[' + withoutLineBreaks(section).toUtf8() + ']';
    m_sectionIndex.insert(IniName(section), qsizetype(m_sections.size()));
    m_sections.push_back(std::move(created));
    return m_sections.back();
}

void IniFile::setRawValue(const QString &section, const QString &key, const QByteArray &value)
{
    m_modified = true;
    Section &target = sectionForWriting(section);
    const qsizetype index = target.keyIndex.value(IniName(key), -1);
    if (index >= 0) {
        Line &line = target.lines[index];
        const QByteArray name =
            trimmedBytes(QByteArrayView(line.text).first(line.equals)).toByteArray();
        line = Line{name + '=' + value, name.size()};
        return;
    }
    const QString cleanKey = withoutLineBreaks(key);
    const QByteArray name = cleanKey.toUtf8();
    const qsizetype at = target.lastKeyLine + 1;
    target.lines.insert(at, Line{name + '=' + value, name.size()});
    indexKey(target, at, IniName(cleanKey));
}

bool IniFile::failCommit(const QString &target, const QString &reason)
{
    m_failureReason = reason;
    const QString name = QFileInfo(target).fileName();
    m_errorString = QStringLiteral("Unable to write to %1").arg(name);
    return false;
}
