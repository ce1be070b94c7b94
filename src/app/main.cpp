#include "AppIcon.h"
#include "QuillmereApplication.h"
#include "ScreenMetrics.h"
#include "TFont.h"
#include "TfrmMain.h"
#include "UnixSignals.h"

int main(int argc, char *argv[])
{
    QuillmereApplication app(argc, argv);
    setUpAppIcon();
    // Font heights are device pixels at the screen's effective pixels per inch.
    TFont::setDefaultPixelsPerInch(effectivePixelsPerInch());

    auto *window = new TfrmMain;
    frmMain = window;

    // A shutdown or a closed terminal puts the same close question to the
    // window as the window manager's close button.
    UnixSignals unixSignals;
    QObject::connect(&unixSignals, &UnixSignals::terminationRequested, window, &QWidget::close);

    window->show();
    const int result = QApplication::exec();
    delete window;
    return result;
}
