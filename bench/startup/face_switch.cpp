// Times switching pane 1's face in the real window, started as the program
// starts it, with stored settings: from the key that switches until the sample
// has been repainted in the new face. The first switch sets up a font that no
// widget has used yet; a later one is timed after it.
//   face_switch type [FIRST LATER]  a letter typed on the closed chooser picks
//                                   the first family that begins with it
//   face_switch pick [FIRST LATER]  Enter takes the family typed into the open
//                                   list's filter
// FIRST and LATER are the families switched to (by default Nimbus Mono PS and
// C059 typed, URW Gothic and P052 picked); a typed family must be the first
// that begins with its letter. Prints "first_ms later_ms". The settings file is
// named after this program.
#include "DropDownListStyle.h"
#include "FacePopup.h"
#include "FontconfigFonts.h"
#include "ScreenMetrics.h"
#include "SettingsLocation.h"
#include "TFont.h"
#include "TFontComboBox.h"
#include "TMemo.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <cstring>

namespace {

constexpr int timeoutMsecs = 5000;

// Records when the sample has finished painting itself in the family waited for: the paint is
// handed on to the sample from inside the filter, so the time is taken after the drawing.
class RepaintClock : public QObject {
public:
    explicit RepaintClock(TMemo *sample) : m_sample(sample)
    {
        sample->viewport()->installEventFilter(this);
    }

    void await(const QString &family)
    {
        m_family = family;
        m_doneNs = -1;
        m_timer.start();
    }

    // Milliseconds from await() to the repaint, or -1 when it did not come in time.
    double wait() const
    {
        while (m_doneNs < 0 && m_timer.elapsed() < timeoutMsecs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return m_doneNs < 0 ? -1.0 : double(m_doneNs) / 1e6;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_inside || m_family.isEmpty())
            return false;
        if (!m_sample->font().families().contains(m_family))
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(watched, event);
        m_inside = false;
        m_doneNs = m_timer.nsecsElapsed();
        m_family.clear();
        return true;
    }

private:
    TMemo *m_sample;
    QString m_family;
    QElapsedTimer m_timer;
    qint64 m_doneNs = -1;
    bool m_inside = false;
};

QByteArray storedSettings()
{
    QByteArray file = "[TfrmMain]\r\nfontlist1_FontName=DejaVu Sans\r\n"
                      "fontlist2_FontName=DejaVu Serif\r\nfontlist3_FontName=DejaVu Sans Mono\r\n"
                      "Size1_Value=22\r\nSize2_Value=22\r\nSize3_Value=20\r\n";
    for (const char pane : {'1', '2', '3'}) {
        file += QByteArray("[TfrmMain.Text") + pane + "_Lines]\r\nCount=2\r\n";
        file += "Item0=The quick brown fox jumps over the lazy dog\r\nItem1=0123456789 &@?!\r\n";
    }
    return file;
}

bool writeSettings()
{
    QFile file(settingsFilePath());
    return file.open(QIODevice::WriteOnly) && file.write(storedSettings()) > 0;
}

// As the program builds it: in the choosers' style, with the window's font as the application's.
TfrmMain *startWindow()
{
    TFont::setDefaultPixelsPerInch(effectivePixelsPerInch());
    QApplication::setStyle(DropDownListStyle::instance());
    QFont application = QApplication::font();
    application.setFamilies({FontconfigFonts::installedFamily(application.family())});
    QApplication::setFont(application);
    const QFont building = TFont().toQFont(qApp->devicePixelRatio()).resolve(application);
    QApplication::setFont(building);
    auto *window = new TfrmMain;
    QApplication::setFont(application);
    window->show();
    return window;
}

// A letter on the closed chooser: the type-ahead pause has passed, so it starts afresh.
double typeAhead(TFontComboBox *chooser, RepaintClock &clock, const char *face)
{
    chooser->setFocus();
    QApplication::processEvents();
    clock.await(FontconfigFonts::installedFamily(QString::fromLatin1(face)));
    QTest::keyClick(chooser, face[0]);
    return clock.wait();
}

// The drop-down opened and the name typed into its filter before the clock starts.
double pick(TFontComboBox *chooser, RepaintClock &clock, const char *face)
{
    chooser->showPopup();
    QLineEdit *filter = chooser->facePopup()->filterField();
    QTest::keyClicks(filter, QString::fromLatin1(face));
    QTest::qWait(50);
    clock.await(FontconfigFonts::installedFamily(QString::fromLatin1(face)));
    QTest::keyClick(filter, Qt::Key_Return);
    return clock.wait();
}

} // namespace

int main(int argc, char *argv[])
{
    const bool picking = argc > 1 && std::strcmp(argv[1], "pick") == 0;
    QApplication app(argc, argv);
    if (!writeSettings())
        return 1;
    TfrmMain *window = startWindow();
    if (!QTest::qWaitForWindowExposed(window))
        return 1;
    QTest::qWait(200);
    auto *chooser = window->findChild<TFontComboBox *>(QStringLiteral("fontlist1"));
    auto *sample = window->findChild<TMemo *>(QStringLiteral("Text1"));
    if (!chooser || !sample)
        return 1;
    qint64 now = 0;
    chooser->setTypeAheadClock([&now] { return now += 1000; });
    RepaintClock clock(sample);
    const char *faces[] = {picking ? "URW Gothic" : "Nimbus Mono PS", picking ? "P052" : "C059"};
    if (argc > 3) {
        faces[0] = argv[2];
        faces[1] = argv[3];
    }
    const auto switchTo = [&](const char *face) {
        return picking ? pick(chooser, clock, face) : typeAhead(chooser, clock, face);
    };
    const double first = switchTo(faces[0]);
    QTest::qWait(50);
    const double later = switchTo(faces[1]);
    std::printf("%.2f %.2f\n", first, later);
    delete window;
    return first < 0 || later < 0 ? 1 : 0;
}
