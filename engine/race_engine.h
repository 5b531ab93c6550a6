// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The race engine: six runners moved around the oval by the rule tables of the two
// courses. Plain C++ with no Qt, so whole races can be simulated and benchmarked at
// millions of steps per second. Positions are whole twips (15 twips = 1 pixel) of the
// runner picture's top-left corner; x grows to the right, y downwards.
//
// One period of the race timer steps every running runner once, in the start order of
// the chosen `StartOrderTable` row; that order is also the tie-break at the post.

#include "engine/params.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace gallopa {
class RandomSource;
}

namespace gallopa::race {

enum class Course : std::uint8_t { Standard, Course1600 };
enum class Facing : std::uint8_t { Right, Left };

inline constexpr int kRunnerSize = 495;
inline constexpr int kStandardStartLeft = 3720;
inline constexpr int kStandardStartTop = 6840; // frame k: 6840 + 480 (k - 1)
inline constexpr int kCourse1600StartLeft = 11640;
inline constexpr int kCourse1600StartTop = 3360; // frame k: 3360 - 480 (k - 1)
inline constexpr int kLaneGap = 480;
inline constexpr int kPostX = 10560; // passed once Left + kRunnerSize reaches it
inline constexpr int kRunOutEndX = 13240;
inline constexpr int kDashMarkLo = 5240, kDashMarkHi = 8240;
inline constexpr int kSpurtMarkLo = 3840, kSpurtMarkHi = 9240;

// A runner that has taken this many steps without reaching the post is out of the
// race. With the game's parameter ranges a runner needs at most about 250; only a horse
// with a broken parameter keeps moving without ever arriving, for example one whose
// home-straight step the condition of the day made negative (it rocks about its spurt
// mark) or one with a P6 of 0 (it runs off along the bottom of the first bend).
inline constexpr int kMaxStepsToPost = 1000;

// The twelve orders in which the six runners are started (frames first to last).
inline constexpr std::array<std::array<std::uint8_t, 6>, 12> kStartOrderTable{{
    {1, 2, 3, 4, 6, 5},
    {6, 5, 4, 3, 1, 2},
    {1, 4, 2, 5, 3, 6},
    {6, 3, 5, 2, 4, 1},
    {3, 2, 1, 6, 5, 4},
    {4, 5, 6, 1, 3, 2},
    {5, 4, 2, 3, 6, 1},
    {2, 3, 4, 6, 1, 5},
    {3, 6, 1, 2, 5, 4},
    {4, 1, 6, 5, 2, 3},
    {5, 1, 3, 4, 2, 6},
    {2, 6, 5, 1, 4, 3},
}};

struct Runner {
    int left = 0;
    int top = 0;
    int runState = 0; // `RunState`: 0 before the home straight, 1 on it, 2 past the post
    int dashMarkX = 0;
    int spurtMarkX = 0;
    Facing facing = Facing::Right;
    bool running = false;  // the frame's horse timer is enabled
    bool out = false;      // stopped by the engine, out of the race (see Race::tick)
    bool finished = false; // it has passed the post (placed or not)
    int steps = 0;         // steps taken since the start
    Params p{};
};

// The three place labels and what the post check did with the runners beyond them: the
// one record of the places, which the game shows and settles from as the race leaves it.
struct Places {
    std::array<int, 3> frames{}; // first, second, third place: frame 1..6, 0 = empty
    int passedWithPlacesTaken = 0;

