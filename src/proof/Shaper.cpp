/*
 * Shapes one run of a paragraph with HarfBuzz, using the style's features, and copies the result
 * into glyph records whose positions stay in the font's units.
 */
#include "Shaper.h"

int ShapedRun::advance() const
{
    int total = 0;
    for (const ShapedGlyph &glyph : glyphs)
        total += glyph.xAdvance;
    return total;
}

ShapedRun shapeRun(const StyledFont &font, const QString &paragraph, const TextRun &run)
{
    hb_buffer_t *buffer = hb_buffer_create();
    // The whole paragraph is passed so that HarfBuzz sees the text around the run, and clusters
    // come out as offsets into the paragraph, not the run.
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(paragraph.utf16()),
                        int(paragraph.size()), unsigned(run.start), int(run.length));
    hb_buffer_set_direction(buffer, run.rightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, run.script);
    // Fills in only what is still unset, such as the language; the direction set above stands.
    hb_buffer_guess_segment_properties(buffer);
    const QList<hb_feature_t> features = hbFeatures(font.style().features);
    hb_shape(font.font(), buffer, features.constData(), unsigned(features.size()));

    unsigned count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, &count);
    ShapedRun shaped{run, {}};
    shaped.glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        shaped.glyphs.append(
            {infos[i].codepoint, qsizetype(infos[i].cluster), positions[i].x_advance,
             positions[i].y_advance, positions[i].x_offset, positions[i].y_offset,
             (hb_glyph_info_get_glyph_flags(&infos[i]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0});
    }
    // infos and positions point into the buffer, so it must outlive the copying loop.
    hb_buffer_destroy(buffer);
    return shaped;
}
