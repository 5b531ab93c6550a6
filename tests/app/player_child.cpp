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
//   player_child settle <folder> <settings> <n>  a betting race run, and killed before
//       the n-th file step of its settlement (0: not); "END" when it was not.
//   player_child serve <folder> <settings> <offer> <takeover> <seed>
//       starts as the game starts (the folder taken, the last run's coins offered and
//       answered はい when <offer> is "y", a lock of another computer taken over when
//       <takeover> is "y") and then plays the commands it reads, one a line:
//       withdraw, deposit, bet <frame> <clicks>, buy <type>, fullbuy <type> (on a disk
//       that takes no file of a horse's size), exit (終了), bankexit (金預けて終了),
//       close (the window closed), arm <n> (killed before the n-th file step from
//       now). It tells "READY <purse>" once started (or "REFUSED"), "S <purse>" at
//       every change of the purse, "BOX <title>|<text>" and "ASK <title>|<text>" for
//       each box, "DONE <purse>" after each command and "END <code>" when the game ends.
//
// The state home is the one of the environment (XDG_STATE_HOME).

#include "engine/random_source.h"
#include "game/files/game_folder.h"
#include "game/files/profile_file.h"
#include "game/files/purse_file.h"
#include "game/files/record_text.h"
#include "game/lifecycle/game_lock.h"
#include "game/lifecycle/one_game.h"
#include "game/lifecycle/purse_keeper.h"
#include "game/model/game_model.h"
#include "game/rules/bank.h"
#include "game/rules/horse_maker.h"
#include "game/rules/menu_rules.h"
#include "game/rules/race_cycle.h"
#include "game/rules/settlement.h"
#include "game/rules/tickets.h"
#include "tests/app/player_scenario.h"

#include "tests/support/disk_refusal.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <dlfcn.h>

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

void armKill(long steps) {
    using Arm = void (*)(long);
    if (auto arm = reinterpret_cast<Arm>(::dlsym(RTLD_DEFAULT, "gallopa_kill_at_step_from_now"))) {
        arm(steps);
    }
}

// The card's race run to its end and settled; killed before the n-th file step of the
// settlement when `killAtSettlementStep` is n (0: not).
void runRace(Game& game, long killAtSettlementStep = 0) {
    if (game.course() == race::Course::Course1600) {
        PressCourseButton(game);
    } else {
        PressRaceButton(game);
    }
    while (game.race().anyRunning()) {
        StepRace(game);
    }
    armKill(killAtSettlementStep);
    SettleRace(game);
    armKill(0);
}

void buy(Game& game, Selection selection, int clicks) {
    PendingTicket pending = OpenPendingTicket(game);
    for (int i = 0; i < clicks; ++i) {
        ClickTicketButton(game, pending, selection);
    }
    // Bet opens with the first click taken.
    if (pending.stake > 0) {
        CommitTicket(game, pending);
    }
}

int play(Game& game) {
    PurseKeeper keeper(game);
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
    PurseKeeper keeper(game);
    keeper.follow();
    QObject::connect(&game, &Game::purseChanged,
                     [](qint64 purse) { say("S " + QByteArray::number(purse)); });
    game.setPurse(coins);
    act();
    say("END");
    return 0;
}

// The boxes of a served game, told on the standard output in order with the rest; the
// last run's coins answered as the command line says, another computer's lock likewise,
// every other question answered キャンセル.
class ServingPrompter final : public Prompter {
public:
    ServingPrompter(bool takeOffer, bool takeOver) : takeOffer_(takeOffer), takeOver_(takeOver) {}
    void showMessage(const QString& title, const QString& text, BoxIcon) override {
        tell("BOX ", title, text);
    }
    Answer askYesNoCancel(const QString& title, const QString& text) override {
        tell("ASK ", title, text);
        return Answer::Cancel;
    }
    Answer askYesNo(const QString& title, const QString& text) override {
        tell("ASK ", title, text);
        const bool yes = title == QStringLiteral("前回のコイン") ? takeOffer_ : takeOver_;
        return yes ? Answer::Yes : Answer::No;
    }
    void setBusy(bool) override {}

private:
    static void tell(const char* kind, const QString& title, const QString& text) {
        QString shown = text;
        shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
        say(kind + title.toUtf8() + '|' + shown.toUtf8());
    }
    bool takeOffer_;
    bool takeOver_;
};

