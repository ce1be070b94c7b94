#pragma once

#include "Layout.h"
#include "Pane.h"
#include "PaneOperations.h"
#include "TFont.h"

#include <QStringList>
#include <QWidget>
#include <array>

class LinkedTexts;
class PaneComparison;
class PaneDetails;
class PaneProof;
class TColorDialog;
class TFontComboBox;
class TFormStorage;
class TMemo;
class TPanel;
class TRxSpinEdit;
class TSpeedButton;
class TSplitter;

// The main window: the sample panes built from the layout table, with the
// handlers that drive them.
class TfrmMain : public QWidget {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The window's own components; the panes' are in pane().
    TSplitter *Splitter1 = nullptr;
    TSplitter *Splitter2 = nullptr;
    TColorDialog *ColorDialog = nullptr;
    TFormStorage *FormStorage1 = nullptr;

    // Pane 1 to layout::paneCount.
    const Pane &pane(int number) const;
    PaneProof *proof(int number) const;
    // "Same text in all panes".
    LinkedTexts *linkedTexts() const { return m_linked; }
    PaneDetails *details(int number) const;
    PaneComparison *comparison() const { return m_comparison; }

private:
    std::array<Pane, layout::paneCount> m_panes;

public:
    // The panes' components under their names in the layout and the settings
    // file. A new per-pane control needs no name here: it is reached by pane().
    TPanel *&Panel1 = m_panes[0].frame;
    TPanel *&Panel3 = m_panes[1].frame;
    TPanel *&Panel2 = m_panes[2].frame;
    TPanel *&Panel4 = m_panes[0].toolbar;
    TPanel *&Panel5 = m_panes[1].toolbar;
    TPanel *&Panel6 = m_panes[2].toolbar;
    TPanel *&Panel7 = m_panes[0].sampleArea;
    TPanel *&Panel8 = m_panes[1].sampleArea;
    TPanel *&Panel9 = m_panes[2].sampleArea;
    TFontComboBox *&fontlist1 = m_panes[0].chooser;
    TFontComboBox *&fontlist2 = m_panes[1].chooser;
    TFontComboBox *&fontlist3 = m_panes[2].chooser;
    TRxSpinEdit *&Size1 = m_panes[0].size;
    TRxSpinEdit *&Size2 = m_panes[1].size;
    TRxSpinEdit *&Size3 = m_panes[2].size;
    TMemo *&Text1 = m_panes[0].sample;
    TMemo *&Text2 = m_panes[1].sample;
    TMemo *&Text3 = m_panes[2].sample;
    TSpeedButton *&btnBold1 = m_panes[0].bold;
    TSpeedButton *&btnItalic1 = m_panes[0].italic;
    TSpeedButton *&btnUnderline1 = m_panes[0].underline;
    TSpeedButton *&btnStrikeout1 = m_panes[0].strikeout;
    TSpeedButton *&btnBold2 = m_panes[1].bold;
    TSpeedButton *&btnItalic2 = m_panes[1].italic;
    TSpeedButton *&btnUnderline2 = m_panes[1].underline;
    TSpeedButton *&btnStrikeout2 = m_panes[1].strikeout;
    TSpeedButton *&btnBold3 = m_panes[2].bold;
    TSpeedButton *&btnItalic3 = m_panes[2].italic;
    TSpeedButton *&btnUnderline3 = m_panes[2].underline;
    TSpeedButton *&btnStrikeout3 = m_panes[2].strikeout;
    TPanel *&Panel10 = m_panes[0].colours;
    TPanel *&Background1 = m_panes[0].background;
    TPanel *&Foreground1 = m_panes[0].foreground;
    TPanel *&Panel11 = m_panes[1].colours;
    TPanel *&Background2 = m_panes[1].background;
    TPanel *&Foreground2 = m_panes[1].foreground;
    TPanel *&Panel14 = m_panes[2].colours;
    TPanel *&Background3 = m_panes[2].background;
    TPanel *&Foregrounf3 = m_panes[2].foreground;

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

protected:
    bool event(QEvent *event) override;

private:
    void buildFromLayout();
    void bindMembers();
    void bindPanes();
    void wireEvents();
    void holdSamplesUntilRestored();
    void releaseSamples();
    void setTabOrder();
    void attachCoverage();
    void attachProofs();
    void storePaneSections();
    void attachLinkedTexts();
    void attachComparison();
    std::array<TMemo *, layout::paneCount> samples() const;
    TMemo *sample(int pane) const;

    std::array<PaneProof *, layout::paneCount> m_proofs{};
    LinkedTexts *m_linked = nullptr;
    PaneComparison *m_comparison = nullptr;
    std::array<PaneDetails *, layout::paneCount> m_details{};
    QStringList m_unboundMembers;
    bool m_showing = false;
};
