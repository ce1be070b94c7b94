#pragma once

#include "ProofFace.h"
#include "ProofStyle.h"

#include <QList>

#include <memory>

// A face at one variation position, in font units: what shaping and outlines read.
class StyledFont {
public:
    StyledFont(std::shared_ptr<const ProofFace> face, const ProofStyle &style);
    ~StyledFont();
    StyledFont(const StyledFont &) = delete;
    StyledFont &operator=(const StyledFont &) = delete;

    const ProofFace &face() const { return *m_face; }
    const std::shared_ptr<const ProofFace> &sharedFace() const { return m_face; }
    hb_font_t *font() const { return m_font; }
    const ProofStyle &style() const { return m_style; }
    // Normalised axis coordinates: equal for two fonts that draw the same outlines.
    const QList<int> &coordinates() const { return m_coordinates; }
    // Pixels per font unit at the style's size.
    double scale() const { return m_style.pixelSize / m_face->unitsPerEm(); }

private:
    std::shared_ptr<const ProofFace> m_face;
    ProofStyle m_style;
    hb_font_t *m_font = nullptr;
    QList<int> m_coordinates;
};
