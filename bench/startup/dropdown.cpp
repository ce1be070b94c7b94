// Times the first drop-down of a face chooser: from showPopup() until the
// open list has been painted. Prints milliseconds.
#include "FacePopup.h"
#include "ShownChooser.h"
#include "TFontComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QTest>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TFontComboBox chooser;
    if (!showChooser(chooser))
        return 1;
    PaintWatcher watcher;
    QElapsedTimer timer;
    timer.start();
    // The list is made by the first showPopup() and painted only once back in the event loop.
    chooser.showPopup();
    chooser.facePopup()->list()->viewport()->installEventFilter(&watcher);
    while (!watcher.painted && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("%.1f\n", double(timer.nsecsElapsed()) / 1e6);
    return watcher.painted ? 0 : 1;
}
