// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/odds.h"

#include "engine/random_source.h"
#include "game/model/game_model.h"

namespace gallopa {

namespace {
// Turns the six ability sums of a race card into win odds and pair odds. ComputeOdds has
// RankFrames place three frames, draws each frame's odds from the band of its rank, then adds them
// up in pairs. The tie orders are tabled for favourite 1 alone; swapping 1 with the real favourite
// undoes itself, so one function takes a frame number into the table and back out.
int exchange(int frame, int favourite) {
    if (frame == 1) {
        return favourite;
    }
    if (frame == favourite) {
        return 1;
    }
    return frame;
}

// The orders for favourite 1; the third's order by the second (index 2..6).
constexpr std::array<int, 5> kBaseSecond{2, 3, 4, 5, 6};
// Rows 0 and 1 are never looked up: the favourite itself becomes 1 in this numbering, so a
// different second is 2 to 6.
constexpr std::array<std::array<int, 4>, 7> kBaseThird{{
    {},
    {},
    {3, 4, 5, 6}, // second 2
    {2, 4, 5, 6}, // second 3
    {2, 3, 5, 6}, // second 4
    {3, 4, 2, 6}, // second 5
    {3, 4, 5, 2}, // second 6
}};

// The first frame in `order` with the largest sum; frames left out of `order` never win.
template <std::size_t N> int best(const std::array<int, N>& order, const std::array<int, 6>& sums) {
    int chosen = 0;
    for (int frame : order) {
        // The test for 0 comes first, so sums is not read at index -1. The strict comparison
        // leaves a tie with the frame earlier in the order.
        if (chosen == 0 || sums[static_cast<std::size_t>(frame - 1)] >
                               sums[static_cast<std::size_t>(chosen - 1)]) {
            chosen = frame;
        }
    }
    return chosen;
}
} // namespace

std::array<int, 5> SecondTieOrder(int favourite) {
    std::array<int, 5> order{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = exchange(kBaseSecond[i], favourite);
    }
    return order;
}

std::array<int, 4> ThirdTieOrder(int favourite, int second) {
    // Favourite 3 and second 5 use row 5, {3, 4, 2, 6}, which becomes {1, 4, 2, 6}.
    const auto& base = kBaseThird[static_cast<std::size_t>(exchange(second, favourite))];
    std::array<int, 4> order{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = exchange(base[i], favourite);
    }
    return order;
}

Ranking RankFrames(const std::array<int, 6>& sums) {
    Ranking r;
    r.favourite = best(std::array<int, 6>{1, 2, 3, 4, 5, 6}, sums);
    // Each order leaves out the frames already placed, so the calls must run in this sequence.
    r.second = best(SecondTieOrder(r.favourite), sums);
    r.third = best(ThirdTieOrder(r.favourite, r.second), sums);
    return r;
}

OddsBand BandForRank(int rank) {
    switch (rank) {
    case 0:
        return {1, 2};
    case 1:
        return {1, 3};
    case 2:
        return {3, 15};
    default:
        return {5, 40};
    }
}

int DrawWinOdds(RandomSource& random, OddsBand band) {
    const int whole = random.drawWhole(band.lo, band.hi);
    // Drawn in its own statement, after the whole part, which fixes the order of the two draws.
    // Band {1, 2} gives 11 to 19 or 21 to 29.
    const int digit = random.drawWhole(1, 9);
    return whole * 10 + digit;
}

Odds ComputeOdds(RandomSource& random, const RaceCard& card) {
    std::array<int, 6> sums{};
    for (int k = 1; k <= 6; ++k) {
        sums[static_cast<std::size_t>(k - 1)] = card.frame(k).abilitySum;
    }
    const Ranking ranking = RankFrames(sums);
    Odds odds;
    for (int k = 1; k <= 6; ++k) {
        const int rank = k == ranking.favourite ? 0
                         : k == ranking.second  ? 1
                         : k == ranking.third   ? 2
                                                : 3;
        odds.win[static_cast<std::size_t>(k - 1)] = DrawWinOdds(random, BandForRank(rank));
    }
    for (int a = 1; a <= 6; ++a) {
        for (int b = a + 1; b <= 6; ++b) {
            odds.pairs[static_cast<std::size_t>(race::PairSlot(a, b))] =
                odds.winOf(a) + odds.winOf(b);
        }
    }
    return odds;
}

} // namespace gallopa
