// Starts a program on the X display and reports how long it took until its
// main window showed its green table: the wall time from just before the
// program is started to the moment the X server holds the painted pixels.
// Knows nothing of the program it measures, so any program is measured the
// same way.
//
//   bench_first_paint [--timeout-ms N] [--kill] [--min-green PERCENT] -- program [args...]
//
// Prints one line "pid=<pid> first_paint_ms=<ms> size=<w>x<h>". With --kill
// the program is then asked to end (SIGTERM, then SIGKILL after 3 s);
// without it the program is left running for the caller to measure further.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Windows come and go while the program starts; an X error about one of
// them must not end the probe.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

int MaskShift(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

int Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    const unsigned long value = (pixel & mask) >> MaskShift(mask);
    const unsigned long max = mask >> MaskShift(mask);
    return static_cast<int>(value * 255 / max);
}

// A felt-like green: clearly more green than red or blue.
bool IsGreen(int r, int g, int b) {
    return g >= 64 && g > r + 32 && g > b + 32;
}

struct Options {
    double TimeoutMs = 20000;
    bool Kill = false;
    int MinGreenPercent = 30;
    std::vector<char*> Command;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--kill") {
            options.Kill = true;
        } else if (arg == "--timeout-ms" && i + 1 < argc) {
            options.TimeoutMs = std::atof(argv[++i]);
        } else if (arg == "--min-green" && i + 1 < argc) {
            options.MinGreenPercent = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    for (; i < argc; ++i) options.Command.push_back(argv[i]);
    options.Command.push_back(nullptr);
    return options.Command.size() > 1;
}

// Share of green pixels on a few rows across the window, in percent, or -1
// when the window cannot be read (not mapped, gone, too small).
int GreenPercent(Display* display, Window window, int& width, int& height) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return -1;
    if (attributes.map_state != IsViewable) return -1;
    width = attributes.width;
    height = attributes.height;
    if (width < 100 || height < 100) return -1;
    int green = 0;
    int total = 0;
    for (const int percent : std::array{30, 50, 70, 90}) {
        XImage* row = XGetImage(display, window, 0, height * percent / 100,
                                static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
        if (row == nullptr) return -1;
        for (int x = 0; x < width; x += 2) {
            const unsigned long pixel = XGetPixel(row, x, 0);
            if (IsGreen(Channel(pixel, row->red_mask), Channel(pixel, row->green_mask),
                        Channel(pixel, row->blue_mask))) {
                ++green;
            }
            ++total;
        }
        XDestroyImage(row);
    }
    return total > 0 ? green * 100 / total : -1;
}

void EndChild(pid_t pid) {
    kill(pid, SIGTERM);
    const double deadline = NowMs() + 3000;
    while (NowMs() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--timeout-ms N] [--kill] [--min-green PERCENT] -- program "
                     "[args...]\n",
                     argv[0]);
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bench_first_paint: cannot open the X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 1;
    }
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(options.Command[0], options.Command.data());
        std::perror(options.Command[0]);
        _exit(127);
    }

    std::vector<Window> mapped;
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                mapped.push_back(event.xmap.window);
            } else if (event.type == DestroyNotify) {
                std::erase(mapped, event.xdestroywindow.window);
            }
        }
        for (const Window window : mapped) {
            int width = 0;
            int height = 0;
            if (GreenPercent(display, window, width, height) >= options.MinGreenPercent) {
                const double elapsed = NowMs() - start;
                std::printf("pid=%d first_paint_ms=%.1f size=%dx%d\n", static_cast<int>(pid),
                            elapsed, width, height);
                std::fflush(stdout);
                XCloseDisplay(display);
                if (options.Kill) EndChild(pid);
                return 0;
            }
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "bench_first_paint: %s ended before painting\n",
                         options.Command[0]);
            return 1;
        }
        if (NowMs() - start > options.TimeoutMs) {
            std::fprintf(stderr, "bench_first_paint: no painted window after %.0f ms\n",
                         options.TimeoutMs);
            EndChild(pid);
            return 2;
        }
        usleep(500);
    }
}
