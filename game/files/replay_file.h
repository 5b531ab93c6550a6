// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The last race, kept so that it can be watched again after a restart: everything the
// race engine needs to run it once more without a single random draw. A start is the
// field as it stood with the marks and the start order the draw gave it; between the
// starts come the periods of the race timer, each on its course, the 1600M set-up and
// the halts of the race clock, in the order they happened.
//
// The file is the game's own, one per game folder, in the state home beside the kept
// purse. It is written whole (QSaveFile, flushed, the folder synced) and read back only
// when its check sum holds, so a damaged file is refused rather than shown as some other
// race.

#include "engine/race_engine.h"
#include "game/files/file_problem.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace gallopa {

// A runner as a start found it, before its marks were drawn.
struct ReplayRunner {
    int left = 0;
    int top = 0;
    int runState = 0;
    race::Facing facing = race::Facing::Right;
    race::Params params{};
    // What the start drew for it.
    int dashMarkX = race::kDashMarkLo;
    int spurtMarkX = race::kSpurtMarkLo;
    bool operator==(const ReplayRunner&) const = default;
};

struct ReplayStart {
    std::array<ReplayRunner, 6> runners{};
    // The places already taken (a start on the 1600M course in the middle of a race
    // keeps them): frames, first place first, 0 empty.
    std::array<int, 3> places{};
    int startOrderRow = 0;
    bool operator==(const ReplayStart&) const = default;
};

enum class ReplayStepKind {
    Start,      // the next start of `starts`; the race clock runs again if it had halted
    Periods,    // `count` periods of the race timer on `course`
    Course1600, // the field to the 1600M start
    Halt,       // the race clock stopped: nobody was left running
};

struct ReplayStep {
    ReplayStepKind kind = ReplayStepKind::Periods;
    race::Course course = race::Course::Standard;
    int count = 0;
    bool operator==(const ReplayStep&) const = default;
};

struct RaceReplay {
    // The horses' names, frame 1 first: the places and the commentary name them.
    std::array<QString, 6> names;
    std::vector<ReplayStart> starts;
    std::vector<ReplayStep> steps;
    bool operator==(const RaceReplay&) const = default;
};

// What a replay may hold at most: a race of the game never comes near, and a file that
// claims more is not one of ours.
inline constexpr int kMaxReplayStarts = 16;
inline constexpr int kMaxReplaySteps = 4096;
inline constexpr int kMaxReplayPeriods = 20000;
inline constexpr qint64 kMaxReplayFileBytes = 256 * 1024;
// Figures and positions a replay may hold: with these, no run of kMaxReplayPeriods
// periods can take a runner past what an int holds.
inline constexpr int kMaxReplayFigure = 100000;
inline constexpr int kMaxReplayPosition = 100000;

// The whole file, check sum last.
QByteArray FormatReplay(const RaceReplay& replay);
// Empty unless the bytes are a whole replay as FormatReplay writes it, within the
// bounds above and with its check sum right.
std::optional<RaceReplay> ParseReplay(const QByteArray& bytes);

// $XDG_STATE_HOME/gallopa/replay-<id>, the id made from the game folder's absolute path,
// as the kept purse's file is: two games on two folders never share one.
QString ReplayFilePath(const QDir& gameFolder);
FileOutcome WriteReplayFile(const QString& path, const RaceReplay& replay);
// What reading the file found: none when there is no file.
enum class ReplayRead { Missing, Read, Damaged };
struct ReplayFile {
    ReplayRead read = ReplayRead::Missing;
    std::optional<RaceReplay> replay;
};
ReplayFile ReadReplayFile(const QString& path);

} // namespace gallopa
