// Preloaded into a program (LD_PRELOAD) whose launch is timed: at its first SDL_GL_SwapWindow
// it writes the monotonic clock, in nanoseconds, as one line to the file descriptor named by
// FIRST_FRAME_FD, then swaps as usual. launch_bench.py reads it against the moment it started
// the process.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static Swap swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool reported = false;
    if (swap) swap(window);
    if (!reported) {
        reported = true;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (const char* fd = std::getenv("FIRST_FRAME_FD")) {
            char line[32];
            const int n = std::snprintf(line, sizeof line, "%lld\n",
                                        static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            if (n > 0 && write(std::atoi(fd), line, size_t(n)) < 0) {
                // Nobody listens: the launch goes on untimed.
            }
        }
    }
}
