// The panes compared in a window of their own: opened from the menus, following the panes,
// and exported.

#include "CompareWindow.h"
#include "ContextMenus.h"
#include "DifferenceList.h"
#include "DifferenceMarks.h"
#include "HermeticFonts.h"
#include "PaneComparison.h"
#include "PaneFontFiles.h"
#include "PaneProof.h"
#include "ProofPane.h"
#include "ProofView.h"
#include "TFontComboBox.h"
#include "TMemo.h"
#include "TfrmMain.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Answers the export dialog with the path once it is up, trying for a few seconds; with no
// path, cancels it. openedIn, if given, is set to the folder the dialog opened in.
void answerExportDialog(const QString &path, QString *openedIn = nullptr, int tries = 100)
{
    QTimer::singleShot(50, [path, openedIn, tries] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (tries > 0)
                answerExportDialog(path, openedIn, tries - 1);
            return;
        }
        if (openedIn)
            *openedIn = dialog->directory().absolutePath();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed as a user would: the dialog reads the name from its field.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

QStringList fileNames(const Comparison &comparison)
{
    QStringList names;
    for (const ComparedFace &face : comparison.faces)
        names << face.fileName;
    return names;
}

void setUpPanes(TfrmMain &window)
{
    window.fontlist1->setFontName(QStringLiteral("Fixture Sans"));
    window.fontlist2->setFontName(QStringLiteral("Fixture Wide"));
    window.fontlist3->setFontName(QStringLiteral("DejaVu Sans"));
    window.Text1->setPlainText(QStringLiteral("ABBA wave"));
}

// Where an image holds the mark colour: its columns, and its bands of rows (one a mark).
struct Marks {
    QList<int> columns;
    int bands = 0;
};

Marks marksIn(const QImage &image)
{
    Marks marks;
    const QRgb mark = differenceMarkColour().rgb();
    bool inBand = false;
    QList<bool> columns(image.width());
    for (int y = 0; y < image.height(); ++y) {
        bool marked = false;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == mark)
                marked = columns[x] = true;
        marks.bands += marked && !inBand;
        inBand = marked;
    }
    for (int x = 0; x < image.width(); ++x)
        if (columns[x])
            marks.columns << x;
    return marks;
}

QString fixtureFile(const char *name)
{
    return QFINDTESTDATA(QStringLiteral("../fonts/data/") + QLatin1String(name));
}

// Two font files in panes 1 and 2, another face in pane 3, the text in every pane, and the
// compare window open on them.
CompareWindow *compareFiles(TfrmMain &window, const char *first, const char *second,
                            const QString &text)
{
    PaneFontFiles::openIntoPane(window, 1, QStringList{fixtureFile(first)});
    PaneFontFiles::openIntoPane(window, 2, QStringList{fixtureFile(second)});
    window.fontlist3->setFontName(QStringLiteral("DejaVu Sans"));
    for (TMemo *sample : {window.Text1, window.Text2, window.Text3})
        sample->setPlainText(text);
    window.comparison()->openWindow();
    CompareWindow *compare = window.comparison()->compareWindow();
    compare->page();
    return compare;
}

// The list's rows as a screen reader reads them.
QStringList accessibleRows(QListView *list)
{
    QStringList rows;
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(list);
    QAccessibleTableInterface *table = view ? view->tableInterface() : nullptr;
    if (!table)
        return {QStringLiteral("no table")};
    for (int row = 0; row < table->rowCount(); ++row) {
        QAccessibleInterface *cell = table->cellAt(row, 0);
        rows << (cell ? cell->text(QAccessible::Name) : QStringLiteral("no cell"));
    }
    return rows;
}

QStringList listed(const QListView *list)
{
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        rows << list->model()->index(row, 0).data().toString();
    return rows;
}

} // namespace

