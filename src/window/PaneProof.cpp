/*
 * Switches a pane between its editable memo and an exact proof that takes the memo's place in the
 * same area. Clicks on either toggle, the action and restored settings all end in setOn(), which
 * builds the proof on first use, brings it up to date and swaps the two widgets. Changes of font,
 * palette or font database reach refreshFace() and refreshLook(), which do nothing while the proof
 * is off or its face is held, so setOn() and releaseFace() call both again to catch up. Settings
 * stay as stored text until the proof reports a change.
 */
#include "PaneProof.h"

#include "Align.h"
#include "Pane.h"
#include "ProofFaceSource.h"
#include "ProofPane.h"
#include "ProofToggle.h"
#include "ProofView.h"
#include "TFont.h"
#include "TMemo.h"
#include "TPanel.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

namespace {

// A font sized in points reports a pixel size of -1, so its points are converted at 72 to the
// inch: 12 pt on a 96 dpi screen gives 12 * 96 / 72 = 16 pixels.
double pixelSizeOf(const QFont &font, const QWidget &widget)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * widget.logicalDpiY() / 72.0;
}

} // namespace

PaneProof::PaneProof(const Pane &pane, int number, QObject *parent)
    : QObject(parent), m_sample(pane.sample), m_area(pane.sampleArea), m_number(number),
      m_action(new QAction(this))
{
    m_sampleToggle = makeToggle(m_sample, false);
    m_sampleToggle->setObjectName(QStringLiteral("ProofToggle%1").arg(number));
    m_sample->addScrollBarWidget(m_sampleToggle, Qt::AlignTop);

    // Ctrl+E acts on the pane that has the focus, wherever in the pane it is.
    m_action->setText(tr("Show exact proof"));
    m_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // The context is the widget the action is added to, here the pane's frame. A window-wide
    // context would make the key ambiguous as soon as a second pane had it too.
    m_action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    pane.frame->addAction(m_action);
    connect(m_action, &QAction::triggered, this, &PaneProof::toggle);
    m_sample->addContextAction(m_action);
    m_action->setShortcutVisibleInContextMenu(true);
    // The same action, so that one shortcut stays one: it reads "Edit text" while the proof is on.
    m_proofActions << m_action;
    // Queued: the font database tells of a font opened from a file before the file's faces
    // are on record for the proof.
    connect(
        qGuiApp, &QGuiApplication::fontDatabaseChanged, this,
        [this] {
            // Both flags are needed: the first lets refreshFace() run, the second makes
            // faceSource() look again although the name and style, and so the key, are the same.
            m_faceStale = true;
            m_sourceStale = true;
            refreshFace();
            emit fontChanged();
        },
        Qt::QueuedConnection);
    m_sample->installEventFilter(this);
    describeToggles();
}

// Asking for the pane makes it; hasProofPane() tells whether it exists without doing so.
ProofPane *PaneProof::proofPane()
{
    buildProof();
    return m_proof;
}

QToolButton *PaneProof::proofToggle()
{
    buildProof();
    return m_proofToggle;
}

// The list serves a proof made later, since buildProof() hands it over whole; a proof that already
// exists needs the action added directly.
void PaneProof::addProofAction(QAction *action)
{
    m_proofActions << action;
    if (m_proof)
        m_proof->view()->addAction(action);
}

// Hidden until turned on, in the sample's place, showing the sample's text; its controls go into
// the focus chain after the sample's toggle, so before what follows it there.
void PaneProof::buildProof()
{
    if (m_proof)
        return;
    m_proof = new ProofPane(m_area);
    m_proof->setObjectName(QStringLiteral("Proof%1").arg(m_number));
    m_proof->setPane(m_number);
    m_proof->hide();
    setAlign(m_proof, TAlign::alClient);
    m_proof->setDocument(m_sample->document());
    // Set before settingsChanged is connected below, so that filling in the stored settings cannot
    // mark them as changed by the user.
    m_proof->setFeatures(parseFeatures(m_storedFeatures));
    m_proof->setAxes(parseAxes(m_storedAxes));
    ProofView *view = m_proof->view();
    m_proofToggle = makeToggle(view, true);
    m_proofToggle->setObjectName(QStringLiteral("EditToggle%1").arg(m_number));
    view->addScrollBarWidget(m_proofToggle, Qt::AlignTop);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->addActions(m_proofActions);
    connect(m_proof, &ProofPane::editRequested, this, [this] { setOn(false); });
    connect(m_proof, &ProofPane::settingsChanged, this, [this] {
        // The signal does not tell which setting changed, so from here on both texts are written
        // from the proof's values instead of the stored ones.
        m_featuresChanged = true;
        m_axesChanged = true;
        emit settingsChanged();
    });
    // Linked pair by pair from the sample's toggle on: six controls take five calls, each placing
    // a control right after the one before it.
    const QList<QWidget *> chain = focusChain();
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
    describeToggles();
}

