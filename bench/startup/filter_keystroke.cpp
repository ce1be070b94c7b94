// Times the face chooser's filter: from a key typed in the open list's filter field until the
// narrowed list has been painted, for every key of a few searches typed and erased again.
// Prints the median and the slowest in milliseconds, and how many keys were timed.
#include "FacePopup.h"
#include "ShownChooser.h"
#include "TFontComboBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sends one key to the field and waits for the list's next paint; the milliseconds it took.
double timeKey(QLineEdit *field, PaintWatcher &watcher, int key, const QString &text)
{
    watcher.painted = false;
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &release);
    while (!watcher.painted && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TFontComboBox chooser;
    if (!showChooser(chooser))
        return 1;
    chooser.showPopup();
    QListView *list = chooser.facePopup()->list();
    if (!QTest::qWaitForWindowExposed(list->window()))
        return 1;
    QTest::qWait(50);
    PaintWatcher watcher;
    list->viewport()->installEventFilter(&watcher);
    QLineEdit *field = chooser.facePopup()->filterField();
    std::vector<double> times;
    for (const QString &search : {QStringLiteral("tamil serif"), QStringLiteral("noto sans"),
                                  QStringLiteral("mono"), QStringLiteral("a")}) {
        for (const QChar c : search)
            times.push_back(timeKey(field, watcher, Qt::Key_unknown, QString(c)));
        for (qsizetype i = 0; i < search.size(); ++i)
            times.push_back(timeKey(field, watcher, Qt::Key_Backspace, QString()));
    }
    std::sort(times.begin(), times.end());
    std::printf("%.2f %.2f %zu\n", times[times.size() / 2], times.back(), times.size());
    return watcher.painted ? 0 : 1;
}
