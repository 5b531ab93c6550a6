#pragma once

// The six runners of the race being prepared or run, and the cards that fill them.

#include "engine/condition.h"
#include "game/horse_file.h"

#include <QString>

#include <array>
#include <optional>

namespace gallopa {

class Game;
class RandomSource;

struct Entrant {
    UmaRecord record;
    // Position of the horse file in the horse list the card drew it from; none for the
    // own horse and the special race's rivals.
    std::optional<int> fileIndex;
    // The file at that position when the card was drawn. The settlement updates this
    // file, so a horse list refreshed during the race cannot send a place count to
    // another horse.
    QString fileName;
    Figures params{};
    int abilitySum = 0;
    Condition condition = Condition::HenkaNashi;
    // The info label of the frame: the record line as the card drew it.
    QString info;
};

struct RaceCard {
    std::array<Entrant, 6> frames;
    // The own horse's name and frame in an own-horse race (MyUmaName); frame 0 otherwise.
    QString ownHorseName;
    int ownFrame = 0;
    // The condition labels stay empty until a card has drawn the condition of the day.
    bool conditionsDrawn = false;

    Entrant& frame(int k) { return frames.at(static_cast<std::size_t>(k - 1)); }
    const Entrant& frame(int k) const { return frames.at(static_cast<std::size_t>(k - 1)); }
};

} // namespace gallopa

namespace gallopa {

// The condition of the day for frames 1 to 6; returns the roll of frame 6, which
// decides the course.
int DrawConditions(RandomSource& random, RaceCard& card);
// Each frame's P4, P5, P9, P13 and P14 changed by its condition.
void ApplyConditions(RaceCard& card);
// The field to the 1600M start facing left, the course button showing "発走".
void SetUpCourse1600(Game& game);
// Steps 2 to 5 of SetUpCourse1600, which the course button's "1600M" also runs.
void PlaceFieldAtCourse1600(Game& game);
// Frame-by-frame the field every card begins with: standard start, timers stopped,
// places and tickets emptied, the race-card labels shown.
void ResetFieldForCard(Game& game);
// A frame filled from a horse record: its parameters split, its ability sum computed.
void SetEntrant(Entrant& entrant, const UmaRecord& record);
// The roll of frame 6 decides: even rolls go to the 1600M course.
inline bool RollChoosesCourse1600(int roll) {
    return roll % 2 == 0;
}

// The own horse read, and written back unchanged, for an own-horse card. Empty when it
// has run its 20 races: the refusal box is then shown and the race button reads "出走馬"
// again. Throws FileError.
std::optional<UmaRecord> LoadOwnHorseForRace(Game& game);

// What both own-horse cards do first: the own horse loaded (empty when refused, and then
// nothing is charged), the entry fee taken, the field reset and the random source
// reseeded.
std::optional<UmaRecord> BeginOwnHorseCard(Game& game, qint64 fee);

// The horse-file list, read afresh so that a file removed since the game started cannot
// stop a card. A card needs six different horses: with fewer files the draw could never
// finish, so the "ファイルがありません" box is shown and the result is empty.
std::optional<QStringList> HorseFilesForCard(Game& game);

// Six different positions in a list of n files, frame 1 first: a draw that repeats an
// earlier frame's is drawn again.
std::array<int, 6> DrawFileIndexes(RandomSource& random, int n);

// Six different horse files onto the card, frames 1 to 6: each is read and written back,
// with one more start when `countStart`. Each frame's info line is its record as read,
// before that start.
void DrawFieldFromFiles(Game& game, RaceCard& card, const QStringList& files, bool countStart);

// What every card does last: the condition of the day drawn and applied, the card shown,
// and the 1600M course when frame 6 rolled even.
void FinishCard(Game& game, RaceCard card);

// The normal race with own horse: five drawn rivals and the own horse in a random
// frame, for an entry fee of 2000. Throws FileError when a file cannot be read or
// written; the caller shows it.
void MakeNormalRaceCard(Game& game);

inline constexpr qint64 kNormalRaceFee = 2000;

} // namespace gallopa
