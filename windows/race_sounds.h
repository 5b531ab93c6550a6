// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The sounds of a race (効果音): the gates at the start, the hooves at every period of the
// race timer (so their beat follows the race speed), the crowd once the field reaches
// the last straight, the bell as the winner passes the post, the coins of every payout
// and a fanfare when the own horse wins. RaceSounds follows the model and decides when;
// a SoundOutput plays them. The desktop's output (QSoundEffect, in a module loaded when a
// race is first to be heard) never blocks: without a sound device or server the game plays
// on silent, and a race shown again is heard as it was run.

#include "game/model/game_model.h"
#include "windows/sound_output.h"

#include <QElapsedTimer>
#include <QObject>

namespace gallopa {

class RaceSounds : public QObject {
    Q_OBJECT
public:
    RaceSounds(Game& game, SoundOutput& output, QObject* parent = nullptr);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    // The hooves are not struck more often than this, however fast the race runs.
    static constexpr int kShortestStrideMs = 200;

private:
    void noteClock();
    void noteRunners();
    void notePlaces();
    void notePhase(RacePhase phase);
    void notePurse(qint64 coins);
    void play(RaceSound sound);

    Game& game_;
    SoundOutput& output_;
    bool enabled_ = true;
    bool clockRunning_ = false;
    bool crowdHeard_ = false;
    int firstPlace_ = 0;
    bool payingOut_ = false;
    qint64 purse_ = 0;
    QElapsedTimer sinceStride_;
};

} // namespace gallopa
