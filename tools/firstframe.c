/* Starts a command and prints the milliseconds from just before its start until a new
 * top-level window of it, larger than 100 by 100 pixels, shows a picture (more than 16
 * colours); then ends the command (its process group).
 *   firstframe [-i POLL_MS] [-t TIMEOUT_MS] COMMAND [ARG...]
 * Prints "timeout" when no picture came. Built by tools/bench with the host's compiler.
 * Windows are read with XGetImage every POLL_MS (2), so a frame is seen within a few ms,
 * where a screen grab by a separate program costs a tenth of a second each. */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMinSide = 100, kMinColours = 17, kMaxWindows = 4096 };

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

/* A window that went away between listing and reading it is no error here. */
static int ignore_errors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static int contains(const Window* list, int n, Window w) {
    for (int i = 0; i < n; ++i)
        if (list[i] == w)
            return 1;
    return 0;
}

static int top_level(Display* d, Window* out) {
    Window root_ret, parent, *children = NULL;
    unsigned n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &children, &n))
        return 0;
    if (n > kMaxWindows)
        n = kMaxWindows;
    memcpy(out, children, n * sizeof(Window));
    if (children)
        XFree(children);
    return (int)n;
}

/* More than a handful of colours: a painted picture, not a blank or black window. */
static int painted(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width <= kMinSide ||
        a.height <= kMinSide)
        return 0;
    XImage* img = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
    if (!img)
        return 0;
    unsigned long seen[kMinColours];
    int count = 0;
    for (int y = 0; y < a.height && count < kMinColours; ++y) {
        for (int x = 0; x < a.width && count < kMinColours; ++x) {
            const unsigned long px = XGetPixel(img, x, y) & 0xFFFFFFul;
            int i = 0;
            while (i < count && seen[i] != px)
                ++i;
            if (i == count)
                seen[count++] = px;
        }
    }
    XDestroyImage(img);
    return count >= kMinColours;
}

static void end_group(pid_t pid, int reaped) {
    kill(-pid, SIGTERM);
    if (reaped)
        return;
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, NULL, WNOHANG) == pid)
            return;
        usleep(100 * 1000);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

int main(int argc, char** argv) {
    int poll_ms = 2, timeout_ms = 60000, arg = 1;
    while (arg + 1 < argc && argv[arg][0] == '-') {
        if (!strcmp(argv[arg], "-i"))
            poll_ms = atoi(argv[arg + 1]);
        else if (!strcmp(argv[arg], "-t"))
            timeout_ms = atoi(argv[arg + 1]);
        else
            break;
        arg += 2;
    }
    if (arg >= argc) {
        fprintf(stderr, "usage: firstframe [-i POLL_MS] [-t TIMEOUT_MS] COMMAND [ARG...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "firstframe: no display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    static Window before[kMaxWindows], now[kMaxWindows];
    const int n_before = top_level(d, before);

    const double t0 = now_ms();
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execvp(argv[arg], argv + arg);
        _exit(127);
    }
    setpgid(pid, pid);
    double elapsed = -1;
    int reaped = 0;
    while (elapsed < 0 && now_ms() - t0 < timeout_ms) {
        const int n = top_level(d, now);
        for (int i = 0; i < n && elapsed < 0; ++i) {
            if (!contains(before, n_before, now[i]) && painted(d, now[i]))
                elapsed = now_ms() - t0;
        }
        if (elapsed < 0) {
            if (waitpid(pid, NULL, WNOHANG) == pid) {
                reaped = 1;
                break;
            }
            usleep((useconds_t)poll_ms * 1000);
        }
    }
    if (elapsed < 0)
        printf("timeout\n");
    else
        printf("%.0f\n", elapsed);
    fflush(stdout);
    XCloseDisplay(d);
    end_group(pid, reaped);
    return 0;
}
