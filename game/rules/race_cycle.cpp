// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/race_cycle.h"

#include "engine/random_source.h"
#include "game/model/game_model.h"
#include "game/rules/bank.h"
#include "game/rules/cards.h"
#include "game/rules/menu_rules.h"
#include "game/rules/odds.h"
#include "game/rules/tokubetu_card.h"
#include "game/rules/warn.h"
#include "game/words/box_words.h"
#include "game/words/file_words.h"

namespace gallopa {

TurfButtons TurfButtonsNow(const Game& game) {
    const RacePhase phase = game.phase();
    const bool standing = phase == RacePhase::CardDrawn || phase == RacePhase::CourseOffered;
    const bool racing = phase == RacePhase::Running || phase == RacePhase::CourseOfferedInRace ||
                        phase == RacePhase::Settling;
    const bool offered =
        phase == RacePhase::CourseOffered || phase == RacePhase::CourseOfferedInRace;
    const bool on1600 = game.course() == race::Course::Course1600;
    TurfButtons b;
    // Once the course button shows for a card, the race button is gone until the start:
    // that card runs on the 1600M course or not at all.
    b.courseShown = offered || (standing && on1600);
    b.raceShown = !b.courseShown;
    b.raceEnabled = !racing && !(standing && on1600);
    // Tickets are sold only while an ordinary card stands: bought with no card, they
    // would be swept away, coins and all, by the next draw.
    b.frameButtonsEnabled = standing && game.mode() == RaceMode::Betting;
    b.cardDetailsShown = standing || phase == RacePhase::NoCard;
    b.startLineShown = standing && !on1600;
    b.startLine2Shown = standing && on1600;
    return b;
}

void StartUpRaceWindow(Game& game) {
    game.faceFieldRight();
    ReadTime(game);
    SaveTime(game);
}

void PressRaceButton(Game& game) {
    // While the last race is shown again the race button stops it, whether or not its
    // clock runs at that moment.
    if (game.phase() == RacePhase::Replaying) {
        game.stopAllTimers();
    } else if (game.mode() == RaceMode::Idle) {
        DrawOrdinaryRaceCard(game);
    } else {
        StartCardRace(game);
    }
}

void PressCourseButton(Game& game) {
    if (game.course() == race::Course::Standard) {
        SetUpCourse1600FromButton(game);
    } else {
        StartCardRace(game);
    }
}

void PressFinishingPost(Game& game, bool rightButton) {
    if (!rightButton || game.mode() == RaceMode::Idle || game.race().runner(1).running) {
        return;
    }
    if (game.phase() == RacePhase::CardDrawn) {
        game.setPhase(RacePhase::CourseOffered);
    } else if (game.phase() == RacePhase::Running) {
        game.setPhase(RacePhase::CourseOfferedInRace);
    }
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
    RaceCard card;
    const FileResult<bool> drawn = DrawFieldFromFiles(game, card, *files, true);
    if (!drawn.ok() || !*drawn) {
        return drawn.outcome();
    }
    game.setCard(card);
    game.setOdds(ComputeOdds(game.random(), card));
    game.setMode(RaceMode::Betting);
    FinishCard(game, card);
    return {};
}
} // namespace

void DrawOrdinaryRaceCard(Game& game) {
    if (FileOutcome drawn = drawOrdinaryCard(game); !drawn.ok()) {
        Warn(game.prompter(), ForcedEndText(drawn.problem()));
        game.requestProgramEnd(1);
    }
}

void StartCardRace(Game& game) {
    game.closeBetting();
    StartRace(game);
}

void SetUpCourse1600FromButton(Game& game) {
    BusyPointer busy(game.prompter());
    PlaceFieldAtCourse1600(game);
}

void StartRace(Game& game) {
    game.startField();
    game.startRaceClock();
}

void StepRace(Game& game) {
    const race::TickResult result = game.tickField();
    // Arming the end again must not restart it: the race ends ten seconds after the
    // fourth runner passed, whatever the fifth and sixth do.
    if (result.endArmed) {
        game.armEnding();
    }
    if (!game.race().anyRunning()) {
        game.stopRaceClock();
    }
}

namespace {
// The own horse's card of the race chosen; one that cannot be built is not raced.
void enterOwnHorse(Game& game, bool special) {
    game.setMode(special ? RaceMode::SpecialRace : RaceMode::NormalRace);
    const FileOutcome card = special ? BuildSpecialRaceCard(game) : MakeNormalRaceCard(game);
    if (!card.ok()) {
        Warn(game.prompter(), FileProblemText(card.problem()));
        RefuseOwnHorseCard(game);
    }
}
} // namespace

void RunEntryPrompt(Game& game) {
    const BoxWords prompt = EntryPromptBox(kSpecialRaceFee, kNormalRaceFee);
    for (;;) {
        const Answer answer = game.prompter().askYesNoCancel(prompt.title, prompt.text);
        if (answer == Answer::Cancel) {
            return;
        }
        const bool special = answer == Answer::Yes;
        if (game.purse() >= (special ? kSpecialRaceFee : kNormalRaceFee)) {
            enterOwnHorse(game, special);
            return;
        }
    }
}

} // namespace gallopa
