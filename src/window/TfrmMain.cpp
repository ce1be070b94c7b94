#include "TfrmMain.h"

#include "AccessibleTexts.h"
#include "CoverageMark.h"
#include "ErrorBox.h"
#include "Layout.h"
#include "LinkedTexts.h"
#include "PaneComparison.h"
#include "PaneDetails.h"
#include "PaneKeys.h"
#include "PaneProof.h"
#include "PaneSections.h"
#include "ProofFaceSource.h"
#include "ProofPane.h"
#include "ProofView.h"
#include "SampleMenu.h"
#include "StyleGlyphs.h"
#include "TColorDialog.h"
#include "TFontComboBox.h"
#include "TFormStorage.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TRxSpinEdit.h"
#include "TSpeedButton.h"
#include "TSplitter.h"
#include "WidgetAccessibility.h"
#include "Wiring.h"

#include <QCheckBox>
#include <QHash>
#include <QSet>
#include <array>
#include <exception>
#include <functional>
#include <tuple>
#include <variant>

namespace {

QObject *createComponent(const layout::Component &entry, QWidget *parent)
{
    using layout::Kind;
    switch (entry.kind) {
    case Kind::Panel: {
        auto *panel = new TPanel(parent);
        panel->setBevelOuter(entry.bevelOuter);
        panel->setBevelInner(entry.bevelInner);
        panel->setCaption(layout::text(entry.caption));
        panel->setTag(entry.tag);
        panel->setColor(entry.color);
        if (entry.font == layout::FontKind::Foreground)
            panel->fontObject()->setColor(clWhite);
        return panel;
    }
    case Kind::Splitter:
        return new TSplitter(parent);
    case Kind::FaceChooser: {
        auto *chooser = new TFontComboBox(parent);
        chooser->setPlaceholderText(layout::text(layout::faceChooserPlaceholder));
        return chooser;
    }
    case Kind::SizeField: {
        auto *field = new TRxSpinEdit(parent);
        field->setMinValue(1);
        field->setMaxValue(120);
        field->setValue(24);
        return field;
    }
    case Kind::StyleButton: {
        auto *button = new TSpeedButton(parent);
        button->setGlyph(styleGlyphIcon(entry.glyph));
        return button;
    }
    case Kind::Sample: {
        auto *memo = new TMemo(parent);
        // Laid out once shown, in the font and with the lines it is shown with.
        memo->holdLayout();
        memo->setColor(entry.color);
        memo->fontObject()->setSize(24);
        memo->setPlaceholderText(layout::text(layout::samplePlaceholder));
        return memo;
    }
    case Kind::CoverageNote:
        return new CoverageMark(parent);
    case Kind::ColorDialog:
        return new TColorDialog(parent);
    case Kind::FormStorage: {
        auto *storage = new TFormStorage(parent);
        for (const char *stored : layout::storedProps())
            storage->StoredProps << QString::fromLatin1(stored);
        storage->reportError = [parent](const QString &message) { showErrorBox(message, parent); };
        return storage;
    }
    }
    return nullptr;
}

// A handler's error is shown in the error box; the window and panes go on.
template <typename Run> void runGuarded(TfrmMain *window, Run run)
{
    try {
        run();
    } catch (const std::exception &error) {
        showErrorBox(QString::fromUtf8(error.what()), window);
    }
}

TFont::TFontStyle styleOf(layout::Handler handler)
{
    switch (handler) {
    case layout::Handler::btnItalicClick:
        return TFont::fsItalic;
    case layout::Handler::btnUnderlineClick:
        return TFont::fsUnderline;
    case layout::Handler::btnStrikeoutClick:
        return TFont::fsStrikeOut;
    default:
        return TFont::fsBold;
    }
}

// The call a wire makes: its handler with the component and, for a pane's own
// control, the pane's number.
std::function<void()> handlerFor(TfrmMain *window, const layout::Wire &wire, QObject *component)
{
    using layout::Handler;
    const int pane = layout::paneOf(wire);
    switch (wire.handler) {
    case Handler::fontlistChange:
        return [=] { window->fontlistChange(component, pane); };
    case Handler::SizeChange:
        return [=] { window->sizeChange(component, pane); };
    case Handler::backgoundClick:
        return [=] { window->backgoundClick(component); };
    case Handler::ForegroundClick:
        return [=] { window->ForegroundClick(component); };
    default:
        return [=, style = styleOf(wire.handler)] { window->styleClick(component, pane, style); };
    }
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent) : QWidget(parent)
{
    installWidgetAccessibility();
    buildFromLayout();
    bindMembers();
    if (const QStringList missing = missingComponents(); !missing.isEmpty())
        failMissingComponents(missing);
    setTabOrder();
    attachProofs();
    attachLinkedTexts();
    attachComparison();
    attachCoverage();
    FormStorage1->bind();
    storePaneSections();
    holdSamplesUntilRestored();
    wireEvents();
    installPaneKeys(*this);
    describeForAssistiveTechnology(this);
    FormCreate(this);
}

TfrmMain::~TfrmMain()
{
    FormStorage1->formDestroying();
}

void TfrmMain::buildFromLayout()
{
    setObjectName(QString::fromLatin1(layout::windowName));
    setWindowTitle(QString::fromLatin1(layout::windowCaption));
    TFont windowFont;
    setFont(windowFont.toQFont(devicePixelRatioF()));
    resize(layout::clientSize);
    move(layout::windowFrame.topLeft());

    QHash<QString, QWidget *> containers;
    QSet<QWidget *> aligned{this};
    for (const layout::Component &entry : layout::components()) {
        QWidget *parentWidget =
            entry.parent ? containers.value(QString::fromLatin1(entry.parent), this) : this;
        QObject *component = createComponent(entry, parentWidget);
        component->setObjectName(QString::fromLatin1(entry.name));
        if (auto *widget = qobject_cast<QWidget *>(component)) {
            widget->setGeometry(entry.rect);
            setAlign(widget, entry.align);
            setAnchors(widget, entry.anchors);
            containers.insert(widget->objectName(), widget);
            aligned.insert(parentWidget);
        }
    }
    for (QWidget *container : std::as_const(aligned))
        enableAlignment(container);
}

void TfrmMain::bindMembers()
{
    auto bind = [this](auto *&member, const char *name) {
        member = findChild<std::remove_reference_t<decltype(*member)> *>(QString::fromLatin1(name));
        if (!member)
            m_unboundMembers << QString::fromLatin1(name);
    };
    bind(Splitter1, "Splitter1");
    bind(Splitter2, "Splitter2");
    bind(ColorDialog, "ColorDialog");
    bind(FormStorage1, "FormStorage1");
    bindPanes();
}

// Each pane's member is bound to the component of that pane's name for it.
void TfrmMain::bindPanes()
{
    for (const layout::PanePart &part : layout::paneParts()) {
        for (int number = 1; number <= layout::paneCount; ++number) {
            const QString name = QString::fromLatin1(part.names[size_t(number - 1)]);
            std::visit(
                [&]<typename Widget>(Widget *Pane::*member) {
                    Widget *&bound = m_panes[size_t(number - 1)].*member;
                    bound = findChild<Widget *>(name);
                    if (!bound)
                        m_unboundMembers << name;
                },
                part.member);
        }
    }
}

const Pane &TfrmMain::pane(int number) const
{
    return m_panes.at(size_t(number - 1));
}

PaneProof *TfrmMain::proof(int number) const
{
    return m_proofs.at(size_t(number - 1));
}

PaneDetails *TfrmMain::details(int number) const
{
    return m_details.at(size_t(number - 1));
}

QStringList TfrmMain::missingComponents() const
{
    QStringList missing = m_unboundMembers;
    for (const layout::Component &entry : layout::components()) {
        const QString name = QString::fromLatin1(entry.name);
        if (!findChild<QObject *>(name) && !missing.contains(name))
            missing << name;
    }
    for (const QString &name : missingWiredComponents(*this, layout::wiring())) {
        if (!missing.contains(name))
            missing << name;
    }
    return missing;
}

// Pane by pane, each pane's tab stops in the order of its parts; the first
// one has the focus.
void TfrmMain::setTabOrder()
{
    QWidget *first = nullptr;
    QWidget *previous = nullptr;
    for (const Pane &each : m_panes) {
        for (const layout::PanePart &part : layout::paneParts()) {
            if (!part.tabStop)
                continue;
            QWidget *next =
                std::visit([&](auto member) -> QWidget * { return each.*member; }, part.member);
            if (next->focusPolicy() == Qt::NoFocus)
                next->setFocusPolicy(Qt::TabFocus);
            if (previous)
                QWidget::setTabOrder(previous, next);
            else
                first = next;
            previous = next;
        }
    }
    first->setFocus(Qt::OtherFocusReason);
}

// Each pane's proof takes the sample's place when it is on; its controls
// follow the sample in the focus chain. The face details' entry follows the
// proof's in the sample's and the proof's context menus.
void TfrmMain::attachProofs()
{
    for (int number = 1; number <= layout::paneCount; ++number) {
        const Pane &each = pane(number);
        m_proofs[size_t(number - 1)] = new PaneProof(each, number, this);
        m_details[size_t(number - 1)] = new PaneDetails(each, number, this);
        proof(number)->addProofAction(details(number)->action());
        QWidget *previous = each.sample;
        for (QWidget *next : proof(number)->focusChain()) {
            QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }
}

// Activation gives the focus back as if by the mouse, which hides its frame;
// a keyboard user has nothing else to find it by, so each activation draws it
// until the mouse moves it.
bool TfrmMain::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        setAttribute(Qt::WA_KeyboardFocusChange);
    return handled;
}

// Each pane's coverage note follows its sample; its check box comes after
// the sample and the proof in the focus chain.
void TfrmMain::attachCoverage()
{
    for (int number = 1; number <= layout::paneCount; ++number) {
        const Pane &each = pane(number);
        each.coverage->attach(each.sample, number);
        QWidget::setTabOrder(proof(number)->focusChain().last(), each.coverage->checkBox());
    }
}

// The link's switch and the samples follow the proof's switch in each sample's context menu,
// before the coverage choice; the switch is stored in the window's own section.
void TfrmMain::attachLinkedTexts()
{
    m_linked = new LinkedTexts(samples(), this);
    for (int number = 1; number <= layout::paneCount; ++number)
        addSampleMenu(*sample(number), number);
    FormStorage1->addSection({[this](const IniFile &file) { m_linked->restore(file); },
                              [this](IniFile &file) { m_linked->save(file); }});
}

// Comparing the panes follows the samples' own entries in their context menus.
void TfrmMain::attachComparison()
{
    QList<ComparedPane> panes;
    for (int number = 1; number <= layout::paneCount; ++number)
        panes << ComparedPane{proof(number), sample(number)};
    m_comparison = new PaneComparison(panes, this);
}

void TfrmMain::storePaneSections()
{
    for (int number = 1; number <= layout::paneCount; ++number) {
        const PaneSections::State state{pane(number).coverage, proof(number)};
        FormStorage1->addSection(
            {[=](const IniFile &file) { PaneSections::restore(file, number, state); },
             [=](IniFile &file) { PaneSections::save(file, number, state); }});
    }
}

void TfrmMain::wireEvents()
{
    for (const layout::Wire &wire : layout::wiring()) {
        QObject *component = wiredComponent(*this, wire);
        auto run = [this, handler = handlerFor(this, wire, component)] {
            runGuarded(this, handler);
        };
        if (auto *chooser = qobject_cast<TFontComboBox *>(component))
            connect(chooser, &TFontComboBox::changed, this, run);
        else if (auto *field = qobject_cast<TRxSpinEdit *>(component))
            connect(field, &TRxSpinEdit::changed, this, run);
        else if (auto *button = qobject_cast<TSpeedButton *>(component))
            connect(button, &TSpeedButton::clicked, this, run);
        else if (auto *panel = qobject_cast<TPanel *>(component))
            connect(panel, &TPanel::clicked, this, run);
    }
}

// The samples take their font and lines once, when the stored ones are
// restored, not each face, size and style on the way to them; a proof
// turned on meanwhile looks its face up on another thread and takes it then.
void TfrmMain::holdSamplesUntilRestored()
{
    connect(FormStorage1, &TFormStorage::restoringSettings, this, [this] {
        for (TMemo *text : samples())
            text->holdLayout();
        for (PaneProof *each : m_proofs)
            each->holdFace();
        m_linked->pause();
    });
    connect(FormStorage1, &TFormStorage::settingsRestored, this, [this] {
        if (!m_showing)
            releaseSamples();
    });
}

void TfrmMain::releaseSamples()
{
    for (TMemo *text : samples())
        text->releaseLayout();
    m_linked->resume();
    for (PaneProof *each : m_proofs)
        each->releaseFace();
    dropLookupsAhead();
}

// The settings are restored while the window is being shown, before the window
// system is asked to map it; the samples are laid out after that request, so
// the window manager frames and maps the window meanwhile. The first frame,
// drawn once the window is mapped, shows them laid out.
void TfrmMain::setVisible(bool visible)
{
    const bool showing = visible && !isVisible();
    m_showing = showing;
    QWidget::setVisible(visible);
    m_showing = false;
    if (!showing)
        return;
    releaseSamples();
    // Still before the window manager has mapped the window: what the first frame would set up.
    for (PaneProof *each : m_proofs)
        each->prepareShownToggle();
}

std::array<TMemo *, layout::paneCount> TfrmMain::samples() const
{
    std::array<TMemo *, layout::paneCount> texts{};
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = m_panes[i].sample;
    return texts;
}

TMemo *TfrmMain::sample(int pane) const
{
    return samples().at(static_cast<size_t>(pane - 1));
}

void TfrmMain::fontlistChange(QObject *Sender, int pane)
{
    if (auto *chooser = qobject_cast<TFontComboBox *>(Sender))
        panes::fontlistChange(*chooser, *sample(pane));
}

void TfrmMain::sizeChange(QObject *Sender, int pane)
{
    if (auto *field = qobject_cast<TRxSpinEdit *>(Sender))
        panes::sizeChange(*field, *sample(pane));
}

void TfrmMain::styleClick(QObject *Sender, int pane, TFont::TFontStyle style)
{
    if (auto *button = qobject_cast<TSpeedButton *>(Sender))
        panes::styleClick(*button, style, *sample(pane));
}

void TfrmMain::backgoundClick(QObject *Sender)
{
    if (auto *swatch = qobject_cast<TPanel *>(Sender))
        panes::backgroundClick(*ColorDialog, *swatch, TextsByTag);
}

void TfrmMain::FormCreate(QObject *)
{
    std::apply([this](auto *...texts) { panes::formCreate(TextsByTag, texts...); }, samples());
}

void TfrmMain::ForegroundClick(QObject *Sender)
{
    if (auto *swatch = qobject_cast<TPanel *>(Sender))
        panes::foregroundClick(*ColorDialog, *swatch, TextsByTag);
}