    // Read as the three frames, first place first.
    int operator[](std::size_t place) const { return frames[place]; }
    static constexpr std::size_t size() { return 3; }
    auto begin() const { return frames.begin(); }
    auto end() const { return frames.end(); }
};

// What the post check made of one step.
enum class PostCheck : std::uint8_t {
    NotPassed,      // no post check, or Left + 495 still short of the post
    Placed,         // took the first free place
    AllPlacesTaken, // passed with all three places taken: arms the end
};

// What one period of the race timer did.
struct TickResult {
    // The end of the race was armed in this period: a runner passed the post with all
    // three places taken, or (the first time only) every runner is now past the post
    // or out. It is reported again for the fifth and sixth runner to pass; the game
    // starts its ten-second end timer on the first report and must not restart it on
    // a later one, so the end comes ten seconds after the first arming.
    bool endArmed = false;
    // Bit k-1 set: frame k took a place in this period.
    std::uint8_t placedMask = 0;
    // Bit k-1 set: frame k changed its facing in this period (rows C3, C8, G3).
    std::uint8_t facingMask = 0;
};

namespace detail {

// Track lines of the oval, in twips.
inline constexpr int kHomeRailY = 6840; // the home straight's rail
inline constexpr int kBackRailY = 3360; // the back straight's rail
inline constexpr int kBendLowY = 6120;
inline constexpr int kBendMidY = 5040;
inline constexpr int kBendHighY = 4080;
inline constexpr int kFirstBendEndX = 11400;
inline constexpr int kSecondBendEndX = 3480;

// Lane drift per step of frames 2..6 during the opening dash, and after it, and the
// line from which they drift towards the rail (6940 below the home rail, 3240 above
// the back rail). Frame 1 starts on the rail: its opening rows are those of the outer
// lanes with no drift and the rail itself as that line, which lets one set of rows
// serve all six.
inline constexpr std::array<int, 7> kDashDrift{0, 0, 10, 20, 40, 50, 60};
inline constexpr std::array<int, 7> kDrift{0, 0, 5, 10, 20, 30, 40};
inline constexpr std::array<int, 7> kHomeDriftY{0, 6840, 6940, 6940, 6940, 6940, 6940};
inline constexpr std::array<int, 7> kBackDriftY{0, 3360, 3240, 3240, 3240, 3240, 3240};

enum : std::size_t { P0, P1, P2, P3, P4, P5, P6, P7, P8, P9, P10, P11, P12, P13, P14 };

// What the row that holds does besides adding ΔT and ΔL.
enum class RowEffect : std::uint8_t {
    NoRow,     // no row holds: the runner stays where it is
    Move,      // nothing else
    FaceLeft,  // C3
    FaceRight, // C8, G3
    ToHome,    // C9, G4: RunState 1
    Spurt,     // C11, G6: the post check with the new Left
    RunOutEnd, // C13, G8: the timer stops, RunState 0
};

// The row that holds, worked out from the runner as it stands before the step.
struct Row {
    int dTop = 0;
    int dLeft = 0;
    RowEffect effect = RowEffect::NoRow;
};

// Every condition of a row compares Top or Left with a line of the track or a figure
// of the runner. Beside its answer, a comparison knows the span of that coordinate
// (both ends included) in which the answer stays the same; the row walk gathers the
// spans it relied on, and a runner still inside them, in the same run state, is on
// the same row.
struct Axis;

struct Cut {
    Axis* axis;
    int lo;
    int hi;
    bool holds;
};

struct Axis {
    int value;
    int lo = std::numeric_limits<int>::min();
    int hi = std::numeric_limits<int>::max();

    // None of the bounds can overflow: c - 1 is only taken when value < c, and c + 1
    // only when value > c.
    Cut operator>=(int c) {
        return value >= c ? Cut{this, c, kMax, true} : Cut{this, kMin, c - 1, false};
    }
    Cut operator<=(int c) {
        return value <= c ? Cut{this, kMin, c, true} : Cut{this, c + 1, kMax, false};
    }
    Cut operator>(int c) {
        Cut cut = *this <= c;
        cut.holds = !cut.holds;
        return cut;
    }
    Cut operator<(int c) {
        Cut cut = *this >= c;
        cut.holds = !cut.holds;
        return cut;
    }

    void keep(const Cut& cut) {
        lo = std::max(lo, cut.lo);
        hi = std::min(hi, cut.hi);
    }

    static constexpr int kMin = std::numeric_limits<int>::min();
    static constexpr int kMax = std::numeric_limits<int>::max();
};

// Where the runner stands, as its rows look at it, and what the answers so far relied on.
struct Look {
    Axis top;
    Axis left;

    explicit Look(const Runner& r) : top{r.top}, left{r.left} {}

