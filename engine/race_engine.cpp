#include "engine/race_engine.h"

#include "engine/random_source.h"

#include <algorithm>

namespace gallopa::race {

const std::array<std::array<std::uint8_t, 6>, 12> kStartOrderTable{{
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

namespace {

// Track lines of the oval, in twips.
constexpr int kHomeRailY = 6840;  // the home straight's rail
constexpr int kHomeDriftY = 6940; // outer lanes drift towards the home rail from here down
constexpr int kBackRailY = 3360;  // the back straight's rail
constexpr int kBackDriftY = 3240; // outer lanes drift towards the back rail from here up
constexpr int kBendLowY = 6120;
constexpr int kBendMidY = 5040;
constexpr int kBendHighY = 4080;
constexpr int kFirstBendEndX = 11400;
constexpr int kSecondBendEndX = 3480;

// Lane drift per step of frames 2..6 (frame 1 starts on the rail): during the
// opening dash, and after it.
constexpr std::array<int, 7> kDashDrift{0, 0, 10, 20, 40, 50, 60};
constexpr std::array<int, 7> kDrift{0, 0, 5, 10, 20, 30, 40};

enum : std::size_t { P0, P1, P2, P3, P4, P5, P6, P7, P8, P9, P10, P11, P12, P13, P14 };

inline PostCheck Move(Runner& r, int dTop, int dLeft) {
    r.top += dTop;
    r.left += dLeft;
    return PostCheck::NotPassed;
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

// The rows both courses share from the last part of the second bend on: C9..C13 on
// the standard course, G4..G8 on the 1600M course.
inline PostCheck HomeStretch(Runner& r, int frame, Places& places) {
    const Params& p = r.p;
    const int t = r.top;
    const int l = r.left;
    const int s = r.runState;
    if (t <= p[P3] && l <= kSecondBendEndX) { // C9 / G4
        Move(r, p[P10], p[P11]);
        r.runState = 1;
        return PostCheck::NotPassed;
    }
    if (s == 1 && t >= p[P3]) {
        if (l < r.spurtMarkX) { // C10 / G5
            return Move(r, 0, p[P13]);
        }
        Move(r, 0, p[P14]); // C11 / G6
        return CheckPost(r, frame, places);
    }
    if (s == 2) {
        if (t >= p[P3] && l < kRunOutEndX) { // C12 / G7
            return Move(r, 0, p[P14]);
        }
        if (l >= kRunOutEndX) { // C13 / G8
            r.running = false;
            r.runState = 0;
        }
    }
    return PostCheck::NotPassed;
}

inline PostCheck StandardCourseRows(Runner& r, int frame, Places& places) {
    const Params& p = r.p;
    const int t = r.top;
    const int l = r.left;
    if (r.runState == 0) {
        if (frame == 1) {
            if (t >= kHomeRailY && l <= r.dashMarkX) { // A1
                return Move(r, 0, p[P4]);
            }
            if (t >= kHomeRailY && l <= p[P0]) { // A2
                return Move(r, 0, p[P5]);
            }
        } else {
            const auto k = static_cast<std::size_t>(frame);
            if (t >= kHomeDriftY && l <= r.dashMarkX) { // B1
                return Move(r, -kDashDrift[k], p[P4]);
            }
            if (t >= kHomeDriftY && l <= p[P0]) { // B2
                return Move(r, -kDrift[k], p[P5]);
            }
            if (t >= kHomeRailY && l <= p[P0]) { // B3
                return Move(r, 0, p[P5]);
            }
        }
        if (l >= p[P0]) {
            if (t >= kBendLowY) { // C1
                return Move(r, -p[P6], p[P7]);
            }
            if (t >= kBendMidY) { // C2
                return Move(r, -p[P7], p[P8]);
            }
            if (t >= kBendHighY) { // C3
                r.facing = Facing::Left;
                return Move(r, -p[P7], -p[P8]);
            }
        }
        if (t >= p[P1] && l >= kFirstBendEndX) { // C4
            return Move(r, -p[P6], -p[P7]);
        }
        if (t <= p[P1] && l > p[P2]) { // C5
            return Move(r, 0, -p[P9]);
        }
    }
    // The second bend does not look at RunState on this course.
    if (l <= p[P2]) {
        if (t <= kBendHighY) { // C6
            return Move(r, p[P10], -p[P11]);
        }
        if (t <= kBendMidY) { // C7
            return Move(r, p[P11], -p[P12]);
        }
        if (t <= kBendLowY) { // C8
            r.facing = Facing::Right;
            return Move(r, p[P11], p[P12]);
        }
    }
    return HomeStretch(r, frame, places);
}

inline PostCheck Course1600Rows(Runner& r, int frame, Places& places) {
    const Params& p = r.p;
    const int t = r.top;
    const int l = r.left;
    if (r.runState == 0) {
        // The dash runs leftwards while the runner is still right of its mark.
        if (frame == 1) {
            if (t <= kBackRailY && l >= r.dashMarkX) { // E1
                return Move(r, 0, -p[P4]);
            }
            if (t <= kBackRailY && l > p[P2]) { // E2
                return Move(r, 0, -p[P9]);
            }
        } else {
            const auto k = static_cast<std::size_t>(frame);
            if (t <= kBackDriftY && l >= r.dashMarkX) { // F1
                return Move(r, kDashDrift[k], -p[P4]);
            }
            if (t <= kBackDriftY && l > p[P2]) { // F2
                return Move(r, kDrift[k], -p[P9]);
            }
            if (t <= kBackRailY && l > p[P2]) { // F3
                return Move(r, 0, -p[P9]);
            }
        }
        if (l <= p[P2]) {
            if (t <= kBendHighY) { // G1
                return Move(r, p[P10], -p[P11]);
            }
            if (t <= kBendMidY) { // G2
                return Move(r, p[P11], -p[P12]);
            }
            if (t <= kBendLowY) { // G3
                r.facing = Facing::Right;
                return Move(r, p[P11], p[P12]);
            }
        }
    }
    return HomeStretch(r, frame, places);
}

} // namespace

PostCheck StepStandardCourse(Runner& r, int frame, Places& places) {
    return StandardCourseRows(r, frame, places);
}

PostCheck StepCourse1600(Runner& r, int frame, Places& places) {
    return Course1600Rows(r, frame, places);
}

std::string PlaceText(int frame, std::string_view name) {
    std::string text = std::to_string(frame);
    text += '.';
    text += name;
    return text;
}

void Race::placeAtStandardStart() {
    for (int k = 1; k <= 6; ++k) {
        Runner& r = runner(k);
        r.left = kStandardStartLeft;
        r.top = kStandardStartTop + kLaneGap * (k - 1);
    }
    resetRunStates();
    places_ = Places{};
}

void Race::placeAtCourse1600Start() {
    for (int k = 1; k <= 6; ++k) {
        Runner& r = runner(k);
        r.left = kCourse1600StartLeft;
        r.top = kCourse1600StartTop - kLaneGap * (k - 1);
        r.facing = Facing::Left;
    }
}

void Race::resetRunStates() {
    for (Runner& r : runners_) {
        r.runState = 0;
    }
    stopAll();
}

void Race::stopAll() {
    for (Runner& r : runners_) {
        r.running = false;
    }
}

void Race::start(RandomSource& random) {
    random.reseed();
    for (Runner& r : runners_) {
        r.dashMarkX = random.drawWhole(kDashMarkLo, kDashMarkHi);
    }
    for (Runner& r : runners_) {
        r.spurtMarkX = random.drawWhole(kSpurtMarkLo, kSpurtMarkHi);
    }
    // Clamped so that a source that ever hands out 1.0 cannot pick a row past the table.
    startOrderRow_ = std::clamp(random.drawWhole(0, 11), 0, 11);
    for (Runner& r : runners_) {
        r.running = true;
        r.out = false;
        r.finished = false;
        r.steps = 0;
    }
    endArmed_ = false;
}

TickResult Race::tick(Course course) {
    TickResult result =
        course == Course::Standard ? tickOn<Course::Standard>() : tickOn<Course::Course1600>();
    if (!endArmed_ && !result.endArmed && everyRunnerDone()) {
        result.endArmed = true;
    }
    endArmed_ = endArmed_ || result.endArmed;
    return result;
}

template <Course course> TickResult Race::tickOn() {
    TickResult result;
    for (const std::uint8_t frame : kStartOrderTable[static_cast<std::size_t>(startOrderRow_)]) {
        Runner& r = runners_[frame - 1u];
        if (!r.running) {
            continue;
        }
        ++r.steps;
        const int left = r.left;
        const int top = r.top;
        const int state = r.runState;
        const Facing facing = r.facing;
        PostCheck post;
        if constexpr (course == Course::Standard) {
            post = StandardCourseRows(r, frame, places_);
        } else {
            post = Course1600Rows(r, frame, places_);
        }
        const auto bit = static_cast<std::uint8_t>(1u << (frame - 1u));
        if (r.facing != facing) {
            result.facingMask |= bit;
        }
        if (post == PostCheck::Placed) {
            result.placedMask |= bit;
        } else if (post == PostCheck::AllPlacesTaken) {
            result.endArmed = true;
        }
        // The rows look at nothing but the runner itself, so a step that changed
        // nothing repeats for ever.
        const bool standsStill = r.left == left && r.top == top && r.runState == state;
        const bool neverArrives = !r.finished && r.steps >= kMaxStepsToPost;
        if (r.running && (standsStill || neverArrives)) {
            r.running = false;
            r.out = true;
        }
    }
    return result;
}

bool Race::anyRunning() const {
    return std::any_of(runners_.begin(), runners_.end(), [](const Runner& r) { return r.running; });
}

bool Race::everyRunnerDone() const {
    return std::all_of(runners_.begin(), runners_.end(),
                       [](const Runner& r) { return r.finished || r.out; });
}

} // namespace gallopa::race
