#pragma once

#include "TColor.h"

#include <QColor>
#include <QObject>

#include <functional>

class QColorDialog;

// The colour chooser, opened modally from Color and the run's 16 custom
// colours. A confirmed choice sets Color and keeps the custom colours for the
// rest of the run; a cancelled one changes neither. Nothing is stored on disk.
class TColorDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(TColor Color READ color WRITE setColor NOTIFY ColorChanged)

public:
    using Runner = std::function<bool(QColorDialog &)>;
    static constexpr int customColorCount = 16;

    explicit TColorDialog(QObject *parent = nullptr);

    TColor color() const { return m_color; }
    void setColor(TColor color);

    // Opens the dialog; true when the user confirmed a colour.
    bool execute();

    // The custom colours kept for this run (white where none was defined).
    static QColor customColor(int index);

    // Tests drive the open dialog through this instead of a person; an empty
    // runner restores the modal loop.
    static void setRunner(Runner runner);

signals:
    void ColorChanged();

protected:
    // Runs the prepared dialog; true when confirmed.
    virtual bool runDialog(QColorDialog &dialog);

private:
    TColor m_color = clBlack;
};
