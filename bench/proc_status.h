// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A figure of a process's /proc status, in kB: "VmRSS:" (resident now), "VmHWM:" (the
// most it was resident). 0 when the file or the field is not there.

#include <fstream>
#include <string>

namespace gallopa::bench {

inline long StatusKb(const std::string& statusFile, const char* field) {
    std::ifstream status(statusFile);
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == field) {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

} // namespace gallopa::bench
