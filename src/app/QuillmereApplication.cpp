/*
 * Sets the program's names and wraps event delivery so that exceptions do not leave it.
 */
#include "QuillmereApplication.h"

#include "ErrorBox.h"

#include <exception>

// QApplication keeps referring to argc and argv, so both must outlive this object.
QuillmereApplication::QuillmereApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("quillmere"));
    setApplicationDisplayName(QStringLiteral("Quillmere"));
}

bool QuillmereApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(tr("Unknown error"));
    }
    return false;
}
