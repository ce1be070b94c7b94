#pragma once

#include <thread>

// Qt's accessibility support connects to the session bus from the main thread
// the first time a widget reports a change, and waits until it is connected:
// where no bus runs yet, D-Bus first starts one for the display, which takes
// about as long as reading the installed fonts. Connecting on a thread of its
// own while the window is built lets the two overlap; the main thread's later
// request then finds the connection made, or waits only for the rest of it.
class SessionBusEarly {
public:
    SessionBusEarly();
    ~SessionBusEarly();

    SessionBusEarly(const SessionBusEarly &) = delete;
    SessionBusEarly &operator=(const SessionBusEarly &) = delete;

private:
    std::thread m_connecting;
};
