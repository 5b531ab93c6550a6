// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/race_engine.h"

#include "engine/random_source.h"

#include <algorithm>

namespace gallopa::race {

// Sets a race up and starts it, outside the step loop that the header holds. The runners are
// placed first; start() then draws their marks and the start order and sets them running, and
// tick() moves them. Code here that changes runners_ directly must also drop the held moves, as
// stopAll() and start() do.
PostCheck StepStandardCourse(Runner& r, int frame, Places& places) {
    return detail::Step<Course::Standard>(r, frame, places);
}

PostCheck StepCourse1600(Runner& r, int frame, Places& places) {
    return detail::Step<Course::Course1600>(r, frame, places);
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
        // Lanes stack upwards here: frame 1 stands at 3360, frame 6 at 3360 - 480 * 5 = 960.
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
    // A held move is for a running runner only.
    held_ = {};
}

void Race::start(RandomSource& random) {
    random.reseed();
    for (Runner& r : runners_) {
        r.dashMarkX = random.drawWhole(kDashMarkLo, kDashMarkHi);
    }
    // A loop of its own, so that all six dash marks are drawn before any spurt mark; merging the
    // two would hand the draws to other marks.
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
    // New marks: every held move is worked out afresh.
    held_ = {};
    // tickOn() arms the end when this reaches 6, so a count left over would end the new race
    // early.
    done_ = 0;
    periods_ = 0;
    endArmed_ = false;
}

bool Race::takePlace(std::size_t place, int frame) {
    int& taken = places_.frames.at(place);
    // Frame 0 is refused because 0 marks an empty place.
    if (taken != 0 || frame == 0) {
        return false;
    }
    taken = frame;
    return true;
}

bool Race::anyRunning() const {
    return std::any_of(runners_.begin(), runners_.end(), [](const Runner& r) { return r.running; });
}

} // namespace gallopa::race
