#include "TFontComboBox.h"

#include "DropDownListStyle.h"
#include "FacePopup.h"
#include "FontFamilyDelegate.h"
#include "FontFamilyModel.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

TFontComboBox::TFontComboBox(QWidget *parent)
    : QComboBox(parent), m_families(FontFamilyModel::instance())
{
    setEditable(false);
    // Given a style of its own, a combo box builds its drop-down list at once;
    // where the application draws in this style already, that waits until the
    // list is first needed.
    if (style() != DropDownListStyle::instance())
        setStyle(DropDownListStyle::instance());
    setMaxVisibleItems(visibleEntries);
    setModel(m_families);
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, &TFontComboBox::onIndexChanged);
    connect(m_families, &QAbstractItemModel::modelAboutToBeReset, this,
            &TFontComboBox::onListAboutToReset);
    connect(m_families, &QAbstractItemModel::modelReset, this, &TFontComboBox::onListReset);
}

QString TFontComboBox::fontName() const
{
    return currentIndex() < 0 ? QString() : m_families->familyAt(currentIndex());
}

void TFontComboBox::setFontName(const QString &name)
{
    if (name == fontName())
        return;
    m_quiet = true;
    setCurrentIndex(name.isEmpty() ? -1 : m_families->indexOfFamily(name));
    m_quiet = false;
    emit changed();
}

void TFontComboBox::setTypeAheadClock(std::function<qint64()> clock)
{
    m_typeAhead.setClock(std::move(clock));
}

QSize TFontComboBox::sizeHint() const
{
    const_cast<TFontComboBox *>(this)->preparePopup();
    return QComboBox::sizeHint();
}

QSize TFontComboBox::minimumSizeHint() const
{
    const_cast<TFontComboBox *>(this)->preparePopup();
    return QComboBox::minimumSizeHint();
}

void TFontComboBox::setFilterAccessibleName(const QString &name)
{
    m_filterAccessibleName = name;
    if (m_popup)
        m_popup->filterField()->setAccessibleName(name);
}

void TFontComboBox::showPopup()
{
    preparePopup();
    m_typeAhead.reset();
    makeFacePopup();
    // The list answers to the chooser's own name ("Face, pane 2") for assistive technology.
    m_popup->list()->setAccessibleName(accessibleName());
    m_popup->open(currentIndex(), maxVisibleItems());
}

void TFontComboBox::hidePopup()
{
    if (m_popup)
        m_popup->hide();
}

void TFontComboBox::makeFacePopup()
{
    if (m_popup)
        return;
    m_popup = new FacePopup(m_families, this);
    m_popup->setItemDelegate(new FontFamilyDelegate(this));
    m_popup->filterField()->setAccessibleName(m_filterAccessibleName);
    connect(m_popup, &FacePopup::picked, this, &TFontComboBox::onPicked);
}

// Taking an entry from the open list does what the combo box's own list does: select it, then
// report it as activated.
void TFontComboBox::onPicked(int row)
{
    setCurrentIndex(row);
    emit activated(row);
    emit textActivated(itemText(row));
}

// The list view is set up on first use, so that building the window does not
// create three popups. The size policy is set here too, since setting it
// builds the list; until it is set, nothing asks for the box's size.
void TFontComboBox::preparePopup()
{
    if (m_popupPrepared)
        return;
    m_popupPrepared = true;
    // Sizing to the contents would measure every family name.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setItemDelegate(new FontFamilyDelegate(this));
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(true);
}

bool TFontComboBox::isTypeAheadKey(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

int TFontComboBox::findByBeginning(const QString &typed) const
{
    const int rows = m_families->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (m_families->familyAt(row).startsWith(typed, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

void TFontComboBox::keyPressEvent(QKeyEvent *event)
{
    if (!isTypeAheadKey(event)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const int row = findByBeginning(m_typeAhead.add(event->text()));
    if (row >= 0)
        setCurrentIndex(row);
    event->accept();
}

void TFontComboBox::onIndexChanged()
{
    if (!m_quiet)
        emit changed();
}

void TFontComboBox::onListAboutToReset()
{
    m_nameBeforeReset = fontName();
    m_quiet = true;
}

void TFontComboBox::onListReset()
{
    const int row = m_nameBeforeReset.isEmpty() ? -1 : m_families->indexOfFamily(m_nameBeforeReset);
    setCurrentIndex(row);
    m_quiet = false;
    if (fontName() != m_nameBeforeReset)
        emit changed();
}
