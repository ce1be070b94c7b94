#include "FontFamilyModel.h"

#include "FontFolderWatcher.h"
#include "FontconfigFonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>

#include <algorithm>

namespace {

bool lessIgnoringCase(const FontFamily &a, const FontFamily &b)
{
    return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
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
    m_rebuildSoon.setInterval(50);
    connect(&m_rebuildSoon, &QTimer::timeout, this, &FontFamilyModel::rebuild);
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, [this] {
        if (!m_rescanning)
            m_rebuildSoon.start();
    });
    connect(m_watcher, &FontFolderWatcher::fontsChanged, this, &FontFamilyModel::rescan);
    m_watcher->setFolders(FontFolderWatcher::defaultFolders());
}

int FontFamilyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_families.size());
}

QVariant FontFamilyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_families.size())
        return {};
    const FontFamily &family = m_families.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return family.name;
    case ScalableRole:
        return family.scalable;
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
    return row >= 0 && row < m_families.size() && m_families.at(row).scalable;
}

int FontFamilyModel::indexOfFamily(const QString &name) const
{
    return m_rowByFoldedName.value(name.toCaseFolded(), -1);
}

void FontFamilyModel::rebuild()
{
    FontFamilyList families = installedFamilies();
    if (families == m_families)
        return;
    beginResetModel();
    setFamilies(std::move(families));
    endResetModel();
    emit familiesChanged();
}

void FontFamilyModel::rescan()
{
    m_rescanning = true;
    FontconfigFonts::rescan();
    m_rescanning = false;
    rebuild();
}

QString FontFamilyModel::plainFamilyName(const QString &qtFamily)
{
    if (!qtFamily.endsWith(u']'))
        return qtFamily;
    const qsizetype open = qtFamily.lastIndexOf(QStringLiteral(" ["));
    return open > 0 ? qtFamily.left(open) : qtFamily;
}

FontFamilyList FontFamilyModel::uniqueSorted(FontFamilyList families)
{
    std::stable_sort(families.begin(), families.end(), lessIgnoringCase);
    FontFamilyList unique;
    unique.reserve(families.size());
    for (const FontFamily &family : families) {
        if (!unique.isEmpty() &&
            QString::compare(unique.last().name, family.name, Qt::CaseInsensitive) == 0) {
            unique.last().scalable = unique.last().scalable || family.scalable;
            continue;
        }
        unique.append(family);
    }
    return unique;
}

FontFamilyList FontFamilyModel::installedFamilies()
{
    FontFamilyList families;
    const QStringList qtFamilies = QFontDatabase::families();
    families.reserve(qtFamilies.size());
    for (const QString &qtFamily : qtFamilies) {
        const QString name = plainFamilyName(qtFamily);
        if (isQtGenericAlias(name) && !FontconfigFonts::hasFamily(name))
            continue;
        families.append({name, QFontDatabase::isSmoothlyScalable(qtFamily)});
    }
    return uniqueSorted(std::move(families));
}

void FontFamilyModel::setFamilies(FontFamilyList families)
{
    m_families = std::move(families);
    m_rowByFoldedName.clear();
    m_rowByFoldedName.reserve(m_families.size());
    for (int row = 0; row < m_families.size(); ++row)
        m_rowByFoldedName.insert(m_families.at(row).name.toCaseFolded(), row);
}
