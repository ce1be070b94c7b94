/*
 * Presents the rows of a source model whose names match the typed words. readSource caches a
 * folded key for each source row, and narrow turns keys and words into m_rows, the source row
 * numbers kept. Views read through that list, so data itself stays in the source. A source reset
 * rebuilds the keys and the list, a new filter text only the list, each inside a model reset.
 */
#include "FaceFilterModel.h"

#include <algorithm>

namespace {

bool beginsWord(const QString &key, const QString &word)
{
    // Looks past hits inside a word: "sans" in "dejavusans sans" is found at 6, after a letter,
    // and then at 11, after a space, which counts.
    for (qsizetype at = key.indexOf(word); at >= 0; at = key.indexOf(word, at + 1)) {
        if (at == 0 || !key.at(at - 1).isLetterOrNumber())
            return true;
    }
    return false;
}

} // namespace

FaceFilterModel::FaceFilterModel(QAbstractItemModel *source, QObject *parent)
    : QAbstractListModel(parent), m_source(source)
{
    readSource();
    // The reset is opened before the source changes and closed once the keys are read again, so
    // views do not use row numbers of the old content.
    connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this,
            &FaceFilterModel::beginResetModel);
    connect(m_source, &QAbstractItemModel::modelReset, this, [this] {
        readSource();
        endResetModel();
    });
    connect(m_source, &QAbstractItemModel::dataChanged, this,
            &FaceFilterModel::onSourceDataChanged);
}

int FaceFilterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant FaceFilterModel::data(const QModelIndex &index, int role) const
{
    const int row = index.isValid() ? sourceRow(index.row()) : -1;
    return row < 0 ? QVariant() : m_source->index(row, 0).data(role);
}

void FaceFilterModel::setFilterText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    beginResetModel();
    // Folded just as the keys are, so that plain substring tests suffice later.
    m_words = folded(text).split(u' ', Qt::SkipEmptyParts);
    narrow();
    endResetModel();
}

int FaceFilterModel::sourceRow(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : -1;
}

int FaceFilterModel::rowOf(int sourceRow) const
{
    // A binary search works because narrow appends row numbers in ascending order. With rows 2, 5,
    // 9, source row 5 gives 1 and source row 6 gives -1.
    const auto found = std::lower_bound(m_rows.cbegin(), m_rows.cend(), sourceRow);
    return found != m_rows.cend() && *found == sourceRow ? int(found - m_rows.cbegin()) : -1;
}

int FaceFilterModel::bestRow() const
{
    if (m_rows.isEmpty())
        return -1;
    // Rebuilt from the words, so extra spaces do not matter. With no words it is empty, every key
    // starts with it, and row 0 is chosen.
    const QString typed = m_words.join(u' ');
    const auto keyOf = [this](int row) -> const QString & { return m_keys.at(m_rows.at(row)); };
    for (int row = 0; row < m_rows.size(); ++row) {
        if (keyOf(row).startsWith(typed))
            return row;
    }
    for (int row = 0; row < m_rows.size(); ++row) {
        const QString &key = keyOf(row);
        if (std::all_of(m_words.cbegin(), m_words.cend(),
                        [&key](const QString &word) { return beginsWord(key, word); }))
            return row;
    }
    return 0;
}

QString FaceFilterModel::folded(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        // Decomposition has split accented letters, so dropping the marks leaves the base: "É"
        // ends up as "e".
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        // Tabs and no-break spaces become plain spaces, the one separator the filter text is split
        // at.
        kept.append(c.isSpace() ? QChar(u' ') : c);
    }
    return kept.toCaseFolded();
}

void FaceFilterModel::readSource()
{
    const int count = m_source->rowCount();
    m_keys.clear();
    m_keys.reserve(count);
    for (int row = 0; row < count; ++row)
        m_keys.append(folded(m_source->index(row, 0).data().toString()));
    narrow();
}

void FaceFilterModel::narrow()
{
    m_rows.clear();
    m_rows.reserve(m_keys.size());
    for (int row = 0; row < m_keys.size(); ++row) {
        const QString &key = m_keys.at(row);
        // With no words this holds for every key, so an empty filter keeps all rows.
        if (std::all_of(m_words.cbegin(), m_words.cend(),
                        [&key](const QString &word) { return key.contains(word); }))
            m_rows.append(row);
    }
}

// Whether an entry is scalable is learnt when it is drawn; pass that on for the rows shown.
void FaceFilterModel::onSourceDataChanged(const QModelIndex &topLeft,
                                          const QModelIndex &bottomRight, const QList<int> &roles)
{
    if (m_rows.isEmpty())
        return;
    // Maps the changed source range to rows here. With rows 2, 5, 9 and a change of 3 to 9, first
    // is at 1 and last is one past 2, so rows 1 to 2 are reported.
    const auto first = std::lower_bound(m_rows.cbegin(), m_rows.cend(), topLeft.row());
    const auto last = std::upper_bound(m_rows.cbegin(), m_rows.cend(), bottomRight.row());
    // Every changed entry is filtered out, so there is no row to report.
    if (first == last)
        return;
    emit dataChanged(index(int(first - m_rows.cbegin())), index(int(last - m_rows.cbegin()) - 1),
                     roles);
}
