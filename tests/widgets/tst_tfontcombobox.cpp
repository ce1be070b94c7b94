#include "DropDownListStyle.h"
#include "FontFamilyDelegate.h"
#include "FontFamilyModel.h"
#include "HermeticFonts.h"
#include "TFontComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool hasInk(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != Qt::white)
                return true;
        }
    }
    return false;
}

} // namespace

class TestTFontComboBox : public QObject {
    Q_OBJECT

private slots:
    void startsWithNoSelection()
    {
        TFontComboBox chooser;
        QCOMPARE(chooser.currentIndex(), -1);
        QCOMPARE(chooser.fontName(), QString());
        QCOMPARE(chooser.count(), 3);
        QCOMPARE(chooser.maxVisibleItems(), 8);
        QVERIFY(!chooser.isEditable());
    }

    // The placeholder shows while no face is chosen; it is no face, no entry
    // and no change.
    void placeholderShowsWhileNoFaceIsChosen()
    {
        TFontComboBox chooser;
        chooser.resize(167, 20);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        const QImage bare = chooser.grab().toImage();
        QSignalSpy spy(&chooser, &TFontComboBox::changed);
        chooser.setPlaceholderText("Choose a face");
        const QImage shown = chooser.grab().toImage();
        QVERIFY(shown != bare);
        QCOMPARE(chooser.fontName(), QString());
        QCOMPARE(chooser.property("FontName").toString(), QString());
        QCOMPARE(chooser.currentText(), QString());
        QCOMPARE(chooser.count(), 3);

        chooser.setFontName("DejaVu Serif");
        QVERIFY(chooser.grab().toImage() != shown);
        chooser.setFontName("");
        QCOMPARE(chooser.grab().toImage(), shown);
        QCOMPARE(spy.count(), 2);
        QTest::keyClick(&chooser, Qt::Key_Down);
        QCOMPARE(chooser.fontName(), QString("DejaVu Sans"));
    }