    bool is(const Cut& cut) {
        cut.axis->keep(cut);
        return cut.holds;
    }
    // Both conditions of a row. One that fails relies on its first false condition
    // alone: whatever the other does, the row still fails.
    bool all(const Cut& a, const Cut& b) {
        if (!a.holds) {
            a.axis->keep(a);
            return false;
        }
        b.axis->keep(b);
        if (b.holds) {
            a.axis->keep(a);
        }
        return b.holds;
    }
};

// The second bend, on both courses: C6..C8 on the standard course, G1..G3 on the 1600M
// course; no row when none of them holds.
[[gnu::always_inline]] inline Row SecondBend(const Params& p, Look& at) {
    if (at.all(at.left <= p[P2], at.top <= kBendHighY)) { // C6 / G1
        return {p[P10], -p[P11], RowEffect::Move};
    }
    if (at.all(at.left <= p[P2], at.top <= kBendMidY)) { // C7 / G2
        return {p[P11], -p[P12], RowEffect::Move};
    }
    if (at.all(at.left <= p[P2], at.top <= kBendLowY)) { // C8 / G3
        return {p[P11], p[P12], RowEffect::FaceRight};
    }
    return {};
}

// The rows both courses share from the last part of the second bend on: C9..C13 on
// the standard course, G4..G8 on the 1600M course.
[[gnu::always_inline]] inline Row HomeStretch(const Runner& r, Look& at) {
    const Params& p = r.p;
    const int s = r.runState;
    if (at.all(at.top <= p[P3], at.left <= kSecondBendEndX)) { // C9 / G4
        return {p[P10], p[P11], RowEffect::ToHome};
    }
    if (s == 1 && at.is(at.top >= p[P3])) {
        if (at.is(at.left < r.spurtMarkX)) { // C10 / G5
            return {0, p[P13], RowEffect::Move};
        }
        return {0, p[P14], RowEffect::Spurt}; // C11 / G6
    }
    if (s == 2) {
        if (at.all(at.top >= p[P3], at.left < kRunOutEndX)) { // C12 / G7
            return {0, p[P14], RowEffect::Move};
        }
        if (at.is(at.left >= kRunOutEndX)) { // C13 / G8
            return {0, 0, RowEffect::RunOutEnd};
        }
    }
    return {};
}

[[gnu::always_inline]] inline Row StandardCourseRow(const Runner& r, int frame, Look& at) {
    const Params& p = r.p;
    if (r.runState == 0) {
        const auto k = static_cast<std::size_t>(frame);
        const int driftY = kHomeDriftY[k];
        if (at.all(at.top >= driftY, at.left <= r.dashMarkX)) { // A1 / B1
            return {-kDashDrift[k], p[P4], RowEffect::Move};
        }
        if (at.all(at.top >= kHomeRailY, at.left <= p[P0])) { // A2 / B2 / B3
            return {at.is(at.top >= driftY) ? -kDrift[k] : 0, p[P5], RowEffect::Move};
        }
        if (at.all(at.left >= p[P0], at.top >= kBendLowY)) { // C1
            return {-p[P6], p[P7], RowEffect::Move};
        }
        if (at.all(at.left >= p[P0], at.top >= kBendMidY)) { // C2
            return {-p[P7], p[P8], RowEffect::Move};
        }
        if (at.all(at.left >= p[P0], at.top >= kBendHighY)) { // C3
            return {-p[P7], -p[P8], RowEffect::FaceLeft};
        }
        if (at.all(at.top >= p[P1], at.left >= kFirstBendEndX)) { // C4
            return {-p[P6], -p[P7], RowEffect::Move};
        }
        if (at.all(at.top <= p[P1], at.left > p[P2])) { // C5
            return {0, -p[P9], RowEffect::Move};
        }
    }
    // The second bend does not look at RunState on this course.
    if (const Row row = SecondBend(p, at); row.effect != RowEffect::NoRow) {
        return row;
    }
    return HomeStretch(r, at);
}

[[gnu::always_inline]] inline Row Course1600Row(const Runner& r, int frame, Look& at) {
    const Params& p = r.p;
    if (r.runState == 0) {
        // The dash runs leftwards while the runner is still right of its mark.
        const auto k = static_cast<std::size_t>(frame);
        const int driftY = kBackDriftY[k];
        if (at.all(at.top <= driftY, at.left >= r.dashMarkX)) { // E1 / F1
            return {kDashDrift[k], -p[P4], RowEffect::Move};
        }
        if (at.all(at.top <= kBackRailY, at.left > p[P2])) { // E2 / F2 / F3
            return {at.is(at.top <= driftY) ? kDrift[k] : 0, -p[P9], RowEffect::Move};
        }
        if (const Row row = SecondBend(p, at); row.effect != RowEffect::NoRow) {
            return row;
        }
    }
    return HomeStretch(r, at);
}

template <Course course>
[[gnu::always_inline]] inline Row CourseRow(const Runner& r, int frame, Look& at) {
    if constexpr (course == Course::Standard) {
        return StandardCourseRow(r, frame, at);
    } else {
        return Course1600Row(r, frame, at);
    }
}

// The post check, with the Left the runner has just reached.
inline PostCheck CheckPost(Runner& r, int frame, Places& places) {
    if (r.left + kRunnerSize < kPostX) {
        return PostCheck::NotPassed;
    }
    r.runState = 2;
    r.finished = true;
    for (int& place : places.frames) {
        if (place == 0) {
            place = frame;
            return PostCheck::Placed;
        }
    }
    ++places.passedWithPlacesTaken;
    return PostCheck::AllPlacesTaken;
}

// Everything a row does besides ΔT and ΔL, after the move (the direction of C3, C8
// and G3 is set before it, but nothing in a step looks at it).
inline PostCheck ApplyEffect(Runner& r, RowEffect effect, int frame, Places& places) {
    switch (effect) {
    case RowEffect::NoRow:
    case RowEffect::Move:
        break;
    case RowEffect::FaceLeft:
        r.facing = Facing::Left;
        break;
    case RowEffect::FaceRight:
        r.facing = Facing::Right;
        break;
    case RowEffect::ToHome:
        r.runState = 1;
        break;
    case RowEffect::Spurt:
        return CheckPost(r, frame, places);
    case RowEffect::RunOutEnd:
        r.running = false;
        r.runState = 0;
        break;
    }
    return PostCheck::NotPassed;
}

template <Course course> inline PostCheck Step(Runner& r, int frame, Places& places) {
    Look at(r);
    const Row row = CourseRow<course>(r, frame, at);
    r.top += row.dTop;
    r.left += row.dLeft;
    return ApplyEffect(r, row.effect, frame, places);
}

// A runner's last plain move and where it holds: while the runner is in the same run
// state and inside both spans, its row is the same and only moves it again. A runner
// holds a move for many periods on end, so a period mostly costs two comparisons a
// runner instead of the walk down the rows.
struct HeldMove {
    // Below every int, so that no runner, whatever its RunState, holds an empty move.
    static constexpr std::int64_t kNone = std::int64_t{std::numeric_limits<int>::min()} - 1;

