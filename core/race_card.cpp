/*
 * Fills the six frames and prepares the track and controls for the race. MakeNormalRaceCard loads
 * the own horse, takes the fee and resets the field, then draws six horse files, puts the own
 * horse in place of one and draws the conditions last. All steps work on the shared Game and
 * announce changes through its signals. An empty optional from a step means that the card is
 * abandoned and the caller must stop.
 */
#include "core/race_card.h"

#include "core/file_error.h"
#include "core/game_state.h"
#include "core/random_source.h"
#include "roster/horse_file.h"

#include <algorithm>

namespace gallopa {

namespace {
QString conditionText(Condition c) {
    const std::string_view name = ConditionName(c);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}
} // namespace

// Returns the roll of frame 6, the last one drawn; FinishCard uses it to choose the course as
// well.
int DrawConditions(Game& game) {
    int roll = 0;
    for (int k = 1; k <= 6; ++k) {
        roll = game.random().drawWhole(0, 9);
        Entrant& e = game.card().frame(k);
        e.condition = ConditionForRoll(roll);
        game.controls().states[static_cast<std::size_t>(k - 1)] = conditionText(e.condition);
    }
    game.notifyChanged();
    return roll;
}

// Changes the split figures in place, so it must run once per card, after SetEntrant has set them
// from the record. The ability sum was taken earlier and does not include the condition.
void ApplyConditions(Game& game) {
    for (Entrant& e : game.card().frames) {
        ApplyCondition(e.params, e.condition);
    }
}

void PlaceFieldAtCourse1600(Game& game) {
    TurfControls& c = game.controls();
    game.race().placeAtCourse1600Start();
    c.startLine2Visible = true;
    c.startLineVisible = false;
    c.raceEnabled = false;
    c.courseCaption = kCourseReady;
    game.notifyChanged();
    emit game.runnersMoved();
}

void SetUpCourse1600(Game& game) {
    TurfControls& c = game.controls();
    c.courseVisible = true;
    c.raceVisible = false;
    PlaceFieldAtCourse1600(game);
}

void ResetFieldForCard(Game& game) {
    TurfControls& c = game.controls();
    // Timers stop first, so no tick can step or settle the old race once the field is reset.
    game.stopAllTimers();
    game.race().placeAtStandardStart();
    c.startLineVisible = true;
    c.places = {};
    for (Ticket& t : game.tickets()) {
        t = Ticket{};
    }
    c.cardDetailsVisible = true;
    game.notifyChanged();
    emit game.runnersMoved();
}

void SetEntrant(Entrant& entrant, const UmaRecord& record) {
    entrant.record = record;
    entrant.params = SplitFigures(record.figures);
    entrant.abilitySum = UmaAbilitySum(entrant.params);
}

void ShowRaceCard(Game& game, const std::array<QString, 6>& infos) {
    TurfControls& c = game.controls();
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        c.names[i] = game.card().frame(k).record.name;
        c.infos[i] = infos[i];
    }
    game.notifyChanged();
}

std::optional<UmaRecord> LoadOwnHorseForRace(Game& game) {
    const QString path = OwnHorsePath(game.folder());
    // Reading and writing back both come before the fee is taken, so an exception from either
    // leaves the purse as it was.
    const UmaRecord own = ReadUmaFile(path, WithPrize::Yes);
    WriteUmaFile(path, own, WithPrize::Yes);
    if (!CheckOwnHorseCanStart(own)) {
        Warn(game.prompter(), own.name + QStringLiteral("はもう出走できません"));
        game.controls().raceCaption = kModeIdle;
        game.notifyChanged();
        return std::nullopt;
    }
    return own;
}

std::optional<QStringList> HorseFilesForCard(Game& game) {
    game.refreshHorseFiles();
    // DrawFileIndexes needs six different files and would loop forever with fewer.
    if (game.horseFiles().size() < 6) {
        Warn(game.prompter(), QStringLiteral("ファイルがありません"));
        return std::nullopt;
    }
    return game.horseFiles();
}

