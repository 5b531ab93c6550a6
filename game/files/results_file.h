// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The player's record (成績): one line for every settled race and every move of the bank,
// across every run of the game, whatever game folder it is played in. It is the game's
// own data file, in the data home beside (never among) the game folder's files:
//
//   $XDG_DATA_HOME/gallopa/player-results.txt
//
// The name is lower case with a hyphen and ends in .txt, so it is none of the names a
// game folder holds (DEFAULT.UMA, KATIUMA.DAT, MEMORIAL.DAT, the *.HOR horse files, all
// matched in any letter case), the horse list never takes it for a horse, and a folder
// holding it alone never looks like a game folder. It grows by one whole line at a time
// through the history files' own append (one write, flushed, a torn last line cut away
// first), and is read back bounded: at most its last kMaxResultsBytes, a damaged line
// skipped.

#include "game/files/file_problem.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace gallopa {

inline constexpr auto kResultsFileName = "player-results.txt";
// About forty thousand races; a longer record is read from its end.
inline constexpr qint64 kMaxResultsBytes = 4 * 1024 * 1024;

enum class ResultsKind { BettingRace, NormalRace, SpecialRace, Deposit, Withdrawal };

struct ResultsTicket {
    int low = 0;  // a win ticket's frame, a pair's lower frame
    int high = 0; // a pair's higher frame; 0 for a win ticket
    qint64 stake = 0;
    qint64 paid = 0; // 0 when it did not hit
    bool isPair() const { return high != 0; }
    bool operator==(const ResultsTicket&) const = default;
};

struct ResultsEntry {
    ResultsKind kind = ResultsKind::BettingRace;
    qint64 run = 0;   // when the run of the game that wrote it began, ms since the epoch
    qint64 at = 0;    // when it was written, ms since the epoch
    qint64 purse = 0; // the coins in hand after it
    std::vector<ResultsTicket> tickets; // a betting race's, at most three
    QString ownHorse;                   // an own-horse race's horse
    int ownPlace = 0;                   // 1 to 3, 0 out of the first three
    qint64 prize = 0;
    bool operator==(const ResultsEntry&) const = default;
};

// One line's value, and the entry it holds: none for a line that is not one of ours.
QString FormatResultsEntry(const ResultsEntry& entry);
std::optional<ResultsEntry> ParseResultsEntry(const QString& line);

// The file in the data home; empty when there is no data home.
QString ResultsFilePath();

struct ResultsRead {
    std::vector<ResultsEntry> entries; // in file order
    int skipped = 0;                   // damaged lines left out
    bool cut = false;                  // only the end of a longer file was read
};
// The entries of the last kMaxResultsBytes of the file; a missing file holds none.
FileResult<ResultsRead> ReadResults(const QString& path);
// The entries of the bytes, as ReadResults takes them from a file.
ResultsRead ResultsOfBytes(const QByteArray& bytes);

// One more line. A missing data home folder is made as the game's first run makes it,
// with the starter files, so that no later start takes it for a game folder with nothing
// in it.
FileOutcome AppendResults(const QString& path, const ResultsEntry& entry);
// Starts the record afresh: the file replaced whole by an empty one.
FileOutcome ClearResults(const QString& path);

} // namespace gallopa
