// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the race window's buttons and timers set going: the ordinary race card, the two
// starts, the 1600M set-up, the hidden course offer, one period of the race, and the
// entry prompt for the own horse. The window only forwards its events here.

namespace gallopa {

class Game;

// Which controls of the race window can be pressed or are shown.
struct TurfButtons {
    bool raceEnabled = true;          // cmdRace
    bool raceShown = true;            //
    bool courseShown = false;         // cmdRace2
    bool frameButtonsEnabled = false; // cmdOdds1 .. cmdOdds6
    bool cardDetailsShown = true;     // lblUmaInfo and lblStates
    bool startLineShown = false;      // linStart
    bool startLine2Shown = false;     // linStart2
    bool operator==(const TurfButtons&) const = default;
};

// The race window's controls as the phase, the course and the race mode have them.
TurfButtons TurfButtonsNow(const Game& game);

// Start-up, run once when the race window first opens: the runners face right and the
// saved race speed is read (and written back).
void StartUpRaceWindow(Game& game);

// cmdRace pressed: when idle an ordinary card is drawn, otherwise the card's race starts.
void PressRaceButton(Game& game);
// cmdRace2 pressed: the field is set up at the 1600M start ("1600M"), or, standing
// there, started (「発走」).
void PressCourseButton(Game& game);
// A mouse button pressed on the finishing post.
void PressFinishingPost(Game& game, bool rightButton);

// Six distinct horse files onto the card, each with one more start, odds, conditions.
// A file that cannot be read or written ends the program after its box.
void DrawOrdinaryRaceCard(Game& game);
// The start, from the race button or from the course button reading 「発走」: betting
// closes and the field runs from where the card put it.
void StartCardRace(Game& game);
void SetUpCourse1600FromButton(Game& game);

// The marks, a start order and the race clock.
void StartRace(Game& game);
// One period of the race timer; the places fill as the runners pass the post.
void StepRace(Game& game);

// The prompt of 「特別出走」 and of the offer after every fourth betting race: はい for the
// special race (5000), いいえ for the normal race with own horse (2000), キャンセル for
// neither. An unaffordable choice asks again.
void RunEntryPrompt(Game& game);

} // namespace gallopa
