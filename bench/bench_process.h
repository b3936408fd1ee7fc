// What the benchmarks that run the real program in a window share: the process's own processor time and
// an X server of its own for a machine without a display.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace bench {

// Processor seconds of this whole process (every thread), user and system.
inline double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Starts an Xvfb of the given screen ("1024x768x24") on a display from `firstDisplay` on (chosen by the
// process id, so benchmarks side by side take different ones) and points DISPLAY at it; -1 when fork fails.
inline pid_t startXvfb(int firstDisplay, const char* screen) {
    const int number = firstDisplay + int(getpid() % 20);
    const std::string name = ":" + std::to_string(number);
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen, "-nolisten", "tcp", nullptr);
        _exit(127);
    }
    if (pid < 0) return -1;
    setenv("DISPLAY", name.c_str(), 1);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return pid;
}

}  // namespace bench
