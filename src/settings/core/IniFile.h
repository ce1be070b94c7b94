#pragma once

#include "NativePath.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QIODevice;
class QSaveFile;
class IniFilePrivate;

// An INI settings file in the private-profile text form, held in memory.
//
// Opening reads the whole file once; every operation works on that copy, and only commit()
// touches the disk, writing the whole file at once through QSaveFile (a temporary file, then a
// rename), so a save that fails at any point leaves the previous file exactly as it was.
//
// Reading rules, as for a hand-edited file:
// - Lines end in LF, CR LF or a CR alone. Text is UTF-8; a line that is not valid UTF-8 is read
//   as Windows-1252, and a file that begins with a UTF-16 byte order mark (either order) is read
//   as UTF-16. Only the file's first three bytes can be a UTF-8 byte order mark; it is written
//   again (also for a file read as UTF-16), and a U+FEFF anywhere else is a character.
// - A line whose first non-blank character is "[" and which holds a "]" starts a section; the
//   name is what lies between the "[" and the first "]", without surrounding blanks.
// - A line whose first non-blank character is ";" is a comment. Any other line holding "=" is a
//   key: the name before the first "=" and the value after it, blanks around both ignored. A
//   line without "=" is no key. Lines before the first section belong to no section.
// - Section and key names are matched ignoring letter case. Of duplicate sections only the
//   first counts; of duplicate keys in a section only the first counts.
// "Blanks" are the blank and the control characters, codes up to 32.
//
// Writing: an existing value is replaced in its line, a new key goes after the last key of its
// section, a new section is appended at the end of the file. Every line the operations do not
// write is kept as it was; the whole file is written as UTF-8 with CR LF line ends.
//
// Errors: the operations themselves cannot fail. commit() returns false when the file cannot be
// written, and errorString() then gives "Unable to write to <bare file name>"; the file on disk
// is then unchanged.
class IniFile {
public:
    // An empty file without a place on disk (for load() and save() with devices).
    IniFile();
    // Reads the file at filePath if it exists; a missing file reads as empty.
    explicit IniFile(const QString &filePath);
    // The same for a path given as the system's bytes, which need not be valid UTF-8: the file
    // read and written is the one these bytes name.
    explicit IniFile(const NativePath &filePath);
    // Copies hold the text and the state of the file as it is; a moved-from file can only be
    // assigned to or destroyed.
    IniFile(const IniFile &other);
    IniFile(IniFile &&other) noexcept;
    IniFile &operator=(const IniFile &other);
    IniFile &operator=(IniFile &&other) noexcept;
    ~IniFile();

    // The path as text, for messages (for a native path: bytes that are not UTF-8 as U+FFFD).
    QString filePath() const;
    const NativePath &nativePath() const;

    // Replaces the contents with all that device holds. False (and empty) when it cannot be read.
    bool load(QIODevice &device);
    // Writes the whole text to device. False when the device takes less than all of it.
    bool save(QIODevice &device) const;
    QByteArray toBytes() const;

    // The value of key in section, or defaultValue when the section or the key does not exist.
    // An existing key with an empty value gives the empty text. Blanks around the value are
    // removed; then, if at least two characters remain and they begin and end with the same
    // quotation mark (both " or both '), that one pair is removed. Values are never cut.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue) const;
    // readString with an empty default, read as an Integer (decimal, or hexadecimal after "$",
    // "0x" or "0X"); defaultValue when that fails or the key is missing.
    qint32 readInteger(const QString &section, const QString &key, qint32 defaultValue) const;

    // Sets the value, creating the section and the key as needed. The value is wrapped in one
    // further pair of double quotation marks when it begins and ends with the same quotation
    // mark (a lone " counts) or when it begins or ends with a blank, so that readString gives it
    // back unchanged. Line breaks in the value are written as blanks.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, qint32 value);
    // Writes "1" or "0".
    void writeBool(const QString &section, const QString &key, bool value);
    // Removes the section, every duplicate of it too, with all its lines. A missing section is
    // no error.
    void eraseSection(const QString &section);
    // Removes the key, every duplicate of it too, from the section that counts. A missing
    // key is no error.
    void eraseKey(const QString &section, const QString &key);

    bool hasSection(const QString &section) const;
    // The names of the sections that count, in file order.
    QStringList sectionNames() const;
    // The names of the keys that count in section, in file order.
    QStringList keyNames(const QString &section) const;
    // How many keys count in section (0 when it does not exist).
    qsizetype keyCount(const QString &section) const;

    // A list of lines in a section of its own: "Count", then Item0 to Item(Count-1), read and
    // written in one pass over the section (TextList.h gives the rules).
    std::optional<QStringList> readList(const QString &section) const;
    void writeList(const QString &section, const QStringList &lines);

    // True once any write operation ran since the file was opened or loaded.
    bool isModified() const;
    // True while the file at filePath() is surely still the one this object read at opening or
    // last committed (same file, size and times, the times not from the last seconds), or is
    // still missing; a save can then reuse what a restore read instead of reading it again.
    bool isUnchangedOnDisk() const;

    // Writes the whole file to filePath() when modified, creating its directory if needed.
    // Does nothing and succeeds when nothing was written. Refuses to replace an existing file
    // that could not be read at opening, so that its contents are not lost. Any failure to
    // write, flush or sync the new file (a full disk, a quota, an I/O error) leaves the old file
    // as it was. The new file keeps the old one's mode, and its owner and group where the
    // process may set them.
    [[nodiscard]] bool commit();
    // As commit(), through the given save file (its file name is the target); lets a caller
    // supply a QSaveFile subclass.
    [[nodiscard]] bool commit(QSaveFile &file);
    // Asks the next commit() to keep the file it replaces: first the file on disk is copied,
    // byte for byte, with its owner and mode, to its path with ".bak" appended (in one step,
    // replacing an older copy), and the log says so with the reason given. When the copy
    // cannot be written the commit fails and leaves the file as it was. A commit that succeeds
    // ends the request.
    void keepReplacedFile(const QString &reason);
    // "Unable to write to <bare file name>" after a failed commit; empty otherwise.
    QString errorString() const;
    // The system's reason for the failed commit ("Permission denied", "Is a directory", ...), or
    // why the file could not be read at opening; empty otherwise.
    QString failureReason() const;

private:
    std::unique_ptr<IniFilePrivate> d;
};
