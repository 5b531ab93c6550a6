// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A field as the game fields it: six horses of any running type, drawn the way the horse
// editor draws them, with the condition of the day applied, at the start of `course`
// and started.

#include "engine/condition.h"
#include "engine/figure_ranges.h"
#include "engine/race_engine.h"
#include "engine/random_source.h"

#include <array>

namespace gallopa::test {

using Field = std::array<race::Params, 6>;

// Six horses drawn the way the horse editor draws them, of any running type, then the
// condition of the day of each applied.
inline Field DrawRandomField(RandomSource& random) {
    Field field;
    for (race::Params& p : field) {
        const auto type = static_cast<RunningType>(random.drawWhole(0, 3));
        const auto mode = random.drawWhole(0, 1) == 0 ? EditorMode::Create : EditorMode::Purchase;
        p = DrawFigures(random, type, mode);
    }
    for (race::Params& p : field) {
        ApplyCondition(p, ConditionForRoll(random.drawWhole(0, 9)));
    }
    return field;
}

inline void StartRandomField(RandomSource& random, race::Race& race, race::Course course) {
    race.placeAtStandardStart();
    if (course == race::Course::Course1600) {
        race.placeAtCourse1600Start();
    }
    const Field field = DrawRandomField(random);
    for (int k = 1; k <= 6; ++k) {
        race.runner(k).p = field[static_cast<std::size_t>(k - 1)];
    }
    race.start(random);
}

} // namespace gallopa::test
