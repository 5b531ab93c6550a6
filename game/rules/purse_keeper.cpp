// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/purse_keeper.h"

#include "game/files/logging.h"
#include "game/files/text_rules.h"
#include "game/model/game_model.h"
#include "game/rules/bank.h"
#include "game/rules/horse_maker.h"
#include "game/words/start_words.h"

namespace gallopa {

namespace {

QString bankText(const Game& game) {
    return game.settings().read(kSettingsSection, kMoneyKey, NumberToText(kStartPurse));
}

bool askToKeep(Game& game, qint64 coins) {
    const BoxWords offer = KeptCoinsBox(coins, kStartPurse);
    return game.prompter().askYesNo(offer.title, offer.text) == Answer::Yes;
}

} // namespace

std::optional<qint64> CoinsLeftByLastRun(const KeptPurse& kept, const QString& bankNow,
                                         const QString& stampNow) {
    if (stampNow == kept.settingsStamp) {
        return kept.coins;
    }
    // WithdrawBank empties the bank first and fills the purse after.
    if (bankNow == QStringLiteral("0") && kept.bank != QStringLiteral("0")) {
        return TextToBoundedWhole(kept.bank);
    }
    return std::nullopt;
}

PurseKeeper::PurseKeeper(Game& game, QString path) : game_(game), path_(std::move(path)) {}

void PurseKeeper::offerLastRunsCoins() {
    const std::optional<InterruptedPurchase> purchase = RecoverInterruptedPurchase(game_.folder());
    const std::optional<QByteArray> bytes = ReadStateFile(path_);
    if (!bytes) {
        return;
    }
    const std::optional<KeptPurse> kept = ParseKeptPurse(*bytes);
    std::optional<qint64> coins;
    if (kept) {
        coins = CoinsLeftByLastRun(*kept, bankText(game_), SettingsStamp(game_.settings().path()));
    }
    // The new horse reached its file, its price not the kept purse.
    if (coins && purchase && purchase->completed && *coins == purchase->purseBefore) {
        *coins = AddBounded(*coins, -purchase->price);
    }
    // Coins equal to the start purse need no question: both answers give the same. None
    // at all (a deposit had emptied the purse) are nothing to give back.
    if (coins && *coins != kStartPurse && *coins != 0 && askToKeep(game_, *coins)) {
        game_.setPurse(*coins);
        keep(); // over the old file, so that no moment is without it
        return;
    }
    RemoveStateFile(path_);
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
    const QString settings = game_.settings().path();
    // A failed write leaves the last kept coins; the game goes on with those in hand.
    if (!WriteStateFile(
            path_, FormatKeptPurse({game_.purse(), bankText(game_), SettingsStamp(settings)}))) {
        qCWarning(lcFiles, "the coins in hand (%lld) could not be kept in %s",
                  static_cast<long long>(game_.purse()), qPrintable(path_));
    }
}

void PurseKeeper::release(int exitCode) {
    // Exit code 0 is an end the player chose; a forced end keeps the file, so the next
    // start gives the coins back.
    if (exitCode != 0) {
        return;
    }
    disconnect(&game_, &Game::purseChanged, this, &PurseKeeper::keep);
    RemoveStateFile(path_);
}

} // namespace gallopa
