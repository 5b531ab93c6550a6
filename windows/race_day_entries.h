// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The race day's entries in 「情報....」: 「もう一度見る」 (the last race shown again, open
// once a race has been settled and while no card stands), 「ゴール前スロー」 (the last
// straight of a replay at a quarter of the speed, kept in the game's preferences) and
// 「成績....」 (the record window). Esc stops a replay, as the race button does.

#include "game/rules/race_replay.h"
#include "game/rules/race_results.h"
#include "windows/companions.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QShortcut>

namespace gallopa {

class RaceDayEntries : public QObject {
    Q_OBJECT
public:
    // `replayPath`: where the last race is kept; `resultsPath`: the player's record.
    RaceDayEntries(Game& game, QMenu* menu, Companions& companions, const QString& replayPath,
                   const QString& resultsPath);

    QAction* replayEntry() const { return replay_; }
    QAction* slowFinishEntry() const { return slowFinish_; }
    QAction* resultsEntry() const { return results_; }
    RaceRecorder& recorder() { return *recorder_; }
    RaceReplayer& replayer() { return *replayer_; }
    ResultsKeeper& keeper() { return *keeper_; }

    // もう一度見る: the last race shown again, or the box of a kept race that is damaged.
    void watchAgain();
    void openResults();

private:
    void showReplayEntry();

    Game& game_;
    Companions& companions_;
    RaceRecorder* recorder_;
    RaceReplayer* replayer_;
    ResultsKeeper* keeper_;
    QAction* replay_;
    QAction* slowFinish_;
    QAction* results_;
    QShortcut* escape_;
};

// The three entries at the end of `menu`, the last race kept beside the game folder's
// purse and the record in the data home.
RaceDayEntries* AddRaceDayEntries(Game& game, QMenu* menu, Companions& companions);

} // namespace gallopa
