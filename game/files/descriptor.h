// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A file descriptor closed on every way out of the scope that holds it.

#include <utility>

#include <unistd.h>

namespace gallopa {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            // Linux frees the descriptor even when close is interrupted: never twice.
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Handed on to an owner that closes it itself.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace gallopa