    // In the order of the runner's own Left and Top.
    int dLeft = 0;
    int dTop = 0;
    int leftLo = 0;
    int topLo = 0;
    unsigned leftSpan = 0; // the span's last value less its first
    unsigned topSpan = 0;
    std::int64_t runState = kNone;

    HeldMove() = default;
    HeldMove(const Look& at, const Row& row, int state)
        : dLeft(row.dLeft), dTop(row.dTop), leftLo(at.left.lo), topLo(at.top.lo),
          leftSpan(Span(at.left)), topSpan(Span(at.top)), runState(state) {}

    [[gnu::always_inline]] bool holds(const Runner& r) const {
        const bool sameState = r.runState == runState;
        const bool inLeft = Within(r.left, leftLo, leftSpan);
        const bool inTop = Within(r.top, topLo, topSpan);
        // One branch for the lot: a held runner mostly stays held.
        return sameState & inLeft & inTop;
    }

    // lo <= v <= lo + span in one comparison, without overflow.
    static bool Within(int v, int lo, unsigned span) {
        return static_cast<unsigned>(v) - static_cast<unsigned>(lo) <= span;
    }
    static unsigned Span(const Axis& axis) {
        return static_cast<unsigned>(axis.hi) - static_cast<unsigned>(axis.lo);
    }
};

} // namespace detail

class Race {
public:
    // frame 1..6. A runner handed out to be changed is worked out afresh at its next
    // step: change it through this, never through a reference kept across a period.
    Runner& runner(int frame) {
        held_[static_cast<std::size_t>(frame - 1)] = {};
        return runners_[static_cast<std::size_t>(frame - 1)];
    }
    const Runner& runner(int frame) const { return runners_[static_cast<std::size_t>(frame - 1)]; }

