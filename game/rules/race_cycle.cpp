#include "game/rules/race_cycle.h"

#include "engine/random_source.h"
#include "game/model/game_model.h"
#include "game/rules/bank.h"
#include "game/rules/file_words.h"
#include "game/rules/menu_rules.h"
#include "game/rules/odds.h"
#include "game/rules/race_card.h"
#include "game/rules/tokubetu_card.h"

namespace gallopa {

void StartUpRaceWindow(Game& game) {
    game.faceFieldRight();
    ReadTime(game);
    TickSpeedEntryFor(game, game.raceSpeed());
}

void PressRaceButton(Game& game) {
    if (game.mode() == RaceMode::Idle) {
        DrawOrdinaryRaceCard(game);
    } else {
        StartStandardCourse(game);
    }
}

void PressCourseButton(Game& game) {
    if (game.course() == race::Course::Standard) {
        SetUpCourse1600FromButton(game);
    } else {
        StartCourse1600(game);
    }
}

void PressFinishingPost(Game& game, bool rightButton) {
    if (!rightButton || game.mode() == RaceMode::Idle || game.race().runner(1).running) {
        return;
    }
    TurfButtons b = game.buttons();
    b.courseShown = true;
    b.raceShown = false;
    game.setButtons(b);
}

namespace {
FileOutcome drawOrdinaryCard(Game& game) {
    BusyPointer busy(game.prompter());
    ResetFieldForCard(game);
    game.random().reseed();
    const std::optional<QStringList> files = HorseFilesForCard(game);
    if (!files) {
        return {};
    }
    // Betting opens only once there is a field: tickets bought with no card would be
    // swept away, coins and all, by the next draw.
    TurfButtons b = game.buttons();
    b.frameButtonsEnabled = true;
    game.setButtons(b);
    RaceCard card;
    if (FileOutcome drawn = DrawFieldFromFiles(game, card, *files, true); !drawn.ok()) {
        return drawn;
    }
    game.setCard(card);
    game.setOdds(ComputeOdds(game.random(), card));
    game.setMode(RaceMode::Betting);
    MenuState m = game.menus();
    m.specialEntryEnabled = false;
    game.setMenus(m);
    FinishCard(game, card);
    return {};
}
} // namespace

void DrawOrdinaryRaceCard(Game& game) {
    if (FileOutcome drawn = drawOrdinaryCard(game); !drawn.ok()) {
        Warn(game.prompter(),
             FileProblemText(drawn.problem()) + QStringLiteral("\rプログラムを強制終了します"));
        game.requestProgramEnd(1);
    }
}

void StartStandardCourse(Game& game) {
    game.closeBetting();
    TurfButtons b = game.buttons();
    b.startLineShown = false;
    b.raceEnabled = false;
    game.setButtons(b);
    StartRace(game);
}

void SetUpCourse1600FromButton(Game& game) {
    BusyPointer busy(game.prompter());
    PlaceFieldAtCourse1600(game);
}

void StartCourse1600(Game& game) {
    game.closeBetting();
    TurfButtons b = game.buttons();
    b.startLine2Shown = false;
    b.courseShown = false;
    b.raceShown = true;
    game.setButtons(b);
    StartRace(game);
}

void StartRace(Game& game) {
    game.startField();
    game.startRaceClock();
}

void StepRace(Game& game) {
    const race::TickResult result = game.tickField();
    if (result.placedMask != 0) {
        const auto& places = game.race().places();
        for (std::size_t i = 0; i < places.size(); ++i) {
            game.fillPlace(static_cast<int>(i), places[i]);
        }
    }
    // Arming the end again must not restart it: the race ends ten seconds after the
    // fourth runner passed, whatever the fifth and sixth do.
    if (result.endArmed) {
        game.armEnding();
    }
    if (!game.race().anyRunning()) {
        game.stopRaceClock();
    }
}

void RunEntryPrompt(Game& game) {
    const QString text = QStringLiteral("特別レースに出走(5000) >> はい\r"
                                        "ノーマルレースに出走(2000) >> いいえ\r"
                                        "出走しない >> キャンセル");
    for (;;) {
        const Answer answer = game.prompter().askYesNoCancel(QStringLiteral("特別レース"), text);
        if (answer == Answer::Cancel) {
            return;
        }
        const bool special = answer == Answer::Yes;
        if (game.purse() < (special ? kSpecialRaceFee : kNormalRaceFee)) {
            continue;
        }
        game.setMode(special ? RaceMode::SpecialRace : RaceMode::NormalRace);
        MenuState m = game.menus();
        m.specialEntryEnabled = false;
        game.setMenus(m);
        const FileOutcome card = special ? BuildSpecialRaceCard(game) : MakeNormalRaceCard(game);
        if (!card.ok()) {
            Warn(game.prompter(), FileProblemText(card.problem()));
            // A card that stopped half-way must not be raced: back to the idle button.
            game.setMode(RaceMode::Idle);
        }
        return;
    }
}

} // namespace gallopa
