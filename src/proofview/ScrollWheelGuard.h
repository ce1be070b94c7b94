#pragma once

#include <QObject>

class QAbstractScrollArea;

// Sends wheel turns over an unfocused value control (combo box, spin box, slider) to the scroll
// area around it, so that scrolling a long list never changes a setting by accident.
class ScrollWheelGuard : public QObject {
    Q_OBJECT

public:
    explicit ScrollWheelGuard(QAbstractScrollArea *area);
    void guard(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractScrollArea *m_area;
};
