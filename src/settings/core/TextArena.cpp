#include "TextArena.h"

#include "TextEncoding.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <cstdint>

namespace {

// A big block is touched from its start to where its text ends, once, right away: backed by
// huge pages where the system offers them, it costs a page fault each 2 MiB instead of each
// 4 KiB, which for the block of a long list is most of the time reading it takes.
void preferHugePages([[maybe_unused]] void *start, [[maybe_unused]] qsizetype bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t huge = 2 * 1024 * 1024;
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + huge - 1) & ~(huge - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + std::uintptr_t(bytes)) & ~(huge - 1);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#endif
}

} // namespace

TextArena::TextArena(qsizetype utf8Bytes)
    : m_decoder(QStringDecoder::Utf8,
                QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom),
      m_block(utf8Bytes, Qt::Uninitialized)
{
    m_free = m_block.data_ptr().data();
    m_end = m_free + m_block.size();
    preferHugePages(m_free, m_block.size() * qsizetype(sizeof(char16_t)));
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
