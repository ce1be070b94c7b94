/*
 * Checks that a failed fontconfig reload gives one warning and a false result while a working one
 * stays silent, and that family lookups prepared on a second thread match those made on demand.
 */
#include "FontconfigFonts.h"

#include <QRegularExpression>
#include <QTest>

#include <thread>

class TestFontconfigFonts : public QObject {
    Q_OBJECT

private slots:
    void failedReloadIsLogged_data()
    {
        QTest::addColumn<bool>("reloads");
        QTest::newRow("reload fails") << false;
        QTest::newRow("reload works") << true;
    }
    void failedReloadIsLogged()
    {
        QFETCH(bool, reloads);
        if (!reloads)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("^Could not reinitialise fontconfig: the face "
                                                    "lists keep the fonts installed before$"));
        // Turns a warning not expected above into a failure, so the row where the reload works
        // proves silence. The expected one is taken by ignoreMessage, which also fails the test if
        // it does not come.
        QTest::failOnWarning(QRegularExpression(".*"));
        QCOMPARE(FontconfigFonts::rescanWith([reloads] { return reloads; }), reloads);
    }

    // Families found ahead on another thread answer as the ones found when first asked for:
    // an installed name, an alias fontconfig matches to a family, a name nothing installed has.
    void familiesFoundAheadAnswerAlike()
    {
        const QStringList names{QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif"),
                                QStringLiteral("MS Sans Serif"),
                                QStringLiteral("No Such Family Anywhere")};
        QStringList onDemand;
        for (const QString &name : names)
            onDemand << FontconfigFonts::installedFamily(name);
        // Separates the two rounds: without it the second could simply repeat answers kept from
        // the first.
        QVERIFY(FontconfigFonts::rescan());
        std::thread ahead([&names] { FontconfigFonts::findInstalledFamilies(names); });
        ahead.join();
        QStringList found;
        for (const QString &name : names)
            found << FontconfigFonts::installedFamily(name);
        QCOMPARE(found, onDemand);
        // Equal rounds could both be wrong, so the installed name must also come back as itself.
        QCOMPARE(found.first(), names.first());
    }
};

QTEST_MAIN(TestFontconfigFonts)
#include "tst_fontconfigfonts.moc"
