/*
 * Completes the punctuation of an error message and shows it in a box that holds the caller until
 * it is closed.
 */
#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

QString errorBoxText(const QString &message)
{
    // "Disk full" gains a stop; "Failed!" does not, as '!' sorts before '.'.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void showErrorBox(const QString &message, QWidget *parent)
{
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quillmere"), errorBoxText(message),
                    QMessageBox::Ok, parent);
    box.exec();
}
