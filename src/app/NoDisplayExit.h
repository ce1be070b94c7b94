#pragma once

// While it lives, a fatal error of Qt's (in practice: no display could be
// reached while the application object is made) ends the program with a
// one-line message and status 1, instead of an abort and a core dump.
class NoDisplayExit {
public:
    NoDisplayExit();
    ~NoDisplayExit();

    NoDisplayExit(const NoDisplayExit &) = delete;
    NoDisplayExit &operator=(const NoDisplayExit &) = delete;

    // The status with which the program ends when it cannot show its window.
    static constexpr int status = 1;
};
