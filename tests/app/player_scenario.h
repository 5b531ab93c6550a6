// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the player child buys, so that the test reading the folder afterwards knows it.

#include "game/rules/horse_maker.h"

namespace gallopa::test {

inline const NewHorse kPurchase{
    RunningType::Futsuu,
    {12240, 2660, 2340, 7040, 155, 155, 140, 140, 30, 185, 140, 140, 30, 155, 155, 100},
    QStringLiteral("カイウマ"),
    QStringLiteral("DEFAULT.UMA"),
    {}};
inline constexpr qint64 kPurchasePurse = 100000;
inline constexpr qint64 kDepositPurse = 77777;

} // namespace gallopa::test
