// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/menu_rules.h"

#include "game/files/horse_file.h"
#include "game/files/text_rules.h"
#include "game/model/game_model.h"
#include "game/rules/bank.h"
#include "game/rules/cards.h"
#include "game/rules/warn.h"
#include "game/words/box_words.h"
#include "game/words/file_words.h"

namespace gallopa {

std::optional<int> SpeedEntryFor(int milliseconds) {
    for (std::size_t i = 0; i < kSpeedTable.size(); ++i) {
        if (kSpeedTable[i] == milliseconds) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

void ChooseSpeed(Game& game, int index) {
    game.setRaceSpeed(kSpeedTable.at(static_cast<std::size_t>(index)));
}

MenuState MenuStateNow(const Game& game) {
    MenuState m;
    const RacePhase phase = game.phase();
    // Open at start and from the first step of every settlement until a card is drawn or
    // built; a refused own-horse card keeps it closed until the next settlement.
    m.specialEntryEnabled =
        phase == RacePhase::NoCard || phase == RacePhase::Settling || phase == RacePhase::Settled;
    m.depositEnabled = game.bankMove() != BankMove::Deposited;
    m.withdrawEnabled = game.bankMove() != BankMove::Withdrawn;
    // Only a settings file can hold an interval outside the table; 「0.5秒」 stays ticked.
    m.tickedSpeedEntry = SpeedEntryFor(game.raceSpeed()).value_or(kDefaultSpeedEntry);
    return m;
}

std::array<bool, 4> PurchaseEntriesFor(qint64 m) {
    // The first row that holds decides.
    if (m < 20000) {
        return {false, false, false, false};
    }
    if (m >= 100000) {
        return {true, true, true, true};
    }
    if (m >= 40000) {
        return {true, true, true, false};
    }
    if (m >= 30000) {
        return {false, true, true, false};
    }
    return {false, true, false, false};
}

std::array<bool, 4> PurchaseEntriesNow(const Game& game) {
    if (game.mode() == RaceMode::SpecialRace || game.mode() == RaceMode::NormalRace) {
        return {false, false, false, false};
    }
    return PurchaseEntriesFor(game.purse());
}

void DepositFromMenu(Game& game) {
    // The entries only change over once the bank really holds the coins.
    if (DepositMoney(game)) {
        game.setBankMove(BankMove::Deposited);
    }
}

void WithdrawFromMenu(Game& game) {
    if (WithdrawBank(game)) {
        game.setBankMove(BankMove::Withdrawn);
    }
}

void DepositAndExit(Game& game) {
    // Were the bank unwritable, ending now would lose every coin in hand.
    if (!DepositMoney(game)) {
        return;
    }
    game.setBankMove(BankMove::Deposited);
    SaveTime(game);
    game.requestProgramEnd(0);
}

void ExitGame(Game& game) {
    SaveTime(game);
    game.requestProgramEnd(0);
}

void ShowOwnHorseSummary(Game& game) {
    const FileResult<UmaRecord> r = ReadOwnHorse(game);
    if (!r.ok()) {
        // Without a whole own-horse file there is nothing to sum up: say which file
        // and why, as every other file error does.
        Warn(game.prompter(), FileProblemText(r.problem()));
        return;
    }
    const BoxWords summary = OwnHorseSummaryBox(*r);
    game.prompter().showMessage(summary.title, summary.text, BoxIcon::Information);
}

void ShowVersion(Game& game) {
    const BoxWords version = VersionBox();
    game.prompter().showMessage(version.title, version.text, BoxIcon::Information);
}

} // namespace gallopa
