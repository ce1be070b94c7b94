/*
 * Runs the pane operations on plain structs, so no window or real control is needed. The
 * operations are templates that accept whatever has the methods they call, and the fakes record
 * the results in public fields. A Panes object joins three samples with three background and three
 * foreground swatches; a swatch's tag, counted from 1, picks its sample through the table that
 * formCreate fills. The tests build their own Panes, so nothing carries over between rows.
 */
#include "InvertColor.h"
#include "PaneOperations.h"

#include <QTest>
#include <memory>

// Plain objects standing in for the controls.
struct FakeSample {
    TFont fontValue;
    TColor fill = clWindow;
    // Hands out the address of the member itself, so an operation changes the font in place and
    // the test sees it in fontValue.
    TFont *fontObject() { return &fontValue; }
    void setColor(TColor c) { fill = c; }
};

// A swatch adds only tag() to a sample, which is the difference the Swatch concept is tested on
// below.
struct FakeSwatch : FakeSample {
    qint64 tagValue = 0;
    qint64 tag() const { return tagValue; }
};

struct FakeChooser {
    QString name;
    QString fontName() const { return name; }
};

struct FakeSizeField {
    qint32 value = 24;
    qint32 asInteger() const { return value; }
};

struct FakeToggle {
    bool pressed = false;
    bool down() const { return pressed; }
};

// Follows a colour dialog's contract: execute() takes over the user's pick only when confirmed,
// and color() returns the current colour either way. A caller that ignores the result of execute()
// would therefore apply the old colour after a cancel.
struct FakeDialog {
    TColor current = clBlack;
    TColor userPick = clBlack;
    bool confirm = true;
    int opened = 0;
    TColor openedWith = -1;
    bool execute()
    {
        ++opened;
        openedWith = current;
        if (confirm)
            current = userPick;
        return confirm;
    }
    TColor color() const { return current; }
};

// The table holds pointers into this object's own text array, so a Panes must not be copied: the
// copy's table would still point at the samples of the first.
struct Panes {
    FakeSample text[3];
    FakeSwatch background[3];
    FakeSwatch foreground[3];
    panes::TextsByTagTable<FakeSample> texts;
    Panes()
    {
        for (int i = 0; i < 3; ++i) {
            text[i].fontValue.setSize(24);
            // Tags run from 1 to 3 while the arrays run from 0 to 2.
            background[i].tagValue = i + 1;
            background[i].fill = clWhite;
            foreground[i].tagValue = i + 1;
            foreground[i].fill = clBlack;
            // Only the foreground swatches get a font colour here. The background ones keep the
            // default clWindowText, which later checks rely on.
            foreground[i].fontValue.setColor(clWhite);
        }
        panes::formCreate(texts, &text[0], &text[1], &text[2]);
    }
};

// The operations take exactly the components that offer what they use.
static_assert(panes::FaceChooser<FakeChooser> && !panes::FaceChooser<FakeSizeField>);
// Each concept is tried with one type that fits and one that does not, so a concept that accepted
// everything would fail to compile here.
static_assert(panes::SizeField<FakeSizeField> && !panes::SizeField<FakeToggle>);
static_assert(panes::Toggle<FakeToggle> && !panes::Toggle<FakeChooser>);
static_assert(panes::Swatch<FakeSwatch> && !panes::Swatch<FakeSample>);
static_assert(panes::ColorDialog<FakeDialog> && !panes::ColorDialog<FakeSample>);

class TestPaneOperations : public QObject {
    Q_OBJECT

private slots:
    void invertColor_data()
    {
        QTest::addColumn<TColor>("color");
        QTest::addColumn<TColor>("inverted");
        QTest::newRow("white") << clWhite << clBlack;
        QTest::newRow("black") << clBlack << clWhite;
        // Each channel becomes 255 minus itself: 255 - 18 = 237, 255 - 52 = 203 and 255 - 86 =
        // 169.
        QTest::newRow("18,52,86") << rgbColor(18, 52, 86) << rgbColor(237, 203, 169);
        QTest::newRow("mid grey") << rgbColor(128, 128, 128) << rgbColor(127, 127, 127);
        QTest::newRow("top byte ignored") << TColor(0x12FFFFFF) << clBlack;
        // A system colour is not looked up but inverted as a plain number: its low byte 5 is the
        // red channel and gives 250, and the zero green and blue give 255.
        QTest::newRow("system colour's low byte") << clWindow << rgbColor(250, 255, 255);
    }
    void invertColor()
    {
        QFETCH(TColor, color);
        QFETCH(TColor, inverted);
        QCOMPARE(InvertColor(color), inverted);
    }

