// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The end of a race, on the tick of tmrEnding: payouts or prize, place counts in the
// horse files, the winner on record, the window reset for the next race, and after
// every fourth betting race the offer to enter the own horse.
//
// A settlement is worked out first, from values alone (WorkOutSettlement); then applied:
// its files changed all together or not at all through the game's store, the race
// window made ready for the next race (ApplySettlement); then announced: its boxes in
// order, each followed by the coins it tells of and its words, then the failure of a
// file or the offer (AnnounceSettlement). The words come from game/words, worded from the
// settlement's facts.

#include "game/files/file_problem.h"
#include "game/files/game_store.h"
#include "game/model/facts.h"
#include "game/model/game_model.h"

#include <array>
#include <optional>
#include <vector>

namespace gallopa {

// The prize of the own horse's place (0 first .. 2 third, 3 outside the first three).
qint64 SpecialRacePrize(int place);
qint64 NormalRacePrize(int place);

// Everything a settlement reads.
struct SettlementInputs {
    RaceMode mode = RaceMode::Idle;
    Places places{};
    TicketHolder tickets{};
    Odds odds;
    RaceCard card;
    int countdown = kCountdownStart;
    qint64 purse = 0;
    // The records the settlement counts on, as their files hold them now: in a betting
    // race the horse of each place (none for an empty one), in an own-horse race the
    // own horse.
    std::array<std::optional<UmaRecord>, 3> placedHorses;
    std::optional<UmaRecord> ownHorse;
    // The first of those files that could not be read: then no file changes.
    std::optional<FileProblem> unread;
};

// A settlement: what the race came to, which its boxes and its words are both worded
// from (game/words/settlement_words.h), and what it changes besides.
struct Settlement : RaceOutcome {
    StoreChanges files;
    int countdownAfter = kCountdownStart;
    bool offer = false; // the own horse is offered a start once the boxes are closed
    std::optional<FileProblem> unread;
};

// What the model holds, and the records to count on read through the game's store.
SettlementInputs SettlementInputsOf(Game& game);
Settlement WorkOutSettlement(const SettlementInputs& in);
// The files (none when one could not be read), then the window for the next race and
// the countdown; the purse is left to the boxes. Gives how the files went.
FileOutcome ApplySettlement(Game& game, const Settlement& settlement);
void AnnounceSettlement(Game& game, const Settlement& settlement, const FileOutcome& files);

void SettleRace(Game& game);

} // namespace gallopa
