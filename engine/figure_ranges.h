// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/params.h"

#include <array>
#include <cstdint>

namespace gallopa {

class RandomSource;

// The four running types, indexed as the create and purchase menus are.
enum class RunningType : std::uint8_t { Nige = 0, Futsuu = 1, Oikomi = 2, Futokutei = 3 };

enum class EditorMode : std::uint8_t { Create, Purchase };

// The range a parameter is drawn from; sameAs >= 0 means "take the value just
// drawn for that parameter" instead.
struct FigureRange {
    int lo = 0;
    int hi = 0;
    int sameAs = -1;
};

std::array<FigureRange, 16> FigureRanges(RunningType type, EditorMode mode);

// P0 to P15 drawn in order, each uniform over its range, bounds included.
race::Params DrawFigures(RandomSource& random, RunningType type, EditorMode mode);

} // namespace gallopa
