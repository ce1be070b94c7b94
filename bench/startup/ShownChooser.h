#pragma once

// What the face chooser's benchmarks share: a chooser shown as at a start with stored
// settings, and a watch for the next paint of a widget.

#include "TFontComboBox.h"

#include <QEvent>
#include <QObject>
#include <QTest>

class PaintWatcher : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// The chooser at its size in the window, showing a face, so the first text has been laid out
// (with its font fallbacks looked up) before any timing starts; false if it never showed.
inline bool showChooser(TFontComboBox &chooser)
{
    chooser.resize(167, 20);
    chooser.setFontName(QStringLiteral("DejaVu Sans"));
    chooser.show();
    return QTest::qWaitForWindowExposed(&chooser);
}
