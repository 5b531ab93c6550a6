// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two history files of the game folder: the winners file KATIUMA.DAT (one line per
// finished race) and the horse memorial MEMORIAL.DAT (one line per retired own horse).
// Both use the record text form and are read value by value. A failure comes back as
// the FileProblem of the file concerned.

#include "game/files/file_problem.h"

#include <QDir>
#include <QString>
#include <QStringList>

namespace gallopa {

class HistoryList;
struct UmaRecord;

inline constexpr auto kWinnersFileName = "KATIUMA.DAT";
inline constexpr auto kMemorialFileName = "MEMORIAL.DAT";
// The fixed texts the two formats hold, the same whatever language the game speaks: the
// first line of a cleared winners file (the gap is an ideographic space), and a memorial
// line's form, 「name startsS戦winsW勝 (wins,seconds,thirds,others) ￥prize」.
inline const QString kWinnersHeading = QStringLiteral("枠　馬名");
inline const QString kMemorialLineForm = QStringLiteral("%1 %2戦%3勝 (%4,%5,%6,%7) %8");

enum class HistoryFile { Winners, Memorial };

// The file of the folder, whatever the case of its name.
QString HistoryPath(const QDir& folder, HistoryFile file);

// A line of the winners file: the winner's frame and name, 「3.ライフサワー」, as the
// first-place label shows them.
QString WinnerLine(int frame, const QString& name);
// Appends a winner's line, creating the winners file when it is missing.
FileOutcome AppendWinner(const QDir& folder, const QString& line);

// The retired own horse's line in kMemorialLineForm.
QString MemorialLine(const UmaRecord& record);

// Copies the own horse of DEFAULT.UMA into the memorial (created when missing), before a
// newly bought horse replaces it.
FileOutcome ArchiveOwnHorse(const QDir& folder);

// Every value of the file's whole lines, in file order; none when the file is missing.
FileResult<QStringList> ReadHistory(const QDir& folder, HistoryFile file);
// Replaces the file with one quoted line per entry, in order.
FileOutcome WriteHistory(const QDir& folder, HistoryFile file, const QStringList& entries);

// What opening a history window does with its file: reads it once into `list`, in file
// order, then puts every line into the quoted form by writing the file again from the
// list. A file already in that form is left alone, since the write would give the same
// bytes; so is the file when it cannot be read (the list is then empty). When the write
// fails the list still holds what was read.
FileOutcome LoadHistory(const QDir& folder, HistoryFile file, HistoryList& list);

// Replaces the winners file with the single heading line.
FileOutcome ClearWinners(const QDir& folder);

// Writes the memorial without the list's entry at `row`, then takes the entry out of
// the list. On a failed write both the file and the list are untouched.
FileOutcome RemoveMemorialEntry(const QDir& folder, HistoryList& list, int row);

} // namespace gallopa
