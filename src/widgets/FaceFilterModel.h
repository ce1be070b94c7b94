#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>

// The entries of a list model whose names contain every typed word, in any order, without
// regard to case or accents. Narrowing is a reset over a list of row numbers, which a list view
// with uniform rows takes in well under a frame at thousands of entries.
class FaceFilterModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit FaceFilterModel(QAbstractItemModel *source, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Keeps the entries whose names contain all the words of text; empty text keeps them all.
    void setFilterText(const QString &text);
    QString filterText() const { return m_text; }
    QAbstractItemModel *sourceModel() const { return m_source; }

    // The source row of a row here, or -1; the row here of a source row, or -1 when it is
    // filtered out.
    int sourceRow(int row) const;
    int rowOf(int sourceRow) const;

    // The row to highlight: the first name that begins with the typed text, else the first in
    // which every word begins a word, else the first row; -1 when nothing is listed.
    int bestRow() const;

    // A text as it is compared: decomposed, without its combining marks, case-folded.
    static QString folded(const QString &text);

private:
    void readSource();
    void narrow();
    void onSourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                             const QList<int> &roles);

    QAbstractItemModel *m_source;
    QString m_text;
    QStringList m_words;
    QStringList m_keys;
    QList<int> m_rows;
};
