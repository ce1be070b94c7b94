#pragma once

#include <QWidget>

class TfrmMain : public QWidget {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *parent = nullptr);
};

// The main window once it has been created.
extern TfrmMain *frmMain;
