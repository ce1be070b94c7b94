#include "StyledFont.h"

StyledFont::StyledFont(std::shared_ptr<const ProofFace> face, const ProofStyle &style)
    : m_face(std::move(face)), m_style(style), m_font(hb_font_create(m_face->face()))
{
    // A font of its own, not a sub-font: a sub-font's outlines and advances come from its
    // parent, which has no variations.
    hb_font_set_scale(m_font, int(m_face->unitsPerEm()), int(m_face->unitsPerEm()));
    const QList<hb_variation_t> variations = hbVariations(style.axes);
    hb_font_set_variations(m_font, variations.constData(), unsigned(variations.size()));
    unsigned length = 0;
    const int *coords = hb_font_get_var_coords_normalized(m_font, &length);
    m_coordinates = QList<int>(coords, coords + length);
    hb_font_make_immutable(m_font);
}

StyledFont::~StyledFont()
{
    hb_font_destroy(m_font);
}
