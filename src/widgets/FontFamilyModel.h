#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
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
    // Starts watching the font folders (once). The shared model starts it
    // when it is made, unless holdFolderWatch() was called before.
    void watchFolders();
    // Leaves the folder watch to a later watchFolders(), so that a program
    // can set it up after its first frame.
    static void holdFolderWatch();
    // Makes fontconfig and Qt read the font folders again, then rebuilds.
    void rescan();

    // The family name Qt's list gives without its " [foundry]" suffix.
    static QString plainFamilyName(const QString &qtFamily);

signals:
    void familiesChanged();

private:
    // A listed family with the names Qt's list gives for it (with foundry).
    struct Entry {
        QString name;
        QStringList qtFamilies;

        friend bool operator==(const Entry &, const Entry &) = default;
    };

    static QList<Entry> installedFamilies();
    void setFamilies(QList<Entry> families);

    QList<Entry> m_families;
    // Whether each row is scalable, asked of Qt's database when first drawn:
    // -1 not yet known, 0 or 1.
    mutable QList<qint8> m_scalable;
    QHash<QString, int> m_rowByFoldedName;
    FontFolderWatcher *m_watcher = nullptr;
    QTimer m_rebuildSoon;
    bool m_rescanning = false;
    bool m_watching = false;
};
