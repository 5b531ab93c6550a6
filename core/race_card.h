#pragma once

// The six runners of the race being prepared or run, and the cards that fill them.

#include "core/condition.h"
#include "roster/horse_file.h"

#include <QString>

#include <array>
#include <optional>

namespace gallopa {

class Game;

struct Entrant {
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
    qint64 winOddsTenths = 0; // 12.3 is 123
};

struct RaceCard {
    std::array<Entrant, 6> frames;
    // The own horse's name and frame in an own-horse race (MyUmaName); frame 0 otherwise.
    QString ownHorseName;
    int ownFrame = 0;

    Entrant& frame(int k) { return frames.at(static_cast<std::size_t>(k - 1)); }
    const Entrant& frame(int k) const { return frames.at(static_cast<std::size_t>(k - 1)); }
};

} // namespace gallopa