    // Index 0 and index 4 lie on either side of the tags in use and must give null, which the
    // click operations meet when a swatch's tag has no sample.
    void formCreateFillsExactlyThreeEntries()
    {
        Panes p;
        QCOMPARE(p.texts[1], &p.text[0]);
        QCOMPARE(p.texts[2], &p.text[1]);
        QCOMPARE(p.texts[3], &p.text[2]);
        QCOMPARE(p.texts[0], nullptr);
        QCOMPARE(p.texts[4], nullptr);
    }

    void faceChangeSetsOnlyTheFace_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("face");
        QTest::newRow("a face") << "DejaVu Serif"
                                << "DejaVu Serif";
        // The expected name is the one a new TFont starts with, as Panes sets none.
        QTest::newRow("no selection keeps the face") << ""
                                                     << "MS Sans Serif";
        // This name has 32 characters, one more than the limit, and must come through uncut.
        QTest::newRow("longer than 31 characters") << "Noto Sans Inscriptional Parthian"
                                                   << "Noto Sans Inscriptional Parthian";
    }
    void faceChangeSetsOnlyTheFace()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, face);
        Panes p;
        // Style and colour are moved off their defaults first, so an operation that replaced the
        // whole font would be caught.
        p.text[1].fontValue.setStyle(TFont::fsItalic);
        p.text[1].fontValue.setColor(rgbColor(1, 2, 3));
        panes::fontlistChange(FakeChooser{chosen}, p.text[1]);
        QCOMPARE(p.text[1].fontValue.name(), face);
        QCOMPARE(p.text[1].fontValue.size(), 24);
        QVERIFY(p.text[1].fontValue.style() == TFont::fsItalic);
        QCOMPARE(p.text[1].fontValue.color(), rgbColor(1, 2, 3));
        QCOMPARE(p.text[0].fontValue.name(), QStringLiteral("MS Sans Serif"));
    }

    void sizeChangeSetsOnlyTheSize_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("height");
        // The height is minus the size times 96/72, rounded: 36 gives -48, 500 gives -666.67 and
        // so -667, and 1 gives -1.33 and so -1.
        QTest::newRow("36") << 36 << -48;
        QTest::newRow("500 while typing, unchanged") << 500 << -667;
        QTest::newRow("unreadable reads as 1") << 1 << -1;
        QTest::newRow("0") << 0 << 0;
    }
    void sizeChangeSetsOnlyTheSize()
    {
        QFETCH(int, value);
        QFETCH(int, height);
        Panes p;
        p.text[2].fontValue.setName(QStringLiteral("DejaVu Sans"));
        panes::sizeChange(FakeSizeField{value}, p.text[2]);
        QCOMPARE(p.text[2].fontValue.height(), height);
        QCOMPARE(p.text[2].fontValue.name(), QStringLiteral("DejaVu Sans"));
        // The neighbour keeps size 24, which is a height of -32.
        QCOMPARE(p.text[1].fontValue.height(), -32);
    }

    void styleClickFollowsThePressedState_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("down");
        QTest::addColumn<int>("after");
        const int all = TFont::fsBold | TFont::fsItalic | TFont::fsUnderline | TFont::fsStrikeOut;
        // The bit's number goes into the row names to keep them distinct across the four styles.
        for (int bit : {TFont::fsBold, TFont::fsItalic, TFont::fsUnderline, TFont::fsStrikeOut}) {
            const QByteArray name = QByteArray::number(bit);
            QTest::newRow("press adds " + name) << bit << 0 << true << bit;
            // The style must follow the button and not flip: flipping would clear the bit here,
            // and would set it in the row that releases on a font without it.
            QTest::newRow("press on a font that has it " + name) << bit << bit << true << bit;
            QTest::newRow("release removes " + name) << bit << all << false << (all & ~bit);
            QTest::newRow("release on a font without it " + name) << bit << 0 << false << 0;
            QTest::newRow("others kept " + name) << bit << (all & ~bit) << true << all;
        }
    }
    void styleClickFollowsThePressedState()
    {
        QFETCH(int, style);
        QFETCH(int, before);
        QFETCH(bool, down);
        QFETCH(int, after);
        Panes p;
        p.text[0].fontValue.setStyle(TFont::TFontStyles(before));
        panes::styleClick(FakeToggle{down}, TFont::TFontStyle(style), p.text[0]);
        QCOMPARE(int(p.text[0].fontValue.style()), after);
        QCOMPARE(int(p.text[1].fontValue.style()), 0);
    }

    void colorClicks_data()
    {
        QTest::addColumn<bool>("foreground");
        QTest::addColumn<int>("pane");
        for (int pane = 1; pane <= 3; ++pane) {
            QTest::addRow("background %d", pane) << false << pane;
            QTest::addRow("foreground %d", pane) << true << pane;
        }
    }
    void colorClicks()
    {
        QFETCH(bool, foreground);
        QFETCH(int, pane);
        Panes p;
        FakeDialog dialog;
        dialog.userPick = rgbColor(18, 52, 86);
        const size_t i = size_t(pane - 1);
        FakeSwatch &swatch = foreground ? p.foreground[i] : p.background[i];
        if (foreground)
            panes::foregroundClick(dialog, swatch, p.texts);
        else
            panes::backgroundClick(dialog, swatch, p.texts);

        // The swatch takes the picked colour as its fill and the inverse as its font colour, so
        // its label stays readable.
        QCOMPARE(swatch.fill, rgbColor(18, 52, 86));
        QCOMPARE(swatch.fontValue.color(), rgbColor(237, 203, 169));
        const Panes untouched;
        for (size_t n = 0; n < 3; ++n) {
            const bool chosen = n == i;
            // A background pick goes to the sample's fill and a foreground pick to its font's
            // colour. Samples of the other panes keep both defaults.
            QCOMPARE(p.text[n].fill, chosen && !foreground ? rgbColor(18, 52, 86) : clWindow);
            QCOMPARE(p.text[n].fontValue.color(),
                     chosen && foreground ? rgbColor(18, 52, 86) : clWindowText);
            // This condition and the next leave out just the clicked swatch. For background 2 they
            // skip background[1] and still check foreground[1].
            if (!chosen || foreground) {
                QCOMPARE(p.background[n].fill, clWhite);
                QCOMPARE(p.background[n].fontValue.color(), clWindowText);
            }
            if (!chosen || !foreground) {
                QCOMPARE(p.foreground[n].fill, clBlack);
                QCOMPARE(p.foreground[n].fontValue.color(), clWhite);
            }
            // The sample's font keeps everything but its colour.
            QCOMPARE(p.text[n].fontValue.size(), untouched.text[n].fontValue.size());
            QCOMPARE(p.text[n].fontValue.name(), untouched.text[n].fontValue.name());
        }
    }

    void swatchOfAnotherTagChangesOnlyItself()
    {
        Panes p;
        FakeDialog dialog;
        dialog.userPick = clWhite;
        // No sample has tag 7, so the lookup finds none. The swatch itself must still be coloured.
        p.background[0].tagValue = 7;
        panes::backgroundClick(dialog, p.background[0], p.texts);
        QCOMPARE(p.background[0].fill, clWhite);
        QCOMPARE(p.background[0].fontValue.color(), clBlack);
        for (const FakeSample &text : p.text)
            QCOMPARE(text.fill, clWindow);
    }

    void cancelledDialogChangesNothing()
    {
        Panes p;
        FakeDialog dialog;
        dialog.current = rgbColor(255, 0, 0);
        // The pick differs from the current colour, so a pick that leaked through a cancel would
        // be seen.
        dialog.userPick = rgbColor(0, 255, 0);
        dialog.confirm = false;
        panes::backgroundClick(dialog, p.background[0], p.texts);
        panes::foregroundClick(dialog, p.foreground[0], p.texts);
        QCOMPARE(dialog.opened, 2);
        QCOMPARE(dialog.color(), rgbColor(255, 0, 0));
        QCOMPARE(p.background[0].fill, clWhite);
        QCOMPARE(p.background[0].fontValue.color(), clWindowText);
        QCOMPARE(p.foreground[0].fill, clBlack);
        QCOMPARE(p.foreground[0].fontValue.color(), clWhite);
        QCOMPARE(p.text[0].fill, clWindow);
        QCOMPARE(p.text[0].fontValue.color(), clWindowText);
    }
};

QTEST_GUILESS_MAIN(TestPaneOperations)
#include "tst_paneoperations.moc"
