#include "NoDisplayExit.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler g_previous = nullptr;

void exitOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        g_previous(type, context, message);
        return;
    }
    // Qt's own lines already said which display and why; this one says what
    // it means and where to look.
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    const char *display = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "quillmere: cannot open its window: no display could be reached "
                 "(DISPLAY=%s, WAYLAND_DISPLAY=%s).\n",
                 display ? display : "", wayland ? wayland : "");
    std::fflush(stderr);
    std::_Exit(NoDisplayExit::status);
}

} // namespace

NoDisplayExit::NoDisplayExit()
{
    g_previous = qInstallMessageHandler(exitOnFatal);
}

NoDisplayExit::~NoDisplayExit()
{
    qInstallMessageHandler(g_previous);
}
