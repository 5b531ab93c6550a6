// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/condition.h"

namespace gallopa {

// Turns a roll into the condition of the day and adds that condition's effect to five figures of
// one frame. The roll indexes a ten-entry table, so repeated entries are the weights: Mazumazu has
// three chances in ten, HenkaNashi two, the others one each. A roll outside 0 to 9 makes at()
// throw.
Condition ConditionForRoll(int d) {
    static constexpr std::array<Condition, 10> byRoll{
        Condition::Zekkouchou, Condition::Irekomi,    Condition::Mazumazu, Condition::Mazumazu,
        Condition::Koukihai,   Condition::HenkaNashi, Condition::GenkiNai, Condition::BataiFutome,
        Condition::Mazumazu,   Condition::HenkaNashi,
    };
    return byRoll.at(static_cast<std::size_t>(d));
}

// Adds to what the figures already hold, without clamping, so a second call stacks.
void ApplyCondition(race::Params& params, Condition condition) {
    // Columns: P4, P5, P9, P13, P14.
    struct Effect {
        int p4, p5, p9, p13, p14;
    };
    Effect e{};
    switch (condition) {
    case Condition::Zekkouchou:
        e = {15, 10, 10, 15, 20};
        break;
    case Condition::Koukihai:
        e = {10, 5, 5, 10, 10};
        break;
    case Condition::Mazumazu:
        e = {0, 0, 5, 0, 0};
        break;
    case Condition::HenkaNashi:
        break;
    case Condition::Irekomi:
        e = {-10, -5, 0, -15, -20};
        break;
    case Condition::GenkiNai:
    case Condition::BataiFutome:
        e = {-10, -5, 0, -10, -10};
        break;
    }
    params[4] += e.p4;
    params[5] += e.p5;
    params[9] += e.p9;
    params[13] += e.p13;
    params[14] += e.p14;
}

} // namespace gallopa
