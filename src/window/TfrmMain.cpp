#include "TfrmMain.h"

TfrmMain *frmMain = nullptr;

TfrmMain::TfrmMain(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quillmere"));
    resize(483, 424);
}
