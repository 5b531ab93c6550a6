// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How a count chooses the plural form of the words that go with it. Qt chooses by an int;
// the game's counts are 64-bit and bounded far above that, and any count past the int's
// range takes the form of a large one.

#include <QtGlobal>

#include <limits>

namespace gallopa {

inline int PluralCount(qint64 n) {
    constexpr qint64 most = std::numeric_limits<int>::max();
    return static_cast<int>(n > most ? most : n < -most ? -most : n);
}

} // namespace gallopa
