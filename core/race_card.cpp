#include "core/race_card.h"

#include "core/file_error.h"
#include "core/game_state.h"
#include "core/random_source.h"
#include "roster/horse_file.h"

namespace gallopa {

namespace {
QString conditionText(Condition c) {
    const std::string_view name = ConditionName(c);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}
} // namespace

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

void MakeNormalRaceCard(Game& game) {
    BusyPointer busy(game.prompter());
    const QString ownPath = OwnHorsePath(game.folder());
    const UmaRecord own = ReadUmaFile(ownPath, WithPrize::Yes);
    WriteUmaFile(ownPath, own, WithPrize::Yes);
    if (!CheckOwnHorseCanStart(own)) {
        Warn(game.prompter(), own.name + QStringLiteral("はもう出走できません"));
        game.controls().raceCaption = kModeIdle;
        game.notifyChanged();
        return;
    }
    game.addToPurse(-kNormalRaceFee);

    ResetFieldForCard(game);
    game.controls().courseEnabled = true;
    game.random().reseed();

    RaceCard& card = game.card();
    card = RaceCard{};
    // The list is read afresh, so a horse file removed since the game started cannot
    // stop the card.
    game.refreshHorseFiles();
    const QStringList files = game.horseFiles();
    const int n = static_cast<int>(files.size());
    // Six distinct horses are drawn and the own horse then takes one frame; with fewer
    // than six files the draw could never finish, so such a folder is refused like an
    // empty one.
    if (n < 6) {
        Warn(game.prompter(), QStringLiteral("ファイルがありません"));
        game.controls().raceCaption = kModeIdle;
        game.notifyChanged();
        return;
    }
    for (int k = 1; k <= 6; ++k) {
        int i = 0;
        bool taken = true;
        while (taken) {
            i = game.random().drawWhole(0, n - 1);
            taken = false;
            for (int earlier = 1; earlier < k; ++earlier) {
                taken = taken || card.frame(earlier).fileIndex == i;
            }
        }
        Entrant& e = card.frame(k);
        e.fileIndex = i;
        e.fileName = files[i];
        const QString path = game.folder().filePath(files[i]);
        const UmaRecord record = ReadUmaFile(path, WithPrize::No);
        WriteUmaFile(path, record, WithPrize::No);
        SetEntrant(e, record);
    }
    std::array<QString, 6> infos;
    for (int k = 1; k <= 6; ++k) {
        infos[static_cast<std::size_t>(k - 1)] = UmaInfoLine(card.frame(k).record);
    }

    const int ownFrame = game.random().drawWhole(0, 5) + 1;
    Entrant& mine = card.frame(ownFrame);
    mine = Entrant{};
    SetEntrant(mine, own);
    card.ownFrame = ownFrame;
    card.ownHorseName = own.name;
    infos[static_cast<std::size_t>(ownFrame - 1)] = UmaInfoLine(own);
    ShowRaceCard(game, infos);

    const int roll = DrawConditions(game);
    ApplyConditions(game);
    if (RollChoosesCourse1600(roll)) {
        SetUpCourse1600(game);
    }
}

} // namespace gallopa
