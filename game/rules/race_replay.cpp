// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/race_replay.h"

#include "engine/random_source.h"
#include "game/rules/commentary.h"

#include <QFileInfo>

#include <algorithm>

namespace gallopa {

// Records a race as it runs and shows it again by running the engine over the same moves. The
// recorder hears the model's clock, runner and phase signals, repeats each move on a shadow field
// and logs it only when both fields agree; the Settled phase turns the log into the kept replay
// and its file. The replayer gives a kept race to a cursor, which yields one change of the field
// for each timer shot, and shows that change on the model. The phase Replaying must be set before
// the replay starts the race clock, or the recorder could take the replay for a new race.
race::Race StartedField(const ReplayStart& start) {
    race::Race field;
    for (int k = 1; k <= 6; ++k) {
        const ReplayRunner& from = start.runners[static_cast<std::size_t>(k - 1)];
        race::Runner& r = field.runner(k);
        r.left = from.left;
        r.top = from.top;
        r.runState = from.runState;
        r.facing = from.facing;
        r.p = from.params;
    }
    for (std::size_t i = 0; i < start.places.size(); ++i) {
        field.takePlace(i, start.places[i]);
    }
    // The start's own draws, dealt again by a source of the replay's: the game's is
    // never asked.
    ScriptedRandom marks;
    for (const ReplayRunner& r : start.runners) {
        marks.pushWhole(race::kDashMarkLo, race::kDashMarkHi, r.dashMarkX);
    }
    for (const ReplayRunner& r : start.runners) {
        marks.pushWhole(race::kSpurtMarkLo, race::kSpurtMarkHi, r.spurtMarkX);
    }
    // The values are queued in the order the start takes them: six dash marks, six spurt marks,
    // then the order row, thirteen in all. Queued otherwise, a runner would get another's mark.
    marks.pushWhole(0, 11, start.startOrderRow);
    field.start(marks);
    return field;
}

// Positions and params are read as they stand now, so a field that has already ticked would give a
// start further down the course. The braces fill ReplayRunner in its declared order.
ReplayStart StartOf(const race::Race& field) {
    ReplayStart start;
    for (int k = 1; k <= 6; ++k) {
        const race::Runner& r = field.runner(k);
        start.runners[static_cast<std::size_t>(k - 1)] = {
            r.left, r.top, r.runState, r.facing, r.p, r.dashMarkX, r.spurtMarkX};
    }
    start.places = field.places().frames;
    start.startOrderRow = field.startOrderRow();
    return start;
}

// The recorder rests on this comparison: a runner field left out here could drift from the model
// unnoticed, and the replay would then differ from the race.
bool SameField(const race::Race& a, const race::Race& b) {
    for (int k = 1; k <= 6; ++k) {
        const race::Runner& x = a.runner(k);
        const race::Runner& y = b.runner(k);
        if (x.left != y.left || x.top != y.top || x.runState != y.runState ||
            x.dashMarkX != y.dashMarkX || x.spurtMarkX != y.spurtMarkX || x.facing != y.facing ||
            x.running != y.running || x.out != y.out || x.finished != y.finished ||
            x.steps != y.steps || x.p != y.p) {
            return false;
        }
    }
    return a.places().frames == b.places().frames && a.startOrderRow() == b.startOrderRow() &&
           a.endArmed() == b.endArmed();
}

namespace {
// A field a start has just been given: every runner off, none a step on.
bool justStarted(const race::Race& field) {
    // One runner standing, out, finished or a step on is enough to refuse the field, because
    // StartOf could no longer read the true start from it.
    for (int k = 1; k <= 6; ++k) {
        const race::Runner& r = field.runner(k);
        if (!r.running || r.out || r.finished || r.steps != 0) {
            return false;
        }
    }
    return !field.endArmed();
}

// Adds up the counts, since one step can stand for many periods: a start, 3 periods, a halt and 2
// periods are four steps but 5 periods.
int periodsOf(const RaceReplay& replay) {
    int periods = 0;
    for (const ReplayStep& step : replay.steps) {
        periods += step.kind == ReplayStepKind::Periods ? step.count : 0;
    }
    return periods;
}
} // namespace

ReplayCursor::ReplayCursor(RaceReplay replay) : replay_(std::move(replay)) {}

// Each call applies at most one change to field_ and returns it. Halts, and starts with no entry
// left in the list, change nothing, so the loop passes over them to the next step.
std::optional<ReplayCursor::Moment> ReplayCursor::next() {
    Moment moment;
    while (step_ < replay_.steps.size()) {
        const ReplayStep& step = replay_.steps[step_];
        switch (step.kind) {
        case ReplayStepKind::Periods:
            // Zero means the step has just been entered. A count of 3 goes 3, 2, 1, 0 over three
            // calls, and step_ moves on only with the third. This needs a count of at least 1,
            // which is what the recorder writes.
            if (periodsLeft_ == 0) {
                periodsLeft_ = step.count;
            }
            field_.tick(step.course);
            if (--periodsLeft_ == 0) {
                ++step_;
            }
            moment.kind = ReplayStepKind::Periods;
            moment.course = step.course;
            return moment;
        case ReplayStepKind::Start:
            ++step_;
            if (nextStart_ < replay_.starts.size()) {
                field_ = StartedField(replay_.starts[nextStart_++]);
                moment.kind = ReplayStepKind::Start;
                return moment;
            }
            break;
        case ReplayStepKind::Course1600:
            ++step_;
            field_.placeAtCourse1600Start();
            moment.kind = ReplayStepKind::Course1600;
            return moment;
        case ReplayStepKind::Halt:
            ++step_;
            // The break leaves only the switch, so the flag travels with the next change found. A
            // halt with nothing after it ends in nullopt, and the caller sees just the end of the
            // race.
            moment.halted = true;
            break;
        }
    }
    return std::nullopt;
}

// A replay without any period falls back to the standard course.
race::Course ReplayCursor::firstCourse() const {
    for (const ReplayStep& step : replay_.steps) {
        if (step.kind == ReplayStepKind::Periods) {
            return step.course;
        }
    }
    return race::Course::Standard;
}

// path_ is declared before keptOnDisk_ and so is filled first; the file check reads the member
// because the parameter has been moved from. clockRunning_ starts from the model's state, so the
// first signal is compared with what was really so.
RaceRecorder::RaceRecorder(Game& game, QString path, QObject* parent)
    : QObject(parent), game_(game), path_(std::move(path)), keptOnDisk_(QFileInfo::exists(path_)),
      clockRunning_(game.raceClockRunning()) {
    connect(&game_, &Game::raceClockChanged, this, &RaceRecorder::noteClock);
    connect(&game_, &Game::runnersMoved, this, &RaceRecorder::noteRunners);
    connect(&game_, &Game::phaseChanged, this, &RaceRecorder::notePhase);
}

// Works on the change of the clock, not its state. Stopped to running begins a recording only if
// none is open, so a clock restarted within a race goes on with the same log; running to stopped
// adds a halt.
void RaceRecorder::noteClock() {
    const bool running = game_.raceClockRunning();
    const bool replaying = game_.phase() == RacePhase::Replaying;
    if (!replaying && running && !clockRunning_ && !recording_) {
        begin();
    } else if (!replaying && !running && clockRunning_ && recording_) {
        recording_->steps.push_back({ReplayStepKind::Halt});
    }
    // Updated during a replay too, or the first signal after it would be compared with an old
    // state.
    clockRunning_ = running;
}

void RaceRecorder::begin() {
    const race::Race& now = game_.race();
    if (!justStarted(now)) {
        return;
    }
    const ReplayStart start = StartOf(now);
    shadow_ = StartedField(start);
    // The start is tried out before it is trusted: if the rebuilt field differs from the model's,
    // recording_ stays empty and the later signals for this race are ignored.
    if (!SameField(shadow_, now)) {
        return;
    }
    recording_.emplace();
    for (int k = 1; k <= 6; ++k) {
        recording_->names[static_cast<std::size_t>(k - 1)] = game_.card().frame(k).record.name;
    }
    recording_->starts.push_back(start);
    recording_->steps.push_back({ReplayStepKind::Start});
}

void RaceRecorder::noteRunners() {
    // A race moves only while it runs: what the settlement does to the field afterwards
    // is no part of it.
    const RacePhase phase = game_.phase();
    if (!recording_ || (phase != RacePhase::Running && phase != RacePhase::CourseOfferedInRace)) {
        return;
    }
    const race::Race& now = game_.race();
    std::vector<ReplayStep>& steps = recording_->steps;
    // The signal does not say what moved the runners, so the known moves are tried in turn, each
    // on a copy: a period, the 1600M set-up, a new start. shadow_ changes only when one of them
    // matches.
    race::Race ticked = shadow_;
    ticked.tick(game_.course());
    if (SameField(ticked, now)) {
        shadow_ = ticked;
        if (!steps.empty() && steps.back().kind == ReplayStepKind::Periods &&
            steps.back().course == game_.course()) {
            // Periods in a row on one course share a step: 40 of them are one step with count 40.
            // A halt, a start or a change of course between them opens a new one.
            ++steps.back().count;
        } else {
            steps.push_back({ReplayStepKind::Periods, game_.course(), 1});
        }
    } else if (race::Race moved = shadow_; moved.placeAtCourse1600Start(), SameField(moved, now)) {
        shadow_ = moved;
        steps.push_back({ReplayStepKind::Course1600});
    } else if (const ReplayStart start = StartOf(now);
               justStarted(now) && SameField(StartedField(start), now)) {
        shadow_ = StartedField(start);
        recording_->starts.push_back(start);
        steps.push_back({ReplayStepKind::Start});
    } else {
        // Not a move of the race engine's: the race can no longer be shown again as it ran.
        recording_.reset();
        // steps refers into the recording just destroyed, so nothing below may run.
        return;
    }
    // A race past a limit is dropped whole, not cut short; the rest of it then passes unrecorded.
    if (steps.size() > static_cast<std::size_t>(kMaxReplaySteps) ||
        recording_->starts.size() > static_cast<std::size_t>(kMaxReplayStarts) ||
        periodsOf(*recording_) > kMaxReplayPeriods) {
        recording_.reset();
    }
}

void RaceRecorder::notePhase(RacePhase phase) {
    if (!recording_) {
        return;
    }
    switch (phase) {
    case RacePhase::Running:
    case RacePhase::CourseOfferedInRace:
    case RacePhase::Settling:
        return;
    case RacePhase::Settled:
        break;
    default:
        // A race left without its settlement is no race to watch again.
        recording_.reset();
        return;
    }
    // A moved-from optional still holds a value, so the reset after the move is what really closes
    // the recording and lets the next race begin one.
    kept_ = std::move(recording_);
    recording_.reset();
    const bool written = WriteReplayFile(path_, *kept_).ok();
    // A failed write leaves the flag as it was: a file from an earlier race still counts, and this
    // race stays in kept_ for the present run.
    keptOnDisk_ = keptOnDisk_ || written;
    emit replayKept(written);
}

bool RaceReplayer::CanReplayNow(const Game& game) {
    const RacePhase phase = game.phase();
    return !game.raceClockRunning() && (phase == RacePhase::NoCard || phase == RacePhase::Settled ||
                                        phase == RacePhase::CardRefused);
}

RaceReplayer::RaceReplayer(Game& game, QObject* parent) : QObject(parent), game_(game) {
    // As a member the timer is destroyed before the QObject base, and takes itself off the child
    // list before the base deletes its children.
    timer_.setParent(this);
    timer_.setObjectName(QStringLiteral("tmrReplay"));
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RaceReplayer::step);
    connect(&game_, &Game::raceClockChanged, this, &RaceReplayer::noteClock);
}

