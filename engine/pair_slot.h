// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fifteen quinella pairs in the order of the odds board: 1-2, 1-3 .. 1-6, 2-3 .. 5-6.
// The board's odds and the analysis' counts are both kept in this order, so one function
// says where a pair lies: were there two, odds could stand beside another pair's chance.

#include <array>

namespace gallopa::race {

inline constexpr int kPairCount = 15;

// a != b, both 1..6, in either order.
constexpr int PairSlot(int a, int b) {
    const int low = a < b ? a : b;
    const int high = a < b ? b : a;
    // Frame 1's pairs take 0..4, frame 2's 5..8, frame 3's 9..11, and so on.
    return (low - 1) * (12 - low) / 2 + (high - low - 1);
}

// The two frames of a slot 0..14, smaller first.
constexpr std::array<int, 2> PairFrames(int slot) {
    for (int a = 1; a <= 5; ++a) {
        for (int b = a + 1; b <= 6; ++b) {
            if (PairSlot(a, b) == slot) {
                return {a, b};
            }
        }
    }
    return {0, 0};
}

} // namespace gallopa::race
