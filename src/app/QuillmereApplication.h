#pragma once

#include <QApplication>

// The application object. An error that escapes an event handler is shown in
// the error box and the message loop goes on.
class QuillmereApplication : public QApplication {
    Q_OBJECT

public:
    QuillmereApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
