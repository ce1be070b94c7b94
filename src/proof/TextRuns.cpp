/*
 * Splits a paragraph into runs of one bidi level and one script, and puts the runs of a line into
 * visual order. paragraphRuns decodes the text into code points once; the level and script passes
 * then return one entry per code point, so one index serves the three lists, and utf16Start leads
 * back to offsets in the string. The runs come out in logical order without gaps. visualRuns takes
 * them with a range, because levels belong to the whole paragraph but reordering to a single line.
 */
#include "TextRuns.h"

#include <fribidi.h>

#include <algorithm>

namespace {

struct Characters {
    QList<FriBidiChar> codes;
    QList<qsizetype> utf16Start;
};

Characters charactersOf(const QString &text)
{
    Characters characters;
    for (qsizetype i = 0; i < text.size();) {
        characters.utf16Start.append(i);
        char32_t code = text.at(i).unicode();
        // A surrogate pair becomes one code point but takes two offsets: "a", an emoji and "b"
        // start at 0, 1 and 3. A surrogate without its partner stays a character of its own, so
        // every UTF-16 unit is accounted for.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            i += 2;
        } else {
            i += 1;
        }
        characters.codes.append(code);
    }
    return characters;
}

QList<int> levelsOf(const Characters &characters, bool *rightToLeft)
{
    const auto count = FriBidiStrIndex(characters.codes.size());
    QList<FriBidiCharType> types(count);
    QList<FriBidiBracketType> brackets(count);
    QList<FriBidiLevel> levels(count);
    fribidi_get_bidi_types(characters.codes.constData(), count, types.data());
    // Without a right-to-left letter, an Arabic number or an explicit embedding, override or
    // isolate, every level is 0 in a left-to-right paragraph: the common case, found without
    // the whole algorithm.
    if (std::none_of(types.cbegin(), types.cend(), [](FriBidiCharType type) {
            return FRIBIDI_IS_RTL(type) || type == FRIBIDI_TYPE_AN || FRIBIDI_IS_EXPLICIT(type) ||
                   FRIBIDI_IS_ISOLATE(type);
        })) {
        *rightToLeft = false;
        return QList<int>(count, 0);
    }
    fribidi_get_bracket_types(characters.codes.constData(), count, types.constData(),
                              brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    const FriBidiLevel result = fribidi_get_par_embedding_levels_ex(
        types.constData(), brackets.constData(), count, &direction, levels.data());
    *rightToLeft = FRIBIDI_IS_RTL(direction);
    QList<int> out;
    // FriBidi returns the highest level plus one, so 0 means failure. Every character then gets
    // the paragraph's base level, 1 or 0, instead of what levels holds.
    for (FriBidiLevel level : levels)
        out.append(result == 0 ? (*rightToLeft ? 1 : 0) : int(level));
    return out;
}

QList<hb_script_t> scriptsOf(const Characters &characters)
{
    hb_unicode_funcs_t *unicode = hb_unicode_funcs_get_default();
    QList<hb_script_t> scripts;
    hb_script_t current = HB_SCRIPT_COMMON;
    for (FriBidiChar code : characters.codes) {
        const hb_script_t script = hb_unicode_script(unicode, code);
        // Spaces, digits and combining marks go on with the script before them; otherwise an
        // accent would be cut off from its letter and shaped alone.
        if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED &&
            script != HB_SCRIPT_UNKNOWN)
            current = script;
        scripts.append(current);
    }
    // Leading Common characters take the first real script after them.
    const auto first = std::find_if(scripts.begin(), scripts.end(),
                                    [](hb_script_t s) { return s != HB_SCRIPT_COMMON; });
    // In "12 abc" the digits and the space become Latin, which leaves one run instead of two. Text
    // with no real script at all stays Common.
    if (first != scripts.end())
        std::fill(scripts.begin(), first, *first);
    return scripts;
}

} // namespace

ParagraphRuns paragraphRuns(const QString &paragraph)
{
    ParagraphRuns result;
    const Characters characters = charactersOf(paragraph);
    if (characters.codes.isEmpty())
        return result;
    const QList<int> levels = levelsOf(characters, &result.rightToLeft);
    const QList<hb_script_t> scripts = scriptsOf(characters);
    for (qsizetype i = 0; i < characters.codes.size(); ++i) {
        if (result.runs.isEmpty() || result.runs.last().level != levels[i] ||
            result.runs.last().script != scripts[i]) {
            result.runs.append({characters.utf16Start[i], 0, levels[i], scripts[i]});
        }
        // The end is where the next character starts, so a surrogate pair adds 2 to the length.
        const qsizetype end =
            i + 1 < characters.codes.size() ? characters.utf16Start[i + 1] : paragraph.size();
        result.runs.last().length = end - result.runs.last().start;
    }
    return result;
}

QList<TextRun> visualRuns(const QList<TextRun> &logical, qsizetype start, qsizetype end)
{
    QList<TextRun> runs;
    int highest = 0;
    // Higher than any bidi level, so without an odd level the reversing loop below does not run at
    // all.
    int lowestOdd = 1000;
    for (TextRun run : logical) {
        const qsizetype from = std::max(run.start, start);
        const qsizetype to = std::min(run.start + run.length, end);
        if (from >= to)
            continue;
        run.start = from;
        run.length = to - from;
        runs.append(run);
        highest = std::max(highest, run.level);
        if (run.level & 1)
            lowestOdd = std::min(lowestOdd, run.level);
    }
    // Rule L2: from the highest level down to the lowest odd one, reverse every sequence of
    // runs at that level or above.
    for (int level = highest; level >= lowestOdd; --level) {
        for (qsizetype i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < runs.size() && runs[j].level >= level)
                ++j;
            // Runs A B C D E at levels 0 1 2 1 0: level 2 reverses C alone, level 1 reverses B C
            // D, and the result is A D C B E.
            std::reverse(runs.begin() + i, runs.begin() + j);
            i = j;
        }
    }
    return runs;
}
