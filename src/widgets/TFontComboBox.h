#pragma once

#include "TypeAhead.h"

#include <QComboBox>

class FontFamilyModel;

// The face chooser: a drop-down list of the installed font families that
// cannot be typed into. FontName is the selected family, or empty when no
// entry is selected; changed() is its change report.
class TFontComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString FontName READ fontName WRITE setFontName NOTIFY changed)

public:
    static constexpr int visibleEntries = 8;

    explicit TFontComboBox(QWidget *parent = nullptr);

    QString fontName() const;
    // Selects the entry of that name (ignoring case), or none when no entry
    // has it, and reports a change unless the name is exactly the present one.
    void setFontName(const QString &name);

    // The clock that measures the type-ahead pause (for tests).
    void setTypeAheadClock(std::function<qint64()> clock);

    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isTypeAheadKey(const QKeyEvent *event);
    int findByBeginning(const QString &typed) const;
    void preparePopup();
    void onIndexChanged();
    void onListAboutToReset();
    void onListReset();

    FontFamilyModel *m_families;
    TypeAhead m_typeAhead;
    QString m_nameBeforeReset;
    bool m_quiet = false;
    bool m_popupPrepared = false;
};
