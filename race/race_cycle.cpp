/*
 * Takes the game from an idle field through a race card and betting to a running race. The
 * captions of the race and course buttons double as the state: a press draws or sets up while the
 * caption is idle and starts the race otherwise. Starting closes betting, copies the card's
 * figures to the runners and starts the race timer. StepRace then handles one timer period,
 * recording places, arming the end and stopping the timer once nobody runs.
 */
#include "race/race_cycle.h"

#include "core/bank.h"
#include "core/file_error.h"
#include "core/game_state.h"
#include "core/odds.h"
#include "core/race_card.h"
#include "core/random_source.h"
#include "race/menu_rules.h"
#include "roster/tokubetu_card.h"

namespace gallopa {

void StartUpRaceWindow(Game& game) {
    game.race().resetRunStates();
    for (int k = 1; k <= 6; ++k) {
        game.race().runner(k).facing = race::Facing::Right;
    }
    ReadTime(game);
    TickSpeedEntryFor(game, game.raceSpeed());
    emit game.runnersMoved();
}

void PressRaceButton(Game& game) {
    // Any caption but the idle one means a card is ready, be it for betting, a special or a normal
    // race, and all of them start the same way.
    if (game.controls().raceCaption == kModeIdle) {
        DrawOrdinaryRaceCard(game);
    } else {
        StartStandardCourse(game);
    }
}

void PressCourseButton(Game& game) {
    if (game.controls().courseCaption == kCourseIdle) {
        SetUpCourse1600FromButton(game);
    } else {
        StartCourse1600(game);
    }
}

// A right click on the post swaps the race button for the course button. It is ignored while there
// is no card to run, and once runner 1 is moving, so the course cannot be changed under a running
// race.
void PressFinishingPost(Game& game, bool rightButton) {
    if (!rightButton || game.controls().raceCaption == kModeIdle || game.race().runner(1).running) {
        return;
    }
    game.controls().courseVisible = true;
    game.controls().raceVisible = false;
    game.notifyChanged();
}

namespace {
void drawOrdinaryCard(Game& game) {
    BusyPointer busy(game.prompter());
    ResetFieldForCard(game);
    game.random().reseed();
    const std::optional<QStringList> files = HorseFilesForCard(game);
    // With no files to draw from, the caption stays idle and the frame buttons are not enabled, so
    // the next press tries again.
    if (!files) {
        return;
    }
    // Betting opens only once there is a field: tickets bought with no card would be
    // swept away, coins and all, by the next draw.
    game.controls().frameButtonsEnabled = true;
    game.notifyChanged();
    game.card() = RaceCard{};
    ShowRaceCard(game, DrawFieldFromFiles(game, *files, true));
    ComputeOdds(game);
    // The caption leaves idle only after the field and its odds exist; from here on, a press of
    // the race button starts the race.
    game.controls().raceCaption = kModeBetting;
    game.controls().specialEntryEnabled = false;
    game.notifyChanged();
    FinishCard(game);
}
} // namespace

void DrawOrdinaryRaceCard(Game& game) {
    try {
        // The busy pointer belongs to the inner function, so a throw has already ended it when the
        // warning is shown.
        drawOrdinaryCard(game);
    } catch (const FileError& e) {
        Warn(game.prompter(), e.text() + QStringLiteral("\rプログラムを強制終了します"));
        game.requestProgramEnd(1);
    }
}

namespace {
void closeBetting(Game& game) {
    TurfControls& c = game.controls();
    c.frameButtonsEnabled = false;
    c.cardDetailsVisible = false;
    c.specialEntryEnabled = false;
    // A bet window left open would otherwise still take tickets for a race already
    // running, or already run.
    emit game.bettingClosed();
}
} // namespace

// Betting closes before StartRace, so no ticket can be added once the runners have started.
void StartStandardCourse(Game& game) {
    closeBetting(game);
    game.controls().startLineVisible = false;
    StartRace(game);
    game.controls().raceEnabled = false;
    game.notifyChanged();
}

void SetUpCourse1600FromButton(Game& game) {
    BusyPointer busy(game.prompter());
    PlaceFieldAtCourse1600(game);
}

void StartCourse1600(Game& game) {
    closeBetting(game);
    TurfControls& c = game.controls();
    c.startLine2Visible = false;
    // This undoes the swap made by PressFinishingPost: the course button goes and the race button
    // comes back.
    c.courseVisible = false;
    c.raceVisible = true;
    StartRace(game);
    game.notifyChanged();
}

void StartRace(Game& game) {
    for (int k = 1; k <= 6; ++k) {
        // The runners get copies, so the race no longer depends on the card for its figures. They
        // must be in place before the timer delivers its first step.
        game.race().runner(k).p = game.card().frame(k).params;
    }
    game.race().start(game.random());
    game.raceTimer().start();
}

void StepRace(Game& game) {
    // The course is read from the button caption in each period rather than stored at the start.
    // The caption must therefore hold until the race is over, or the runners would switch to the
    // other course's rules midway.
    const race::Course course = game.controls().courseCaption == kCourseIdle
                                    ? race::Course::Standard
                                    : race::Course::Course1600;
    const race::TickResult result = game.race().tick(course);
    if (result.placedMask != 0) {
        const auto& places = game.race().places();
        for (std::size_t i = 0; i < places.size(); ++i) {
            const int frame = places[i];
            // Frame 0 marks a place not yet taken. Text already shown is left alone, so a later
            // finisher adds only its own line, such as "3." and the name for frame 3.
            if (frame != 0 && game.controls().places[i].isEmpty()) {
                game.controls().places[i] =
                    QStringLiteral("%1.%2").arg(frame).arg(game.card().frame(frame).record.name);
            }
        }
        game.notifyChanged();
    }
    // Arming the end again must not restart it: the race ends ten seconds after the
    // fourth runner passed, whatever the fifth and sixth do.
    if (result.endArmed && !game.endingTimer().isActive()) {
        game.endingTimer().start();
    }
    // This timer stops apart from the ending timer, which may still be counting when the last
    // runner is done.
    if (!game.race().anyRunning()) {
        game.raceTimer().stop();
    }
    emit game.runnersMoved();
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
        // Too small a purse brings the same question back without a message: with 3000 coins, Yes
        // asks again because the special race costs 5000. Cancel leaves the loop whatever the
        // purse.
        if (game.purse() < (special ? kSpecialRaceFee : kNormalRaceFee)) {
            continue;
        }
        // The caption is set ahead of the card, which is why the handler below has to put it back.
        game.controls().raceCaption = special ? kModeSpecial : kModeNormal;
        game.controls().specialEntryEnabled = false;
        game.notifyChanged();
        try {
            if (special) {
                BuildSpecialRaceCard(game);
            } else {
                MakeNormalRaceCard(game);
            }
        } catch (const FileError& e) {
            Warn(game.prompter(), e.text());
            // A card that stopped half-way must not be raced: back to the idle button.
            game.controls().raceCaption = kModeIdle;
            game.notifyChanged();
        }
        return;
    }
}

} // namespace gallopa
