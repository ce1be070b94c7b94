/*
 * Keeps a sorted list of the installed font families in step with the system. Changes arrive two
 * ways: Qt's database signal starts a short timer that ends in rebuild(), and the folder watcher
 * calls rescan(), which refreshes the fonts and rebuilds at once. installedFamilies() reads and
 * merges the names, and setFamilies() stores them. The family list, the scalable flags and the
 * name lookup share row numbers, so they are replaced together, inside a model reset once views
 * may be attached.
 */
#include "FontFamilyModel.h"

#include "FontFolderWatcher.h"
#include "FontconfigFonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>

#include <algorithm>

namespace {

// Read only in the constructor, so it must be set before the model is made.
bool g_holdFolderWatch = false;

// Sorts by name ignoring case and keeps one entry per name ignoring case (the
// first spelling), handing each later duplicate to merge(kept, duplicate).
template <typename T, typename Merge> QList<T> uniqueSortedBy(QList<T> items, Merge merge)
{
    // The sort is stable so that, of several spellings, the one Qt lists first is kept.
    std::stable_sort(items.begin(), items.end(), [](const T &a, const T &b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    QList<T> unique;
    unique.reserve(items.size());
    for (T &item : items) {
        // After sorting, names equal but for case are neighbours, so comparing with the last kept
        // entry finds every duplicate.
        if (!unique.isEmpty() &&
            QString::compare(unique.last().name, item.name, Qt::CaseInsensitive) == 0) {
            merge(unique.last(), item);
            continue;
        }
        unique.append(std::move(item));
    }
    return unique;
}

// Qt offers these generic names besides the installed families; they are no
// face of their own unless fontconfig really has a family of that name.
bool isQtGenericAlias(const QString &name)
{
    return name == u"Sans Serif" || name == u"Serif" || name == u"Monospace";
}

} // namespace

FontFamilyModel *FontFamilyModel::instance()
{
    // The application object owns the model. The QPointer becomes null when the model is deleted
    // with it, so a later call makes a new one instead of returning a dangling pointer.
    static QPointer<FontFamilyModel> shared;
    if (!shared)
        shared = new FontFamilyModel(QCoreApplication::instance());
    return shared;
}

FontFamilyModel::FontFamilyModel(QObject *parent)
    : QAbstractListModel(parent), m_watcher(new FontFolderWatcher(this))
{
    setFamilies(installedFamilies());
    m_rebuildSoon.setSingleShot(true);
    // Each start() begins the 50 ms again, so a burst of signals leads to one rebuild after the
    // last.
    m_rebuildSoon.setInterval(50);
    connect(&m_rebuildSoon, &QTimer::timeout, this, &FontFamilyModel::rebuild);
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, [this] {
        // rescan() rebuilds by itself, so signals that arrive during it need no second rebuild.
        if (!m_rescanning)
            m_rebuildSoon.start();
    });
    connect(m_watcher, &FontFolderWatcher::fontsChanged, this, &FontFamilyModel::rescan);
    if (!g_holdFolderWatch)
        watchFolders();
}

void FontFamilyModel::holdFolderWatch()
{
    g_holdFolderWatch = true;
}

void FontFamilyModel::watchFolders()
{
    if (m_watching)
        return;
    m_watching = true;
    m_watcher->setFolders(FontFolderWatcher::defaultFolders());
}

int FontFamilyModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: entries have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_families.size());
}

QVariant FontFamilyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_families.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_families.at(index.row()).name;
    case ScalableRole:
        return isScalable(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> FontFamilyModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ScalableRole, "scalable");
    return names;
}

QString FontFamilyModel::familyAt(int row) const
{
    return row >= 0 && row < m_families.size() ? m_families.at(row).name : QString();
}

bool FontFamilyModel::isScalable(int row) const
{
    if (row < 0 || row >= m_families.size())
        return false;
    // Asked of Qt once per row, then answered from here until rebuild() or setFamilies() puts back
    // -1.
    qint8 &known = m_scalable[row];
    if (known < 0) {
        const QStringList &qtFamilies = m_families.at(row).qtFamilies;
        // One scalable member is enough when several foundries share the name.
        const bool scalable =
            std::any_of(qtFamilies.cbegin(), qtFamilies.cend(),
                        [](const QString &f) { return QFontDatabase::isSmoothlyScalable(f); });
        known = scalable ? 1 : 0;
    }
    return known;
}

int FontFamilyModel::indexOfFamily(const QString &name) const
{
    return m_rowByFoldedName.value(name.toCaseFolded(), -1);
}

void FontFamilyModel::rebuild()
{
    QList<Entry> families = installedFamilies();
    // Entries compare with their full Qt names, so a change of foundry alone counts as a different
    // list.
    if (families == m_families) {
        // The same families: only whether they are scalable may differ.
        m_scalable.fill(-1);
        // An empty list has no first or last index to report.
        if (!m_families.isEmpty())
            emit dataChanged(index(0), index(rowCount() - 1), {ScalableRole});
        return;
    }
    beginResetModel();
    setFamilies(std::move(families));
    endResetModel();
    // Emitted after the reset has ended, so receivers already see the new rows. It is not emitted
    // when the list stayed the same.
    emit familiesChanged();
}

void FontFamilyModel::rescan()
{
    m_rescanning = true;
    FontconfigFonts::rescan();
    m_rescanning = false;
    // Called directly, not through the timer, so the list is current when rescan() returns.
    rebuild();
}

QString FontFamilyModel::plainFamilyName(const QString &qtFamily)
{
    if (!qtFamily.endsWith(u']'))
        return qtFamily;
    // Only the last bracket is cut: "Foo [Bar]" gives "Foo", and "A [B] [C]" gives "A [B]". A name
    // that starts with the bracket is returned whole, as nothing would be left of it.
    const qsizetype open = qtFamily.lastIndexOf(QStringLiteral(" ["));
    return open > 0 ? qtFamily.left(open) : qtFamily;
}

// Whether a family is scalable is left until its entry is drawn: asking it of
// thousands of families would delay the window's first frame.
QList<FontFamilyModel::Entry> FontFamilyModel::installedFamilies()
{
    QList<Entry> families;
    const QStringList qtFamilies = QFontDatabase::families();
    families.reserve(qtFamilies.size());
    for (const QString &qtFamily : qtFamilies) {
        QString name = plainFamilyName(qtFamily);
        if (isQtGenericAlias(name) && !FontconfigFonts::hasFamily(name))
            continue;
        // The full Qt name is kept beside the plain one because isScalable() asks Qt's database by
        // it.
        families.append({std::move(name), {qtFamily}});
    }
    // Foundries of the same family end up in one entry that holds all their Qt names.
    return uniqueSortedBy(std::move(families), [](Entry &kept, const Entry &other) {
        kept.qtFamilies += other.qtFamilies;
    });
}

void FontFamilyModel::setFamilies(QList<Entry> families)
{
    m_families = std::move(families);
    // Every row starts as not yet asked, since flags of the former list belong to other rows.
    m_scalable = QList<qint8>(m_families.size(), -1);
    m_rowByFoldedName.clear();
    m_rowByFoldedName.reserve(m_families.size());
    for (int row = 0; row < m_families.size(); ++row)
        m_rowByFoldedName.insert(m_families.at(row).name.toCaseFolded(), row);
}
