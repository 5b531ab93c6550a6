// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The records the append child writes until it is killed, so that the test reading
// the file after the kill knows what every whole one must say.

#include "game/files/results_file.h"

#include <QString>

namespace gallopa::test {

// Long enough that some lines straddle a page of the file, in Shift-JIS and ASCII.
inline QString KilledAppendValue(int round, int index) {
    return QStringLiteral("%1-%2 ").arg(round).arg(index) +
           QStringLiteral("ライフサワー,ハヤテノカゼ 12戦3勝 (3,2,1,6) ￥1,400,000 ").repeated(6);
}

// A line of the player's record for each append, told apart by its round and number.
inline ResultsEntry KilledResultsEntry(int round, int index) {
    ResultsEntry e;
    e.kind = index % 5 == 4 ? ResultsKind::SpecialRace : ResultsKind::BettingRace;
    e.run = round;
    e.at = index;
    e.purse = 10000 + 100 * index;
    if (e.kind == ResultsKind::SpecialRace) {
        e.ownHorse = QStringLiteral("ハヤテ %1").arg(index);
        e.ownPlace = index % 4;
        e.prize = 1000 * index;
    } else {
        e.tickets = {{3, 0, 100, 650}, {2, 5, 200, 0}, {1, 6, 100 * index, 0}};
    }
    return e;
}

} // namespace gallopa::test
