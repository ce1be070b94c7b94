#include "FontconfigFonts.h"

#include <QRegularExpression>
#include <QTest>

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
        QTest::failOnWarning(QRegularExpression(".*"));
        QCOMPARE(FontconfigFonts::rescanWith([reloads] { return reloads; }), reloads);
    }
};

QTEST_MAIN(TestFontconfigFonts)
#include "tst_fontconfigfonts.moc"
