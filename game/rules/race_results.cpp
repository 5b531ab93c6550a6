// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/race_results.h"

#include "game/files/text_rules.h"
#include "game/model/facts.h"

#include <QDateTime>

#include <algorithm>

namespace gallopa {

namespace {
// Turns settled races and bank moves into lines of the player's record, and sums such lines into
// figures. ResultsKeeper hears the model's outcome and bank signals, builds an entry for each and
// passes it to append, which stamps it with the run, writes it and reports the result. The run is
// the time the keeper was made, so the lines of one keeper share it. SummarizeResults keeps no
// state and goes through the entries once, in their order.
qint64 now() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// Reads the tickets and the card from the model, so it must run before these are cleared for the
// next race.
std::optional<ResultsEntry> SettledRaceEntry(const Game& game, const RaceOutcome& outcome) {
    ResultsEntry e;
    e.at = now();
    e.purse = outcome.purseAfter;
    switch (outcome.mode) {
    case RaceMode::Idle:
        return std::nullopt;
    case RaceMode::Betting: {
        e.kind = ResultsKind::BettingRace;
        // What each ticket paid is the settlement's: a hit is paid once for each ticket
        // on it, in the order of the ticket holder.
        std::vector<PaidTicket> unclaimed = outcome.paid;
        for (const Ticket& t : game.tickets()) {
            if (t.isFree()) {
                continue;
            }
            qint64 paid = 0;
            const auto hit =
                std::find_if(unclaimed.begin(), unclaimed.end(),
                             [&](const PaidTicket& p) { return p.selection == t.selection; });
            if (hit != unclaimed.end()) {
                paid = hit->coins;
                // Each payment is used up by one ticket. With two tickets on 1-3 and payments of
                // 20 and 50, the first gets 20 and the second 50; without the erase both would
                // show 20. The coins are read first because the erase invalidates hit.
                unclaimed.erase(hit);
            }
            e.tickets.push_back({t.selection.low, t.selection.high, t.stake, paid});
        }
        break;
    }
    case RaceMode::NormalRace:
    case RaceMode::SpecialRace: {
        e.kind = outcome.ownHorse.special ? ResultsKind::SpecialRace : ResultsKind::NormalRace;
        const int own = game.card().ownFrame;
        // With no own frame on the card, the name kept beside the frames is used.
        e.ownHorse = own != 0 ? game.card().frame(own).record.name : game.card().ownHorseName;
        e.ownPlace = outcome.ownHorse.place;
        e.prize = outcome.ownHorse.prize;
        break;
    }
    }
    return e;
}

ResultsKeeper::ResultsKeeper(Game& game, QString path, QObject* parent)
    : QObject(parent), game_(game), path_(std::move(path)), run_(now()) {
    connect(&game_, &Game::outcomeRecorded, this, &ResultsKeeper::noteRace);
    connect(&game_, &Game::bankMoveChanged, this, &ResultsKeeper::noteBank);
}

void ResultsKeeper::noteRace(const RaceOutcome& outcome) {
    if (std::optional<ResultsEntry> entry = SettledRaceEntry(game_, outcome)) {
        append(std::move(*entry));
    }
}

void ResultsKeeper::noteBank(BankMove move) {
    // A change back to None is no move of the coins and gets no line.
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
    // Without a path nothing is written, but listeners still hear that the line was missed.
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
    // Runs are start times in milliseconds, so -1 matches none and the first entry opens a run.
    // Runs 100, 100, 250 give true, false, true.
    qint64 lastRun = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ResultsEntry& e = entries[i];
        s.purse.push_back({static_cast<int>(i), e.purse, e.kind, e.run != lastRun});
        lastRun = e.run;
        switch (e.kind) {
        case ResultsKind::Deposit:
        case ResultsKind::Withdrawal:
            // Goes on to the next entry, past the race count at the end of the loop: a bank move
            // adds a point to the purse line but no race.
            continue;
        case ResultsKind::BettingRace:
            for (const ResultsTicket& t : e.tickets) {
                TicketFigures& f = s.tickets[static_cast<std::size_t>(
                    t.isPair() ? TicketKind::Pair : TicketKind::Win)];
                f.bought += 1;
                f.hits += t.paid > 0 ? 1 : 0;
                f.staked = AddBounded(f.staked, t.stake);
                f.returned = AddBounded(f.returned, t.paid);
                // Only a larger payout replaces the best, so of two equal ones the earlier stays.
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
                // push_back may move the vector's storage, so the iterator is taken afresh.
                horse = s.ownHorses.end() - 1;
            }
            horse->starts += 1;
            // Places 1 to 3 go to indexes 0 to 2; any other place counts as a start only.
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
