// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Win odds for the six frames of an ordinary race, drawn from bands by their rank in
// ability sum, and the fifteen pair odds of the odds board.

#include <array>

namespace gallopa {

class RandomSource;
struct Odds;
struct RaceCard;

// The frames in the order a tied rank goes to them: for second place given the
// favourite F, and for third given F and the second S. The orders for favourite F are
// those for favourite 1 with the frame numbers 1 and F exchanged.
std::array<int, 5> SecondTieOrder(int favourite);
std::array<int, 4> ThirdTieOrder(int favourite, int second);

// Favourite, second and third by ability sum, ties broken by the orders above.
struct Ranking {
    int favourite = 0;
    int second = 0;
    int third = 0;
};
Ranking RankFrames(const std::array<int, 6>& abilitySums);

// One frame's win odds in whole tenths: a whole part drawn from the rank's band and a
// digit from 1 to 9 (12.3 is 123).
struct OddsBand {
    int lo;
    int hi;
};
OddsBand BandForRank(int rank); // 0 favourite, 1 second, 2 third, 3 the rest
int DrawWinOdds(RandomSource& random, OddsBand band);

// Every frame's win odds and the fifteen pair odds of the odds board, each pair the sum
// of its two frames' win odds.
Odds ComputeOdds(RandomSource& random, const RaceCard& card);

} // namespace gallopa
