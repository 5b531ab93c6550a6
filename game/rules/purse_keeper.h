// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The coins in hand live in memory until they are banked, and a crash, a kill or a
// forced end would take them along. The keeper writes them to a small file of the game's
// own (see purse_file.h) at every change of the purse, and removes it at the ends the
// player chooses: 終了, 金預けて終了 and closing the window, which do with the coins what
// they always did. A start that finds the file offers its coins back.

#include "game/files/purse_file.h"

#include <QObject>
#include <QString>

#include <optional>

namespace gallopa {

class Game;

// The coins the last run left in hand, from what it kept and the bank as it stands now;
// empty when there is nothing to give back. The settings file unchanged since the purse
// was last kept: the kept coins. Changed, a withdrawal or a deposit was cut short, or
// an exit command had begun: the bank emptied since means the withdrawn coins had not
// reached the purse yet; any other change means the coins went into the bank, or were
// given up by 終了.
std::optional<qint64> CoinsLeftByLastRun(const KeptPurse& kept, const QString& bankNow,
                                         const QString& stampNow);

class PurseKeeper final : public QObject {
    Q_OBJECT
public:
    PurseKeeper(Game& game, QString path);

    // At start, before the race window reads the settings file: when the last run left
    // coins in hand, one box offers them back (はい: they become the purse; いいえ: the
    // purse stays 10000). Either way the old file is gone afterwards. A purchase that a
    // crash cut short is put right first (RecoverInterruptedPurchase).
    void offerLastRunsCoins();

    // Keeps the purse as it is now, and then at every change, until the game ends.
    void follow();

    const QString& path() const { return path_; }

private:
    void keep();
    void release(int exitCode);

    Game& game_;
    QString path_;
    bool following_ = false;
};

} // namespace gallopa
