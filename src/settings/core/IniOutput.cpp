/*
 * Gathers text in one buffer that either grows or, with a device, is emptied into it. Callers ask
 * room() for space, write there and call advance(), or let add() do all three. finish() must come
 * last, since it writes the remainder or cuts the buffer to the used length.
 */
#include "IniOutput.h"

#include "DurableCommit.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype chunkSize = qsizetype(1) << 20;

} // namespace

IniOutput::IniOutput() : m_buffer(4096, Qt::Uninitialized) {}

IniOutput::IniOutput(QIODevice &device, int &error)
    : m_device(&device), m_error(&error), m_buffer(chunkSize, Qt::Uninitialized)
{
}

void IniOutput::add(QByteArrayView bytes)
{
    // A piece bigger than a chunk goes to the device as it is, not through the buffer.
    if (m_device && bytes.size() > chunkSize) {
        // Buffered text goes out first, to keep the order of the pieces.
        flush();
        m_written = m_written && DurableCommit::writeFully(*m_device, bytes, *m_error);
        return;
    }
    char *out = room(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(out, bytes.data(), size_t(bytes.size()));
    advance(out + bytes.size());
}

char *IniOutput::room(qsizetype size)
{
    if (m_used + size > m_buffer.size()) {
        if (m_device)
            flush();
        // Doubling keeps repeated growth cheap: with 4000 of 4096 bytes used, asking for 200 gives
        // 8192.
        if (m_used + size > m_buffer.size())
            m_buffer.resize(std::max(m_used + size, 2 * m_buffer.size()));
    }
    return m_buffer.data() + m_used;
}

bool IniOutput::finish()
{
    if (m_device)
        flush();
    else
        m_buffer.resize(m_used);
    return m_written;
}

void IniOutput::flush()
{
    // After one failure nothing more is written, so m_error keeps the first cause.
    m_written = m_written && DurableCommit::writeFully(
                                 *m_device, QByteArrayView(m_buffer.constData(), m_used), *m_error);
    m_used = 0;
}
