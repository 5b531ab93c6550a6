// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/params.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace gallopa {

// The condition of the day that every race card rolls for each frame.
enum class Condition : std::uint8_t {
    Zekkouchou,  // 絶好調
    Koukihai,    // 好気配
    Mazumazu,    // まずまず
    HenkaNashi,  // 変化なし
    BataiFutome, // 馬体太め
    GenkiNai,    // 元気ない
    Irekomi,     // イレ込み
};

// The condition for a roll d of 0 to 9.
Condition ConditionForRoll(int d);

// The text shown in the race card's condition label (UTF-8).
std::string_view ConditionName(Condition condition);

// Adds the condition's effect to P4, P5, P9, P13 and P14 of one frame.
void ApplyCondition(race::Params& params, Condition condition);

} // namespace gallopa
