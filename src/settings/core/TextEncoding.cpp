/*
 * Checks and converts settings text between UTF-8, Windows-1252, UTF-16 and Qt's strings. The
 * functions keep no state between calls. The two ASCII routines are fast paths: they return
 * nullptr when they meet a character they can't take, and the caller then has to convert the whole
 * text another way, as TextArena::decode() does after widenAscii(). Neither checks the room at
 * out, which must hold one unit for each unit of input.
 */
#include "TextEncoding.h"

#include <QStringDecoder>

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TextEncoding {

namespace {

constexpr QByteArrayView utf8Mark("\xEF\xBB\xBF");

// Windows-1252 at 0x80..0x9F; the other codes are those of ISO 8859-1.
constexpr std::array<char16_t, 32> windows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed sequence at p (at most end - p bytes), 0 when there is none.
qsizetype sequenceLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned char lead = p[0];
    qsizetype length;
    // The narrowed ranges shut out what the lead byte alone can't: E0 80..9F and F0 80..8F would
    // be overlong, ED A0..BF a surrogate, F4 90..BF above U+10FFFF. Leads C0, C1 and F5 upwards
    // have no valid sequence at all.
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else
        return 0;
    // The length is tested first, so p[1] is not read past the end: E2 82 at the end has 2 of 3
    // bytes and gives 0.
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (!isContinuation(p[i]))
            return 0;
    }
    return length;
}

} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        // ASCII 32 or 8 bytes at a time, the common case.
        if (end - p >= 32) {
            quint64 words[4];
            // Copied, since p may lie at an address not aligned for a quint64.
            std::memcpy(words, p, sizeof words);
            // One byte with its top bit set fails the whole block; the 8-byte and single-byte
            // steps below then bring p up to that byte.
            if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) == 0) {
                p += 32;
                continue;
            }
        }
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const qsizetype length = sequenceLength(p, end);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

QByteArray windows1252ToUtf8(QByteArrayView bytes)
{
    // Each byte becomes exactly one UTF-16 unit, so the length is known beforehand.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        // Plain char may be signed, and a negative code would miss the table. 0x80 takes entry 0,
        // U+20AC, while 0xE9 stays U+00E9.
        const auto code = static_cast<unsigned char>(c);
        *out++ = QChar(code >= 0x80 && code < 0xA0 ? windows1252High[code - 0x80] : code);
    }
    return text.toUtf8();
}

char *appendAsciiLine(char *out, QStringView text)
{
    const char16_t *in = text.utf16();
    const char16_t *const end = in + text.size();
#if defined(__SSE2__)
    // Covers the bits that are set only in units of 0x80 and above.
    const __m128i notAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), blank = _mm_set1_epi8(' ');
    for (; end - in >= 16; in += 16, out += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 8));
        const __m128i beyond = _mm_and_si128(_mm_or_si128(low, high), notAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128())) != 0xFFFF)
            return nullptr;
        // Packing saturates, but after the test above no unit exceeds 0x7F, so each keeps its
        // value.
        const __m128i bytes = _mm_packus_epi16(low, high);
        const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
        // breaks is 0xFF where a byte is CR or LF, which picks the blank there and the byte itself
        // elsewhere.
        const __m128i line =
            _mm_or_si128(_mm_andnot_si128(breaks, bytes), _mm_and_si128(breaks, blank));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), line);
    }
#endif
    // Takes the last 0 to 15 characters, or the whole text without SSE2.
    for (; in < end; ++in) {
        if (*in >= 0x80)
            return nullptr;
        *out++ = *in == u'\r' || *in == u'\n' ? ' ' : static_cast<char>(*in);
    }
    return out;
}

char16_t *widenAscii(char16_t *out, QByteArrayView bytes)
{
    const char *in = bytes.data();
    const char *const end = in + bytes.size();
#if defined(__SSE2__)
    for (; end - in >= 16; in += 16, out += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
        // The mask gathers the top bit of each byte, so 0 means 16 ASCII characters.
        if (_mm_movemask_epi8(chunk) != 0)
            return nullptr;
        // Interleaving with zeros makes each byte the low half of a unit: 0x41 becomes 0x0041.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out),
                         _mm_unpacklo_epi8(chunk, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8),
                         _mm_unpackhi_epi8(chunk, _mm_setzero_si128()));
    }
#endif
    for (; in < end; ++in) {
        if (static_cast<unsigned char>(*in) >= 0x80)
            return nullptr;
        *out++ = char16_t(*in);
    }
    return out;
}

QString fromUtf8(QByteArrayView bytes)
{
    // Checked byte by byte: this runs for every value read.
    if (bytes.size() < 3 || bytes[0] != utf8Mark[0] || bytes[1] != utf8Mark[1] ||
        bytes[2] != utf8Mark[2])
        return QString::fromUtf8(bytes);
    // ConvertInitialBom makes the decoder hand the mark through as U+FEFF instead of swallowing
    // it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

std::optional<QByteArray> utf16ToUtf8(QByteArrayView bytes)
{
    QStringDecoder::Encoding encoding;
    if (bytes.startsWith("\xFF\xFE"))
        encoding = QStringDecoder::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        encoding = QStringDecoder::Utf16BE;
    else
        return std::nullopt;
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless |
                                         QStringDecoder::Flag::ConvertInitialBom);
    // The mark is cut off here because the decoder would keep it as text; a second U+FEFF right
    // after it does stay. A file holding only the mark gives an empty array, not nullopt.
    const QString text = decoder.decode(bytes.sliced(2));
    return text.toUtf8();
}

} // namespace TextEncoding
