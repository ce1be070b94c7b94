#pragma once

#include <QByteArray>

// A folder that only the user running the program can enter, for the files
// that let two starts find each other: $XDG_RUNTIME_DIR/quillmere, or
// /tmp/quillmere-UID where that is unset or unusable. It is made with mode
// 0700 when missing, and used only if it is a real folder (not a link) owned
// by this user that nobody else may enter. Names of up to longestName bytes
// in it must fit a local socket's address. Empty when there is no such
// folder; the reason is logged.
QByteArray privateFolder(qsizetype longestName);
