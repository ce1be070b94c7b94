#pragma once

#include <QStringList>

// Qt's own command-line options. The application object acts on them and
// takes most of them out of its arguments, but some only on some platforms,
// and it leaves the old X11 ones in; the program's own parse steps over them.
namespace QtOptions {

struct Stripped {
    QStringList arguments;
    // For each of those arguments, its place in the arguments given.
    QList<qsizetype> indexes;
    // The one-line message for a Qt option whose value is missing.
    QString error;
};

// The arguments without Qt's options and their values, the first (the
// program) kept; "--" and everything after it are kept as they are.
Stripped strip(const QStringList &arguments);

} // namespace QtOptions
