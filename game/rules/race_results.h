// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The player's record (成績) as the game keeps and sums it: a line for every settled race
// (its tickets and what each paid, or the own horse's place and prize, and the purse
// after) and for every move of the bank, and the figures the record window shows.

#include "game/files/results_file.h"
#include "game/model/facts.h"
#include "game/model/game_model.h"

#include <QObject>

#include <array>
#include <optional>
#include <vector>

namespace gallopa {

// The race just settled, as the settlement worked it out (`outcome`) on the tickets and
// the card the model still holds: what each ticket paid, or the own horse's place and
// prize, and the purse once the boxes have paid. None when no race was settled.
std::optional<ResultsEntry> SettledRaceEntry(const Game& game, const RaceOutcome& outcome);

// Appends to the record: each race once it is settled, each deposit and withdrawal.
class ResultsKeeper : public QObject {
    Q_OBJECT
public:
    ResultsKeeper(Game& game, QString path, QObject* parent = nullptr);
    const QString& path() const { return path_; }

signals:
    // A line was appended (or could not be: `written` false).
    void appended(bool written);

private:
    void noteRace(const RaceOutcome& outcome);
    void noteBank(BankMove move);
    void append(ResultsEntry entry);

    Game& game_;
    QString path_;
    qint64 run_;
};

enum class TicketKind { Win, Pair };

struct TicketFigures {
    qint64 bought = 0;
    qint64 hits = 0;
    qint64 staked = 0;
    qint64 returned = 0;
    bool operator==(const TicketFigures&) const = default;
};

struct OwnHorseFigures {
    QString name;
    qint64 starts = 0;
    std::array<qint64, 3> places{}; // firsts, seconds, thirds
    qint64 prizes = 0;
    bool operator==(const OwnHorseFigures&) const = default;
};

// One point of the purse line: after a settled race or a move of the bank.
struct PursePoint {
    int index = 0; // the entry's place in the record, from 0
    qint64 purse = 0;
    ResultsKind kind = ResultsKind::BettingRace;
    bool newRun = false; // the first of a run of the game
    bool operator==(const PursePoint&) const = default;
};

struct ResultsSummary {
    std::array<TicketFigures, 2> tickets{}; // by TicketKind
    qint64 races = 0;
    // The largest payout of one ticket, and the ticket; none before any ticket hit.
    std::optional<ResultsTicket> bestPayout;
    std::vector<OwnHorseFigures> ownHorses; // in the order they first raced
    std::vector<PursePoint> purse;
    bool operator==(const ResultsSummary&) const = default;
};

ResultsSummary SummarizeResults(const std::vector<ResultsEntry>& entries);

} // namespace gallopa
