// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/params.h"

#include <array>
#include <cstdint>

namespace gallopa {

// The condition of the day that every race card rolls for each frame; the words room
// (game/words/captions.h) names it.
enum class Condition : std::uint8_t {
    Zekkouchou,  // 絶好調
    Koukihai,    // 好気配
    Mazumazu,    // まずまず
    HenkaNashi,  // 変化なし
    BataiFutome, // 馬体太め
    GenkiNai,    // 元気ない
    Irekomi,     // イレ込み
};

// Every condition, in the order above.
inline constexpr std::array<Condition, 7> kAllConditions{
    Condition::Zekkouchou,  Condition::Koukihai, Condition::Mazumazu, Condition::HenkaNashi,
    Condition::BataiFutome, Condition::GenkiNai, Condition::Irekomi,
};

// The condition for a roll d of 0 to 9.
Condition ConditionForRoll(int d);

// Adds the condition's effect to P4, P5, P9, P13 and P14 of one frame.
void ApplyCondition(race::Params& params, Condition condition);

} // namespace gallopa
