// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/settlement.h"

#include "game/files/records.h"
#include "game/files/text_rules.h"
#include "game/rules/race_cycle.h"
#include "game/rules/tickets.h"
#include "game/rules/warn.h"
#include "game/words/file_words.h"
#include "game/words/settlement_words.h"

#include <algorithm>

namespace gallopa {

qint64 SpecialRacePrize(int place) {
    static constexpr std::array<qint64, 4> prizes{1000000, 400000, 100000, 0};
    return prizes.at(static_cast<std::size_t>(std::clamp(place, 0, 3)));
}

qint64 NormalRacePrize(int place) {
    static constexpr std::array<qint64, 4> prizes{100000, 30000, 10000, 0};
    return prizes.at(static_cast<std::size_t>(std::clamp(place, 0, 3)));
}

namespace {

bool isOwnHorseRace(RaceMode mode) {
    return mode == RaceMode::SpecialRace || mode == RaceMode::NormalRace;
}

// What a betting race paid out on: the winning frame and pair with their odds. A place
// left empty wins nothing, so its selection is none.
struct Result {
    Selection win;
    Selection pair;
    int winTenths = 0;
    int pairTenths = 0;
};

Result resultOf(const SettlementInputs& in) {
    Result r;
    const int w = in.places[0];
    const int second = in.places[1];
    if (w != 0) {
        r.win = Selection::Win(w);
        r.winTenths = in.odds.winOf(w);
    }
    if (w != 0 && second != 0) {
        r.pair = Selection::Pair(w, second);
        r.pairTenths = in.odds.pairOf(w, second);
    }
    return r;
}

// What a stake of 100 on each winning selection returns, as the announcement tells it.
Payouts payoutsOf(const Result& r) {
    Payouts p;
    p.win = r.win;
    p.pair = r.pair;
    if (!r.win.isNone()) {
        p.winPays = Payout(r.winTenths, kStakeStep);
    }
    if (!r.pair.isNone()) {
        p.pairPays = Payout(r.pairTenths, kStakeStep);
    }
    return p;
}

// Every ticket on the selection that hit is paid, each in a box of its own.
void payTickets(const TicketHolder& tickets, Selection hit, int tenths,
                std::vector<PaidTicket>& paid) {
    if (hit.isNone()) {
        return;
    }
    for (const Ticket& t : tickets) {
        if (t.selection == hit) {
            paid.push_back({hit, Payout(tenths, t.stake)});
        }
    }
}

// One more win, second or third place (place 0, 1 or 2) in the record.
void countPlace(UmaRecord& record, std::size_t place) {
    qint64& count = place == 0 ? record.wins : place == 1 ? record.seconds : record.thirds;
    count = AddBounded(count, 1);
}

// One more win, second or third place for each placed horse, in its own file.
void countPlaces(const SettlementInputs& in, StoreChanges& files) {
    for (std::size_t i = 0; i < in.places.size(); ++i) {
        const int frame = in.places[i];
        if (frame == 0 || !in.placedHorses[i]) {
            continue;
        }
        UmaRecord record = *in.placedHorses[i];
        countPlace(record, i);
        files.horses.push_back({in.card.frame(frame).fileName, record, WithPrize::No});
    }
}

void workOutBettingRace(const SettlementInputs& in, Settlement& s) {
    const Result result = resultOf(in);
    s.payouts = payoutsOf(result);
    payTickets(in.tickets, result.win, result.winTenths, s.paid);
    payTickets(in.tickets, result.pair, result.pairTenths, s.paid);
    countPlaces(in, s.files);
    // After every fourth betting race the own horse is offered a start.
    s.countdownAfter = in.countdown - 1;
    if (s.countdownAfter == 0) {
        s.countdownAfter = kCountdownStart;
        s.offer = true;
    }
}

// 0 first .. 2 third, 3 outside the first three.
int ownHorsePlace(const SettlementInputs& in) {
    for (int i = 0; i < 3; ++i) {
        // The own horse is found by its frame, so a rival that happens to share its
        // name cannot win the own horse its prize.
        if (in.places[static_cast<std::size_t>(i)] == in.card.ownFrame) {
            return i;
        }
    }
    return 3;
}

void workOutOwnHorseRace(const SettlementInputs& in, Settlement& s) {
    const bool special = in.mode == RaceMode::SpecialRace;
    const int place = ownHorsePlace(in);
    const qint64 prize = special ? SpecialRacePrize(place) : NormalRacePrize(place);
    s.ownHorse = {special, place < 3 ? place + 1 : 0, prize};
    if (in.ownHorse) {
        UmaRecord own = *in.ownHorse;
        own.starts = AddBounded(own.starts, 1);
        if (place < 3) {
            countPlace(own, static_cast<std::size_t>(place));
        }
        own.prize = AddBounded(own.prize, prize);
        s.files.horses.push_back({QString::fromLatin1(kOwnHorseFileName), own, WithPrize::Yes});
    }
    s.countdownAfter = in.countdown;
}

// Step list Z: the window ready for the next race.
void resetForNextRace(Game& game) {
    game.stopAllTimers();
    game.resetRunStates();
    game.setMode(RaceMode::Idle);
    game.setCourse(race::Course::Standard);
    game.setPhase(RacePhase::Settled);
}

} // namespace

namespace {
// The records a settlement counts on, read as their files hold them now; the first
// file that cannot be read stops the reading.
void readCountedRecords(HorseStore& horses, SettlementInputs& in) {
    auto read = [&](const QString& fileName, WithPrize withPrize) -> std::optional<UmaRecord> {
        FileResult<UmaRecord> r = horses.readHorse(fileName, withPrize);
        if (!r.ok()) {
            in.unread = r.problem();
            return std::nullopt;
        }
        return std::move(r).value();
    };
    if (isOwnHorseRace(in.mode)) {
        in.ownHorse = read(QString::fromLatin1(kOwnHorseFileName), WithPrize::Yes);
        return;
    }
    for (std::size_t i = 0; i < in.places.size() && !in.unread; ++i) {
        if (in.places[i] != 0) {
            in.placedHorses[i] = read(in.card.frame(in.places[i]).fileName, WithPrize::No);
        }
    }
}
} // namespace

SettlementInputs SettlementInputsOf(Game& game) {
    SettlementInputs in;
    in.mode = game.mode();
    in.places = game.places();
    in.tickets = game.tickets();
    in.odds = game.odds();
    in.card = game.card();
    in.countdown = game.countdown();
    in.purse = game.purse();
    if (in.mode != RaceMode::Idle) {
        readCountedRecords(game.store(), in);
    }
    return in;
}

Settlement WorkOutSettlement(const SettlementInputs& in) {
    Settlement s;
    s.mode = in.mode;
    s.countdownAfter = in.countdown;
    if (in.mode == RaceMode::Betting) {
        workOutBettingRace(in, s);
    } else if (isOwnHorseRace(in.mode)) {
        workOutOwnHorseRace(in, s);
    } else {
        s.mode = RaceMode::Idle;
    }
    // A race in which nobody reached the post has no winner to record.
    if (s.mode != RaceMode::Idle && in.places[0] != 0) {
        s.files.winner = WinnerLine(in.places[0], in.card.frame(in.places[0]).record.name);
    }
    // Never half a settlement: with one of its files unread, none is written.
    if (in.unread) {
        s.unread = in.unread;
        s.files = {};
    }
    s.purseAfter = in.purse;
    for (const PaidTicket& t : s.paid) {
        s.purseAfter = AddBounded(s.purseAfter, t.coins);
    }
    s.purseAfter = AddBounded(s.purseAfter, s.ownHorse.prize);
    return s;
}

FileOutcome ApplySettlement(Game& game, const Settlement& s) {
    if (s.mode == RaceMode::Idle) {
        game.setPhase(RacePhase::Settled);
        return {};
    }
    FileOutcome files;
    if (s.unread) {
        files = *s.unread;
    } else if (!s.files.isEmpty()) {
        BusyPointer busy(game.prompter());
        files = game.store().commit(s.files);
    }
    // Before the window is made ready for the next race: the tickets and the card the
    // outcome was worked out on are still the model's.
    game.recordOutcome(s);
    resetForNextRace(game);
    game.setCountdown(s.countdownAfter);
    return files;
}

void AnnounceSettlement(Game& game, const Settlement& s, const FileOutcome& files) {
    if (s.mode == RaceMode::Idle) {
        return;
    }
    for (const Announcement& a : Announcements(s)) {
        // The one change left to the boxes: the player sees the coins arrive as each box
        // is closed, so each box waits for the player before its coins are paid.
        game.prompter().showMessage(a.box.title, a.box.text, BoxIcon::Exclamation);
        game.addToPurse(a.coins);
        game.speaker().say({Utterance::Kind::Payout, a.said});
    }
    game.speaker().say({Utterance::Kind::Purse, PurseUtterance(s.purseAfter)});
    if (!files.ok()) {
        // The rest of the settlement is skipped, the offer too; the coins told of in the
        // boxes are paid and the files are as they were.
        Warn(game.prompter(), FileProblemText(files.problem()));
    } else if (s.offer) {
        RunEntryPrompt(game);
    }
}

void SettleRace(Game& game) {
    // Every timer stops before the first box: a box spins an event loop, and a tick
    // behind it would move runners or settle the same race a second time.
    game.stopAllTimers();
    game.setPhase(RacePhase::Settling);
    const Settlement settlement = WorkOutSettlement(SettlementInputsOf(game));
    const FileOutcome files = ApplySettlement(game, settlement);
    AnnounceSettlement(game, settlement, files);
}

} // namespace gallopa
