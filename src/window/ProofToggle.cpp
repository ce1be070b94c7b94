#include "ProofToggle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>

ProofToggle::ProofToggle(QWidget *parent) : QToolButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    const int extent = parent->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, parent);
    setFixedSize(extent, extent + 2);
}

void ProofToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintKey(painter);
}

// The letter's font resolves against the switch's own (a sample's italic too), as a painter on
// the switch resolves it, and nothing is left for the painter's device to fill in.
void ProofToggle::paintKey(QPainter &painter) const
{
    const QPalette colours = QApplication::palette(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF key = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor face =
        isChecked() ? colours.color(QPalette::Highlight) : colours.color(QPalette::Button);
    if (underMouse())
        face = face.lighter(115);
    painter.setPen(colours.color(hasFocus() ? QPalette::Highlight : QPalette::Mid));
    painter.setBrush(face);
    painter.drawRoundedRect(key, 2, 2);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(key.adjusted(1.5, 1.5, -1.5, -1.5), 1, 1);
    }
    QFont letter = QApplication::font(this);
    letter.setBold(true);
    letter.setPixelSize(std::max(8, height() * 2 / 3));
    letter = letter.resolve(font());
    letter.setResolveMask(QFont::AllPropertiesResolved);
    painter.setFont(letter);
    painter.setPen(colours.color(isChecked() ? QPalette::HighlightedText : QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("A"));
}

// Drawn as the window draws it, so the first frame finds the same font and glyph in Qt's
// caches; straight into the image, since QWidget::render() would first send every widget of the
// window, hidden menus too, its pending moves and resizes.
QImage ProofToggle::prepareLetter()
{
    QImage scratch(size() * devicePixelRatio(), QImage::Format_RGB32);
    scratch.setDevicePixelRatio(devicePixelRatio());
    QPainter painter(&scratch);
    paintKey(painter);
    painter.end();
    return scratch;
}
