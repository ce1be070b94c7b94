#pragma once

#include <QLineEdit>

class TSpinButton;

// The integer field with a spin button at its right end. Its value is the
// text read as a whole number (1 when unreadable); the range MinValue to
// MaxValue limits steps, values set by code, and the text when the focus
// leaves for another control. changed() reports every change of the text.
class TRxSpinEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(int MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ maxValue WRITE setMaxValue)

public:
    explicit TRxSpinEdit(QWidget *parent = nullptr);

    double value() const { return asInteger(); }
    // Limits the value to the range, rounds halves to even and shows it;
    // reports a change only when the text differs.
    void setValue(double value);
    // The text read as a signed 32-bit integer, 1 when unreadable; not limited.
    qint32 asInteger() const;

    int minValue() const { return m_minValue; }
    void setMinValue(int value) { m_minValue = value; }
    int maxValue() const { return m_maxValue; }
    void setMaxValue(int value) { m_maxValue = value; }

    void stepUp() { stepBy(1); }
    void stepDown() { stepBy(-1); }

    TSpinButton *spinButton() const { return m_button; }

signals:
    void changed();
    // The field refused a typed character and sounded the beep.
    void beeped();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static bool isAccepted(QChar c);
    void stepBy(int delta);
    void limitToRange();
    void refuse();
    void placeButton();

    TSpinButton *m_button;
    int m_minValue = 1;
    int m_maxValue = 120;
};
