#include "AppIcon.h"
#include "CommandLine.h"
#include "PaneFontFiles.h"
#include "QuillmereApplication.h"
#include "ScreenMetrics.h"
#include "TFont.h"
#include "TfrmMain.h"
#include "UnixSignals.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = CommandLine::answerHelpOrVersion(argc, argv))
        return *status;
    QuillmereApplication app(argc, argv);
    const CommandLine::Parsed commandLine = CommandLine::parse(QApplication::arguments());
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "quillmere: %s See quillmere --help.\n",
                     qPrintable(commandLine.error));
        return CommandLine::usageErrorStatus;
    }
    setUpAppIcon();
    // Font heights are device pixels at the screen's effective pixels per inch.
    TFont::setDefaultPixelsPerInch(effectivePixelsPerInch());

    auto *window = new TfrmMain;
    frmMain = window;

    // A shutdown or a closed terminal puts the same close question to the
    // window as the window manager's close button.
    UnixSignals unixSignals;
    QObject::connect(&unixSignals, &UnixSignals::terminationRequested, window, &QWidget::close);

    new PaneFontDrops(window);
    window->show();
    // After the stored settings are restored, the files choose the panes' faces.
    PaneFontFiles::openIntoPanes(*window, commandLine.files);
    const int result = QApplication::exec();
    delete window;
    return result;
}
