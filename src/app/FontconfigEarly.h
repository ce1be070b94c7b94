#pragma once

#include <QStringList>

#include <thread>

// Reading fontconfig's configuration and caches is the first thing the window's text needs,
// and none of it needs the display: a thread does it while the application object connects
// to the window system and loads its plugins, then finds the installed families that the
// names given stand for (each a match against every font where the name is not installed).
// The main thread waits for it before it asks fontconfig anything, since a second reader
// would set up a configuration of its own.
class FontconfigEarly {
public:
    explicit FontconfigEarly(QStringList families);
    ~FontconfigEarly();

    FontconfigEarly(const FontconfigEarly &) = delete;
    FontconfigEarly &operator=(const FontconfigEarly &) = delete;

    void wait();

private:
    std::thread m_reading;
};
