// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/lifecycle/purse_keeper.h"

#include "game/files/logging.h"
#include "game/model/game_model.h"
#include "game/rules/warn.h"
#include "game/words/file_words.h"
#include "game/words/lifecycle_words.h"
#include "game/words/start_words.h"

namespace gallopa {

namespace {

bool askToKeep(Game& game, qint64 coins) {
    const BoxWords offer = KeptCoinsBox(coins, kStartPurse);
    return game.prompter().askYesNo(offer.title, offer.text) == Answer::Yes;
}

} // namespace

PurseKeeper::PurseKeeper(Game& game) : game_(game) {}

void PurseKeeper::offerLastRunsCoins() {
    // A failure leaves the note for the next start; the files are then as the crash left
    // them, and the kept coins as last kept.
    (void)game_.store().recoverChanges();
    const std::optional<qint64> coins = game_.store().keptPurse();
    if (coins && *coins > 0 && *coins != kStartPurse && askToKeep(game_, *coins)) {
        game_.setPurse(*coins);
        keep(); // over the old file, so that no moment is without it
        return;
    }
    game_.store().dropKeptPurse();
}

void PurseKeeper::follow() {
    if (following_) {
        return;
    }
    following_ = true;
    keep();
    connect(&game_, &Game::purseChanged, this, &PurseKeeper::keep);
    connect(&game_, &Game::programEndRequested, this, &PurseKeeper::release);
}

void PurseKeeper::keep() {
    const FileOutcome kept = game_.store().keepPurse(game_.purse());
    // Once a run: the player is told that a crash would now lose the coins in hand, and
    // plays on with them.
    if (!kept.ok()) {
        qCWarning(lcFiles, "the coins in hand (%lld) could not be kept in %s",
                  static_cast<long long>(game_.purse()), qPrintable(kept.problem().path));
    }
    if (!kept.ok() && !warned_) {
        warned_ = true;
        Warn(game_.prompter(), GuardOffText(QDir::toNativeSeparators(kept.problem().path),
                                            FileProblemReason(kept.problem())));
    }
}

void PurseKeeper::release(int exitCode) {
    // Exit code 0 is an end the player chose; a forced end keeps the coins, so the next
    // start gives them back.
    if (exitCode != 0) {
        return;
    }
    disconnect(&game_, &Game::purseChanged, this, &PurseKeeper::keep);
    game_.store().dropKeptPurse();
}

} // namespace gallopa
