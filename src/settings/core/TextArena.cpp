#include "TextArena.h"

#include "TextEncoding.h"

TextArena::TextArena(qsizetype utf8Bytes)
    : m_decoder(QStringDecoder::Utf8,
                QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom),
      m_block(utf8Bytes, Qt::Uninitialized)
{
    m_free = m_block.data_ptr().data();
    m_end = m_free + m_block.size();
}

QString TextArena::decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString::fromUtf8(bytes);
    // A caller that asks for more than it made room for gets a string of its own.
    if (bytes.size() >= m_end - m_free)
        return TextEncoding::fromUtf8(bytes);
    char16_t *end = TextEncoding::widenAscii(m_free, bytes);
    if (!end)
        end = reinterpret_cast<char16_t *>(
            m_decoder.appendToBuffer(reinterpret_cast<QChar *>(m_free), bytes));
    // Qt reads a string's text as ending in a 0, so each string here gets one after its text.
    *end = 0;
    QString::DataPointer shared = m_block.data_ptr();
    shared.ptr = m_free;
    shared.size = end - m_free;
    m_free = end + 1;
    return QString(std::move(shared));
}
