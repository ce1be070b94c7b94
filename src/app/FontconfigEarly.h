#pragma once

#include <thread>

// Reading fontconfig's configuration and caches is the first thing the window's text needs,
// and none of it needs the display: a thread does it while the application object connects
// to the window system and loads its plugins. The main thread waits for it before it asks
// fontconfig anything, since a second reader would set up a configuration of its own.
class FontconfigEarly {
public:
    FontconfigEarly();
    ~FontconfigEarly();

    FontconfigEarly(const FontconfigEarly &) = delete;
    FontconfigEarly &operator=(const FontconfigEarly &) = delete;

    void wait();

private:
    std::thread m_reading;
};
