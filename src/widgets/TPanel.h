#pragma once

#include "TColor.h"
#include "TFont.h"

#include <QString>
#include <QWidget>

// A panel: a fill colour, optional one-pixel bevels and a caption centred on
// one line in its own font, drawn in black or white where the font's colour
// would not read on the fill. Reports a click of the left mouse button, and of
// Space or Enter while it has the focus (a swatch in the tab chain).
class TPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TColor Color READ color WRITE setColor NOTIFY ColorChanged)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption NOTIFY CaptionChanged)
    Q_PROPERTY(TFont *Font READ fontObject CONSTANT)
    Q_PROPERTY(int Tag READ tag WRITE setTag NOTIFY TagChanged)
    Q_PROPERTY(int Height READ height WRITE setHeight NOTIFY HeightChanged)
    Q_PROPERTY(int Width READ width WRITE setWidth NOTIFY WidthChanged)

public:
    enum TBevelCut { bvNone, bvLowered, bvRaised };
    Q_ENUM(TBevelCut)

    explicit TPanel(QWidget *parent = nullptr);

    TColor color() const { return m_color; }
    void setColor(TColor color);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    TFont *fontObject() const { return m_font; }
    int tag() const { return m_tag; }
    void setTag(int tag);

    // Sizes below 0 count as 0. A size no window could show (beyond the larger
    // of the container's and the screen's extent) is refused: the panel keeps
    // its size, as a pane taller than the window would hide the others. The
    // container lays its children out again.
    void setHeight(int height);
    void setWidth(int width);

    TBevelCut bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(TBevelCut cut);
    TBevelCut bevelInner() const { return m_bevelInner; }
    void setBevelInner(TBevelCut cut);

signals:
    void ColorChanged();
    void CaptionChanged();
    void TagChanged();
    void HeightChanged();
    void WidthChanged();
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void resizeTo(const QSize &size);
    void notifySize();

    TFont *m_font;
    TColor m_color = clBtnFace;
    QString m_caption;
    int m_tag = 0;
    TBevelCut m_bevelOuter = bvRaised;
    TBevelCut m_bevelInner = bvNone;
    QSize m_notifiedSize;
    bool m_pressed = false;
};
