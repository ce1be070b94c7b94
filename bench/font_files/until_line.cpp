// Starts a program, waits until its standard error has a line that contains
// TEXT, and prints the time from exec to that line, the program's peak
// memory (KiB) and the line itself, then ends it. Lines before it are passed on to standard error
// when the program ends without one.
// Usage: until_line TEXT PROGRAM [ARGS...]
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TEXT PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string text = argv[1];
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return 2;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    close(pipeEnds[1]);
    FILE *output = fdopen(pipeEnds[0], "r");
    std::string seen;
    bool found = false;
    char line[4096] = {};
    while (!found && std::fgets(line, sizeof line, output)) {
        found = std::strstr(line, text.c_str()) != nullptr;
        seen += line;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    kill(child, SIGKILL);
    int status = 0;
    rusage usage = {};
    wait4(child, &status, 0, &usage);
    if (!found) {
        std::fprintf(stderr, "no line with \"%s\":\n%s", text.c_str(), seen.c_str());
        return 1;
    }
    std::printf("%.1f %ld %s", ms, usage.ru_maxrss, line);
    return 0;
}
