#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

// One block of UTF-16 text that many strings share: each string made here points into the
// block and holds a reference to it, so a list of many lines costs one allocation instead of one
// per line. A string that is changed gets a block of its own (Qt's copy on write), and the block
// is freed with the last string that uses it: a caller that keeps a few lines of a big list for
// long should copy them.
class TextArena {
public:
    // Room for decoding at most utf8Bytes bytes of UTF-8 in all (a byte of UTF-8 gives at most
    // one UTF-16 code unit); each decode() takes the size of its text plus one, and one that
    // does not fit gets a string of its own.
    explicit TextArena(qsizetype utf8Bytes);

    // Well-formed UTF-8 text as a string in the block, as TextEncoding::fromUtf8 gives it (a
    // U+FEFF at its start kept as a character).
    QString decode(QByteArrayView bytes);

private:
    QStringDecoder m_decoder;
    QString m_block;
    char16_t *m_free = nullptr;
    char16_t *m_end = nullptr;
};
