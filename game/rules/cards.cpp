// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/cards.h"

#include "engine/random_source.h"
#include "game/files/horse_file.h"
#include "game/files/text_rules.h"
#include "game/model/game_model.h"
#include "game/rules/field_draw.h"
#include "game/rules/warn.h"
#include "game/words/box_words.h"

#include <algorithm>

namespace gallopa {

// Builds the six-frame card and moves the game through its phases as the card stands or stops.
// MakeNormalRaceCard runs the whole path: load the own horse, charge the fee and reset the field,
// draw and write back six files, put the own horse into one frame, then let FinishCard draw the
// conditions and the course. The steps share the game's random source, so changing the order of
// the draws changes the card a given seed produces.
int DrawConditions(RandomSource& random, RaceCard& card) {
    int roll = 0;
    for (int k = 1; k <= 6; ++k) {
        roll = random.drawWhole(0, 9);
        card.frame(k).condition = ConditionForRoll(roll);
    }
    card.conditionsDrawn = true;
    return roll;
}

// Changes the parameters in place, so it must run once a card; a second call would apply each
// condition twice.
void ApplyConditions(RaceCard& card) {
    for (Entrant& e : card.frames) {
        ApplyCondition(e.params, e.condition);
    }
}

race::Course DrawDayOfCard(RandomSource& random, RaceCard& card) {
    const int roll = DrawConditions(random, card);
    ApplyConditions(card);
    return RollChoosesCourse1600(roll) ? race::Course::Course1600 : race::Course::Standard;
}

void PlaceFieldAtCourse1600(Game& game) {
    game.placeFieldAtCourse1600Start();
    game.setCourse(race::Course::Course1600);
}

void SetUpCourse1600(Game& game) {
    game.setPhase(RacePhase::CardDrawn);
    PlaceFieldAtCourse1600(game);
}

void ResetFieldForCard(Game& game) {
    game.stopAllTimers();
    // A card that could not be drawn must not open the own horse's entry that an
    // earlier refusal closed until the next settlement.
    if (game.phase() != RacePhase::CardRefused) {
        game.setPhase(RacePhase::NoCard);
    }
    game.placeFieldAtStandardStart(); // the places are emptied with it
    game.clearTickets();
}

// Idle keeps the commentary from telling the stopped card, and ResetFieldForCard leaves
// CardRefused standing.
void RefuseOwnHorseCard(Game& game) {
    game.setMode(RaceMode::Idle);
    game.setPhase(RacePhase::CardRefused);
}

// The ability sum comes from the record's own figures; conditions applied later change the
// parameters but not this sum. File index, file name and condition are left as they were.
void SetEntrant(Entrant& entrant, const UmaRecord& record) {
    entrant.record = record;
    entrant.params = SplitFigures(record.figures);
    entrant.abilitySum = UmaAbilitySum(entrant.params);
}

FileResult<UmaRecord> ReadOwnHorse(Game& game) {
    const QString own = QString::fromLatin1(kOwnHorseFileName);
    FileResult<UmaRecord> read = game.store().readHorse(own, WithPrize::Yes);
    if (!read.ok()) {
        return read;
    }
    if (FileOutcome written = game.store().writeHorse(own, *read, WithPrize::Yes); !written.ok()) {
        return written.problem();
    }
    return read;
}

// Three results are possible: a file problem, an empty value for a horse that may not start, or
// the record.
FileResult<std::optional<UmaRecord>> LoadOwnHorseForRace(Game& game) {
    const FileResult<UmaRecord> read = ReadOwnHorse(game);
    if (!read.ok()) {
        return read.problem();
    }
    if (!CheckOwnHorseCanStart(*read)) {
        Warn(game.prompter(), RetiredOwnHorseText(read->name));
        RefuseOwnHorseCard(game);
        return std::optional<UmaRecord>();
    }
    return std::optional<UmaRecord>(*read);
}

std::optional<QStringList> HorseFilesForCard(Game& game) {
    game.refreshHorseFiles();
    if (game.horseFiles().size() < 6) {
        Warn(game.prompter(), NoHorseFilesText());
        return std::nullopt;
    }
    return game.horseFiles();
}

std::array<int, 6> DrawFileIndexes(RandomSource& random, int n) {
    std::array<int, 6> picks{};
    for (std::size_t k = 0; k < picks.size(); ++k) {
        bool taken = true;
        while (taken) {
            picks[k] = random.drawWhole(0, n - 1);
            // Only the slots already filled are searched, so the zeros in the rest do not count as
            // taken. With 4 and 7 drawn, another 4 is drawn again. With n below 6 the loop could
            // never end.
            taken = std::find(picks.begin(), picks.begin() + static_cast<std::ptrdiff_t>(k),
                              picks[k]) != picks.begin() + static_cast<std::ptrdiff_t>(k);
        }
    }
    return picks;
}

FileResult<std::optional<UmaRecord>> BeginOwnHorseCard(Game& game, qint64 fee) {
    FileResult<std::optional<UmaRecord>> own = LoadOwnHorseForRace(game);
    // The fee is taken only after the own horse has been read, written back and allowed to start.
    if (own.ok() && *own) {
        game.addToPurse(-fee);
        ResetFieldForCard(game);
        game.random().reseed();
    }
    return own;
}

FileResult<bool> DrawFieldFromFiles(Game& game, RaceCard& card, const QStringList& files,
                                    bool countStart) {
    const std::optional<DrawnField> field = DrawReadableField(game, files, countStart);
    if (!field) {
        return false;
    }
    if (FileOutcome written = WriteBackField(game, *field); !written.ok()) {
        return written.problem();
    }
    for (int k = 1; k <= 6; ++k) {
        const DrawnHorse& h = (*field)[static_cast<std::size_t>(k - 1)];
        Entrant& e = card.frame(k);
        e.fileIndex = h.index;
        e.fileName = h.file;
        // The card shows the record as it was read, before the start it counts.
        SetEntrant(e, h.asRead);
    }
    return true;
}

void FinishCard(Game& game, RaceCard card) {
    const race::Course course = DrawDayOfCard(game.random(), card);
    // Handed over only now, with the conditions and the changed parameters already in it.
    game.setCard(card);
    if (course == race::Course::Course1600) {
        SetUpCourse1600(game);
    } else {
        game.setPhase(RacePhase::CardDrawn);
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
        RefuseOwnHorseCard(game);
        return {};
    }
    RaceCard card;
    // Six rivals are drawn though five will race; false leaves their starts uncounted.
    const FileResult<bool> drawn = DrawFieldFromFiles(game, card, *files, false);
    if (!drawn.ok() || !*drawn) {
        if (drawn.ok()) {
            RefuseOwnHorseCard(game);
        }
        return drawn.outcome();
    }

    // A draw of 0 to 5 becomes frame 1 to 6: a 2 puts the own horse in frame 3.
    const int ownFrame = game.random().drawWhole(0, 5) + 1;
    Entrant& mine = card.frame(ownFrame);
    // Clears the replaced rival's file index and name, which SetEntrant would leave behind.
    mine = Entrant{};
    SetEntrant(mine, *own);
    card.ownFrame = ownFrame;
    card.ownHorseName = own->name;
    // Must come after the own horse is in place: clearing its frame would wipe a condition drawn
    // earlier.
    FinishCard(game, card);
    return {};
}

} // namespace gallopa
