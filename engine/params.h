// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The sixteen figures of a horse, P0 .. P15: what its file holds, what the editor draws,
// what the condition of the day changes and what the engine runs on (P15 is stored only).
// One type for all of them, so a figure cannot be lost between two look-alike arrays.

#include <array>

namespace gallopa::race {

using Params = std::array<int, 16>;

} // namespace gallopa::race
