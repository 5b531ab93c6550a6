// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The coins in hand live in memory until they are banked, and a crash, a kill or a
// forced end would take them along. The keeper has the store keep them (a small file of
// the game's own, see purse_file.h) at every change of the purse, and drop them at the
// ends the player chooses: 終了, 金預けて終了 and closing the window, which do with the
// coins what they always did. A start that finds them offers them back.
//
// What holds, whatever other games on other folders do with the shared settings file: the
// coins a start offers are the coins the player last saw in hand. Every move that takes
// coins through a file is kept as its own step, before and after: a bank move
// (GameStore::moveBank) is judged by the bank as it stands, made only when the bank holds
// what the move wrote; a purchase (GameStore::commit) is put back whole unless it was
// over. So the coins are in hand or in the bank, never in both, never in neither, and
// never another game's.

#include <QObject>

namespace gallopa {

class Game;

class PurseKeeper final : public QObject {
    Q_OBJECT
public:
    explicit PurseKeeper(Game& game);

    // At start, before the race window reads the settings file: a change of files a
    // crash cut short is put back first (GameStore::recoverChanges); then, when the last
    // run left coins in hand, one box offers them back (はい: they become the purse;
    // いいえ: the purse stays 10000). None, or a debt, are nothing to give back; coins
    // equal to the start purse need no question.
    void offerLastRunsCoins();

    // Keeps the purse as it is now, and then at every change, until the game ends. When
    // the coins cannot be kept (a state home that takes no file), one "警告" says so
    // and the game plays on.
    void follow();

private:
    void keep();
    void release(int exitCode);

    Game& game_;
    bool following_ = false;
    bool warned_ = false;
};

} // namespace gallopa