void PaneProof::prepareShownToggle()
{
    // The proof's toggle exists whenever m_on is set, because setOn() builds the proof first. The
    // image that comes back is not needed, only the drawing of it.
    if (auto *shown = qobject_cast<ProofToggle *>(m_on ? m_proofToggle : m_sampleToggle))
        shown->prepareLetter();
}

// The sample's toggle asks for the proof and the proof's toggle for the sample, whatever their
// checked state. The slot listens to clicked, which setChecked() does not emit, so setOn() can
// reset the buttons without calling itself.
QToolButton *PaneProof::makeToggle(QWidget *parent, bool checked)
{
    auto *button = new ProofToggle(parent);
    button->setChecked(checked);
    connect(button, &QToolButton::clicked, this,
            [this, button] { setOn(button == m_sampleToggle); });
    return button;
}

void PaneProof::describeToggles()
{
    const QString toProof =
        tr("Show the exact proof of pane %1: the face's own glyphs, features and "
           "axes (Ctrl+E)")
            .arg(m_number);
    const QString toEdit = tr("Back to the editable sample of pane %1 (Ctrl+E)").arg(m_number);
    m_sampleToggle->setToolTip(toProof);
    m_sampleToggle->setAccessibleName(tr("Exact proof, pane %1").arg(m_number));
    m_sampleToggle->setAccessibleDescription(toProof);
    // Null until the proof is built, which calls this again to describe it.
    if (m_proofToggle) {
        m_proofToggle->setToolTip(toEdit);
        m_proofToggle->setAccessibleName(tr("Exact proof, pane %1").arg(m_number));
        m_proofToggle->setAccessibleDescription(toEdit);
    }
    m_action->setText(m_on ? tr("Edit text") : tr("Show exact proof"));
}

void PaneProof::setOn(bool on)
{
    // A click has already flipped the button's own check mark. Each toggle stands for one mode, so
    // the sample's goes back to unchecked and the proof's to checked, even when the mode stays as
    // it is.
    m_sampleToggle->setChecked(false);
    if (m_proofToggle)
        m_proofToggle->setChecked(true);
    if (on == m_on)
        return;
    // Before m_on is set, so that m_on always means there is a proof to refresh.
    buildProof();
    m_on = on;
    // Noted before the widgets are swapped, since Qt moves the focus away from a widget that is
    // hidden.
    const bool hadFocus = m_sample->hasFocus() ||
                          m_proof->isAncestorOf(QApplication::focusWidget()) ||
                          m_sampleToggle->hasFocus();
    if (on) {
        // The two refreshes below return at once while the face is held; releaseFace() makes up
        // for them.
        if (m_faceHeld)
            lookFaceUpAhead();
        refreshFace();
        refreshLook();
        m_proof->view()->showPosition(m_sample->textCursor().position());
    }
    m_proof->setVisible(on);
    m_sample->setVisible(!on);
    if (hadFocus) {
        if (on)
            m_proof->view()->setFocus(Qt::OtherFocusReason);
        else
            m_sample->setFocus(Qt::OtherFocusReason);
    }
    describeToggles();
    emit modeChanged();
}

// The changed flag is set only by a signal from the proof, so the proof exists whenever it is read
// here.
QString PaneProof::featuresText() const
{
    return m_featuresChanged ? formatFeatures(m_proof->features()) : m_storedFeatures;
}

void PaneProof::setFeaturesText(const QString &text)
{
    m_storedFeatures = text;
    m_featuresChanged = false;
    if (m_proof)
        m_proof->setFeatures(parseFeatures(text));
}

