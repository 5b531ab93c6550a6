// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An ordinary race card drawn from horse records alone, with the very draws the game's
// own card makes, in the same order: six distinct files, the odds, the condition of the
// day and, by frame 6's roll, the course. Nothing is read or written, no start counted:
// the odds survey draws thousands of cards from a folder without touching it.

#include "engine/race_engine.h"
#include "game/model/game_model.h"
#include "game/files/horse_file.h"
#include "game/rules/cards.h"

#include <vector>

namespace gallopa {

class RandomSource;

struct DrawnCard {
    RaceCard card; // conditions drawn and applied
    Odds odds;
    race::Course course = race::Course::Standard;
};

// `records` in the order of the horse list; at least six of them.
DrawnCard DrawOrdinaryCard(RandomSource& random, const std::vector<UmaRecord>& records);

// The six runners' parameters as the card leaves them, for the race analysis.
std::array<race::Params, 6> CardParams(const RaceCard& card);

} // namespace gallopa
