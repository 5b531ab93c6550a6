// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The race commentary (実況): when the game says what, as a race goes on. The words
// themselves are game/words/commentary_words.h's.

#include "engine/race_engine.h"
#include "game/model/facts.h"
#include "game/model/game_model.h"

#include <QObject>

#include <array>

namespace gallopa {

// How far round the course a runner is, from its place on the track and its run state.
RaceLeg LegOf(const race::Runner& runner, race::Course course);

// Follows the model and says, through the game's speaker, what happens before and
// during a race: the card, each ticket bought, the start, the leader at each bend and
// on the last straight, each place as it fills. The settlement speaks for itself.
class RaceCommentary : public QObject {
    Q_OBJECT
public:
    explicit RaceCommentary(Game& game, QObject* parent = nullptr);

private:
    void noteCard();
    void sayCard();
    void noteTickets();
    void noteRaceClock();
    void noteRunners();
    void notePlaces();

    Game& game_;
    bool cardDue_ = false;
    TicketHolder ticketsSeen_{};
    Places placesSeen_{};
    bool clockRunning_ = false;
    RaceLeg leadingLeg_ = RaceLeg::Start;
};

} // namespace gallopa
