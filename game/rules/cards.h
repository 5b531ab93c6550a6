// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The cards that fill the six frames: ordinary, own-horse and the 1600M set-up.

#include "engine/race_engine.h"
#include "game/files/file_problem.h"
#include "game/model/race_card.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace gallopa {

class Game;
class RandomSource;

// The condition of the day for frames 1 to 6; returns the roll of frame 6, which
// decides the course.
int DrawConditions(RandomSource& random, RaceCard& card);
// Each frame's P4, P5, P9, P13 and P14 changed by its condition.
void ApplyConditions(RaceCard& card);
// The card's field to the 1600M start facing left, the course button showing 「発走」
// in the race button's place.
void SetUpCourse1600(Game& game);
// Steps 2 to 5 of SetUpCourse1600, which the course button's "1600M" also runs: the
// field to the 1600M start, and the course with it.
void PlaceFieldAtCourse1600(Game& game);
// The field every card begins with: standard start, timers stopped, places and tickets
// emptied, no card standing yet.
void ResetFieldForCard(Game& game);
// An own-horse card that stopped before it stood must not be raced: the race button
// draws again, and the own horse's entry stays closed until the next settlement.
void RefuseOwnHorseCard(Game& game);
// A frame filled from a horse record: its parameters split, its ability sum computed.
void SetEntrant(Entrant& entrant, const UmaRecord& record);
// The roll of frame 6 decides: even rolls go to the 1600M course.
inline bool RollChoosesCourse1600(int roll) {
    return roll % 2 == 0;
}
// The condition of the day drawn and applied, as every card ends: the course it chose.
race::Course DrawDayOfCard(RandomSource& random, RaceCard& card);

// DEFAULT.UMA read, and written back unchanged, wherever the game reads the own horse.
// Fails when it cannot be read or written back.
FileResult<UmaRecord> ReadOwnHorse(Game& game);

// The own horse read, and written back unchanged, for an own-horse card. Empty when it
// has run its 20 races: the refusal box is then shown and the race button reads 「出走馬」
// again. Fails when DEFAULT.UMA cannot be read or written back.
FileResult<std::optional<UmaRecord>> LoadOwnHorseForRace(Game& game);

// What both own-horse cards do first: the own horse loaded (empty when refused, and then
// nothing is charged), the entry fee taken, the field reset and the random source
// reseeded.
FileResult<std::optional<UmaRecord>> BeginOwnHorseCard(Game& game, qint64 fee);

// The horse-file list, read afresh so that a file removed since the game started cannot
// stop a card. A card needs six different horses: with fewer files the draw could never
// finish, so the 「ファイルがありません」 box is shown and the result is empty.
std::optional<QStringList> HorseFilesForCard(Game& game);

// Six different positions in a list of n files, frame 1 first: a draw that repeats an
// earlier frame's is drawn again.
std::array<int, 6> DrawFileIndexes(RandomSource& random, int n);

// Six different horse files onto the card, frames 1 to 6: all six are read, then each is
// written back, with one more start when `countStart` (see DrawReadableField). Each
// frame holds its record as read, before that start. False when fewer than six
// readable files remain; no file was written then. A file that cannot be written back
// is the problem, the ones before it put back as they were read.
FileResult<bool> DrawFieldFromFiles(Game& game, RaceCard& card, const QStringList& files,
                                    bool countStart);

// What every card does last: the condition of the day drawn and applied, the card shown
// and standing, on the 1600M course when frame 6 rolled even.
void FinishCard(Game& game, RaceCard card);

// The normal race with own horse: five drawn rivals and the own horse in a random
// frame, for an entry fee of 2000. Fails when a file cannot be read or written; the
// caller shows it.
FileOutcome MakeNormalRaceCard(Game& game);

inline constexpr qint64 kNormalRaceFee = 2000;

} // namespace gallopa
