#pragma once

class CoverageMark;
class TFontComboBox;
class TMemo;
class TPanel;
class TRxSpinEdit;
class TSpeedButton;

// The components of one sample pane, bound by name from the pane table
// (layout::paneParts). A new per-pane control is a member here and one row there.
struct Pane {
    TPanel *frame = nullptr;
    TPanel *toolbar = nullptr;
    TFontComboBox *chooser = nullptr;
    TRxSpinEdit *size = nullptr;
    TSpeedButton *bold = nullptr;
    TSpeedButton *italic = nullptr;
    TSpeedButton *underline = nullptr;
    TSpeedButton *strikeout = nullptr;
    TPanel *colours = nullptr;
    TPanel *background = nullptr;
    TPanel *foreground = nullptr;
    TPanel *sampleArea = nullptr;
    TMemo *sample = nullptr;
    CoverageMark *coverage = nullptr;
};
