#pragma once

#include "ComparedPanes.h"

#include <QAbstractListModel>

// The differences of a comparison as a list, a row for each thing that differs, in the words
// `--proof --fail-on-difference` prints ("B: outline", "BA: kerning −12 → −18 units"), each
// row knowing its difference (its cluster in the text).
class DifferenceListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Resets the rows only when they change, so that a selection outlives a redraw.
    void setDifferences(const QList<ClusterDifference> &differences);
    // The index into the differences of the row's difference; -1 for no row.
    qsizetype differenceAt(int row) const;
    // The row's cluster as an offset into the text; -1 for no row.
    qsizetype positionAt(int row) const;
    // The row with this text at this cluster, or -1.
    int rowOf(const QString &text, qsizetype position) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The line over the list: how many differences between which two panes, or why none.
    static QString summaryOf(const Comparison &comparison);

private:
    struct Row {
        QString text;
        qsizetype difference = 0;
        qsizetype position = 0;
        bool operator==(const Row &) const = default;
    };
    QList<Row> m_rows;
};
