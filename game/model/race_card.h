// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The six runners of the race being prepared or run: who is in each frame and how they stand.

#include "engine/condition.h"
#include "engine/figure_ranges.h"
#include "game/files/horse_file.h"

#include <QString>

#include <array>
#include <optional>

namespace gallopa {

struct Entrant {
    // The horse's record as its file held it when the card drew it, before the start the
    // card counts: what the race card shows of it.
    UmaRecord record;
    // Position of the horse file in the horse list the card drew it from; none for the
    // own horse and the special race's rivals.
    std::optional<int> fileIndex;
    // The file at that position when the card was drawn. The settlement updates this
    // file, so a horse list refreshed during the race cannot send a place count to
    // another horse.
    QString fileName;
    Figures params{};
    int abilitySum = 0;
    Condition condition = Condition::HenkaNashi;
    // A built-in rival of the special race, which has no file: its running type.
    std::optional<RunningType> rival;
};

struct RaceCard {
    std::array<Entrant, 6> frames;
    // The own horse's name and frame in an own-horse race (MyUmaName); frame 0 otherwise.
    QString ownHorseName;
    int ownFrame = 0;
    // The condition labels stay empty until a card has drawn the condition of the day.
    bool conditionsDrawn = false;

    Entrant& frame(int k) { return frames.at(static_cast<std::size_t>(k - 1)); }
    const Entrant& frame(int k) const { return frames.at(static_cast<std::size_t>(k - 1)); }
};

} // namespace gallopa