    void setFontName_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("reports");
        QTest::newRow("the same name") << "DejaVu Sans"
                                       << "DejaVu Sans"
                                       << "DejaVu Sans" << 0;
        QTest::newRow("another entry in another case") << "DejaVu Sans"
                                                       << "dejavu serif"
                                                       << "DejaVu Serif" << 1;
        QTest::newRow("the same entry in another case") << "DejaVu Sans"
                                                        << "DEJAVU SANS"
                                                        << "DejaVu Sans" << 1;
        QTest::newRow("an unknown name") << "DejaVu Sans"
                                         << "No Such Face"
                                         << "" << 1;
        QTest::newRow("an unknown name, none selected") << ""
                                                        << "No Such Face"
                                                        << "" << 1;
        QTest::newRow("empty clears the selection") << "DejaVu Serif"
                                                    << ""
                                                    << "" << 1;
        QTest::newRow("empty, none selected") << ""
                                              << ""
                                              << "" << 0;
    }
    void setFontName()
    {
        QFETCH(QString, before);
        QFETCH(QString, name);
        QFETCH(QString, after);
        QFETCH(int, reports);
        TFontComboBox chooser;
        chooser.setFontName(before);
        QSignalSpy spy(&chooser, &TFontComboBox::changed);
        QVERIFY(chooser.setProperty("FontName", name));
        QCOMPARE(chooser.fontName(), after);
        QCOMPARE(chooser.currentIndex(), FontFamilyModel::instance()->indexOfFamily(after));
        QCOMPARE(spy.count(), reports);
    }

    void arrowKeysSelectAndReport()
    {
        TFontComboBox chooser;
        QSignalSpy spy(&chooser, &TFontComboBox::changed);
        QTest::keyClick(&chooser, Qt::Key_Down);
        QCOMPARE(chooser.fontName(), QString("DejaVu Sans"));
        QTest::keyClick(&chooser, Qt::Key_Down);
        QCOMPARE(chooser.fontName(), QString("DejaVu Sans Mono"));
        QTest::keyClick(&chooser, Qt::Key_Up);
        QTest::keyClick(&chooser, Qt::Key_Up); // already the first
        QCOMPARE(chooser.fontName(), QString("DejaVu Sans"));
        QCOMPARE(spy.count(), 3);
    }

    void mouseSelectsFromTheList()
    {
        TFontComboBox chooser;
        chooser.resize(167, 20);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QSignalSpy spy(&chooser, &TFontComboBox::changed);
        chooser.showPopup();
        QAbstractItemView *list = chooser.view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        const QRect entry = list->visualRect(FontFamilyModel::instance()->index(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
        QTRY_COMPARE(chooser.fontName(), QString("DejaVu Serif"));
        QCOMPARE(spy.count(), 1);
    }

    // The list drops down below the chooser with a scroll bar, however it is
    // first opened; a list made before the chooser had its style would scroll
    // with arrows instead.
    void listOpensWithItsScrollBar_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("Alt+Down") << "key";
        QTest::newRow("showPopup") << "call";
    }
    void listOpensWithItsScrollBar()
    {
        QFETCH(QString, how);
        TFontComboBox chooser;
        chooser.resize(167, 20);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        if (how == "click") {
            QTest::mouseClick(&chooser, Qt::LeftButton, {}, chooser.rect().center());
        } else if (how == "key") {
            QTest::keyClick(&chooser, Qt::Key_Down, Qt::AltModifier);
        } else {
            chooser.showPopup();
        }
        QAbstractItemView *list = chooser.view();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(list->window()->geometry().top() >= chooser.mapToGlobal(QPoint(0, 0)).y());
    }

    // Where the application draws in the choosers' style, a chooser builds its list when the
    // list or the box's size is first asked for, and then behaves as one with its own style.
    void listWaitsForUseInTheApplicationStyle_data()
    {
        QTest::addColumn<QString>("firstUse");
        QTest::newRow("drop-down") << "popup";
        QTest::newRow("size hint") << "size";
    }
    void listWaitsForUseInTheApplicationStyle()
    {
        QFETCH(QString, firstUse);
        const QString before = QApplication::style()->name();
        QApplication::setStyle(DropDownListStyle::instance());
        const auto restoreStyle = qScopeGuard([&] { QApplication::setStyle(before); });
        TFontComboBox chooser;
        chooser.resize(167, 20);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QCOMPARE(chooser.style(), DropDownListStyle::instance());
        QVERIFY(chooser.findChildren<QAbstractItemView *>().isEmpty());
        if (firstUse == "popup") {
            chooser.showPopup();
            QTRY_VERIFY(chooser.view()->isVisible());
            QVERIFY(chooser.view()->window()->geometry().top() >=
                    chooser.mapToGlobal(QPoint(0, 0)).y());
        } else {
            QVERIFY(chooser.sizeHint().isValid());
            QVERIFY(chooser.findChildren<QAbstractItemView *>().size() == 1);
        }
        QCOMPARE(chooser.sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
        QVERIFY(qobject_cast<FontFamilyDelegate *>(chooser.itemDelegate()));
    }

    void typeAhead_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<QString>("selected");
        QTest::newRow("first letter") << QStringList{"d"} << QList<int>{0} << "DejaVu Sans";
        QTest::newRow("letters typed so far")
            << QStringList{"d", "e", "j", "a", "v", "u", " ", "s", "e"}
            << QList<int>{0, 100, 200, 300, 400, 500, 600, 700, 800} << "DejaVu Serif";
        QTest::newRow("a pause of 499 ms goes on") << QStringList{"dejavu sans", " ", "m"}
                                                   << QList<int>{0, 499, 998} << "DejaVu Sans Mono";
        QTest::newRow("a pause of 500 ms starts afresh")
            << QStringList{"dejavu se", "d"} << QList<int>{0, 500} << "DejaVu Sans";
        QTest::newRow("no entry begins so: the selection stays")
            << QStringList{"dejavu se", "x"} << QList<int>{0, 10} << "DejaVu Serif";
        QTest::newRow("other case")
            << QStringList{"DEJAVU SANS M"} << QList<int>{0} << "DejaVu Sans Mono";
    }
    void typeAhead()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, times);
        QFETCH(QString, selected);
        TFontComboBox chooser;
        qint64 now = 0;
        chooser.setTypeAheadClock([&now] { return now; });
        for (int i = 0; i < keys.size(); ++i) {
            now = times.at(i);
            // Each string is typed as one burst at its time.
            for (const QChar c : keys.at(i))
                QTest::keyClick(&chooser, c.toLatin1());
        }
        QCOMPARE(chooser.fontName(), selected);
    }

    void typeAheadInTheOpenList()
    {
        TFontComboBox chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QSignalSpy spy(&chooser, &TFontComboBox::changed);
        chooser.showPopup();
        QAbstractItemView *list = chooser.view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        QTest::keyClicks(list, "dejavu se");
        QCOMPARE(list->currentIndex().row(), 2);
        QCOMPARE(spy.count(), 0);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(chooser.fontName(), QString("DejaVu Serif"));
        QCOMPARE(spy.count(), 1);
    }

    void entriesAreOneTextHeightHigh()
    {
        TFontComboBox chooser;
        chooser.show();
        chooser.showPopup();
        const int height = chooser.view()->sizeHintForRow(0);
        QCOMPARE(height, std::max(11, chooser.fontMetrics().height() + 1));
        chooser.hidePopup();
    }

    void markOnlyBeforeScalableFamilies_data()
    {
        QTest::addColumn<bool>("scalable");
        QTest::newRow("outline") << true;
        QTest::newRow("bitmap") << false;
    }
    void markOnlyBeforeScalableFamilies()
    {
        QFETCH(bool, scalable);
        QStandardItemModel model;
        auto *item = new QStandardItem("Family");
        item->setData(scalable, FontFamilyModel::ScalableRole);
        model.appendRow(item);
        QWidget chooser;
        FontFamilyDelegate delegate(&chooser);
        QImage image(200, 16, QImage::Format_RGB32);
        image.fill(Qt::white);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.palette.setColor(QPalette::Text, Qt::black);
        option.palette.setColor(QPalette::Base, Qt::white);
        option.palette.setColor(QPalette::Window, Qt::white);
        {
            QPainter painter(&image);
            delegate.paint(&painter, option, model.index(0, 0));
        }
        const QRect mark = FontFamilyDelegate::markRect(image.rect());
        QCOMPARE(mark, QRect(2, 2, 20, 12));
        QCOMPARE(hasInk(image, mark), scalable);
        // Nothing else lies left of the name, which starts 26 pixels in.
        QVERIFY(!hasInk(image, QRect(0, 0, 2, 16)));
        QVERIFY(!hasInk(image, QRect(22, 0, 4, 16)));
        QVERIFY(hasInk(image, QRect(26, 0, 60, 16)));
    }
};

HERMETIC_FONTS_MAIN(TestTFontComboBox, {HermeticFonts::dejavu + "DejaVuSans.ttf",
                                        HermeticFonts::dejavu + "DejaVuSansMono.ttf",
                                        HermeticFonts::dejavu + "DejaVuSerif.ttf"})
#include "tst_tfontcombobox.moc"