    // What every race card does first: runners to the start of the standard course
    // (Left 3720, Top 6840 + 480 (k-1)) with their facing kept, run states 0, timers
    // stopped, places emptied.
    void placeAtStandardStart();
    // The 1600M set-up: runners to the start of the 1600M course (Left 11640,
    // Top 3360 - 480 (k-1)), all facing left. Run states and places stay as they are.
    void placeAtCourse1600Start();
    // RunState 0 and every timer stopped, as every card and every settlement do.
    void resetRunStates();
    void stopAll();

    // StartRace: reseed; DashMarkX of frames 1..6 (5240..8240), then SpurtMarkX of
    // frames 1..6 (3840..9240); a StartOrderTable row (0..11); every runner running.
    // The runners start where they stand and the places are not emptied: that is the
    // card's work.
    void start(RandomSource& random);

    // One period of the race timer: every running runner steps once, in start order,
    // on the given course; places fill as runners pass the post.
    //
    // A race always ends. A running runner whose step leaves its Left, Top and
    // RunState all unchanged (no row holds, or the row's steps are 0) would stand
    // there for ever, and one that has taken kMaxStepsToPost steps without reaching
    // the post never will: either is out of the race (out = true, running = false).
    // An out runner fills no place; one that goes out in its run-out keeps the place
    // it took. When every runner is past the post or out and the end was not yet
    // armed, the end is armed, even with places left empty.
    //
    // Defined below, in this header, so that a loop of whole races compiles into one
    // piece with it.
    [[gnu::always_inline]] TickResult tick(Course course) {
        if (course != heldCourse_) [[unlikely]] {
            held_ = {};
            heldCourse_ = course;
        }
        return course == Course::Standard ? tickOn<Course::Standard>()
                                          : tickOn<Course::Course1600>();
    }

    const Places& places() const { return places_; }
    // A place taken by hand: an empty place takes the frame, a taken one keeps its own.
    // False when nothing changed.
    bool takePlace(std::size_t place, int frame);
    void clearPlaces() { places_ = Places{}; }
    int startOrderRow() const { return startOrderRow_; }
    bool endArmed() const { return endArmed_; }
    bool anyRunning() const;

private:
    template <Course course> [[gnu::always_inline]] TickResult tickOn();
    template <Course course>
    [[gnu::always_inline]] void stepOn(std::uint8_t frame, TickResult& result);
    // Out of line, so that the six held moves of a period stay a short run of code.
    template <Course course>
    [[gnu::noinline]] void stepAfresh(std::uint8_t frame, TickResult& result);
    void goOut(Runner& r);

