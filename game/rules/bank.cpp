// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/bank.h"

#include "game/files/logging.h"
#include "game/files/text_rules.h"
#include "game/model/game_model.h"
#include "game/rules/warn.h"
#include "game/words/box_words.h"
#include "game/words/file_words.h"

#include <QDir>

namespace gallopa {

int RaceSpeedFromText(const QString& text) {
    const double ms = RoundHalfEven(TextToNumber(text));
    // The interval is held as a 16-bit number, as the timers always took it. A value
    // that does not fit, or a negative one, which no timer accepts, falls back to the
    // default speed rather than being clamped: a clamped 32767 ms would be a tick every
    // half minute, which nobody means. Zero is kept: the race then runs flat out.
    if (ms < 0 || ms > 32767) {
        return kDefaultRaceSpeed;
    }
    return static_cast<int>(ms);
}

void ReadTime(Game& game) {
    const QString text =
        game.store().readSetting(kSettingsSection, kTimeKey, NumberToText(kDefaultRaceSpeed));
    game.setRaceSpeed(RaceSpeedFromText(text));
}

void SaveTime(Game& game) {
    // A failed write is no box: the game goes on with the speed it has, and the log says so.
    if (FileOutcome saved =
            game.store().writeSetting(kSettingsSection, kTimeKey, NumberToText(game.raceSpeed()));
        !saved.ok()) {
        qCWarning(lcFiles, "the race speed could not be saved: %s",
                  qPrintable(EnglishFileProblemText(saved.problem())));
    }
}

namespace {
// The settings file is named by its whole path: it lives outside the game folder.
void warnUnwritable(Game& game, const FileProblem& problem) {
    Warn(game.prompter(), SettingsUnwritableText(QDir::toNativeSeparators(problem.path)));
}
} // namespace

bool WithdrawBank(Game& game) {
    // The bank is emptied before the coins reach the purse: were the file unwritable,
    // the same coins would otherwise be in hand and still in the bank.
    const FileResult<BankStep> step = game.store().moveBank(BankStepKind::Withdraw, game.purse());
    if (!step.ok()) {
        warnUnwritable(game, step.problem());
        return false;
    }
    game.setPurse(step->purseAfter);
    return true;
}

FileOutcome ClearBankMoney(Game& game) {
    return game.store().writeSetting(kSettingsSection, kMoneyKey, QStringLiteral("0"));
}

bool DepositMoney(Game& game) {
    // Coins only leave the purse once the bank holds them.
    const FileResult<BankStep> step = game.store().moveBank(BankStepKind::Deposit, game.purse());
    if (!step.ok()) {
        warnUnwritable(game, step.problem());
        return false;
    }
    game.setPurse(step->purseAfter);
    return true;
}

} // namespace gallopa
