#include "AppIcon.h"
#include "TfrmMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillmere"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quillmere"));
    setUpAppIcon();

    TfrmMain window;
    frmMain = &window;
    window.show();
    const int result = QApplication::exec();
    frmMain = nullptr;
    return result;
}
