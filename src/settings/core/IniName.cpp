/*
 * Builds names that compare and hash without regard to letter case. The constructor drops
 * surrounding blanks first and hashes the remaining text, so the hash always belongs to what is
 * stored. Equality and qHash both rely on that stored value, which means text must not be changed
 * after construction without recomputing it.
 */
#include "IniName.h"

#include "SettingKinds.h"

namespace {

bool hasSurroundingBlank(const QString &name)
{
    return !name.isEmpty() && (name.front().unicode() <= 32 || name.back().unicode() <= 32);
}

char32_t foldedAscii(char32_t code)
{
    return code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
}

// FNV-1a over the case-folded code points, as the case-insensitive comparison compares them.
size_t foldedHashOf(const QString &text)
{
    // Folding has to agree with the comparison in operator==: two names it calls equal but with
    // different hashes would be rejected there before their text is looked at.
    quint64 hash = 0xcbf29ce484222325ull;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (code < 128) {
            code = foldedAscii(code);
        } else {
            // A surrogate pair is folded as one code point; the ++i consumes its second half.
            if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(char16_t(code), text[++i].unicode());
            code = QChar::toCaseFolded(code);
        }
        hash = (hash ^ code) * 0x100000001b3ull;
    }
    return size_t(hash);
}

} // namespace

IniName::IniName(const QString &name)
    : text(hasSurroundingBlank(name) ? SettingKinds::trimBlanks(name) : name),
      foldedHash(foldedHashOf(text))
{
}

bool operator==(const IniName &a, const IniName &b) noexcept
{
    if (a.foldedHash != b.foldedHash)
        return false;
    const qsizetype size = a.text.size();
    if (size == b.text.size()) {
        // ASCII names of equal length are settled here; any other character or a mismatch falls
        // through to the full comparison.
        qsizetype i = 0;
        while (i < size && a.text[i].unicode() < 128 &&
               foldedAscii(a.text[i].unicode()) == foldedAscii(b.text[i].unicode()))
            ++i;
        if (i == size)
            return true;
    }
    return a.text.compare(b.text, Qt::CaseInsensitive) == 0;
}

size_t qHash(const IniName &name, size_t seed) noexcept
{
    return name.foldedHash ^ (seed * 0x9e3779b97f4a7c15ull);
}
