/*
 * Finds the tables that a face lists but HarfBuzz cannot use, and words each one as a sentence for
 * the user. problemsOf reads the face's table directory once, then walks the fixed checks array
 * and reports a listed table whose check fails; a table the face does not list is no problem. The
 * checks judge by results (characters mapped, names listed, outlines drawn), and for the header
 * and the layout tables they also read the raw bytes, because HarfBuzz hides such damage behind
 * defaults or empty lists.
 */
#include "FaceProblems.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>

namespace {

// Asks twice: the first call, without a buffer, only returns how many tables there are, and the
// second fills a list of that size.
QList<hb_tag_t> tableTags(hb_face_t *face)
{
    QList<hb_tag_t> tags(hb_face_get_table_tags(face, 0, nullptr, nullptr));
    // Goes in as the room in the list and comes back as the number of tags written, to which the
    // list is then cut.
    unsigned length = unsigned(tags.size());
    hb_face_get_table_tags(face, 0, &length, tags.data());
    tags.resize(length);
    return tags;
}

// Copies the table's bytes, because the data pointer is valid only while the blob is held. A table
// the face lacks gives an empty array.
QByteArray rawTable(hb_face_t *face, hb_tag_t tag)
{
    hb_blob_t *blob = hb_face_reference_table(face, tag);
    unsigned length = 0;
    const char *data = hb_blob_get_data(blob, &length);
    QByteArray bytes(data, qsizetype(length));
    hb_blob_destroy(blob);
    return bytes;
}

// HarfBuzz falls back to 1000 units per em when the header is unusable; say so.
bool headerUsable(hb_face_t *face)
{
    const QByteArray head = rawTable(face, HB_TAG('h', 'e', 'a', 'd'));
    // The size is tested first, so that the reads at offsets 12 and 18 stay inside the table.
    if (head.size() < 54 || qFromBigEndian<quint32>(head.constData() + 12) != 0x5F0F3CF5)
        return false;
    // Both ends of the range are allowed: 16, 1000 and 16384 pass, 0 and 20000 do not.
    const quint16 unitsPerEm = qFromBigEndian<quint16>(head.constData() + 18);
    return unitsPerEm >= 16 && unitsPerEm <= 16384;
}

// Judges the map by its result: it is usable when at least one character comes out of it.
bool mapsUnicode(hb_face_t *face)
{
    hb_set_t *characters = hb_set_create();
    hb_face_collect_unicodes(face, characters);
    const bool any = !hb_set_is_empty(characters);
    hb_set_destroy(characters);
    return any;
}

// Only the count matters here; the array the call returns belongs to the face and must not be
// freed.
bool hasNames(hb_face_t *face)
{
    unsigned count = 0;
    hb_ot_name_list_names(face, &count);
    return count > 0;
}

// Gives 0 for a read that would leave the bytes, so callers need no bounds check of their own. In
// a 10-byte table, offset 8 reads the last two bytes and offset 9 gives 0.
quint16 read16(const QByteArray &bytes, qsizetype at)
{
    return at >= 0 && at + 2 <= bytes.size() ? qFromBigEndian<quint16>(bytes.constData() + at) : 0;
}

// Whether a list the table points to (features, lookups) has the entries it claims, read.
bool listRead(const QByteArray &raw, qsizetype offsetAt, unsigned entriesRead)
{
    const quint16 offset = read16(raw, offsetAt);
    // An offset of 0 means that the table has no such list, so nothing was lost.
    if (offset == 0)
        return true;
    // A list starts with its 16-bit entry count. With offset 10 in a 12-byte table the count just
    // fits; if it says 3 and HarfBuzz read none, the list was dropped, while a count of 0 is a
    // list that is rightly empty.
    return offset + 2 <= raw.size() && (read16(raw, offset) == 0 || entriesRead > 0);
}

// HarfBuzz keeps a layout table of an unknown version as valid but empty, and drops a list
// it cannot read; either way the table's features are lost.
bool layoutUsable(const ProofFace &face, hb_tag_t table)
{
    const QByteArray raw = rawTable(face.face(), table);
    const bool kept = table == HB_OT_TAG_GSUB ? hb_ot_layout_has_substitution(face.face())
                                              : hb_ot_layout_has_positioning(face.face());
    // Ten bytes hold the version and the offsets read below, of the features at 6 and of the
    // lookups at 8. Only the major version is compared, so 1.0 and 1.1 both pass.
    if (!kept || raw.size() < 10 || read16(raw, 0) != 1)
        return false;
    // Without a buffer the call only returns the total.
    const unsigned features =
        hb_ot_layout_table_get_feature_tags(face.face(), table, 0, nullptr, nullptr);
    const unsigned lookups = hb_ot_layout_table_get_lookup_count(face.face(), table);
    return listRead(raw, 6, features) && listRead(raw, 8, lookups);
}

// Carries the answer out of the draw callback, which gets it as an untyped pointer.
struct OutlineProbe {
    bool any = false;
};

// Hooking the move alone is enough, since a contour starts with one; the other draw callbacks keep
// their defaults, which do nothing.
void markDrawn(hb_draw_funcs_t *, void *probe, hb_draw_state_t *, float, float, void *)
{
    static_cast<OutlineProbe *>(probe)->any = true;
}

// Whether any of the first glyphs has an outline: a face whose glyphs all come out empty has
// outlines the shaper could not read (blank glyphs such as spaces draw nothing either).
bool drawsOutlines(const ProofFace &face)
{
    // Built on the first call and kept for the life of the program; it holds no state of a face,
    // so all calls can share it.
    static hb_draw_funcs_t *functions = [] {
        hb_draw_funcs_t *made = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(made, markDrawn, nullptr, nullptr);
        hb_draw_funcs_make_immutable(made);
        return made;
    }();
    OutlineProbe probe;
    // The cap bounds the work on a big font, and the loop ends at the first glyph that draws. A
    // face of 40 glyphs is probed from 0 to 39 at most.
    const unsigned glyphs = std::min(hb_face_get_glyph_count(face.face()), 256u);
    for (unsigned glyph = 0; glyph < glyphs && !probe.any; ++glyph)
        hb_font_get_glyph_shape(face.font(), glyph, functions, &probe);
    return probe.any;
}

// One row of the table below. The message is only marked for translation there, and problemsOf
// translates it when it is needed, under the same context name.
struct Check {
    hb_tag_t table;
    bool (*usable)(const ProofFace &);
    const char *message;
    // Characters and outlines are read only for glyphs the glyph count admits.
    bool needsGlyphCount = false;
};

// The order of the rows is the order in which problems are reported. The three outline rows share
// one probe, and a row runs only if the face lists its table, so a face with glyf alone is never
// blamed for CFF.
const Check checks[] = {
    {HB_TAG('h', 'e', 'a', 'd'), [](const ProofFace &f) { return headerUsable(f.face()); },
     QT_TRANSLATE_NOOP("FaceProblems",
                       "The font header (head) is damaged: the face is drawn at a guessed size.")},
    {HB_TAG('m', 'a', 'x', 'p'),
     [](const ProofFace &f) { return hb_face_get_glyph_count(f.face()) > 0; },
     QT_TRANSLATE_NOOP("FaceProblems",
                       "The glyph count (maxp) is damaged: no glyph can be drawn.")},
    {HB_TAG('c', 'm', 'a', 'p'), [](const ProofFace &f) { return mapsUnicode(f.face()); },
     QT_TRANSLATE_NOOP("FaceProblems",
                       "The character map (cmap) is damaged: every character is shown as missing."),
     true},
    {HB_TAG('g', 'l', 'y', 'f'), drawsOutlines,
     QT_TRANSLATE_NOOP("FaceProblems",
                       "The glyph outlines (glyf) are damaged: glyphs are drawn blank."),
     true},
    {HB_TAG('C', 'F', 'F', ' '), drawsOutlines,
     QT_TRANSLATE_NOOP("FaceProblems",
                       "The glyph outlines (CFF) are damaged: glyphs are drawn blank."),
     true},
    {HB_TAG('C', 'F', 'F', '2'), drawsOutlines,
     QT_TRANSLATE_NOOP("FaceProblems",
                       "The glyph outlines (CFF2) are damaged: glyphs are drawn blank."),
     true},
    {HB_TAG('G', 'S', 'U', 'B'), [](const ProofFace &f) { return layoutUsable(f, HB_OT_TAG_GSUB); },
     QT_TRANSLATE_NOOP(
         "FaceProblems",
         "The substitution table (GSUB) is damaged: substitutions such as ligatures and small "
         "capitals are not shown.")},
    {HB_TAG('G', 'P', 'O', 'S'), [](const ProofFace &f) { return layoutUsable(f, HB_OT_TAG_GPOS); },
     QT_TRANSLATE_NOOP(
         "FaceProblems",
         "The positioning table (GPOS) is damaged: kerning and mark positions are not shown.")},
    {HB_TAG('f', 'v', 'a', 'r'),
     [](const ProofFace &f) { return bool(hb_ot_var_has_data(f.face())); },
     QT_TRANSLATE_NOOP(
         "FaceProblems",
         "The variations table (fvar) is damaged: the face's axes and named instances are not "
         "shown.")},
    {HB_TAG('n', 'a', 'm', 'e'), [](const ProofFace &f) { return hasNames(f.face()); },
     QT_TRANSLATE_NOOP(
         "FaceProblems",
         "The naming table (name) is damaged: the face's own names for its axes, instances and "
         "stylistic sets are not shown.")},
};

} // namespace

// Tests whether the table is listed before calling its check: an absent table would fail the check
// too, and be reported as damaged.
QList<FaceProblem> problemsOf(const ProofFace &face)
{
    const QList<hb_tag_t> present = tableTags(face.face());
    QList<FaceProblem> problems;
    const bool noGlyphs = hb_face_get_glyph_count(face.face()) == 0;
    for (const Check &check : checks) {
        // With no glyphs at all, the maxp sentence says all there is to say about them.
        if (!present.contains(check.table) || (check.needsGlyphCount && noGlyphs) ||
            check.usable(face))
            continue;
        char text[4];
        // Writes four characters and no terminating zero, hence the explicit length below;
        // trimming makes "CFF " into "CFF".
        hb_tag_to_string(check.table, text);
        problems.append({QByteArray(text, 4).trimmed(),
                         QCoreApplication::translate("FaceProblems", check.message)});
    }
    return problems;
}