    std::array<Runner, 6> runners_{};
    std::array<detail::HeldMove, 6> held_{}; // by frame
    Course heldCourse_ = Course::Standard;   // the course the held moves were found on
    Places places_{};
    int startOrderRow_ = 0;
    int done_ = 0;    // runners past the post or out since the start
    int periods_ = 0; // periods run since the start
    bool endArmed_ = false;
};

// One step of frame `frame` (1..6) by the rows of its course (`StepStandardCourse`,
// `StepCourse1600`): the first row whose conditions all hold, its direction, ΔT then
// ΔL, its other changes, and in C11 and G6 the post check with the new Left. Exposed so
// that every row boundary can be tested on its own; it neither counts the step nor
// decides that a runner is out.
PostCheck StepStandardCourse(Runner& runner, int frame, Places& places);
PostCheck StepCourse1600(Runner& runner, int frame, Places& places);

// The caption of a place label: the frame number, a full stop and the horse's name
// (UTF-8), for example 「3.ライフサワー」.
std::string PlaceText(int frame, std::string_view name);

template <Course course>
[[gnu::always_inline]] inline void Race::stepOn(std::uint8_t frame, TickResult& result) {
    Runner& r = runners_[frame - 1u];
    // Only a running runner holds a move, so the common case takes one branch.
    const detail::HeldMove& held = held_[frame - 1u];
    if (held.holds(r)) [[likely]] {
        ++r.steps;
        r.left += held.dLeft;
        r.top += held.dTop;
        return;
    }
    if (r.running) {
        stepAfresh<course>(frame, result);
    }
}

// The walk down the rows, for a runner whose held move no longer holds.
template <Course course> void Race::stepAfresh(std::uint8_t frame, TickResult& result) {
    Runner& r = runners_[frame - 1u];
    detail::HeldMove& held = held_[frame - 1u];
    held = {};
    ++r.steps;
    detail::Look at(r);
    const detail::Row row = detail::CourseRow<course>(r, frame, at);
    r.top += row.dTop;
    r.left += row.dLeft;
    const Facing facing = r.facing;
    const int state = r.runState;
    const PostCheck post = detail::ApplyEffect(r, row.effect, frame, places_);
    const auto bit = static_cast<std::uint8_t>(1u << (frame - 1u));
    if (post == PostCheck::Placed) {
        ++done_;
        result.placedMask |= bit;
    } else if (post == PostCheck::AllPlacesTaken) {
        ++done_;
        result.endArmed = true;
    }
    if (r.facing != facing) {
        result.facingMask |= bit;
    }
    if (row.dTop == 0 && row.dLeft == 0) {
        // The rows look at nothing but the runner itself, so a step that changed
        // nothing repeats for ever.
        if (r.running && r.runState == state) {
            goOut(r);
        }
        return;
    }
    // The same row again only moves the runner: a turn is made once, and the spurt
    // moves it on while it is short of the post. So the step is held, unless its row
    // moved the runner on to other rows (RunState) or ended its run.
    if (post != PostCheck::NotPassed || r.runState != state || !r.running) {
        return;
    }
    if (row.effect == detail::RowEffect::Spurt) {
        // Held only as long as the next step cannot reach the post either.
        const std::int64_t lastShort =
            std::int64_t{kPostX} - kRunnerSize - 1 - std::int64_t{row.dLeft};
        at.left.hi = static_cast<int>(std::min<std::int64_t>(at.left.hi, lastShort));
    }
    held = detail::HeldMove(at, row, state);
}

template <Course course> inline TickResult Race::tickOn() {
    TickResult result;
    // Written out once for each place in the start order, so that every runner of a
    // race has branches of its own to be predicted by.
    const auto& order = kStartOrderTable[static_cast<std::size_t>(startOrderRow_)];
    stepOn<course>(order[0], result);
    stepOn<course>(order[1], result);
    stepOn<course>(order[2], result);
    stepOn<course>(order[3], result);
    stepOn<course>(order[4], result);
    stepOn<course>(order[5], result);
    // A runner steps at most once a period, so none can have taken the most steps
    // allowed before the race has run that many periods.
    if (++periods_ >= kMaxStepsToPost) [[unlikely]] {
        for (Runner& r : runners_) {
            if (r.running && !r.finished && r.steps >= kMaxStepsToPost) {
                goOut(r);
            }
        }
    }
    if (!endArmed_ && !result.endArmed && done_ == 6) {
        result.endArmed = true;
    }
    endArmed_ = endArmed_ || result.endArmed;
    return result;
}

inline void Race::goOut(Runner& r) {
    held_[static_cast<std::size_t>(&r - runners_.data())] = {};
    r.running = false;
    r.out = true;
    done_ += r.finished ? 0 : 1;
}

} // namespace gallopa::race
