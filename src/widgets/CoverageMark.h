#pragma once

#include <QString>
#include <QWidget>

class FaceCoverage;
class QAction;
class QCheckBox;
class QLabel;
class TMemo;

// A one-line note under a sample that says which of its characters the face
// cannot draw ("3 characters not in this face", with the characters and
// their code points on hover and to assistive technology), or that the face
// is not installed; hidden while there is nothing to say. Its check box, and
// an entry of the sample's context menu, draw the missing characters as the
// face itself draws them (no fallback to other fonts). ShowMissing is that
// choice.
class CoverageMark : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ShowMissing READ showMissing WRITE setShowMissing NOTIFY ShowMissingChanged)

public:
    explicit CoverageMark(QWidget *parent = nullptr);

    // Follows the sample's text and font from now on; pane is the number the
    // accessible texts name.
    void attach(TMemo *sample, int pane);

    bool showMissing() const;
    void setShowMissing(bool on);

    const FaceCoverage *coverage() const { return m_coverage; }
    QCheckBox *checkBox() const { return m_asDrawn; }
    QString text() const;

    // At most this many characters are listed; the rest are counted.
    static constexpr int listedCharacters = 12;
    // "U+4E2D 中, U+0627 ا, … and 3 more", six to a line
    static QString listOf(const FaceCoverage &coverage);

signals:
    void ShowMissingChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void applyShowMissing();
    // Has Qt's lists of fallback families ready for the characters the face lacks.
    void prepareFallbacks();

    TMemo *m_sample = nullptr;
    FaceCoverage *m_coverage = nullptr;
    QLabel *m_label;
    QCheckBox *m_asDrawn;
    QAction *m_asDrawnAction;
    int m_pane = 0;
};
