#include "TFont.h"

#include "ChangeValue.h"
#include "FontconfigFonts.h"
#include "MulDiv.h"

#include <algorithm>
#include <cmath>

namespace {
int g_defaultPixelsPerInch = 96;
}

TFont::TFont(QObject *parent)
    : QObject(parent), m_height(-mulDiv(8, g_defaultPixelsPerInch, 72)),
      m_pixelsPerInch(g_defaultPixelsPerInch)
{
}

int TFont::defaultPixelsPerInch()
{
    return g_defaultPixelsPerInch;
}

void TFont::setDefaultPixelsPerInch(int ppi)
{
    g_defaultPixelsPerInch = ppi > 0 ? ppi : 96;
}

void TFont::notify()
{
    emit changed();
}

void TFont::setCharset(int charset)
{
    if (changeValue(m_charset, charset & 0xFF))
        notify();
}

void TFont::setColor(TColor color)
{
    if (changeValue(m_color, color))
        notify();
}

void TFont::setHeight(int height)
{
    if (changeValue(m_height, height))
        notify();
}

void TFont::setName(const QString &name)
{
    // An empty name keeps the face. Names are kept whole: family names on
    // Linux can be longer than 31 characters, and a cut name is another font.
    if (!name.isEmpty() && changeValue(m_name, name))
        notify();
}

void TFont::setPitch(TFontPitch pitch)
{
    if (changeValue(m_pitch, pitch))
        notify();
}

int TFont::size() const
{
    return -mulDiv(m_height, 72, m_pixelsPerInch);
}

void TFont::setSize(int points)
{
    setHeight(-mulDiv(points, m_pixelsPerInch, 72));
}

void TFont::setStyle(TFontStyles style)
{
    if (changeValue(m_style, style))
        notify();
}

void TFont::assign(const TFont &other)
{
    if (&other == this)
        return;
    m_name = other.m_name;
    m_height = other.m_height;
    m_style = other.m_style;
    m_color = other.m_color;
    m_charset = other.m_charset;
    m_pitch = other.m_pitch;
    notify();
}

QFont TFont::toQFont(qreal devicePixelRatio) const
{
    QFont font;
    font.setFamilies({FontconfigFonts::installedFamily(m_name)});
    // A height of 0 asks for the default size; a positive height is the cell
    // height, of which the character height is roughly 0.8 for common faces.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    qreal pixels = 0;
    if (m_height < 0)
        pixels = -static_cast<qreal>(m_height) / ratio;
    else if (m_height > 0)
        pixels = static_cast<qreal>(m_height) * 0.8 / ratio;
    if (pixels > 0)
        font.setPixelSize(std::clamp(static_cast<int>(std::lround(pixels)), 1, maxDrawnPixelSize));
    font.setBold(m_style.testFlag(fsBold));
    font.setItalic(m_style.testFlag(fsItalic));
    font.setUnderline(m_style.testFlag(fsUnderline));
    font.setStrikeOut(m_style.testFlag(fsStrikeOut));
    if (m_pitch == fpFixed)
        font.setFixedPitch(true);
    return font;
}
