#include "InstanceWindow.h"

#include "PaneFontFiles.h"
#include "TFormStorage.h"
#include "TfrmMain.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace InstanceWindow {
namespace {

void bringToFront(QWidget &window)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

void takeHandedOverFiles(TfrmMain &window, const QList<QByteArray> &paths)
{
    bringToFront(window);
    if (paths.isEmpty())
        return;
    PaneFontFiles::openIntoPane(window, 1, QByteArrayList(paths));
}

void makeReadOnly(TfrmMain &window)
{
    window.FormStorage1->ReadOnly = true;
    // As the application's name too, so that the title is not followed by
    // the name again, and the program's other windows say it as well.
    const QString title =
        window.windowTitle() + QCoreApplication::translate("InstanceWindow", " (read-only)");
    QGuiApplication::setApplicationDisplayName(title);
    window.setWindowTitle(title);
}

} // namespace InstanceWindow