bool RaceReplayer::play(const RaceReplay& replay) {
    if (playing() || !CanReplayNow(game_)) {
        return false;
    }
    // The cursor holds its own copy of the replay. Its first change is taken here, so an empty
    // replay is refused before the model is touched.
    ReplayCursor cursor(replay);
    if (!cursor.next()) {
        return false;
    }
    fieldBefore_ = game_.race();
    cardBefore_ = game_.card();
    courseBefore_ = game_.course();
    phaseBefore_ = game_.phase();
    atEnd_ = false;
    cursor_.emplace(std::move(cursor));
    RaceCard card;
    for (int k = 1; k <= 6; ++k) {
        card.frame(k).record.name = replay.names[static_cast<std::size_t>(k - 1)];
    }
    game_.setPhase(RacePhase::Replaying);
    game_.setCard(card);
    game_.setCourse(cursor_->firstCourse());
    game_.showField(cursor_->field());
    runClock(true);
    timer_.start(periodNow());
    return true;
}

void RaceReplayer::step() {
    if (!cursor_) {
        return;
    }
    if (atEnd_) {
        stop();
        return;
    }
    const std::optional<ReplayCursor::Moment> moment = cursor_->next();
    if (!moment) {
        // The race has run out: its last picture stays a moment before the window
        // goes back to what it showed.
        atEnd_ = true;
        runClock(false);
        timer_.start(kLastPictureMs);
        return;
    }
    // The clock stops before the change is shown. If that change is a start, the clock is started
    // again below, so listeners hear the stop and the start as in the race.
    if (moment->halted) {
        runClock(false);
    }
    switch (moment->kind) {
    case ReplayStepKind::Periods:
        game_.setCourse(moment->course);
        game_.showField(cursor_->field());
        break;
    case ReplayStepKind::Start:
        game_.showField(cursor_->field());
        runClock(true);
        break;
    case ReplayStepKind::Course1600:
        game_.showField(cursor_->field());
        game_.setCourse(race::Course::Course1600);
        break;
    // The cursor reports a halt through the halted flag of the following change, never as a kind
    // of its own.
    case ReplayStepKind::Halt:
        break;
    }
    // Started anew after each change, so a new race speed or the slow finish takes effect from the
    // next period.
    timer_.start(periodNow());
}

