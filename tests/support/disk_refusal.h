// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <csignal>
#include <sys/resource.h>

namespace gallopa::test {

// While it lives, no file can grow beyond `bytes` (a few by default): the disk
// "refuses" every real write, even for root, whom folder permissions do not stop.
class DiskRefusal {
public:
    explicit DiskRefusal(rlim_t bytes = 4) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved_;
        tight.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~DiskRefusal() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    DiskRefusal(const DiskRefusal&) = delete;
    DiskRefusal& operator=(const DiskRefusal&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

} // namespace gallopa::test
