// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The bank and the race speed, kept between runs in the settings file (section
// "Gallopa2", keys "Money" and "Time").

#include "game/files/file_problem.h"
#include "game/files/profile_file.h"

#include <QString>

namespace gallopa {

class Game;

// "Time" (default "500") rounded, on the race timer. Start-up saves it straight back.
void ReadTime(Game& game);
// The race timer's interval as "Time".
void SaveTime(Game& game);
// 金を引き出す: the banked coins replace the coins in hand, and the bank is emptied as
// ClearBankMoney empties it, in one bank move of the store (GameStore::moveBank). False
// (with a 「警告」 box, the purse kept) when the settings file could not be written.
bool WithdrawBank(Game& game);
// "Money" = "0".
FileOutcome ClearBankMoney(Game& game);
// The coins in hand replace the banked coins; the purse becomes 0, in one bank move. False
// (with a 「警告」 box, the purse kept) when the settings file could not be written.
bool DepositMoney(Game& game);

// The race speed a "Time" text stands for.
int RaceSpeedFromText(const QString& text);

} // namespace gallopa
