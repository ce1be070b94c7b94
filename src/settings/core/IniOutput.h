#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

// Where the line model's text goes when it is saved: a device, written in large chunks so that
// a big file is never held twice in memory, or one byte array. Text can be added as bytes or
// encoded in place: room() gives space at the end, advance() keeps what was written there.
class IniOutput {
public:
    // Collects the text into bytes().
    IniOutput();
    // Writes the text to device; on a failed write, error is errno as it left it.
    IniOutput(QIODevice &device, int &error);

    void add(QByteArrayView bytes);
    // At least size bytes to write into; advance() then ends what was written at end.
    char *room(qsizetype size);
    void advance(const char *end) { m_used = end - m_buffer.constData(); }
    // Writes what is left to the device; false when any write failed.
    bool finish();
    // The text collected (without a device), after finish().
    QByteArray bytes() { return m_buffer; }

private:
    void flush();

    QIODevice *m_device = nullptr;
    int *m_error = nullptr;
    bool m_written = true;
    QByteArray m_buffer;
    qsizetype m_used = 0;
};
