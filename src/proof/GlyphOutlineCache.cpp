/*
 * Turns glyphs into Qt painter paths in pixels and keeps the recent ones. HarfBuzz reports an
 * outline piece by piece to the callbacks here, which append to one path; glyphOutline scales it,
 * and the cache stores it under a key of raw bytes.
 */
#include "GlyphOutlineCache.h"

#include <cstring>

namespace {

// The data pointer is the path that glyphOutline hands to HarfBuzz.
QPainterPath &pathOf(void *data)
{
    return *static_cast<QPainterPath *>(data);
}

void moveTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *, float x, float y, void *)
{
    pathOf(data).moveTo(x, y);
}

void lineTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *, float x, float y, void *)
{
    pathOf(data).lineTo(x, y);
}

void quadraticTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *, float cx, float cy, float x,
                 float y, void *)
{
    pathOf(data).quadTo(cx, cy, x, y);
}

void cubicTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *, float c1x, float c1y, float c2x,
             float c2y, float x, float y, void *)
{
    pathOf(data).cubicTo(c1x, c1y, c2x, c2y, x, y);
}

void closePath(hb_draw_funcs_t *, void *data, hb_draw_state_t *, void *)
{
    pathOf(data).closeSubpath();
}

// Built once and made immutable; the path travels with each call, so one set serves all fonts.
hb_draw_funcs_t *drawFunctions()
{
    static hb_draw_funcs_t *functions = [] {
        hb_draw_funcs_t *made = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(made, moveTo, nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(made, lineTo, nullptr, nullptr);
        hb_draw_funcs_set_quadratic_to_func(made, quadraticTo, nullptr, nullptr);
        hb_draw_funcs_set_cubic_to_func(made, cubicTo, nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(made, closePath, nullptr, nullptr);
        hb_draw_funcs_make_immutable(made);
        return made;
    }();
    return functions;
}

// The face, glyph, size and variation position as raw bytes: built for every glyph drawn, so
// it is one allocation and a few copies.
QByteArray keyOf(const StyledFont &font, unsigned glyph)
{
    const quint64 face = font.face().serial();
    const double size = font.style().pixelSize;
    const QList<int> &coordinates = font.coordinates();
    // For two coordinates this is 8 + 4 + 8 = 20 bytes, plus 8 for the coordinates.
    const qsizetype fixed = sizeof face + sizeof glyph + sizeof size;
    QByteArray key(fixed + coordinates.size() * qsizetype(sizeof(int)), Qt::Uninitialized);
    char *at = key.data();
    std::memcpy(at, &face, sizeof face);
    // The pointer moves past the field before, so this order must agree with the size computed
    // above.
    std::memcpy(at += sizeof face, &glyph, sizeof glyph);
    std::memcpy(at += sizeof glyph, &size, sizeof size);
    if (!coordinates.isEmpty())
        std::memcpy(at + sizeof size, coordinates.constData(), coordinates.size() * sizeof(int));
    return key;
}

} // namespace

QPainterPath glyphOutline(const StyledFont &font, unsigned glyph)
{
    QPainterPath units;
    hb_font_get_glyph_shape(font.font(), glyph, drawFunctions(), &units);
    units.setFillRule(Qt::WindingFill);
    const double scale = font.scale();
    // Font units have y pointing up and Qt has it pointing down, hence the negative factor. At a
    // scale of 0.01, the point (500, 700) becomes (5, -7).
    return QTransform::fromScale(scale, -scale).map(units);
}

// The limit counts path elements, not glyphs.
GlyphOutlineCache::GlyphOutlineCache(qsizetype maxElements) : m_paths(maxElements) {}

QPainterPath GlyphOutlineCache::outline(const StyledFont &font, unsigned glyph)
{
    const QByteArray key = keyOf(font, glyph);
    if (const QPainterPath *cached = m_paths.object(key))
        return *cached;
    QPainterPath path = glyphOutline(font, glyph);
    // The cache owns the new path and deletes it at once if it costs more than the whole limit, so
    // the local copy is returned. A blank glyph has no elements and still costs 1, so that blanks
    // cannot pile up for free.
    m_paths.insert(key, new QPainterPath(path), std::max<qsizetype>(1, path.elementCount()));
    return path;
}

// One cache for the whole program, made on first use with the default limit.
GlyphOutlineCache &GlyphOutlineCache::shared()
{
    static GlyphOutlineCache cache;
    return cache;
}
