// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/race_results.h"

#include "game/files/text_rules.h"
#include "game/rules/settlement.h"
#include "game/rules/tickets.h"

#include <QDateTime>

namespace gallopa {

namespace {
qint64 now() {
    return QDateTime::currentMSecsSinceEpoch();
}

// What one ticket paid: a win ticket on the winner, a quinella on the first two.
qint64 paidFor(const Ticket& t, const Places& places, const Odds& odds) {
    const int first = places[0];
    const int second = places[1];
    if (t.selection.isWin() && first != 0 && t.selection == Selection::Win(first)) {
        return Payout(odds.winOf(first), t.stake);
    }
    if (t.selection.isPair() && first != 0 && second != 0 &&
        t.selection == Selection::Pair(first, second)) {
        return Payout(odds.pairOf(first, second), t.stake);
    }
    return 0;
}
} // namespace

std::optional<ResultsEntry> SettledRaceEntry(const Game& game) {
    ResultsEntry e;
    e.at = now();
    qint64 purse = game.purse();
    switch (game.mode()) {
    case RaceMode::Idle:
        return std::nullopt;
    case RaceMode::Betting:
        e.kind = ResultsKind::BettingRace;
        for (const Ticket& t : game.tickets()) {
            if (t.isFree()) {
                continue;
            }
            const qint64 paid = paidFor(t, game.places(), game.odds());
            e.tickets.push_back({t.selection.low, t.selection.high, t.stake, paid});
            purse = AddBounded(purse, paid);
        }
        break;
    case RaceMode::NormalRace:
    case RaceMode::SpecialRace: {
        const bool special = game.mode() == RaceMode::SpecialRace;
        e.kind = special ? ResultsKind::SpecialRace : ResultsKind::NormalRace;
        const int own = game.card().ownFrame;
        int place = 3;
        for (int i = 0; i < 3; ++i) {
            if (own != 0 && game.places()[static_cast<std::size_t>(i)] == own) {
                place = i;
            }
        }
        e.ownHorse = own != 0 ? game.card().frame(own).record.name : game.card().ownHorseName;
        e.ownPlace = place < 3 ? place + 1 : 0;
        e.prize = (special ? SpecialRacePrize(place) : NormalRacePrize(place)).coins;
        purse = AddBounded(purse, e.prize);
        break;
    }
    }
    e.purse = purse;
    return e;
}

ResultsKeeper::ResultsKeeper(Game& game, QString path, QObject* parent)
    : QObject(parent), game_(game), path_(std::move(path)), run_(now()) {
    connect(&game_, &Game::phaseChanged, this, &ResultsKeeper::notePhase);
    connect(&game_, &Game::bankMoveChanged, this, &ResultsKeeper::noteBank);
}

void ResultsKeeper::notePhase(RacePhase phase) {
    // Settling: the race as the settlement finds it. Settled: its files are written,
    // and the race counts.
    if (phase == RacePhase::Settling) {
        settling_ = SettledRaceEntry(game_);
    } else if (phase == RacePhase::Settled && settling_) {
        ResultsEntry entry = std::move(*settling_);
        settling_.reset();
        append(std::move(entry));
    }
}

void ResultsKeeper::noteBank(BankMove move) {
    if (move == BankMove::None) {
        return;
    }
    ResultsEntry e;
    e.kind = move == BankMove::Deposited ? ResultsKind::Deposit : ResultsKind::Withdrawal;
    e.at = now();
    e.purse = game_.purse();
    append(std::move(e));
}

void ResultsKeeper::append(ResultsEntry entry) {
    if (path_.isEmpty()) {
        emit appended(false);
        return;
    }
    entry.run = run_;
    // The record is the player's looking-glass, never a reason to stop the game: a line
    // that cannot be written is only missed.
    emit appended(AppendResults(path_, entry).ok());
}

ResultsSummary SummarizeResults(const std::vector<ResultsEntry>& entries) {
    ResultsSummary s;
    qint64 lastRun = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ResultsEntry& e = entries[i];
        s.purse.push_back({static_cast<int>(i), e.purse, e.kind, e.run != lastRun});
        lastRun = e.run;
        switch (e.kind) {
        case ResultsKind::Deposit:
        case ResultsKind::Withdrawal:
            continue;
        case ResultsKind::BettingRace:
            for (const ResultsTicket& t : e.tickets) {
                TicketFigures& f = s.tickets[static_cast<std::size_t>(
                    t.isPair() ? TicketKind::Pair : TicketKind::Win)];
                f.bought += 1;
                f.hits += t.paid > 0 ? 1 : 0;
                f.staked = AddBounded(f.staked, t.stake);
                f.returned = AddBounded(f.returned, t.paid);
                if (t.paid > 0 && (!s.bestPayout || t.paid > s.bestPayout->paid)) {
                    s.bestPayout = t;
                }
            }
            break;
        case ResultsKind::NormalRace:
        case ResultsKind::SpecialRace: {
            auto horse =
                std::find_if(s.ownHorses.begin(), s.ownHorses.end(),
                             [&](const OwnHorseFigures& h) { return h.name == e.ownHorse; });
            if (horse == s.ownHorses.end()) {
                s.ownHorses.push_back({e.ownHorse});
                horse = s.ownHorses.end() - 1;
            }
            horse->starts += 1;
            if (e.ownPlace >= 1 && e.ownPlace <= 3) {
                horse->places[static_cast<std::size_t>(e.ownPlace - 1)] += 1;
            }
            horse->prizes = AddBounded(horse->prizes, e.prize);
            break;
        }
        }
        s.races += 1;
    }
    return s;
}

} // namespace gallopa
