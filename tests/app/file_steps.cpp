// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the player child: every call that changes a file or a folder on the
// disk is one step. With GALLOPA_KILL_AT_STEP=n the process kills itself (SIGKILL, as
// kill -9 would) just before its n-th step, so a test can stop a game between any two of
// them; with GALLOPA_STEP_LOG=file each step is noted there, one line each, first. A
// process that plays on for a while arms the kill itself, counted from where it stands:
// gallopa_kill_at_step_from_now(n), found with dlsym.

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

long killAt() {
    static const long at = [] {
        const char* v = std::getenv("GALLOPA_KILL_AT_STEP");
        return v ? std::atol(v) : 0L;
    }();
    return at;
}

long steps = 0;
long armedAt = 0;
bool disarmed = false; // the process disarmed the kill of its environment

void note(const char* what, const char* detail) {
    if (const char* log = std::getenv("GALLOPA_STEP_LOG")) {
        char line[4200];
        const int n = std::snprintf(line, sizeof line, "%s %s\n", what, detail ? detail : "");
        const int fd = static_cast<int>(
            ::syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
        if (fd >= 0) {
            ::syscall(SYS_write, fd, line, n > 0 ? static_cast<size_t>(n) : 0);
            ::syscall(SYS_close, fd);
        }
    }
}

void step(const char* what, const char* detail = nullptr) {
    ++steps;
    if ((!disarmed && killAt() > 0 && steps >= killAt()) || (armedAt > 0 && steps >= armedAt)) {
        ::kill(::getpid(), SIGKILL);
    }
    note(what, detail);
}

bool isRegular(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

// The path behind a descriptor, for the log.
const char* pathOf(int fd) {
    static char path[4096];
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    path[n > 0 ? n : 0] = 0;
    return path;
}

} // namespace

extern "C" {

// The n-th step from now kills the process; 0 disarms, GALLOPA_KILL_AT_STEP too.
__attribute__((visibility("default"))) void gallopa_kill_at_step_from_now(long n) {
    armedAt = n > 0 ? steps + n : 0;
    disarmed = true;
}

ssize_t write(int fd, const void* data, size_t size) {
    if (isRegular(fd)) {
        step("write", pathOf(fd));
    }
    return ::syscall(SYS_write, fd, data, size);
}

int fsync(int fd) {
    step(isFolder(fd) ? "sync-folder" : "sync", pathOf(fd));
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

int fdatasync(int fd) {
    step(isFolder(fd) ? "sync-folder" : "sync", pathOf(fd));
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

int ftruncate(int fd, off_t length) {
    step("truncate", pathOf(fd));
    return static_cast<int>(::syscall(SYS_ftruncate, fd, length));
}

int rename(const char* from, const char* to) {
    step("rename", to);
    return static_cast<int>(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    step("rename", to);
    return static_cast<int>(::syscall(SYS_renameat, fromDir, from, toDir, to));
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
    step("rename", to);
    return static_cast<int>(::syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
}

// A file created under no name (O_TMPFILE) and then linked into its folder.
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    step("link", to);
    return static_cast<int>(::syscall(SYS_linkat, fromDir, from, toDir, to, flags));
}

int unlink(const char* path) {
    step("unlink", path);
    return static_cast<int>(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

int unlinkat(int dir, const char* path, int flags) {
    step("unlink", path);
    return static_cast<int>(::syscall(SYS_unlinkat, dir, path, flags));
}

} // extern "C"
