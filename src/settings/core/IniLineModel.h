#pragma once

#include "IniName.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class IniOutput;
class QIODevice;
class QStringEncoder;

// The text of an INI file as its lines, behind IniFile (whose header gives the reading and
// writing rules): the file's bytes are kept as they were read, and every line that a write
// replaces or adds gets bytes of its own, so that saving gives back every untouched line as it
// was. Sections and keys are found through hashes of their names. A list written whole is kept
// as its lines of text until it is saved, which encodes it straight into the output; any other
// access to its section first encodes it into lines of the model.
class IniLineModel {
public:
    // Empties the text.
    void clear();
    // Replaces the text with the lines of a file's bytes.
    void parse(QByteArray bytes);
    // Writes the whole text to device; on a failed write, error is errno as it left it.
    bool save(QIODevice &device, int &error) const;
    QByteArray toBytes() const;

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    // Sets the value's bytes as they are, creating the section and the key as needed.
    void setRawValue(const QString &section, const QString &key, const QByteArray &value);
    void eraseSection(const QString &section);
    void eraseKey(const QString &section, const QString &key);

    bool hasSection(const QString &section) const;
    QStringList sectionNames() const;
    QStringList keyNames(const QString &section) const;
    qsizetype keyCount(const QString &section) const;

    // A list section read and written in one pass (TextList.h gives the rules; IniLists.cpp).
    std::optional<QStringList> readList(const QString &section) const;
    void writeList(const QString &section, const QStringList &lines);

    // True once any write ran since the text was parsed or last saved.
    bool isModified() const { return m_modified; }
    void setSaved() { m_modified = false; }

private:
    // A line of the file: its bytes in one of m_text's blocks, without the line end.
    struct Line {
        qsizetype offset = 0;
        qsizetype length = 0;
        qsizetype equals = -1; // position of the first "=" in a key line, -1 otherwise
        qsizetype block = 0;
    };
    struct Section {
        Line header;
        QString name;
        mutable std::vector<Line> lines;
        // The section's lines as the file's bytes, until they are first needed as lines: a list
        // that is only read whole or replaced is never split into lines.
        mutable std::optional<Line> body;
        // A list written whole and not yet encoded into lines (IniLists.cpp).
        mutable std::optional<QStringList> list;
        // Key name -> line of its first occurrence; built when first needed, so that a list
        // section that is only erased or read whole is never hashed.
        mutable std::optional<QHash<IniName, qsizetype>> keyIndex;
        mutable qsizetype lastKeyLine = -1;
    };

    void write(IniOutput &output) const;
    void addLines(const std::vector<Line> &lines, std::vector<size_t> headers);
    void addLine(const Line &line);
    void addBodyLine(const Section &section, const Line &span) const;
    void parseLines(const char *at, const char *end);
    // Makes the section's lines ready for any access: a list written whole is encoded into
    // lines, lines kept as the file's bytes are split.
    void ensureLines(const Section &section) const;
    Line appendLine(QByteArrayView text, qsizetype equals) const;
    char *reserveText(qsizetype size, Line &line) const;
    void endText(Line &line, const char *end) const;
    // Turns a list written whole into lines of the model; does nothing for any other section.
    void encodeList(const Section &section) const;
    static void writeList(IniOutput &output, const QStringList &lines);
    bool readItemsInOrder(const Line &body, QStringList &values,
                          std::optional<QString> &countText) const;
    QByteArrayView bytesOf(const Line &line) const;
    QByteArrayView keyOf(const Line &line) const;
    QString valueOf(const Line &line) const;
    const QHash<IniName, qsizetype> &keyIndexOf(const Section &section) const;
    void rebuildSectionIndex();
    const Section *findSection(const QString &section) const;
    const Line *findLine(const QString &section, const QString &key) const;
    Section &sectionForWriting(const QString &section);

    bool m_hasByteOrderMark = false;
    bool m_modified = false;
    // The bytes of every line: the file's in the first block, then what the writes added in
    // blocks of their own, so that no block is ever moved or copied to make room. Blocks are
    // only ever added, also when a list is first read after it was written whole.
    mutable std::vector<QByteArray> m_text{QByteArray()};
    std::vector<Line> m_preamble;
    std::vector<Section> m_sections;
    QHash<IniName, qsizetype> m_sectionIndex; // section name -> its first occurrence
};
