/*
 * Builds a race card of six runners and sets the model up to show it. An own-horse card starts by
 * loading the horse, taking the fee and resetting the field; rivals are then drawn from the horse
 * files, the own horse replaces one of them, and conditions come last. These steps change the
 * shared Game as they go, while the card stays a local value until FinishCard stores it. File
 * problems travel back as return values and end the build early.
 */
#include "game/rules/race_card.h"

#include "engine/random_source.h"
#include "game/files/horse_file.h"
#include "game/files/text_rules.h"
#include "game/model/game_model.h"

#include <algorithm>

namespace gallopa {

// Gives back only the last roll, the one for frame 6, which FinishCard uses to choose the course:
// rolls of 3, 7, 0, 9, 4 and 2 return 2.
int DrawConditions(RandomSource& random, RaceCard& card) {
    int roll = 0;
    for (int k = 1; k <= 6; ++k) {
        roll = random.drawWhole(0, 9);
        card.frame(k).condition = ConditionForRoll(roll);
    }
    card.conditionsDrawn = true;
    return roll;
}

// Changes the figures in place, so a second run on the same card would apply each condition again.
// The abilitySum from SetEntrant is not recomputed and still reflects the figures before the
// condition.
void ApplyConditions(RaceCard& card) {
    for (Entrant& e : card.frames) {
        ApplyCondition(e.params, e.condition);
    }
}

void PlaceFieldAtCourse1600(Game& game) {
    game.placeFieldAtCourse1600Start();
    TurfButtons b = game.buttons();
    b.startLine2Shown = true;
    b.startLineShown = false;
    b.raceEnabled = false;
    game.setButtons(b);
    game.setCourse(race::Course::Course1600);
}

void SetUpCourse1600(Game& game) {
    TurfButtons b = game.buttons();
    b.courseShown = true;
    b.raceShown = false;
    game.setButtons(b);
    // Comes after setButtons because it reads the buttons afresh and stores its own changes;
    // storing the older copy afterwards would undo them.
    PlaceFieldAtCourse1600(game);
}

void ResetFieldForCard(Game& game) {
    game.stopAllTimers();
    game.placeFieldAtStandardStart();
    TurfButtons b = game.buttons();
    b.startLineShown = true;
    b.cardDetailsShown = true;
    game.setButtons(b);
    game.clearPlaces();
    game.clearTickets();
}

void SetEntrant(Entrant& entrant, const UmaRecord& record) {
    entrant.record = record;
    entrant.params = SplitFigures(record.figures);
    entrant.abilitySum = UmaAbilitySum(entrant.params);
}

FileResult<std::optional<UmaRecord>> LoadOwnHorseForRace(Game& game) {
    const QString own = QString::fromLatin1(kOwnHorseFileName);
    const FileResult<UmaRecord> read = game.store().readHorse(own, WithPrize::Yes);
    if (!read.ok()) {
        return read.problem();
    }
    // The unchanged record is written back at once, so a file that cannot be written stops the
    // entry before BeginOwnHorseCard takes the fee.
    if (FileOutcome written = game.store().writeHorse(own, *read, WithPrize::Yes); !written.ok()) {
        return written.problem();
    }
    if (!CheckOwnHorseCanStart(*read)) {
        Warn(game.prompter(), read->name + QStringLiteral("はもう出走できません"));
        game.setMode(RaceMode::Idle);
        return std::optional<UmaRecord>();
    }
    return std::optional<UmaRecord>(*read);
}

std::optional<QStringList> HorseFilesForCard(Game& game) {
    game.refreshHorseFiles();
    if (game.horseFiles().size() < 6) {
        Warn(game.prompter(), QStringLiteral("ファイルがありません"));
        return std::nullopt;
    }
    return game.horseFiles();
}

// Needs n to be at least 6, which HorseFilesForCard ensures: with 5 files the sixth pick would
// find every index taken and loop forever.
std::array<int, 6> DrawFileIndexes(RandomSource& random, int n) {
    std::array<int, 6> picks{};
    for (std::size_t k = 0; k < picks.size(); ++k) {
        bool taken = true;
        while (taken) {
            picks[k] = random.drawWhole(0, n - 1);
            // Only the k earlier picks are searched, and reaching their end means the index is
            // new. After picks 4 and 1, a draw of 4 is repeated but 0 is kept, although unfilled
            // slots also hold 0.
            taken = std::find(picks.begin(), picks.begin() + static_cast<std::ptrdiff_t>(k),
                              picks[k]) != picks.begin() + static_cast<std::ptrdiff_t>(k);
        }
    }
    return picks;
}

FileResult<std::optional<UmaRecord>> BeginOwnHorseCard(Game& game, qint64 fee) {
    FileResult<std::optional<UmaRecord>> own = LoadOwnHorseForRace(game);
    // A horse that may not start is a successful result holding nothing, so both tests must pass
    // before the fee is taken.
    if (own.ok() && *own) {
        game.addToPurse(-fee);
        ResetFieldForCard(game);
        TurfButtons b = game.buttons();
        b.courseEnabled = true;
        game.setButtons(b);
        game.random().reseed();
    }
    return own;
}

FileOutcome DrawFieldFromFiles(Game& game, RaceCard& card, const QStringList& files,
                               bool countStart) {
    const auto picks = DrawFileIndexes(game.random(), static_cast<int>(files.size()));
    for (int k = 1; k <= 6; ++k) {
        Entrant& e = card.frame(k);
        e.fileIndex = picks[static_cast<std::size_t>(k - 1)];
        e.fileName = files.at(*e.fileIndex);
        const FileResult<UmaRecord> asRead = game.store().readHorse(e.fileName, WithPrize::No);
        if (!asRead.ok()) {
            return asRead.problem();
        }
        UmaRecord written = *asRead;
        if (countStart) {
            written.starts = AddBounded(written.starts, 1);
        }
        if (FileOutcome put = game.store().writeHorse(e.fileName, written, WithPrize::No);
            !put.ok()) {
            return put;
        }
        SetEntrant(e, written);
        // Made from the record as read: when starts are counted, a horse with 12 is described from
        // 12 while its file and entrant hold 13.
        e.info = UmaInfoLine(*asRead);
    }
    return {};
}

void FinishCard(Game& game, RaceCard card) {
    const int roll = DrawConditions(game.random(), card);
    ApplyConditions(card);
    game.setCard(card);
    if (RollChoosesCourse1600(roll)) {
        SetUpCourse1600(game);
    }
}

FileOutcome MakeNormalRaceCard(Game& game) {
    BusyPointer busy(game.prompter());
    const FileResult<std::optional<UmaRecord>> loaded = BeginOwnHorseCard(game, kNormalRaceFee);
    if (!loaded.ok() || !*loaded) {
        return loaded.outcome();
    }
    const std::optional<UmaRecord>& own = *loaded;

    const std::optional<QStringList> files = HorseFilesForCard(game);
    if (!files) {
        // The fee stays taken, but a card that stopped half-way must not be raced.
        game.setMode(RaceMode::Idle);
        return {};
    }
    RaceCard card;
    if (FileOutcome drawn = DrawFieldFromFiles(game, card, *files, false); !drawn.ok()) {
        return drawn;
    }

    const int ownFrame = game.random().drawWhole(0, 5) + 1;
    Entrant& mine = card.frame(ownFrame);
    // Clears the rival drawn for this frame, file name and index included, so five of the six
    // drawn horses race.
    mine = Entrant{};
    SetEntrant(mine, *own);
    mine.info = UmaInfoLine(*own);
    card.ownFrame = ownFrame;
    card.ownHorseName = own->name;
    FinishCard(game, card);
    return {};
}

} // namespace gallopa