class TestComparePanes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }

    void opensFromTheMenus_data()
    {
        QTest::addColumn<bool>("proof");
        QTest::newRow("sample's menu") << false;
        QTest::newRow("proof's menu") << true;
    }

    // The entry in the sample's and the proof's menus opens the window, with every pane's face.
    void opensFromTheMenus()
    {
        QFETCH(bool, proof);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        setUpPanes(window);
        window.proof(2)->setOn(proof);
        QWidget *target =
            proof ? static_cast<QWidget *>(window.proof(2)->proofPane()->view()) : window.Text2;
        QVERIFY(pickFromContextMenu(target, "Compare panes\u2026"));
        CompareWindow *compare = window.comparison()->compareWindow();
        QVERIFY(compare && compare->isVisible());
        QCOMPARE(fileNames(compare->comparison()),
                 (QStringList{"fixture-v1.ttf", "fixture-wide.ttf", "DejaVuSans.ttf"}));
        QVERIFY(compare->page());
        // Every face shows pane 1's text, and the window says so while the texts differ.
        window.Text2->setPlainText(QStringLiteral("other"));
        QCOMPARE(compare->comparison().notes.size(), 1);
        window.Text2->setPlainText(window.Text1->toPlainText());
        window.Text3->setPlainText(window.Text1->toPlainText());
        QVERIFY(compare->comparison().notes.isEmpty());
    }

    // Opened by its key, the window redraws when a pane's face, the text or a slider changes.
    void followsThePanes()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        setUpPanes(window);
        QTest::keyClick(window.Text1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        CompareWindow *compare = window.comparison()->compareWindow();
        QVERIFY(compare);
        QVERIFY(QTest::qWaitForWindowExposed(compare));
        const auto shown = [compare] { return compare->canvas()->grab().toImage(); };
        QImage before = shown();
        window.fontlist2->setFontName(QStringLiteral("DejaVu Sans"));
        QTRY_VERIFY(shown() != before);
        QCOMPARE(fileNames(compare->comparison()).value(1), "DejaVuSans.ttf");
        before = shown();
        window.Text1->setPlainText(QStringLiteral("wave ABBA"));
        QTRY_VERIFY(shown() != before);
        before = shown();
        compare->opacitySlider(3)->setValue(30);
        QTRY_VERIFY(shown() != before);
        before = shown();
        compare->setView(CompareView::Columns);
        QTRY_VERIFY(shown() != before);
    }

    void exports_data()
    {
        QTest::addColumn<CompareView>("view");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("fromMainWindow");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("overlay as PNG")
            << CompareView::Overlay << "png" << false << QByteArray("\x89PNG");
        QTest::newRow("columns as PDF")
            << CompareView::Columns << "pdf" << false << QByteArray("%PDF-");
        QTest::newRow("overlay as SVG")
            << CompareView::Overlay << "svg" << false << QByteArray("<?xml");
        QTest::newRow("panes from the main window, PDF")
            << CompareView::Panes << "pdf" << true << QByteArray("%PDF-");
    }

    // Export… writes the view shown, in the format the file name asks for; with the compare
    // window closed, the main window's entry writes the panes one below the other.
    void exports()
    {
        QFETCH(CompareView, view);
        QFETCH(QString, suffix);
        QFETCH(bool, fromMainWindow);
        QFETCH(QByteArray, start);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        setUpPanes(window);
        const QString path = m_config.filePath(QStringLiteral("export.") + suffix);
        QFile::remove(path);
        answerExportDialog(path);
        if (fromMainWindow) {
            QVERIFY(pickFromContextMenu(window.Text3, "Export\u2026"));
        } else {
            window.comparison()->openWindow();
            CompareWindow *compare = window.comparison()->compareWindow();
            compare->setView(view);
            compare->exportPage();
        }
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        QVERIFY(file.readAll().startsWith(start));
    }

    // The dialog opens away from the working folder, then where the last export went; a
    // name without a suffix gets the format chosen.
    void exportDialogFolder()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        setUpPanes(window);
        window.comparison()->openWindow();
        CompareWindow *compare = window.comparison()->compareWindow();
        QString openedIn;
        answerExportDialog({}, &openedIn);
        compare->exportPage();
        QVERIFY(!openedIn.isEmpty());
        QVERIFY(openedIn != QDir::currentPath());

        const QString folder = m_config.filePath(QStringLiteral("exports"));
        QVERIFY(QDir().mkpath(folder));
        answerExportDialog(folder + QStringLiteral("/first"));
        compare->exportPage();
        QVERIFY(QFile::exists(folder + QStringLiteral("/first.png")));
        answerExportDialog({}, &openedIn);
        compare->exportPage();
        QCOMPARE(openedIn, QDir(folder).absolutePath());
    }

    void marks_data()
    {
        QTest::addColumn<CompareView>("view");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("bands");
        const struct {
            const char *name;
            CompareView view;
            int bands;
        } views[] = {{"overlay", CompareView::Overlay, 1},
                     {"columns", CompareView::Columns, 2},
                     {"panes", CompareView::Panes, 2}};
        for (const auto &v : views) {
            QTest::addRow("%s, builds with another kerning pair", v.name)
                << v.view << fixtureFile("fixture-kern-v2.ttf") << v.bands;
            QTest::addRow("%s, identical builds", v.name)
                << v.view << fixtureFile("fixture-kern-v1.ttf") << 0;
        }
    }

    // Two builds of a face in panes 1 and 2 (pane 3 the first build again): the window marks
    // the pair whose kerning changed, and only it, under the two compared faces in every view
    // (one band of marks in the overlay, where they share baselines); identical builds get
    // no marks.
    void marks()
    {
        QFETCH(CompareView, view);
        QFETCH(QString, second);
        QFETCH(int, bands);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaneFontFiles::openIntoPane(window, 1, QStringList{fixtureFile("fixture-kern-v1.ttf")});
        PaneFontFiles::openIntoPane(window, 2, QStringList{second});
        window.fontlist3->setFontName(window.fontlist1->fontName());
        window.Text1->setPlainText(QStringLiteral("AB BA"));
        window.comparison()->openWindow();
        CompareWindow *compare = window.comparison()->compareWindow();
        QVERIFY(QTest::qWaitForWindowExposed(compare));
        // As wide as a large screen shows it: the whole page beside the list.
        compare->resize(1420, 720);
        compare->sizeBox()->setValue(40);
        compare->setView(view);
        QVERIFY(compare->page());
        QCOMPARE(compare->comparison().faces.size(), 3);
        // The whole window drawn, as it is on screen: the canvas paints at an offset into it.
        const QImage shown = compare->grab().toImage().copy(
            QRect(compare->canvas()->mapTo(compare, QPoint(0, 0)), compare->canvas()->size()));
        QVERIFY2(shown.size() == compare->canvas()->size(), "the page fits in the window");
        QVERIFY2(compare->canvas()->visibleRegion() == QRegion(compare->canvas()->rect()),
                 "the whole page is in view");
        int black = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                black += shown.pixel(x, y) == qRgb(0, 0, 0);
        // Every glyph's bar is black: where all faces' colours multiply, or in black ink.
        QVERIFY2(black > 1000, qPrintable(QString::number(black)));
        const Marks marks = marksIn(shown);
        QCOMPARE(marks.bands, bands);
        if (bands == 0)
            return;
        // Glyphs 24 px wide after the page's margin: the pair "BA" is marked at its first
        // character, the fourth, whose advance the kerning changes.
        const int left = int(ComparisonPage::margin) + 3 * 24;
        const int right = left + 24 - 1;
        QVERIFY2(qAbs(marks.columns.constFirst() - left) <= 1,
                 qPrintable(QString::number(marks.columns.constFirst())));
        QVERIFY2(qAbs(marks.columns.constLast() - right) <= 1,
                 qPrintable(QString::number(marks.columns.constLast())));
        QCOMPARE(marks.columns.size(), marks.columns.constLast() - marks.columns.constFirst() + 1);
    }

    void differenceList_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("summary");
        QTest::newRow("a kerning pair")
            << QByteArray("fixture-kern-v1.ttf") << QByteArray("fixture-kern-v2.ttf") << "AB BA"
            << QStringList{u"BA: kerning \u221212 \u2192 \u221218 units"_qs}
            << "1 difference between pane 1 (fixture-kern-v1.ttf) and pane 2 "
               "(fixture-kern-v2.ttf):";
        QTest::newRow("an outline, over paragraphs")
            << QByteArray("fixture-v1.ttf") << QByteArray("fixture-v2.ttf") << "ABC\nB"
            << QStringList{"B: outline", "B: outline"}
            << "2 differences between pane 1 (fixture-v1.ttf) and pane 2 (fixture-v2.ttf):";
        QTest::newRow("kerning, advances and a space")
            << QByteArray("fixture-kern-v2.ttf") << QByteArray("fixture-kern-wide.ttf") << "ABA B"
            << QStringList{u"B: advance width 600 \u2192 640 units"_qs,
                           u"BA: kerning \u221218 \u2192 \u221212 units"_qs,
                           u"U+0020: advance width 600 \u2192 700 units"_qs,
                           u"B: advance width 600 \u2192 640 units"_qs}
            << "4 differences between pane 1 (fixture-kern-v2.ttf) and pane 2 "
               "(fixture-kern-wide.ttf):";
        QTest::newRow("identical builds")
            << QByteArray("fixture-kern-v1.ttf") << QByteArray("fixture-kern-v1.ttf") << "AB BA"
            << QStringList{}
            << "No differences between pane 1 (fixture-kern-v1.ttf) and pane 2 "
               "(fixture-kern-v1.ttf).";
        // Nothing compared is not the same as nothing different.
        QTest::newRow("no text") << QByteArray("fixture-v1.ttf") << QByteArray("fixture-v2.ttf")
                                 << "" << QStringList{}
                                 << "Pane 1 has no text to compare: type a sample there.";
    }

    // The list beside the page holds a row for each thing that differs, in the words the
    // command prints, under a line that counts them; a screen reader reads the same rows.
    void differenceList()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QFETCH(QString, summary);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CompareWindow *compare = compareFiles(window, first, second, text);
        QListView *list = compare->findChild<QListView *>(QStringLiteral("DifferenceList"));
        QVERIFY(list);
        QCOMPARE(listed(list), rows);
        QCOMPARE(compare->findChild<QLabel *>(QStringLiteral("DifferenceSummary"))->text(),
                 summary);
        QCOMPARE(accessibleRows(list), rows);
        QCOMPARE(list->accessibleName(), "Differences");
        QVERIFY(list->focusPolicy() & Qt::TabFocus);
    }

    // The list follows pane 2's features, the text and pane 2's face as the page does.
    void differenceListFollows()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CompareWindow *compare =
            compareFiles(window, "fixture-alternates.ttf", "fixture-alternates.ttf", "BAAB");
        QListView *list = compare->differenceList();
        QCOMPARE(listed(list), QStringList{});
        window.proof(2)->setFeaturesText(QStringLiteral("-liga"));
        QTRY_COMPARE(listed(list), QStringList{"AA: ligature in one build only"});
        window.Text1->setPlainText(QStringLiteral("AAB AA"));
        QTRY_COMPARE(listed(list), (QStringList{"AA: ligature in one build only",
                                                "AA: ligature in one build only"}));
        window.fontlist2->setFontName(QStringLiteral("DejaVu Sans"));
        QTRY_VERIFY(compare->differenceSummary()->text().contains("pane 2 (DejaVuSans.ttf)"));
        QVERIFY(listed(list).contains("B: outline"));
    }

    // Tab walks the controls row by row: the view, size, scale and export row, then the
    // overlay's opacities below it, then the page.
    void tabFollowsTheRows()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CompareWindow *compare = compareFiles(window, "fixture-v1.ttf", "fixture-v2.ttf", "Ab");
        QWidget *scale = nullptr;
        for (auto *box : compare->findChildren<QDoubleSpinBox *>()) {
            if (box->accessibleName() == "Scale of an exported PNG")
                scale = box;
        }
        const QList<QWidget *> expected{compare->viewBox(),
                                        compare->commonSizeBox(),
                                        compare->sizeBox(),
                                        scale,
                                        compare->findChild<QPushButton *>("CompareExport"),
                                        compare->opacitySlider(1),
                                        compare->opacitySlider(2),
                                        compare->opacitySlider(3)};
        compare->viewBox()->setFocus(Qt::TabFocusReason);
        QList<QWidget *> order{compare->focusWidget()};
        while (order.size() < expected.size()) {
            QTest::keyClick(compare->focusWidget(), Qt::Key_Tab);
            order << compare->focusWidget();
        }
        QCOMPARE(order, expected);
    }

    // Tab from the last slider goes into the page itself, which stays where it was; the
    // page's keys still scroll it.
    void tabIntoThePage()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CompareWindow *compare =
            compareFiles(window, "fixture-v1.ttf", "fixture-v2.ttf", QString(400, u'A'));
        compare->setView(CompareView::Columns);
        compare->resize(600, 400);
        auto *scroll = compare->findChild<QScrollArea *>();
        QTRY_VERIFY(scroll->horizontalScrollBar()->maximum() > 0);
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        compare->opacitySlider(3)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(compare->focusWidget(), Qt::Key_Tab);
        QCOMPARE(compare->focusWidget(), compare->canvas());
        QCOMPARE(scroll->horizontalScrollBar()->value(), 0);
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        QTest::keyClick(compare->canvas(), Qt::Key_PageDown);
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
    }

    void selectingScrolls_data()
    {
        QTest::addColumn<CompareView>("view");
        QTest::addColumn<bool>("mouse");
        QTest::newRow("panes, keyboard") << CompareView::Panes << false;
        QTest::newRow("overlay, keyboard") << CompareView::Overlay << false;
        QTest::newRow("columns, mouse") << CompareView::Columns << true;
    }

    // Choosing a row scrolls the page to that cluster, far down a long sample, and highlights
    // its marks there; a pointer on a mark tells the same words. A redraw keeps the choice.
    void selectingScrolls()
    {
        QFETCH(CompareView, view);
        QFETCH(bool, mouse);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QString text = QStringLiteral("AB AB AB AB\n").repeated(40) + QStringLiteral("AB BA");
        CompareWindow *compare =
            compareFiles(window, "fixture-kern-v1.ttf", "fixture-kern-v2.ttf", text);
        QVERIFY(QTest::qWaitForWindowExposed(compare));
        compare->setView(view);
        QVERIFY(compare->page());
        QListView *list = compare->differenceList();
        QCOMPARE(list->model()->rowCount(), 1);
        QScrollArea *scroll = compare->scrollArea();
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        if (mouse) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(0, 0)).center());
        } else {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
        }
        PageCanvas *canvas = compare->canvas();
        QCOMPARE(canvas->highlighted(), 0);
        const QList<QRectF> areas = canvas->areasOf(0);
        QVERIFY(!areas.isEmpty());
        const QRect shown(-canvas->pos(), scroll->viewport()->size());
        QVERIFY2(shown.contains(areas.constFirst().toAlignedRect()),
                 qPrintable(QStringLiteral("%1 %2").arg(shown.y()).arg(areas.constFirst().y())));
        QCOMPARE(canvas->toolTipAt(areas.constFirst().center()),
                 u"BA: kerning \u221212 \u2192 \u221218 units"_qs);
        QCOMPARE(canvas->toolTipAt(QPointF(1, 1)), QString());
        // A slider's redraw, or another view, keeps the row chosen and its marks highlighted.
        compare->opacitySlider(1)->setValue(50);
        compare->setView(view == CompareView::Panes ? CompareView::Columns : CompareView::Panes);
        QVERIFY(compare->page());
        QCOMPARE(list->currentIndex().row(), 0);
        QCOMPARE(canvas->highlighted(), 0);
        // So does a difference more, later in the text.
        window.Text1->setPlainText(text + QStringLiteral(" BA"));
        QVERIFY(compare->page());
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->currentIndex().row(), 0);
        QCOMPARE(canvas->highlighted(), 0);
    }

private:
    QTemporaryDir m_config;
};

HERMETIC_FONTS_MAIN(TestComparePanes, {HermeticFonts::dejavu + "DejaVuSans.ttf",
                                       QFINDTESTDATA("../fonts/data/fixture-v1.ttf"),
                                       QFINDTESTDATA("../fonts/data/fixture-wide.ttf")})
#include "tst_comparepanes.moc"