QString PaneProof::axesText() const
{
    return m_axesChanged ? formatAxes(m_proof->axes()) : m_storedAxes;
}

// New text replaces what the user set: the flag is cleared, so axesText() returns this text again.
void PaneProof::setAxesText(const QString &text)
{
    m_storedAxes = text;
    m_axesChanged = false;
    if (m_proof)
        m_proof->setAxes(parseAxes(text));
}

QList<QWidget *> PaneProof::focusChain() const
{
    if (!m_proof)
        return {m_sampleToggle};
    return {m_sampleToggle,        m_proof->featuresButton(), m_proof->axesButton(),
            m_proof->editButton(), m_proof->view(),           m_proofToggle};
}

// The base class returns false, so the memo still handles the event itself. A font change while
// the proof is off leaves m_faceStale set for the next setOn().
bool PaneProof::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sample) {
        if (event->type() == QEvent::FontChange) {
            // faceSource() looks the face up again only when the name or style changed,
            // not for a new size or decoration.
            m_faceStale = true;
            refreshFace();
            refreshLook();
            emit fontChanged();
        } else if (event->type() == QEvent::PaletteChange) {
            refreshLook();
        }
    }
    return QObject::eventFilter(watched, event);
}

void PaneProof::releaseFace()
{
    // Cleared first, as both refreshes return while it is set.
    m_faceHeld = false;
    refreshFace();
    refreshLook();
}

// Only when faceSource() will look the face up.
void PaneProof::lookFaceUpAhead()
{
    // The same test as in faceSource(): otherwise the lookup would be started and then not taken
    // by it.
    if (!m_sourceStale && sourceKey() == m_sourceKey)
        return;
    const TFont &font = *m_sample->fontObject();
    lookUpAhead(font.name(), font.style().testFlag(TFont::fsBold),
                font.style().testFlag(TFont::fsItalic));
}

// Only while the proof is shown: a pane in edit mode never opens a face file.
void PaneProof::refreshFace()
{
    if (!m_on || !m_faceStale || m_faceHeld)
        return;
    // Cleared only past the checks above, so a change that comes while the proof is hidden or held
    // is not lost.
    m_faceStale = false;
    const ProofSource source = faceSource();
    if (source.face)
        m_proof->setFace(source.face, source.description, source.notes);
    else
        m_proof->setFaceError(source.error);
}

// Bold but not italic "Serif" gives "Serif/10". Size, underline and strikeout are left out, so
// changing them keeps the face already found.
QString PaneProof::sourceKey() const
{
    const TFont &font = *m_sample->fontObject();
    return QStringLiteral("%1/%2%3")
        .arg(font.name())
        .arg(font.style().testFlag(TFont::fsBold))
        .arg(font.style().testFlag(TFont::fsItalic));
}

// Works with the proof on or off. The copy kept in m_source also holds the face, so it stays
// loaded between calls.
ProofSource PaneProof::faceSource()
{
    const TFont &font = *m_sample->fontObject();
    const QString key = sourceKey();
    if (m_sourceStale || key != m_sourceKey) {
        m_source = proofSourceFor(font.name(), font.style().testFlag(TFont::fsBold),
                                  font.style().testFlag(TFont::fsItalic));
        m_sourceKey = key;
        m_sourceStale = false;
    }
    return m_source;
}

// A proof that exists has the user's latest settings; without one the stored text is parsed, and
// no proof is built for it.
ProofStyle PaneProof::proofStyle() const
{
    ProofStyle style;
    style.pixelSize = pixelSizeOf(m_sample->font(), *m_sample);
    style.features = m_proof ? m_proof->features() : parseFeatures(m_storedFeatures);
    style.axes = m_proof ? m_proof->axes() : parseAxes(m_storedAxes);
    return style;
}

// Pushes the memo's size, colours and line decorations to the proof, which stands in its place and
// should match it.
void PaneProof::refreshLook()
{
    if (!m_on || m_faceHeld)
        return;
    const QFont font = m_sample->font();
    m_proof->setPixelSize(pixelSizeOf(font, *m_sample));
    const QPalette colours = m_sample->palette();
    m_proof->setBackground(colours.color(QPalette::Base));
    m_proof->setPaint({colours.color(QPalette::Text), font.underline(), font.strikeOut()});
}
