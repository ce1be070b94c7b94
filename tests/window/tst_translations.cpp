/*
 * Checks that the window and the messages around it come out in German, while English and C
 * locales load no translator and saved settings stay byte for byte the same. A German test
 * installs the translations before it builds the window, dialog box or message it inspects.
 * Translators hang off the application object, which all tests share, so they are taken off again
 * after every run. One temporary directory serves the whole class as configuration directory and
 * as scratch space.
 */
#include "CoverageMark.h"
#include "FontFiles.h"
#include "Pane.h"
#include "TFontComboBox.h"
#include "TFormStorage.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TSpeedButton.h"
#include "TfrmMain.h"
#include "Translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// The window under a German locale, with the translations loaded as the
// program loads them at start.
class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other tests; a failed check here stops them from running. The variable
    // has to be set before the first window exists, so that settings are looked for in the
    // temporary directory.
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }
    // Qt Test calls this after every test function and every data row, also after a failed check,
    // so no row starts with the translators of the one before.
    void cleanup() { removeTranslations(); }

    void englishAndCLoadNothing_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << QStringLiteral("en_US");
        QTest::newRow("British") << QStringLiteral("en_GB");
        QTest::newRow("C") << QStringLiteral("C");
    }
    void englishAndCLoadNothing()
    {
        QFETCH(QString, locale);
        QVERIFY(!installTranslations(QLocale(locale)));
        // The return value alone would not show a translator left behind. This looks for one among
        // the application's children, the same place the cleanup searches.
        QVERIFY(qApp->findChildren<QTranslator *>().isEmpty());
    }

    void germanTexts_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("german");
        QTest::newRow("accessible name")
            << QStringLiteral("chooser name") << QStringLiteral("Schriftart, Bereich 1");
        QTest::newRow("placeholder")
            << QStringLiteral("chooser placeholder") << QStringLiteral("Schriftart wählen");
        QTest::newRow("sample placeholder")
            << QStringLiteral("sample placeholder")
            << QStringLiteral("Hier ein Muster eingeben, dann oben eine Schriftart wählen");
        QTest::newRow("tooltip") << QStringLiteral("bold tooltip")
                                 << QStringLiteral("Fett, Bereich 2 (Strg+B)");
        QTest::newRow("swatch caption")
            << QStringLiteral("swatch caption") << QStringLiteral("Hintergrund");
        QTest::newRow("window title") << QStringLiteral("title") << QStringLiteral("Quillmere");
    }
    void germanTexts()
    {
        QFETCH(QString, shown);
        QFETCH(QString, german);
        QVERIFY(installTranslations(QLocale(QLocale::German, QLocale::Germany)));
        TfrmMain window;
        // Each row builds a new window and the whole table, then picks one entry by its key. The
        // area number in an expected text follows the pane read here: pane 2 gives "Bereich 2".
        const QHash<QString, QString> texts{
            {QStringLiteral("chooser name"), window.pane(1).chooser->accessibleName()},
            {QStringLiteral("chooser placeholder"), window.pane(1).chooser->placeholderText()},
            {QStringLiteral("sample placeholder"), window.pane(3).sample->placeholderText()},
            {QStringLiteral("bold tooltip"), window.pane(2).bold->toolTip()},
            {QStringLiteral("swatch caption"), window.pane(1).background->caption()},
            {QStringLiteral("title"), window.windowTitle()},
        };
        // A key missing from the table yields an empty string, so a mistyped row fails instead of
        // passing unnoticed.
        QCOMPARE(texts.value(shown), german);
    }

    void coverageNoteCountsInGerman_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("note");
        // The rows cover both German plural forms, "fehlt" for one and "fehlen" for more. The
        // count is by character, not by UTF-16 unit: "a" is in the font and the other character is
        // not, giving 1, though that one takes two units in a QString.
        QTest::newRow("one") << QStringLiteral("a\U0010FFFD")
                             << QStringLiteral("1 Zeichen fehlt in dieser Schrift");
        QTest::newRow("two") << QStringLiteral("\U0010FFFC\U0010FFFD")
                             << QStringLiteral("2 Zeichen fehlen in dieser Schrift");
    }
    void coverageNoteCountsInGerman()
    {
        QFETCH(QString, sample);
        QFETCH(QString, note);
        QVERIFY(installTranslations(QLocale(QLocale::German, QLocale::Germany)));
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.pane(1).chooser->setFontName(QStringLiteral("DejaVu Sans"));
        window.pane(1).sample->setPlainText(sample);
        // Polls until the text matches or the time runs out, so the note may be updated after the
        // event loop has run.
        QTRY_COMPARE(window.pane(1).coverage->text(), note);
    }

    // Qt's own dialogs, the colour dialog among them, get Qt's translation.
    void qtsOwnButtonsInGerman()
    {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_de.qm")))
            QSKIP("Qt's German translation is not installed");
        // Must come before the button box is built, since the box fetches the button's text when
        // it creates the button.
        QVERIFY(installTranslations(QLocale(QLocale::German, QLocale::Germany)));
        const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }

    // The box says in German why a file did not open; the log stays English.
    void fontFileErrorIsShownInGermanAndLoggedInEnglish()
    {
        QVERIFY(installTranslations(QLocale(QLocale::German, QLocale::Germany)));
        const QString path = m_config.filePath(QStringLiteral("notes.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a font\n");
        // Closing flushes the text to disk, so the open below reads the full content.
        file.close();
        const FontFiles::Opened opened = FontFiles::open(QFile::encodeName(path));
        QCOMPARE(opened.error, QStringLiteral("Not a font file: notes.txt."));
        QCOMPARE(opened.shownError, QStringLiteral("Keine Schriftdatei: notes.txt."));
    }

    // Nothing that the settings file holds is translated.
    void settingsFileIsTheSameInGerman()
    {
        const QByteArray english = savedSettings();
        // savedSettings() returns an empty array on failure. Without this check two failed runs
        // would compare equal and the test would pass.
        QVERIFY(!english.isEmpty());
        QVERIFY(installTranslations(QLocale(QLocale::German, QLocale::Germany)));
        QCOMPARE(savedSettings(), english);
    }

private:
    static void removeTranslations()
    {
        // findChildren() returns a list of its own, so deleting a translator does not disturb the
        // loop.
        for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    // Runs a window through show, edit and close, then returns the raw bytes of the settings file.
    // It reports failure as an empty array because QVERIFY cannot be used in a function that
    // returns a value.
    QByteArray savedSettings()
    {
        const QString path = m_config.filePath(QStringLiteral("tst_translations.INI"));
        // Removes the file of an earlier call, so the second run cannot read the first run's
        // bytes.
        QFile::remove(path);
        {
            // The inner block destroys the window before the file is read, so whatever it writes
            // on closing or destruction is included.
            TfrmMain window;
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                return {};
            window.pane(2).sample->setPlainText(QStringLiteral("Hamburgefonstiv"));
            window.close();
        }
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Deletes the directory and its files when the test object goes away, so it outlives every
    // window the tests create.
    QTemporaryDir m_config;
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
