/*
 * Flattens the differences of a comparison into list rows and words the line that sums them up.
 * The rows are built first and swapped in between the model reset calls, so views see either the
 * old list or the new one. The lookups go from a row to its difference or text position, and from
 * text and position back to a row.
 */
#include "DifferenceList.h"

#include <numeric>

void DifferenceListModel::setDifferences(const QList<ClusterDifference> &differences)
{
    // A difference with two items followed by one with a single item gives three rows, whose
    // difference indexes are 0, 0 and 1.
    QList<Row> rows;
    for (qsizetype d = 0; d < differences.size(); ++d)
        for (const QString &item : differences[d].items)
            rows.append(Row{item, d, differences[d].position});
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

qsizetype DifferenceListModel::differenceAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].difference : -1;
}

qsizetype DifferenceListModel::positionAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].position : -1;
}

int DifferenceListModel::rowOf(const QString &text, qsizetype position) const
{
    for (qsizetype row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].text == text && m_rows[row].position == position)
            return int(row);
    return -1;
}

int DifferenceListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DifferenceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_rows[index.row()].text;
    return {};
}

QString DifferenceListModel::summaryOf(const Comparison &comparison)
{
    if (comparison.faces.size() < 2)
        return tr("Differences need two panes with a face each.");
    if (comparison.text.isEmpty())
        return tr("Pane 1 has no text to compare: type a sample there.");
    // The file name goes in last, so a "%1" within it is not taken for a place to fill.
    const QString first =
        tr("pane %1 (%2)").arg(comparison.panes.value(0)).arg(comparison.faces[0].fileName);
    const QString second =
        tr("pane %1 (%2)").arg(comparison.panes.value(1)).arg(comparison.faces[1].fileName);
    // Counts items, not clusters, to agree with the number of rows.
    const qsizetype count = std::accumulate(
        comparison.differences.begin(), comparison.differences.end(), qsizetype(0),
        [](qsizetype sum, const ClusterDifference &d) { return sum + d.items.size(); });
    if (count == 0)
        return tr("No differences between %1 and %2.").arg(first, second);
    if (count == 1)
        return tr("1 difference between %1 and %2:").arg(first, second);
    return tr("%n differences between %1 and %2:", nullptr, int(count)).arg(first, second);
}
