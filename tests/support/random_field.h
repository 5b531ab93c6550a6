#pragma once

// A field as the game fields it: six horses of any running type, drawn the way the horse
// editor draws them, with the condition of the day applied, at the start of `course`
// and started.

#include "engine/condition.h"
#include "engine/figure_ranges.h"
#include "engine/race_engine.h"
#include "engine/random_source.h"

namespace gallopa::test {

inline void StartRandomField(RandomSource& random, race::Race& race, race::Course course) {
    race.placeAtStandardStart();
    if (course == race::Course::Course1600) {
        race.placeAtCourse1600Start();
    }
    for (int k = 1; k <= 6; ++k) {
        const auto type = static_cast<RunningType>(random.drawWhole(0, 3));
        const auto mode = random.drawWhole(0, 1) == 0 ? EditorMode::Create : EditorMode::Purchase;
        race.runner(k).p = DrawFigures(random, type, mode);
    }
    for (int k = 1; k <= 6; ++k) {
        ApplyCondition(race.runner(k).p, ConditionForRoll(random.drawWhole(0, 9)));
    }
    race.start(random);
}

} // namespace gallopa::test
