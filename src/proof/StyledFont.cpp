#include "StyledFont.h"

StyledFont::StyledFont(std::shared_ptr<const ProofFace> face, const ProofStyle &style)
    : m_face(std::move(face)), m_style(style), m_font(hb_font_create_sub_font(m_face->font()))
{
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
