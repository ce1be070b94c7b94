#include "CoverageMark.h"
#include "FallbackFamilies.h"
#include "TFont.h"
#include "TMemo.h"

#include <QEvent>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <functional>

namespace {

QChar::Script engineScript(char32_t c)
{
    const QChar::Script script = QChar::script(c);
    return script <= QChar::Script_Latin ? QChar::Script_Common : script;
}

QFont fontOf(const QString &family, int pixels, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setItalic(italic);
    return font;
}

// Laying the character out makes Qt fall back for it, building its list if it has none.
void layOut(const QFont &font, char32_t c)
{
    QTextLayout layout(QString::fromUcs4(&c, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QVERIFY(!layout.glyphRuns().isEmpty());
}

// What check() gives as the sample's font changes, before the sample itself handles it.
struct FontChangeWatch : QObject {
    std::function<QStringList()> check;
    QStringList seen;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange && check)
            seen = check();
        return false;
    }
};

} // namespace

class TestFallbackFamilies : public QObject {
    Q_OBJECT

private slots:
    void sameListAsQtBuilds_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<uint>("codePoint");
        QTest::newRow("Han in a sans") << "DejaVu Sans" << false << 0x4E2Du;
        QTest::newRow("Thai in an oblique") << "DejaVu Sans" << true << 0x0E01u;
        QTest::newRow("a symbol of no script") << "DejaVu Serif" << false << 0x1F600u;
        QTest::newRow("Han in a monospace") << "DejaVu Sans Mono" << false << 0x4E2Du;
    }

    // The list prepared is the one Qt builds itself, so what is drawn stays as it was.
    void sameListAsQtBuilds()
    {
        QFETCH(QString, family);
        QFETCH(bool, italic);
        QFETCH(uint, codePoint);
        const QChar::Script script = engineScript(codePoint);
        const QFont byQt = fontOf(family, 31, italic);
        FallbackFamilies::forget(byQt, script);
        layOut(byQt, codePoint);
        const QStringList qtList = FallbackFamilies::cached(byQt, script);
        QVERIFY(!qtList.isEmpty());

        const QFont prepared = fontOf(family, 37, italic);
        FallbackFamilies::forget(prepared, script);
        QVERIFY(FallbackFamilies::cached(prepared, script).isEmpty());
        FallbackFamilies::prepare(prepared, {codePoint});
        QCOMPARE(FallbackFamilies::cached(prepared, script), qtList);
    }

    void nothingForAFontThatNeverFallsBack()
    {
        QFont font = fontOf(QStringLiteral("DejaVu Sans"), 41, false);
        FallbackFamilies::forget(font, QChar::Script_Han);
        font.setStyleStrategy(QFont::NoFontMerging);
        FallbackFamilies::prepare(font, {0x4E2D});
        font.setStyleStrategy(QFont::PreferDefault);
        QVERIFY(FallbackFamilies::cached(font, QChar::Script_Han).isEmpty());
    }

    // The lists are ready before the sample lays out what it is given: after its text
    // changed and before its layout hears of it, and as its font changes.
    void listsReadyBeforeTheSampleLaysOut()
    {
        TMemo sample;
        FontChangeWatch watch;
        sample.installEventFilter(&watch); // runs after the mark's filter
        sample.fontObject()->setName(QStringLiteral("DejaVu Sans"));
        CoverageMark mark;
        mark.attach(&sample, 1);
        QStringList whenTyped;
        connect(sample.document(), &QTextDocument::contentsChange, this,
                [&] { whenTyped = FallbackFamilies::cached(sample.font(), QChar::Script_Han); });
        FallbackFamilies::forget(sample.font(), QChar::Script_Han);
        sample.insertPlainText(QStringLiteral("abc \u4E2D"));
        QVERIFY(!whenTyped.isEmpty());

        const QString serif = QStringLiteral("DejaVu Serif");
        FallbackFamilies::forget(QFont(serif), QChar::Script_Han);
        watch.check = [&] { return FallbackFamilies::cached(sample.font(), QChar::Script_Han); };
        sample.fontObject()->setName(serif);
        QVERIFY(!watch.seen.isEmpty());

        mark.setShowMissing(true);
        FallbackFamilies::forget(QFont(serif), QChar::Script_Han);
        watch.seen.clear();
        mark.setShowMissing(false);
        QVERIFY(!watch.seen.isEmpty());
    }

    // An empty sample shows its hint in its face: the hint's lists are made ready as it is
    // drawn, once for a face and hint.
    void hintOfAnEmptySample()
    {
        TMemo sample;
        sample.setPlaceholderText(QStringLiteral("Type here \u4E2D"));
        sample.fontObject()->setName(QStringLiteral("DejaVu Serif"));
        sample.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sample));
        FallbackFamilies::forget(sample.font(), QChar::Script_Han);
        sample.fontObject()->setName(QStringLiteral("DejaVu Sans"));
        FallbackFamilies::forget(sample.font(), QChar::Script_Han);
        const int before = FallbackFamilies::built();
        sample.viewport()->repaint();
        QCOMPARE(FallbackFamilies::built(), before + 1);
        QVERIFY(!FallbackFamilies::cached(sample.font(), QChar::Script_Han).isEmpty());
        sample.viewport()->repaint();
        QCOMPARE(FallbackFamilies::built(), before + 1);
    }
};

QTEST_MAIN(TestFallbackFamilies)
#include "tst_fallbackfamilies.moc"
