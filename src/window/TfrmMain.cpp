#include "TfrmMain.h"

#include "AccessibleTexts.h"
#include "ErrorBox.h"
#include "Layout.h"
#include "StoredProps.h"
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

#include <QHash>
#include <QSet>
#include <array>
#include <exception>

TfrmMain *frmMain = nullptr;

namespace {

using Handler = void (TfrmMain::*)(QObject *);

// Indexed by layout::Handler.
constexpr std::array<Handler, 20> handlers{
    &TfrmMain::fontlist1Change,    &TfrmMain::fontlist2Change,    &TfrmMain::fontlist3Change,
    &TfrmMain::Size1Change,        &TfrmMain::Size2Change,        &TfrmMain::Size3Change,
    &TfrmMain::btnBold1Click,      &TfrmMain::btnBold2Click,      &TfrmMain::btnBold3Click,
    &TfrmMain::btnItalic1Click,    &TfrmMain::btnItalic2Click,    &TfrmMain::btnItalic3Click,
    &TfrmMain::btnUnderline1Click, &TfrmMain::btnUnderline2Click, &TfrmMain::btnUnderline3Click,
    &TfrmMain::btnStrikeout1Click, &TfrmMain::btnStrikeout2Click, &TfrmMain::btnStrikeout3Click,
    &TfrmMain::backgoundClick,     &TfrmMain::ForegroundClick,
};

QObject *createComponent(const layout::Component &spec, QWidget *parent)
{
    using layout::Kind;
    switch (spec.kind) {
    case Kind::Panel: {
        auto *panel = new TPanel(parent);
        panel->setBevelOuter(spec.bevelOuter);
        panel->setBevelInner(spec.bevelInner);
        panel->setCaption(QString::fromLatin1(spec.caption));
        panel->setTag(spec.tag);
        panel->setColor(spec.color);
        if (spec.font == layout::FontKind::Foreground)
            panel->fontObject()->setColor(clWhite);
        return panel;
    }
    case Kind::Splitter:
        return new TSplitter(parent);
    case Kind::FaceChooser:
        return new TFontComboBox(parent);
    case Kind::SizeField: {
        auto *field = new TRxSpinEdit(parent);
        field->setMinValue(1);
        field->setMaxValue(120);
        field->setValue(24);
        return field;
    }
    case Kind::StyleButton: {
        auto *button = new TSpeedButton(parent);
        button->setGlyph(styleGlyphIcon(spec.glyph));
        return button;
    }
    case Kind::Sample: {
        auto *memo = new TMemo(parent);
        memo->setColor(spec.color);
        memo->fontObject()->setSize(24);
        return memo;
    }
    case Kind::ColorDialog:
        return new TColorDialog(parent);
    case Kind::FormStorage: {
        auto *storage = new TFormStorage(parent);
        storage->StoredProps = mainWindowStoredProps();
        return storage;
    }
    }
    return nullptr;
}

// A handler's error is shown in the error box; the window and panes go on.
void runGuarded(TfrmMain *window, Handler handler, QObject *sender)
{
    try {
        (window->*handler)(sender);
    } catch (const std::exception &error) {
        showErrorBox(QString::fromUtf8(error.what()), window);
    }
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent) : QWidget(parent)
{
    installWidgetAccessibility();
    buildFromLayout();
    bindMembers();
    setTabOrder();
    FormStorage1->bind();
    wireEvents();
    describeForAssistiveTechnology(this);
    FormCreate(this);
}

TfrmMain::~TfrmMain()
{
    FormStorage1->formDestroying();
    if (frmMain == this)
        frmMain = nullptr;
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
    for (const layout::Component &spec : layout::components()) {
        QWidget *parentWidget =
            spec.parent ? containers.value(QString::fromLatin1(spec.parent), this) : this;
        QObject *component = createComponent(spec, parentWidget);
        component->setObjectName(QString::fromLatin1(spec.name));
        if (auto *widget = qobject_cast<QWidget *>(component)) {
            widget->setGeometry(spec.rect);
            setAlign(widget, spec.align);
            setAnchors(widget, spec.anchors);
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
        Q_ASSERT(member);
    };
    bind(Panel1, "Panel1");
    bind(Splitter1, "Splitter1");
    bind(Panel2, "Panel2");
    bind(Splitter2, "Splitter2");
    bind(Panel3, "Panel3");
    bind(Panel4, "Panel4");
    bind(Panel5, "Panel5");
    bind(Panel6, "Panel6");
    bind(Panel7, "Panel7");
    bind(Panel8, "Panel8");
    bind(Panel9, "Panel9");
    bind(fontlist1, "fontlist1");
    bind(fontlist2, "fontlist2");
    bind(fontlist3, "fontlist3");
    bind(Size1, "Size1");
    bind(Size2, "Size2");
    bind(Size3, "Size3");
    bind(Text1, "Text1");
    bind(Text2, "Text2");
    bind(Text3, "Text3");
    bind(btnBold1, "btnBold1");
    bind(btnItalic1, "btnItalic1");
    bind(btnUnderline1, "btnUnderline1");
    bind(btnStrikeout1, "btnStrikeout1");
    bind(btnBold2, "btnBold2");
    bind(btnItalic2, "btnItalic2");
    bind(btnUnderline2, "btnUnderline2");
    bind(btnStrikeout2, "btnStrikeout2");
    bind(btnBold3, "btnBold3");
    bind(btnItalic3, "btnItalic3");
    bind(btnUnderline3, "btnUnderline3");
    bind(btnStrikeout3, "btnStrikeout3");
    bind(FormStorage1, "FormStorage1");
    bind(ColorDialog, "ColorDialog");
    bind(Panel10, "Panel10");
    bind(Background1, "Background1");
    bind(Foreground1, "Foreground1");
    bind(Panel11, "Panel11");
    bind(Background2, "Background2");
    bind(Foreground2, "Foreground2");
    bind(Panel14, "Panel14");
    bind(Background3, "Background3");
    bind(Foregrounf3, "Foregrounf3");
}

void TfrmMain::setTabOrder()
{
    const std::array<QWidget *, 9> chain{fontlist1, Size1,     Text1, fontlist2, Size2,
                                         Text2,     fontlist3, Size3, Text3};
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    fontlist1->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::wireEvents()
{
    for (const layout::Wire &wire : layout::wiring()) {
        QObject *component = findChild<QObject *>(QString::fromLatin1(wire.component));
        const Handler handler = handlers[static_cast<size_t>(wire.handler)];
        auto run = [this, handler, component] { runGuarded(this, handler, component); };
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

void TfrmMain::fontlist1Change(QObject *)
{
    panes::fontlistChange(*fontlist1, *Text1);
}

void TfrmMain::fontlist2Change(QObject *)
{
    panes::fontlistChange(*fontlist2, *Text2);
}

void TfrmMain::fontlist3Change(QObject *)
{
    panes::fontlistChange(*fontlist3, *Text3);
}

void TfrmMain::Size1Change(QObject *)
{
    panes::sizeChange(*Size1, *Text1);
}

void TfrmMain::Size2Change(QObject *)
{
    panes::sizeChange(*Size2, *Text2);
}

void TfrmMain::Size3Change(QObject *)
{
    panes::sizeChange(*Size3, *Text3);
}

void TfrmMain::btnBold1Click(QObject *)
{
    panes::styleClick(*btnBold1, TFont::fsBold, *Text1);
}

void TfrmMain::btnBold2Click(QObject *)
{
    panes::styleClick(*btnBold2, TFont::fsBold, *Text2);
}

void TfrmMain::btnBold3Click(QObject *)
{
    panes::styleClick(*btnBold3, TFont::fsBold, *Text3);
}

void TfrmMain::btnItalic1Click(QObject *)
{
    panes::styleClick(*btnItalic1, TFont::fsItalic, *Text1);
}

void TfrmMain::btnItalic2Click(QObject *)
{
    panes::styleClick(*btnItalic2, TFont::fsItalic, *Text2);
}

void TfrmMain::btnItalic3Click(QObject *)
{
    panes::styleClick(*btnItalic3, TFont::fsItalic, *Text3);
}

void TfrmMain::btnUnderline1Click(QObject *)
{
    panes::styleClick(*btnUnderline1, TFont::fsUnderline, *Text1);
}

void TfrmMain::btnUnderline2Click(QObject *)
{
    panes::styleClick(*btnUnderline2, TFont::fsUnderline, *Text2);
}

void TfrmMain::btnUnderline3Click(QObject *)
{
    panes::styleClick(*btnUnderline3, TFont::fsUnderline, *Text3);
}

void TfrmMain::btnStrikeout1Click(QObject *)
{
    panes::styleClick(*btnStrikeout1, TFont::fsStrikeOut, *Text1);
}

void TfrmMain::btnStrikeout2Click(QObject *)
{
    panes::styleClick(*btnStrikeout2, TFont::fsStrikeOut, *Text2);
}

void TfrmMain::btnStrikeout3Click(QObject *)
{
    panes::styleClick(*btnStrikeout3, TFont::fsStrikeOut, *Text3);
}

void TfrmMain::backgoundClick(QObject *Sender)
{
    if (auto *swatch = qobject_cast<TPanel *>(Sender))
        panes::backgroundClick(*ColorDialog, *swatch, TextsByTag);
}

void TfrmMain::FormCreate(QObject *)
{
    panes::formCreate(TextsByTag, Text1, Text2, Text3);
}

void TfrmMain::ForegroundClick(QObject *Sender)
{
    if (auto *swatch = qobject_cast<TPanel *>(Sender))
        panes::foregroundClick(*ColorDialog, *swatch, TextsByTag);
}
