// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// tmrUma and tmrEnding: the two timers that run a race. They follow the model's race
// clock, step the field once a period and settle the race when its end comes.

#include <QObject>
#include <QTimer>

namespace gallopa {

class Game;

class RaceClock : public QObject {
    Q_OBJECT
public:
    explicit RaceClock(Game& game, QObject* parent = nullptr);

    QTimer& raceTimer() { return raceTimer_; }
    QTimer& endingTimer() { return endingTimer_; }

signals:
    // SettleRace has run to its end: payouts paid, boxes closed, the next card offered.
    void raceSettled();

private:
    void follow();

    Game& game_;
    QTimer raceTimer_;
    QTimer endingTimer_;
};

} // namespace gallopa