int RaceReplayer::periodNow() const {
    const int period = game_.raceSpeed();
    if (!slowFinish_ || !cursor_) {
        return period;
    }
    // From the moment the field reaches the last straight until the places are filled.
    const race::Race& field = cursor_->field();
    // A zero in the third place means it is still open. With a period of 100 ms, one runner on the
    // last straight makes it 400 until the third place is taken.
    const bool placesOpen = field.places()[2] == 0;
    bool onLastStraight = false;
    for (int k = 1; k <= 6; ++k) {
        onLastStraight =
            onLastStraight || LegOf(field.runner(k), game_.course()) == RaceLeg::LastStraight;
    }
    return onLastStraight && placesOpen ? period * kSlowFactor : period;
}

void RaceReplayer::runClock(bool on) {
    // The model's signal comes back to noteClock during the call. Without the flag, a halt within
    // the replay would look like the race button and end it.
    ownClockChange_ = true;
    if (on) {
        game_.startRaceClock();
    } else {
        game_.stopRaceClock();
    }
    ownClockChange_ = false;
}

void RaceReplayer::noteClock() {
    // The race button, or the window going, stopped every timer: the replay ends.
    if (playing() && !ownClockChange_ && !game_.raceClockRunning()) {
        stop();
    }
}

void RaceReplayer::stop() {
    if (!cursor_) {
        return;
    }
    timer_.stop();
    runClock(false);
    // From here playing() is false, so signals sent while the old picture is put back cannot end
    // the replay a second time.
    cursor_.reset();
    game_.setPhase(phaseBefore_);
    game_.showField(fieldBefore_);
    game_.setCard(cardBefore_);
    game_.setCourse(courseBefore_);
    // Sent last, so that a listener finds the model as it was before the replay.
    emit finished();
}

} // namespace gallopa
