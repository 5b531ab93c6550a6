// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/race_clock.h"

#include "game/model/game_model.h"
#include "game/rules/race_cycle.h"
#include "game/rules/settlement.h"

namespace gallopa {

// Runs a race on two timers, one stepping it and one settling it. The game's state decides when
// they run: follow() brings both in line with it at construction and at each raceClockChanged.
RaceClock::RaceClock(Game& game, QObject* parent) : QObject(parent), game_(game) {
    raceTimer_.setObjectName(QStringLiteral("tmrUma"));
    raceTimer_.setTimerType(Qt::PreciseTimer);
    raceTimer_.setInterval(game_.raceSpeed());
    endingTimer_.setObjectName(QStringLiteral("tmrEnding"));
    endingTimer_.setInterval(kEndingInterval);
    connect(&raceTimer_, &QTimer::timeout, this, [this] { StepRace(game_); });
    connect(&endingTimer_, &QTimer::timeout, this, [this] {
        SettleRace(game_);
        emit raceSettled();
    });
    connect(&game_, &Game::raceSpeedChanged, &raceTimer_, qOverload<int>(&QTimer::setInterval));
    connect(&game_, &Game::raceClockChanged, this, &RaceClock::follow);
    // The signal tells only of later changes, so the state at construction is taken up here.
    follow();
}

void RaceClock::follow() {
    // A race shown again runs on the replay's own timer and is never settled.
    if (!game_.raceClockRunning() || game_.phase() == RacePhase::Replaying) {
        raceTimer_.stop();
    } else if (!raceTimer_.isActive()) {
        // Only an idle timer is started: start() on an active one would begin its interval anew
        // and delay the tick.
        raceTimer_.start();
    }
    if (!game_.endingArmed()) {
        endingTimer_.stop();
    } else if (!endingTimer_.isActive()) {
        endingTimer_.start();
    }
}

} // namespace gallopa
