// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The rules of the horse editor (frmMake): the running types' prices, the file-name check, and the
// two confirm actions the dialog runs with what the player typed.

#include "engine/figure_ranges.h"
#include "game/files/horse_file.h"
#include "game/model/facts.h"

#include <QString>

#include <optional>

namespace gallopa {

class Game;

// What buying a horse of the type costs: 40000, 20000, 30000, 100000.
qint64 PurchasePrice(RunningType type);

// The horse file name for what the player typed in txtFileName, or why it is refused.
struct FileNameCheck {
    QString fileName;
    std::optional<HorseRefusal> refusal;
    bool accepted() const { return !refusal; }
};
FileNameCheck CheckHorseFileName(const QString& typed);

// Why a horse name or comment cannot be stored, or nothing when it can.
std::optional<HorseRefusal> RefuseHorseText(const QString& name, const QString& comment);

// The dialog as the player left it when pressing cmdMake.
struct NewHorse {
    RunningType type = RunningType::Nige;
    Figures figures{};
    QString name;     // txtUmaName
    QString fileName; // txtFileName; a purchase always writes DEFAULT.UMA
    QString comment;  // txtUmaInfo
};

// 「作成」: writes the named horse file (replacing one of that name in any case) and
// refreshes the game's horse-file list. Every refusal and file error is shown in a
// 「警告」 box. True when the dialog may close.
bool ConfirmCreate(Game& game, const NewHorse& horse);

// 「購入」: retires the own horse into the memorial, writes the new DEFAULT.UMA and, once
// it is written, takes the price from the purse. True when the dialog may close.
//
// The two files and the price are one change of the store, like a settlement: made all
// together or not at all, and put back at the next start when a crash cuts it short, so
// the old horse is in the memorial exactly when the new one is the own horse and paid for.
bool ConfirmPurchase(Game& game, const NewHorse& horse);

} // namespace gallopa
