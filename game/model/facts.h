// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the rules find out and the words room words (game/words): kinds and numbers, never
// a text. They live here, beside the model's other values, so that the words rank below
// the rules that hand their texts to the player and still know what they are wording.

#include "game/model/game_model.h"

#include <vector>

namespace gallopa {

// How far round the course the leading runner is: the commentary calls each bend and the
// last straight once.
enum class RaceLeg { Start, FirstBend, SecondBend, LastStraight };

// What a betting race paid out on: the winning frame and pair, each with what a stake of
// 100 on it returns. A place left empty wins nothing: its selection is none.
struct Payouts {
    Selection win;
    qint64 winPays = 0;
    Selection pair;
    qint64 pairPays = 0;
    bool operator==(const Payouts&) const = default;
};

// One ticket that hit, and the coins it pays.
struct PaidTicket {
    Selection selection;
    qint64 coins = 0;
    bool operator==(const PaidTicket&) const = default;
};

// The own horse's race: which one, its place (1 to 3; 0 outside the first three) and the
// prize that place wins.
struct OwnHorseResult {
    bool special = false;
    int place = 0;
    qint64 prize = 0;
    bool operator==(const OwnHorseResult&) const = default;
};

// What a settled race came to, as the player is told it: the race, what its winners
// returned and the tickets that hit (a betting race) or the own horse's result, and the
// coins in hand afterwards. Each payout is worked out once, here.
struct RaceOutcome {
    RaceMode mode = RaceMode::Idle; // the race settled; Idle when there was none
    Payouts payouts;
    std::vector<PaidTicket> paid; // win tickets first, in the order of the ticket holder
    OwnHorseResult ownHorse;
    qint64 purseAfter = 0;
};

// Why the horse editor keeps its dialog open instead of writing what was typed.
enum class HorseRefusal {
    NoName,          // the name box left empty
    NameQuote,       // a double quote, which the record text cannot hold
    NameNotShiftJis, // a character Shift-JIS cannot hold
    NameLineEnd,     // a line end pasted in
    NameControl,     // a tab or another control character
    CommentQuote,
    CommentNotShiftJis,
    CommentLineEnd,
    CommentControl,
    BadFileName,     // empty, hidden, or holding a character a file name must not hold
    FileNameTooLong, // more than 8 characters before the suffix
    OwnHorseRacing,  // a purchase while the own horse's card stands
};

} // namespace gallopa
