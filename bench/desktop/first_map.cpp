// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program on the X display and tells how long it took until its first window was
// mapped, and how much memory it held then: the start-up a player waits through, from
// the outside. The program is ended once it has been measured.
//
//   first_map [--settle MS] -- PROGRAM [ARG...]
//
// prints one line: map_ms=<to the first MapNotify> rss_kb=<VmRSS> hwm_kb=<VmHWM>, both
// read MS milliseconds (default 300) after the map, once the first frames are drawn.
// Run it without a window manager: the program's own window is then the one mapped.

#include "bench/proc_status.h"

#include <xcb/xcb.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    int settleMs = 300;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--settle") == 0 && first + 1 < argc) {
            settleMs = std::atoi(argv[++first]);
        } else if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        } else {
            break;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: first_map [--settle MS] -- PROGRAM [ARG...]\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "first_map: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    // The server has taken the mask once it answers a request sent after it.
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first], argv + first);
        std::perror("first_map: exec");
        _exit(127);
    }
    double mapMs = -1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                            !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
        free(event);
        if (mapped) {
            mapMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            break;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const std::string statusFile = "/proc/" + std::to_string(pid) + "/status";
    const long rss = gallopa::bench::StatusKb(statusFile, "VmRSS:");
    const long hwm = gallopa::bench::StatusKb(statusFile, "VmHWM:");
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    xcb_disconnect(x);
    std::printf("map_ms=%.2f rss_kb=%ld hwm_kb=%ld\n", mapMs, rss, hwm);
    return mapMs < 0 ? 1 : 0;
}
