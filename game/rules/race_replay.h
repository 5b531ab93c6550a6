// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The last race shown again (もう一度見る). The race engine moves the runners by its rule
// tables alone; chance enters a race only at a start, through the marks and the start
// order. So a race is kept as its starts (the field, the marks, the order) and what
// came between them (the periods of the race timer on their course, the 1600M set-up,
// the halts of the race clock), and shown again by running the engine once more over
// that, with no draw of the game's random source: the next card is drawn exactly as it
// would have been.
//
// RaceRecorder follows the model while a race runs and checks every move against its own
// copy of the field: a race it could not follow to the letter is not kept, so a replay
// never shows another race. RaceReplayer shows a kept race on the model, on a timer of
// its own at the race speed, with the race clock running so that the commentary and the
// sounds follow it as they follow a race; the model's purse, tickets, countdown and
// files are never touched, and the field, card, course and phase it showed before come
// back when the replay ends.

#include "engine/race_engine.h"
#include "game/files/replay_file.h"
#include "game/model/game_model.h"

#include <QObject>
#include <QTimer>

#include <optional>

namespace gallopa {

// A field as the start of a replay left it: the runners where the start found them,
// with the marks and the start order it drew, every runner running.
race::Race StartedField(const ReplayStart& start);
// The start a field has just been given, read off the field (valid right after a start).
ReplayStart StartOf(const race::Race& field);
// Everything of two fields a player can see or the next period can change.
bool SameField(const race::Race& a, const race::Race& b);

// Runs a kept race, one period at a time.
class ReplayCursor {
public:
    explicit ReplayCursor(RaceReplay replay);

    // One change of the field, as the race window was shown it: a period of the race
    // timer, a start or the 1600M set-up.
    struct Moment {
        ReplayStepKind kind = ReplayStepKind::Periods;
        race::Course course = race::Course::Standard; // of a period
        bool halted = false;                          // the race clock halted before it
    };
    // The next change, or none at the end of the race. The first is the first start.
    std::optional<Moment> next();
    // The course the race starts on: that of its first period.
    race::Course firstCourse() const;
    const race::Race& field() const { return field_; }
    const RaceReplay& replay() const { return replay_; }

private:
    RaceReplay replay_;
    race::Race field_;
    std::size_t step_ = 0;
    int periodsLeft_ = 0;
    std::size_t nextStart_ = 0;
};

class RaceRecorder : public QObject {
    Q_OBJECT
public:
    // `path`: where the last race is kept (ReplayFilePath).
    RaceRecorder(Game& game, QString path, QObject* parent = nullptr);

    const QString& path() const { return path_; }
    // A race has been kept, in this run or a run before.
    bool hasReplay() const { return kept_.has_value() || keptOnDisk_; }
    // The last race kept in this run, if any.
    const std::optional<RaceReplay>& lastReplay() const { return kept_; }

signals:
    // A settled race is kept; `written` tells whether its file could be written.
    void replayKept(bool written);

private:
    void noteClock();
    void noteRunners();
    void notePhase(RacePhase phase);
    void begin();

    Game& game_;
    QString path_;
    bool keptOnDisk_ = false;
    std::optional<RaceReplay> kept_;
    // The race being followed, and the field as the recording alone makes it.
    std::optional<RaceReplay> recording_;
    race::Race shadow_;
    bool clockRunning_ = false;
};

class RaceReplayer : public QObject {
    Q_OBJECT
public:
    explicit RaceReplayer(Game& game, QObject* parent = nullptr);

    // Whether the game can show a race again now: no card stands and no race runs.
    static bool CanReplayNow(const Game& game);
    // Starts showing it; false when the game cannot now.
    bool play(const RaceReplay& replay);
    bool playing() const { return cursor_.has_value(); }
    // The last straight at a quarter of the race speed (ゴール前スロー).
    void setSlowFinish(bool on) { slowFinish_ = on; }
    bool slowFinish() const { return slowFinish_; }
    // Ends the replay at once; the window shows what it showed before.
    void stop();

    // How long the last picture stays on show once the race has run out.
    static constexpr int kLastPictureMs = 1500;
    static constexpr int kSlowFactor = 4;

signals:
    void finished();

private:
    void step();
    void noteClock();
    int periodNow() const;
    // The race clock stopped or started by the replay itself.
    void runClock(bool on);

    Game& game_;
    QTimer timer_;
    std::optional<ReplayCursor> cursor_;
    bool slowFinish_ = false;
    bool ownClockChange_ = false;
    bool atEnd_ = false;
    // What the window showed before.
    race::Race fieldBefore_;
    RaceCard cardBefore_;
    race::Course courseBefore_ = race::Course::Standard;
    RacePhase phaseBefore_ = RacePhase::NoCard;
};

} // namespace gallopa
