#pragma once

#include "TypeAhead.h"

#include <QComboBox>

class FacePopup;
class FontFamilyModel;

// The face chooser: a drop-down list of the installed font families that
// cannot be typed into, with a filter field atop the open list. FontName is
// the selected family, or empty when no entry is selected; changed() is its
// change report.
class TFontComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString FontName READ fontName WRITE setFontName NOTIFY changed)

public:
    static constexpr int visibleEntries = 20;

    explicit TFontComboBox(QWidget *parent = nullptr);

    QString fontName() const;
    // Selects the entry of that name (ignoring case), or none when no entry
    // has it, and reports a change unless the name is exactly the present one.
    void setFontName(const QString &name);

    // The clock that measures the type-ahead pause (for tests).
    void setTypeAheadClock(std::function<qint64()> clock);

    // The accessible name of the open list's filter field.
    void setFilterAccessibleName(const QString &name);
    // The open list, made when it is first opened (nullptr until then).
    FacePopup *facePopup() const { return m_popup; }

    void showPopup() override;
    void hidePopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    static bool isTypeAheadKey(const QKeyEvent *event);
    int findByBeginning(const QString &typed) const;
    void preparePopup();
    void makeFacePopup();
    void onPicked(int row);
    void onIndexChanged();
    void onListAboutToReset();
    void onListReset();

    FontFamilyModel *m_families;
    FacePopup *m_popup = nullptr;
    QString m_filterAccessibleName;
    TypeAhead m_typeAhead;
    QString m_nameBeforeReset;
    bool m_quiet = false;
    bool m_popupPrepared = false;
};
