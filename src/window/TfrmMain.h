#pragma once

#include "PaneOperations.h"
#include "TFont.h"

#include <QStringList>
#include <QWidget>
#include <array>

class TColorDialog;
class TFontComboBox;
class TFormStorage;
class TMemo;
class TPanel;
class TRxSpinEdit;
class TSpeedButton;
class TSplitter;

// The main window: three sample panes built from the layout table, with the
// 21 handlers that drive them.
class TfrmMain : public QWidget {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The components, in declaration order; each is also found by its name.
    TPanel *Panel1 = nullptr;
    TSplitter *Splitter1 = nullptr;
    TPanel *Panel2 = nullptr;
    TSplitter *Splitter2 = nullptr;
    TPanel *Panel3 = nullptr;
    TPanel *Panel4 = nullptr;
    TPanel *Panel5 = nullptr;
    TPanel *Panel6 = nullptr;
    TPanel *Panel7 = nullptr;
    TPanel *Panel8 = nullptr;
    TPanel *Panel9 = nullptr;
    TFontComboBox *fontlist1 = nullptr;
    TFontComboBox *fontlist2 = nullptr;
    TFontComboBox *fontlist3 = nullptr;
    TRxSpinEdit *Size1 = nullptr;
    TRxSpinEdit *Size2 = nullptr;
    TRxSpinEdit *Size3 = nullptr;
    TFormStorage *FormStorage1 = nullptr;
    TMemo *Text1 = nullptr;
    TMemo *Text2 = nullptr;
    TMemo *Text3 = nullptr;
    TSpeedButton *btnBold1 = nullptr;
    TSpeedButton *btnItalic1 = nullptr;
    TSpeedButton *btnUnderline1 = nullptr;
    TSpeedButton *btnStrikeout1 = nullptr;
    TSpeedButton *btnBold2 = nullptr;
    TSpeedButton *btnItalic2 = nullptr;
    TSpeedButton *btnUnderline2 = nullptr;
    TSpeedButton *btnStrikeout2 = nullptr;
    TSpeedButton *btnBold3 = nullptr;
    TSpeedButton *btnItalic3 = nullptr;
    TSpeedButton *btnUnderline3 = nullptr;
    TSpeedButton *btnStrikeout3 = nullptr;
    TColorDialog *ColorDialog = nullptr;
    TPanel *Panel10 = nullptr;
    TPanel *Background1 = nullptr;
    TPanel *Foreground1 = nullptr;
    TPanel *Panel11 = nullptr;
    TPanel *Background2 = nullptr;
    TPanel *Foreground2 = nullptr;
    TPanel *Panel14 = nullptr;
    TPanel *Background3 = nullptr;
    TPanel *Foregrounf3 = nullptr;

    // Pane number to sample text, filled by FormCreate.
    panes::TextsByTagTable<TMemo> TextsByTag;

    // The handlers. A pane's chooser, size field and style buttons share one
    // handler per kind, given the pane's number by their wire; the wire also
    // names the handler (fontlist1Change, Size2Change, btnBold3Click...).
    void fontlistChange(QObject *Sender, int pane);
    void sizeChange(QObject *Sender, int pane);
    void styleClick(QObject *Sender, int pane, TFont::TFontStyle style);
    void backgoundClick(QObject *Sender);
    void FormCreate(QObject *Sender);
    void ForegroundClick(QObject *Sender);

    // The names of the components that the members, the layout or the wiring
    // expect and the window lacks (or has of another kind); empty when all
    // are there.
    QStringList missingComponents() const;

    void setVisible(bool visible) override;

private:
    void buildFromLayout();
    void bindMembers();
    void wireEvents();
    void holdSamplesUntilRestored();
    void releaseSamples();
    void setTabOrder();
    std::array<TMemo *, 3> samples() const;
    TMemo *sample(int pane) const;

    QStringList m_unboundMembers;
    bool m_showing = false;
};
