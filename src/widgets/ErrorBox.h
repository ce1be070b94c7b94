#pragma once

#include <QString>

class QWidget;

// The message of an error as the error box shows it: a full stop is added
// when the last character comes after "." in the character code.
QString errorBoxText(const QString &message);

// The modal error box: caption "Quillmere", an error icon, OK and the message.
void showErrorBox(const QString &message, QWidget *parent = nullptr);