// Draws six different positions in 0..n-1, so n must be at least 6. A number already among the
// earlier picks is drawn again: after 4 and 1, another 4 is rejected and a 0 is kept.
std::array<int, 6> DrawFileIndexes(RandomSource& random, int n) {
    std::array<int, 6> picks{};
    for (std::size_t k = 0; k < picks.size(); ++k) {
        bool taken = true;
        while (taken) {
            picks[k] = random.drawWhole(0, n - 1);
            taken = std::find(picks.begin(), picks.begin() + static_cast<std::ptrdiff_t>(k),
                              picks[k]) != picks.begin() + static_cast<std::ptrdiff_t>(k);
        }
    }
    return picks;
}

std::optional<UmaRecord> BeginOwnHorseCard(Game& game, qint64 fee) {
    std::optional<UmaRecord> own = LoadOwnHorseForRace(game);
    if (own) {
        game.addToPurse(-fee);
        // Resetting also empties the ticket holder, so tickets from the previous card do not carry
        // over.
        ResetFieldForCard(game);
        game.controls().courseEnabled = true;
        game.random().reseed();
    }
    return own;
}

std::array<QString, 6> DrawFieldFromFiles(Game& game, const QStringList& files, bool countStart) {
    std::array<QString, 6> infos;
    const auto picks = DrawFileIndexes(game.random(), static_cast<int>(files.size()));
    for (int k = 1; k <= 6; ++k) {
        Entrant& e = game.card().frame(k);
        e.fileIndex = picks[static_cast<std::size_t>(k - 1)];
        e.fileName = files.at(*e.fileIndex);
        const QString path = game.folder().filePath(e.fileName);
        const UmaRecord asRead = ReadUmaFile(path, WithPrize::No);
        UmaRecord written = asRead;
        if (countStart) {
            written.starts = RaiseCounter(asRead.starts);
        }
        WriteUmaFile(path, written, WithPrize::No);
        SetEntrant(e, written);
        // The info line is built from the record as read, so with countStart it shows the starts
        // before this race, while the entrant and the file hold the raised count.
        infos[static_cast<std::size_t>(k - 1)] = UmaInfoLine(asRead);
    }
    return infos;
}

void FinishCard(Game& game) {
    const int roll = DrawConditions(game);
    ApplyConditions(game);
    if (RollChoosesCourse1600(roll)) {
        SetUpCourse1600(game);
    }
}

void MakeNormalRaceCard(Game& game) {
    BusyPointer busy(game.prompter());
    const std::optional<UmaRecord> own = BeginOwnHorseCard(game, kNormalRaceFee);
    if (!own) {
        return;
    }

    const std::optional<QStringList> files = HorseFilesForCard(game);
    if (!files) {
        // The fee stays taken, but a card that stopped half-way must not be raced.
        game.controls().raceCaption = kModeIdle;
        game.notifyChanged();
        return;
    }
    RaceCard& card = game.card();
    // Clears the previous card's own-horse name and frame. The reference is to the game's own
    // card, the same object DrawFieldFromFiles fills.
    card = RaceCard{};
    std::array<QString, 6> infos = DrawFieldFromFiles(game, *files, false);

    const int ownFrame = game.random().drawWhole(0, 5) + 1;
    Entrant& mine = card.frame(ownFrame);
    // The horse drawn for this frame gives way to the own horse. Clearing the entrant also drops
    // that horse's file index and name, so the settlement cannot take its file for the own
    // horse's.
    mine = Entrant{};
    SetEntrant(mine, *own);
    card.ownFrame = ownFrame;
    card.ownHorseName = own->name;
    infos[static_cast<std::size_t>(ownFrame - 1)] = UmaInfoLine(*own);
    ShowRaceCard(game, infos);
    // Comes last because the conditions must act on the final six, the own horse included.
    FinishCard(game);
}

} // namespace gallopa
