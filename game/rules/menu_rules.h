// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the race window's menu entries do, apart from the windows they open.

#include <QString>

#include <array>
#include <optional>

namespace gallopa {

class Game;

// mnuUmaSokudos: the intervals of 「0.3秒」 .. 「0.7秒」 (SpeedEntryCaption words them);
// 「0.5秒」 is ticked at start.
inline constexpr std::array<int, 8> kSpeedTable{300, 350, 400, 450, 500, 550, 600, 700};
inline constexpr int kDefaultSpeedEntry = 4;
std::optional<int> SpeedEntryFor(int milliseconds);
// The player picks speed entry `index`: the race timer takes it from its next tick.
void ChooseSpeed(Game& game, int index);

// The menu entries that follow the game (the purchase entries follow the purse and the
// mode: see PurchaseEntriesNow).
struct MenuState {
    bool specialEntryEnabled = true;           // mnuSystems(3) 特別出走
    bool depositEnabled = true;                // mnuSystems(1) and (5)
    bool withdrawEnabled = true;               // mnuSystems(2)
    int tickedSpeedEntry = kDefaultSpeedEntry; // mnuUmaSokudos
    bool operator==(const MenuState&) const = default;
};

// Those entries as the race phase, the last bank move and the race speed have them.
MenuState MenuStateNow(const Game& game);

// Which of 逃げ馬(40000), 普通馬(20000), 追い込み馬(30000), 不特定馬(100000) a purse can buy.
std::array<bool, 4> PurchaseEntriesFor(qint64 purse);
// The purchase entries as they stand now: those the purse buys, but none from the
// moment an own-horse card is built until its race is settled. A horse bought then
// would replace the one that runs, and the settlement would credit the newcomer with
// the old horse's start, place and prize.
std::array<bool, 4> PurchaseEntriesNow(const Game& game);

// 金を預ける, 金を引き出す, 金預けて終了, 終了.
void DepositFromMenu(Game& game);
void WithdrawFromMenu(Game& game);
void DepositAndExit(Game& game);
void ExitGame(Game& game);

// 所有馬....: the own horse's record in a box titled with its name.
void ShowOwnHorseSummary(Game& game);
// バージョン情報....
void ShowVersion(Game& game);

} // namespace gallopa
