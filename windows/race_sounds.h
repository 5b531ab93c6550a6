// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The sounds of a race (効果音): the gates at the start, the hooves at every period of the
// race timer (so their beat follows the race speed), the crowd once the field reaches
// the last straight, the bell as the winner passes the post, the coins of every payout
// and a fanfare when the own horse wins. RaceSounds follows the model and decides when;
// a SoundOutput plays them. The desktop's output (QSoundEffect) never blocks: without a
// sound device or server the game plays on silent, and a race shown again is heard as it
// was run.

#include "game/model/game_model.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSoundEffect>

#include <array>
#include <memory>

namespace gallopa {

enum class RaceSound { Gate, Hooves, Crowd, Bell, Coins, Fanfare };
inline constexpr int kRaceSoundCount = 6;

// Where the sounds go.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(RaceSound sound) = 0;
    // Everything still sounding goes quiet.
    virtual void silence() = 0;
};

// The resource of a sound: ":/assets/sounds/gate.wav" and the rest.
QString SoundResource(RaceSound sound);

// The desktop's sound server: a QSoundEffect for each sound as it is played, gone once it
// has sounded. (Qt 6.4's QSoundEffect, played again and again, falls silent for good
// after a few plays while still saying it plays; a fresh one each time never does, and
// the decoded samples are shared between them.)
class DesktopSounds final : public QObject, public SoundOutput {
    Q_OBJECT
public:
    explicit DesktopSounds(QObject* parent = nullptr);
    void play(RaceSound sound) override;
    void silence() override;
};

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
