// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The special race: the own horse against five built-in rivals that have no files,
// for an entry fee of 5000.

#include "engine/figure_ranges.h"
#include "game/files/file_problem.h"

#include <QString>

#include <array>

namespace gallopa {

class Game;
class RandomSource;

inline constexpr qint64 kSpecialRaceFee = 5000;

struct Rival {
    QString name;
    RunningType type;
    char profile; // 'A' .. 'I'
};

// The rival in `frame` when the own horse runs in `ownFrame` (both 1..6; not equal).
Rival RivalFor(int ownFrame, int frame);

// P0 .. P14 of a rival: P0 .. P3 from its running type, P8 and P12 from 30 to 50, the
// rest from its profile. P15 is not set.
race::Params DrawRivalFigures(RandomSource& random, const Rival& rival);

// Fails when DEFAULT.UMA cannot be read or written back; nothing is charged then.
FileOutcome BuildSpecialRaceCard(Game& game);

} // namespace gallopa