NewHorse horseOfType(int type) {
    NewHorse horse = test::kPurchase;
    horse.type = static_cast<RunningType>(type);
    return horse;
}

int serve(const QDir& folder, const QString& settings, bool takeOffer, bool takeOver,
          std::uint64_t seed) {
    ServingPrompter prompter(takeOffer, takeOver);
    GameFolderLock held(folder);
    if (!TakeGameFolder(held, folder, prompter)) {
        say("REFUSED");
        return 1;
    }
    SeededRandom random(seed);
    Game game(prompter, random, folder, settings);
    PurseKeeper keeper(game);
    keeper.offerLastRunsCoins();
    StartUpRaceWindow(game);
    keeper.follow();
    // After the keeper's own: a purse told has been kept.
    QObject::connect(&game, &Game::purseChanged,
                     [](qint64 coins) { say("S " + QByteArray::number(coins)); });
    std::optional<int> ended;
    QObject::connect(&game, &Game::programEndRequested, [&ended](int code) { ended = code; });
    armKill(0); // a kill armed for the start is for the start alone
    say("READY " + QByteArray::number(game.purse()));
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        const QList<QByteArray> words = QByteArray(line).trimmed().split(' ');
        const QByteArray& command = words[0];
        const int a = words.size() > 1 ? words[1].toInt() : 0;
        const int b = words.size() > 2 ? words[2].toInt() : 0;
        if (command == "arm") {
            armKill(a);
            continue; // the command it arms for tells what it did
        }
        if (command == "withdraw") {
            WithdrawFromMenu(game);
        } else if (command == "deposit") {
            DepositFromMenu(game);
        } else if (command == "bet") {
            DrawOrdinaryRaceCard(game);
            if (game.mode() == RaceMode::Betting) {
                buy(game, Selection::Win(a), b);
                runRace(game);
            }
        } else if (command == "buy") {
            ConfirmPurchase(game, horseOfType(a));
        } else if (command == "fullbuy") {
            // A disk that still takes a short line at the end of a file, but no new
            // file of a horse's size.
            const qint64 memorial = QFileInfo(folder.filePath("MEMORIAL.DAT")).size();
            test::DiskRefusal full(static_cast<rlim_t>(std::min<qint64>(memorial + 64, 100)));
            ConfirmPurchase(game, horseOfType(a));
        } else if (command == "exit") {
            ExitGame(game);
        } else if (command == "bankexit") {
            DepositAndExit(game);
        } else if (command == "close") {
            game.stopAllTimers();
            game.requestProgramEnd(0);
        }
        armKill(0);
        if (ended) {
            say("END " + QByteArray::number(*ended));
            return *ended;
        }
        say("DONE " + QByteArray::number(game.purse()));
    }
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
    if (mode == QStringLiteral("serve") && argc >= 7) {
        QDir::setCurrent(folder.absolutePath());
        return serve(folder, settings, qstrcmp(argv[4], "y") == 0, qstrcmp(argv[5], "y") == 0,
                     QByteArray(argv[6]).toULongLong());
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
    if (mode == QStringLiteral("settle") && argc >= 5) {
        // A card drawn and its race run, then killed before the n-th file step of the
        // settlement (0: not).
        DrawOrdinaryRaceCard(game);
        buy(game, Selection::Win(1), 3);
        runRace(game, QByteArray(argv[4]).toLong());
        say("END");
        return 0;
    }
    return 2;
}
