#pragma once

#include "TColor.h"

#include <QFont>
#include <QObject>
#include <QString>

// A font description: face, size in points (seen also as a pixel height),
// style, colour, character set and pitch. Size and Height are one value:
// Height = -MulDiv(Size, PixelsPerInch, 72). A negative height is a character
// height without internal leading, a positive one the height of the cell.
class TFont : public QObject {
    Q_OBJECT
    // Declared in alphabetical order: this is the order the settings store walks.
    Q_PROPERTY(int Charset READ charset WRITE setCharset NOTIFY changed)
    Q_PROPERTY(TColor Color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(int Height READ height WRITE setHeight NOTIFY changed)
    Q_PROPERTY(QString Name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(TFontPitch Pitch READ pitch WRITE setPitch NOTIFY changed)
    Q_PROPERTY(int Size READ size WRITE setSize NOTIFY changed)
    Q_PROPERTY(TFontStyles Style READ style WRITE setStyle NOTIFY changed)

public:
    enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    enum TFontPitch { fpDefault, fpVariable, fpFixed };
    Q_ENUM(TFontPitch)

    static constexpr int DEFAULT_CHARSET = 1;

    explicit TFont(QObject *parent = nullptr);

    int charset() const { return m_charset; }
    void setCharset(int charset);
    TColor color() const { return m_color; }
    void setColor(TColor color);
    int height() const { return m_height; }
    void setHeight(int height);
    QString name() const { return m_name; }
    void setName(const QString &name);
    TFontPitch pitch() const { return m_pitch; }
    void setPitch(TFontPitch pitch);
    int size() const;
    void setSize(int points);
    TFontStyles style() const { return m_style; }
    void setStyle(TFontStyles style);

    // The pixels per inch through which Size and Height convert; new fonts
    // take the application-wide value.
    int pixelsPerInch() const { return m_pixelsPerInch; }
    void setPixelsPerInch(int ppi) { m_pixelsPerInch = ppi > 0 ? ppi : 96; }
    static int defaultPixelsPerInch();
    static void setDefaultPixelsPerInch(int ppi);

    // Copies every property of another font, with one change notice.
    void assign(const TFont &other);

    // The font to draw with, in the installed family that stands in for a face
    // that is not installed (the name stays as it is). Heights are device pixels;
    // devicePixelRatio turns them into Qt's logical pixels. Extreme sizes are
    // limited for drawing only.
    QFont toQFont(qreal devicePixelRatio = 1.0) const;

    static constexpr int maxDrawnPixelSize = 2048;

signals:
    void changed();

private:
    void notify();

    QString m_name = QStringLiteral("MS Sans Serif");
    int m_height; // 8 points at the pixels per inch of the font
    TFontStyles m_style;
    TColor m_color = clWindowText;
    int m_charset = DEFAULT_CHARSET;
    TFontPitch m_pitch = fpDefault;
    int m_pixelsPerInch;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFont::TFontStyles)
