#pragma once

#include "FontFamily.h"

#include <QAbstractListModel>
#include <QHash>
#include <QTimer>

class FontFolderWatcher;

// The installed font families, each once ignoring case and sorted ignoring
// case, shared by every face chooser. Rebuilt when the installed fonts change.
class FontFamilyModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { ScalableRole = Qt::UserRole + 1 };

    static FontFamilyModel *instance();

    explicit FontFamilyModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString familyAt(int row) const;
    bool isScalable(int row) const;
    // The row of a family, compared ignoring case; -1 when there is none.
    int indexOfFamily(const QString &name) const;

    // Reads the families from Qt's font database again; resets the model
    // and reports when the list differs.
    void rebuild();
    // Makes fontconfig and Qt read the font folders again, then rebuilds.
    void rescan();

    // The family name Qt's list gives without its " [foundry]" suffix.
    static QString plainFamilyName(const QString &qtFamily);
    // Sorted ignoring case, one entry per name ignoring case (the first
    // spelling kept), scalable when any of the merged entries is.
    static FontFamilyList uniqueSorted(FontFamilyList families);

signals:
    void familiesChanged();

private:
    static FontFamilyList installedFamilies();
    void setFamilies(FontFamilyList families);

    FontFamilyList m_families;
    QHash<QString, int> m_rowByFoldedName;
    FontFolderWatcher *m_watcher = nullptr;
    QTimer m_rebuildSoon;
    bool m_rescanning = false;
};
