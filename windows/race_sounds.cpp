// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/race_sounds.h"

#include "game/rules/commentary.h"

namespace gallopa {

RaceSounds::RaceSounds(Game& game, SoundOutput& output, QObject* parent)
    : QObject(parent), game_(game), output_(output), clockRunning_(game.raceClockRunning()),
      firstPlace_(game.places()[0]), purse_(game.purse()) {
    connect(&game_, &Game::raceClockChanged, this, &RaceSounds::noteClock);
    connect(&game_, &Game::runnersMoved, this, &RaceSounds::noteRunners);
    connect(&game_, &Game::placesChanged, this, &RaceSounds::notePlaces);
    connect(&game_, &Game::phaseChanged, this, &RaceSounds::notePhase);
    connect(&game_, &Game::purseChanged, this, &RaceSounds::notePurse);
}

void RaceSounds::setEnabled(bool on) {
    enabled_ = on;
    if (!on) {
        output_.silence();
    }
}

void RaceSounds::play(RaceSound sound) {
    if (enabled_) {
        output_.play(sound);
    }
}

void RaceSounds::noteClock() {
    const bool running = game_.raceClockRunning();
    if (running && !clockRunning_) {
        // The gates open; a race shown again starts the same way.
        crowdHeard_ = false;
        sinceStride_.invalidate();
        play(RaceSound::Gate);
    }
    clockRunning_ = running;
}

void RaceSounds::noteRunners() {
    if (!clockRunning_) {
        return;
    }
    // A stride at every period of the race timer: the beat is the race speed itself.
    if (!sinceStride_.isValid() || sinceStride_.elapsed() >= kShortestStrideMs) {
        sinceStride_.start();
        play(RaceSound::Hooves);
    }
    if (crowdHeard_) {
        return;
    }
    for (int k = 1; k <= 6; ++k) {
        if (LegOf(game_.race().runner(k), game_.course()) == RaceLeg::LastStraight) {
            crowdHeard_ = true;
            play(RaceSound::Crowd);
            return;
        }
    }
}

void RaceSounds::notePlaces() {
    const int first = game_.places()[0];
    if (first != 0 && firstPlace_ == 0 && clockRunning_) {
        play(RaceSound::Bell);
    }
    firstPlace_ = first;
}

void RaceSounds::notePhase(RacePhase phase) {
    if ((phase == RacePhase::Running || phase == RacePhase::Replaying) && enabled_) {
        // Before the gates open, so the first race heard is not late for them.
        output_.prepare();
    }
    if (phase == RacePhase::Settling) {
        payingOut_ = true;
        const bool ownRace =
            game_.mode() == RaceMode::NormalRace || game_.mode() == RaceMode::SpecialRace;
        if (ownRace && game_.card().ownFrame != 0 && game_.places()[0] == game_.card().ownFrame) {
            play(RaceSound::Fanfare);
        }
    } else if (phase != RacePhase::Settled) {
        payingOut_ = false;
    }
}

void RaceSounds::notePurse(qint64 coins) {
    // Each box of the settlement pays its coins as it closes.
    if (payingOut_ && coins > purse_) {
        play(RaceSound::Coins);
    }
    purse_ = coins;
}

} // namespace gallopa
