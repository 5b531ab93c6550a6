// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the append child: every write to a regular file reaches it a few
// bytes at a time, slowly, as a power cut may leave a line half on the disk. A kill
// then lands in the middle of a line as often as between two.

#include <algorithm>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        ::usleep(50);
        size = std::min<size_t>(size, 7);
    }
    return ::syscall(SYS_write, fd, data, size);
}
