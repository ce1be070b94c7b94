// Starts a program, waits until a top-level window with the given title is
// mapped and drawn, and prints the time from exec to that moment and the
// program's peak memory, then ends it. The X server runs with a black
// background (Xvfb -br) and maps the window without painting it, so the window
// counts as drawn once two corners and the middle of its top edge are no
// longer black; the
// damage the server reports when it maps the window is no frame yet.
// With FIRSTPAINT_SHOT=FILE in the environment it stops the program at that
// moment and writes a screenshot of the screen to FILE first.
// Usage: firstpaint TITLE PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool hasTitle(Display *display, Window window, const char *title)
{
    char *name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        return match;
    }
    return false;
}

// The client window with the title among the window and its children (the
// window manager may have reparented it into a frame).
Window findTitled(Display *display, Window window, const char *title, int depth = 0)
{
    if (hasTitle(display, window, title))
        return window;
    if (depth > 3)
        return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = findTitled(display, children[i], title, depth + 1);
    if (children)
        XFree(children);
    return found;
}

bool isBlack(Display *display, Window window, int x, int y)
{
    XImage *image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return true;
    const bool black = (XGetPixel(image, 0, 0) & 0xffffff) == 0;
    XDestroyImage(image);
    return black;
}

bool isDrawn(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    const int w = attributes.width, h = attributes.height;
    return !isBlack(display, window, 1, 1) && !isBlack(display, window, w / 2, 1) &&
           !isBlack(display, window, w - 2, h - 2);
}

// Windows come and go while the program starts; asking about one that has
// just gone is no error worth stopping for.
int ignoreXErrors(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const char *title = argv[1];
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    XSetErrorHandler(ignoreXErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    Window target = 0;
    bool painted = false;
    const auto deadline = start + std::chrono::seconds(20);
    while (!painted && Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !target)
                target = findTitled(display, event.xmap.window, title);
            else if (event.type == CreateNotify)
                XSelectInput(display, event.xcreatewindow.window, SubstructureNotifyMask);
        }
        painted = target && isDrawn(display, target);
        if (!painted)
            usleep(200);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    if (const char *shot = std::getenv("FIRSTPAINT_SHOT"); shot && painted) {
        kill(child, SIGSTOP);
        const std::string command = std::string("import -window root '") + shot + "'";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "no screenshot\n");
    }
    kill(child, SIGKILL);
    int status = 0;
    rusage usage = {};
    wait4(child, &status, 0, &usage);
    XCloseDisplay(display);
    if (!painted) {
        std::fprintf(stderr, "no first paint within 20 s\n");
        return 1;
    }
    std::printf("%.1f %ld\n", ms, usage.ru_maxrss);
    return 0;
}
