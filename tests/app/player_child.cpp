// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A player the crash tests can kill: it plays through the game's own rules, with no
// window, and tells on its standard output what the player would see.
//
//   player_child play <folder> <settings>      withdraws, plays three betting races with
//       tickets, buys a horse, then 金預けて終了; it writes "R" when it begins, after every
//       change of the purse "S <purse> <bank>", "D" just before the deposit, "END" last.
//   player_child purchase <folder> <settings>  a purse of 100000, one horse bought.
//   player_child deposit <folder> <settings>   a purse of 77777, then 金預けて終了.
//   player_child lock <folder>                 takes the game folder, says "taken", waits.
//   player_child durable <folder> <settings>   every kind of write the game makes, once.
//
// The state home is the one of the environment (XDG_STATE_HOME).

#include "engine/random_source.h"
#include "game/files/game_folder.h"
#include "game/files/game_lock.h"
#include "game/files/profile_file.h"
#include "game/files/purse_file.h"
#include "game/files/record_text.h"
#include "game/model/game_model.h"
#include "game/rules/bank.h"
#include "game/rules/horse_maker.h"
#include "game/rules/menu_rules.h"
#include "game/rules/one_game.h"
#include "game/rules/purse_keeper.h"
#include "game/rules/race_cycle.h"
#include "game/rules/settlement.h"
#include "game/rules/tickets.h"
#include "tests/app/player_scenario.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

using namespace gallopa;

namespace {

// Every box goes to the error output; every question is answered no.
class TellingPrompter final : public Prompter {
public:
    void showMessage(const QString& title, const QString& text, BoxIcon) override {
        std::fprintf(stderr, "BOX %s: %s\n", qPrintable(title), qPrintable(text));
    }
    Answer askYesNoCancel(const QString& title, const QString& text) override {
        showMessage(title, text, BoxIcon::Question);
        return Answer::Cancel;
    }
    Answer askYesNo(const QString& title, const QString& text) override {
        showMessage(title, text, BoxIcon::Question);
        return Answer::No;
    }
    void setBusy(bool) override {}
};

void say(const QByteArray& line) {
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

void runRace(Game& game) {
    if (game.course() == race::Course::Course1600) {
        PressCourseButton(game);
    } else {
        PressRaceButton(game);
    }
    while (game.race().anyRunning()) {
        StepRace(game);
    }
    SettleRace(game);
}

void buy(Game& game, Selection selection, int clicks) {
    PendingTicket pending = OpenPendingTicket(game);
    for (int i = 0; i < clicks; ++i) {
        ClickTicketButton(game, pending, selection);
    }
    CommitTicket(game, pending);
}

int play(Game& game) {
    PurseKeeper keeper(game, StateFilePath(game.folder(), StateFile::Purse));
    keeper.follow();
    QObject::connect(&game, &Game::purseChanged, [&game](qint64 coins) {
        say("S " + QByteArray::number(coins) + ' ' +
            game.settings().read(kSettingsSection, kMoneyKey, "10000").toUtf8());
    });
    say("R");
    WithdrawFromMenu(game);
    for (int race = 0; race < 3; ++race) {
        DrawOrdinaryRaceCard(game);
        buy(game, Selection::Win(1 + race), 3);
        buy(game, Selection::Pair(2, 5), 2);
        runRace(game);
    }
    ConfirmPurchase(game, test::kPurchase);
    say("D");
    DepositAndExit(game);
    say("END");
    return 0;
}

// The purse set to `coins`, kept and told, then `act` run and "END" told.
template <typename Act> int withPurse(Game& game, qint64 coins, Act act) {
    PurseKeeper keeper(game, StateFilePath(game.folder(), StateFile::Purse));
    keeper.follow();
    QObject::connect(&game, &Game::purseChanged,
                     [](qint64 purse) { say("S " + QByteArray::number(purse)); });
    game.setPurse(coins);
    act();
    say("END");
    return 0;
}

int lock(const QDir& folder) {
    GameFolderLock held(folder);
    TellingPrompter prompter;
    if (!TakeGameFolder(held, folder, prompter)) {
        return 1;
    }
    say("taken");
    for (;;) {
        QThread::sleep(1);
    }
}

int durable(const QDir& folder, const QString& settings) {
    (void)WriteRecordFile(folder.filePath("NEW.HOR"), {"a"});
    (void)WriteRecordFile(folder.filePath("NEW.HOR"), {"b"});
    (void)AppendRecordLine(folder.filePath("KATIUMA.DAT"), "1.a");
    (void)ProfileFile(settings).write(kSettingsSection, kMoneyKey, "1");
    CreateStarterFolder(folder.filePath("starter"));
    WriteStateFile(StateFilePath(folder, StateFile::Purse), "coins=1\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (mode == QStringLiteral("lock")) {
        return lock(folder);
    }
    if (argc < 4) {
        return 2;
    }
    const QString settings = QString::fromLocal8Bit(argv[3]);
    if (mode == QStringLiteral("durable")) {
        return durable(folder, settings);
    }
    QDir::setCurrent(folder.absolutePath());
    TellingPrompter prompter;
    SeededRandom random(20261220);
    Game game(prompter, random, folder, settings);
    if (mode == QStringLiteral("play")) {
        return play(game);
    }
    if (mode == QStringLiteral("purchase")) {
        return withPurse(game, test::kPurchasePurse,
                         [&game] { ConfirmPurchase(game, test::kPurchase); });
    }
    if (mode == QStringLiteral("deposit")) {
        return withPurse(game, test::kDepositPurse, [&game] { DepositAndExit(game); });
    }
    return 2;
}
