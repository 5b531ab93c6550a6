// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/card_draw.h"

#include "engine/random_source.h"
#include "game/rules/odds.h"

namespace gallopa {

// Fills six frames with different records drawn by position, then adds odds, conditions and
// course, all from one random source. With fewer than six records the index draw would never end.
DrawnCard DrawOrdinaryCard(RandomSource& random, const std::vector<UmaRecord>& records) {
    DrawnCard drawn;
    const auto picks = DrawFileIndexes(random, static_cast<int>(records.size()));
    for (int k = 1; k <= 6; ++k) {
        Entrant& e = drawn.card.frame(k);
        e.fileIndex = picks[static_cast<std::size_t>(k - 1)];
        const UmaRecord& record = records.at(static_cast<std::size_t>(*e.fileIndex));
        SetEntrant(e, record);
    }
    // The odds come first: they are worked out before the conditions change the parameters the
    // card holds.
    drawn.odds = ComputeOdds(random, drawn.card);
    drawn.course = DrawDayOfCard(random, drawn.card);
    return drawn;
}

std::array<race::Params, 6> CardParams(const RaceCard& card) {
    std::array<race::Params, 6> params{};
    for (int k = 1; k <= 6; ++k) {
        params[static_cast<std::size_t>(k - 1)] = card.frame(k).params;
    }
    return params;
}

} // namespace gallopa
