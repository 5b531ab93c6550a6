// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A horse as stored: the own horse in DEFAULT.UMA (eight values) and the field in the
// *.HOR files (seven values), in the record text form.

#include "engine/params.h"
#include "game/files/file_problem.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <array>

namespace gallopa {

using Figures = race::Params; // P0 .. P15

// The counters and the prize are numbers from the moment they are read: a file holds
// them as the leading number of their text (0 when there is none), within ±kMaxWhole,
// and gets them back as plain decimal digits.
struct UmaRecord {
    QString name;
    QString figures; // 51 characters: P0 .. P15 packed in fixed-width columns
    QString comment;
    qint64 wins = 0;
    qint64 seconds = 0;
    qint64 thirds = 0;
    qint64 starts = 0;
    qint64 prize = 0; // only in the own-horse file

    bool operator==(const UmaRecord&) const = default;
};

enum class WithPrize : bool { No = false, Yes = true };

inline constexpr auto kOwnHorseFileName = "DEFAULT.UMA";
inline constexpr int kOwnHorseStartLimit = 20;

// Fails when the file is missing or holds fewer values than the record
// (FileFault::ShortRecord).
FileResult<UmaRecord> ReadUmaFile(const QString& path, WithPrize withPrize);
// On a failure the old file is untouched.
FileOutcome WriteUmaFile(const QString& path, const UmaRecord& record, WithPrize withPrize);

// The record as the values of its file, and back: the text form's only way in and out.
QStringList UmaFileValues(const UmaRecord& record, WithPrize withPrize);
// Requires at least 7 values, 8 with the prize.
UmaRecord UmaRecordFromValues(const QStringList& values, WithPrize withPrize);
// The number a counter's text holds, as a file gives it: bounded to 0 .. kMaxWhole, as a
// count (or a prize total) is never negative, whatever a hand-edited file says.
qint64 CounterFromText(QStringView text);

// Columns of the figure string; an empty or non-numeric column counts as 0.
Figures SplitFigures(const QString& figures);
// Each parameter as its plain decimal digits, one after another.
QString JoinFigures(const Figures& p);

// starts - wins - seconds - thirds, and 0 when a hand-edited file counts more places
// than starts.
qint64 UmaOthers(const UmaRecord& record);
// 2 P9 + P5 + P6 + P7 + P10 + P11 + P13 - P8 - P12
int UmaAbilitySum(const Figures& p);
// False once the own horse has run its 20th race.
bool CheckOwnHorseCanStart(const UmaRecord& record);

// The own-horse file of the folder, whatever the case of its name.
QString OwnHorsePath(const QDir& folder);

// The horse files of the folder ("*.HOR" in any case), sorted by name ignoring case.
// A race card refers to a horse by its position in this list.
QStringList ListHorseFiles(const QDir& folder);

} // namespace gallopa
