/*
 * Runs the family model, and the font chooser and memo that depend on it, against a font folder
 * whose files the tests really add and remove. The model learns of such a change some time later,
 * so a step that alters the folder polls until the new list shows. Because a test may leave the
 * folder changed, every test and data row first restores the starting files and, if that altered
 * something, waits for the model to list the starting families again.
 */
#include "FontFamilyModel.h"
#include "HermeticFonts.h"
#include "TFont.h"
#include "TFontComboBox.h"
#include "TMemo.h"

#include <QApplication>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

class TestFontFamilyModel : public QObject {
    Q_OBJECT

private slots:
    // A test may change the installed fonts: each starts from the same ones.
    void init()
    {
        // Goes by file name, not content: extra files are removed and missing ones copied back. In
        // the folder as fontsInstalledWhileRunning leaves it, Mono.ttf would go and
        // DejaVuSerif.ttf would return.
        const QDir folder(fontFolder());
        bool changed = false;
        for (const QString &file : folder.entryList(QDir::Files)) {
            if (!initialFileNames().contains(file))
                changed |= QFile::remove(folder.filePath(file));
        }
        for (const QString &file : initialFonts()) {
            const QString name = QFileInfo(file).fileName();
            if (!folder.exists(name))
                changed |= QFile::copy(file, folder.filePath(name));
        }
        // The model follows the folder with a delay; without the wait a test could start on the
        // former list.
        if (changed)
            QTRY_COMPARE_WITH_TIMEOUT(installedFamilies(), initialFamilies(), 10000);
    }

    // The bracketed foundry goes together with the blank before it, and just where it ends the
    // name.
    void plainFamilyName_data()
    {
        QTest::addColumn<QString>("qtFamily");
        QTest::addColumn<QString>("plain");
        QTest::newRow("no foundry") << "DejaVu Sans"
                                    << "DejaVu Sans";
        QTest::newRow("foundry") << "Nimbus Sans [urw]"
                                 << "Nimbus Sans";
        QTest::newRow("foundry with a blank") << "Nimbus Sans [URW ]"
                                              << "Nimbus Sans";
        QTest::newRow("bracket inside the name") << "A [b] c"
                                                 << "A [b] c";
        // Cutting the brackets here would leave no name at all, so the text stays whole.
        QTest::newRow("bracket alone") << "[x]"
                                       << "[x]";
    }
    void plainFamilyName()
    {
        QFETCH(QString, qtFamily);
        QFETCH(QString, plain);
        QCOMPARE(FontFamilyModel::plainFamilyName(qtFamily), plain);
    }

    void listsTheInstalledFamilies()
    {
        FontFamilyModel *model = FontFamilyModel::instance();
        // Qt's generic names are no installed family here.
        QCOMPARE(installedFamilies(), initialFamilies());
        QVERIFY(model->isScalable(model->indexOfFamily("DejaVu Sans")));
        QCOMPARE(model->data(model->index(0), FontFamilyModel::ScalableRole).toBool(), true);
        if (QFile::exists(HermeticFonts::bitmapFont))
            QVERIFY(!model->isScalable(model->indexOfFamily("Fixed")));
    }

    void indexOfFamily_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        // The starting families are listed with DejaVu Sans in row 0 and DejaVu Serif in row 1.
        QTest::newRow("exact") << "DejaVu Serif" << 1;
        QTest::newRow("other case") << "dejavu SERIF" << 1;
        // The mere beginning of an installed name is no match.
        QTest::newRow("unknown") << "DejaVu" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void indexOfFamily()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        QCOMPARE(FontFamilyModel::instance()->indexOfFamily(name), row);
    }

    void fontsInstalledWhileRunning()
    {
        FontFamilyModel *model = FontFamilyModel::instance();
        TFontComboBox chooser;
        chooser.setFontName("DejaVu Serif");
        TMemo memo;
        memo.resize(400, 100);
        memo.fontObject()->setName("DejaVu Sans Mono");
        memo.setLines({"iiii"});
        // Gives -1 while the memo has no line laid out, which is below any real width.
        const auto drawnWidth = [&memo] {
            QTextLayout *layout = memo.document()->firstBlock().layout();
            return layout->lineCount() > 0 ? layout->lineAt(0).naturalTextWidth() : -1.0;
        };
        memo.grab();
        const qreal fallbackWidth = drawnWidth();
        QSignalSpy listSpy(model, &FontFamilyModel::familiesChanged);
        QSignalSpy choiceSpy(&chooser, &TFontComboBox::changed);
        const QString folder = fontFolder();

        QVERIFY(QFile::copy(HermeticFonts::dejavu + "DejaVuSansMono.ttf", folder + "/Mono.ttf"));
        QTRY_VERIFY_WITH_TIMEOUT(model->indexOfFamily("DejaVu Sans Mono") >= 0, 10000);
        QCOMPARE(listSpy.count(), 1);
        QCOMPARE(QFontInfo(QFont("DejaVu Sans Mono")).family(), QString("DejaVu Sans Mono"));
        // A sample already set to the new face is laid out in it, once it has taken the
        // face that now stands for its name (on the next turn of the message loop).
        QTRY_VERIFY((memo.grab(), drawnWidth() > fallbackWidth));
        // The selection stays by name although its row moved, with no report.
        QCOMPARE(chooser.fontName(), QString("DejaVu Serif"));
        // DejaVu Serif goes from row 1 to row 2 as the new family comes in before it.
        QCOMPARE(chooser.currentIndex(), model->indexOfFamily("DejaVu Serif"));
        QCOMPARE(choiceSpy.count(), 0);

        // Losing the chosen family, unlike moving its row, does change the choice: it is emptied
        // and reported once.
        QVERIFY(QFile::remove(folder + "/DejaVuSerif.ttf"));
        QTRY_VERIFY_WITH_TIMEOUT(model->indexOfFamily("DejaVu Serif") < 0, 10000);
        QCOMPARE(chooser.fontName(), QString());
        QCOMPARE(chooser.currentIndex(), -1);
        QCOMPARE(choiceSpy.count(), 1);
    }

public:
    // Public because the main macro at the end uses it from outside the class.
    static QStringList initialFonts()
    {
        return HermeticFonts::existing({HermeticFonts::dejavu + "DejaVuSans.ttf",
                                        HermeticFonts::dejavu + "DejaVuSerif.ttf",
                                        HermeticFonts::bitmapFont});
    }

private:
    static QString fontFolder()
    {
        return HermeticFonts::fontFolder(qEnvironmentVariable("XDG_DATA_HOME") + "/..");
    }
    static QStringList initialFileNames()
    {
        QStringList names;
        for (const QString &file : initialFonts())
            names << QFileInfo(file).fileName();
        return names;
    }
    static QStringList initialFamilies()
    {
        // Kept in the model's row order, since comparing two string lists compares their order
        // too.
        QStringList families{"DejaVu Sans", "DejaVu Serif"};
        if (QFile::exists(HermeticFonts::bitmapFont))
            families << "Fixed";
        return families;
    }
    static QStringList installedFamilies()
    {
        const FontFamilyModel *model = FontFamilyModel::instance();
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->familyAt(row);
        return names;
    }
};

HERMETIC_FONTS_MAIN(TestFontFamilyModel, TestFontFamilyModel::initialFonts())
#include "tst_fontfamilymodel.moc"
