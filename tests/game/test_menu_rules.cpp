// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/bank.h"
#include "game/rules/menu_rules.h"
#include "game/rules/race_cycle.h"
#include "tests/support/game_fixture.h"

#include <QCoreApplication>
#include <QSignalSpy>

using namespace gallopa;
using namespace gallopa::test;

// Checks the rules behind the menu: which purchases the purse allows, the ticked race speed,
// deposit and withdrawal, the two ways to exit, the own horse and version boxes, and the prompt
// for entering a race. A test builds its own GameFixture, prepares files, purse or scripted
// answers, and calls the menu action. It then reads the result from MenuStateNow, the purse, the
// settings file and the recorded boxes. Files and answers must be in place before the action that
// uses them.
class TestMenuRules : public QObject {
    Q_OBJECT
private slots:
    // Purses lie on and just below the prices. A price is met by an equal purse: 20000 enables 普通,
    // 39999 does not yet enable 逃げ, and 40000 does. The flags follow the menu order, not the order
    // of prices.
    void purchaseEntries_data() {
        QTest::addColumn<qint64>("purse");
        QTest::addColumn<QList<bool>>("enabled"); // 逃げ, 普通, 追い込み, 不特定
        QTest::newRow("negative") << qint64(-500) << QList<bool>{false, false, false, false};
        QTest::newRow("19999") << qint64(19999) << QList<bool>{false, false, false, false};
        QTest::newRow("20000") << qint64(20000) << QList<bool>{false, true, false, false};
        QTest::newRow("30000") << qint64(30000) << QList<bool>{false, true, true, false};
        QTest::newRow("39999") << qint64(39999) << QList<bool>{false, true, true, false};
        QTest::newRow("40000") << qint64(40000) << QList<bool>{true, true, true, false};
        QTest::newRow("99999") << qint64(99999) << QList<bool>{true, true, true, false};
        QTest::newRow("100000") << qint64(100000) << QList<bool>{true, true, true, true};
    }
    void purchaseEntries() {
        QFETCH(qint64, purse);
        QFETCH(QList<bool>, enabled);
        // The result is copied into a QList so that QCOMPARE can set it against the fetched
        // column.
        const auto got = PurchaseEntriesFor(purse);
        QCOMPARE(QList<bool>(got.begin(), got.end()), enabled);
    }

    void speedTicks_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("ticked");
        QTest::newRow("0.35") << 350 << 1;
        QTest::newRow("0.7") << 700 << 7;
        // An interval that matches no menu entry is still used by the timer, while the tick stays
        // on entry 4.
        QTest::newRow("420 keeps the tick") << 420 << 4;
        QTest::newRow("0 keeps the tick") << 0 << 4;
    }
    void speedTicks() {
        QFETCH(int, interval);
        QFETCH(int, ticked);
        GameFixture f;
        // The settings file must exist before StartUpRaceWindow, which takes the timer interval
        // from its Time value.
        gallopa::test::WriteBytes(f.game->settings().path(),
                                  "[Gallopa2]\r\nTime=" + QByteArray::number(interval) + "\r\n");
        StartUpRaceWindow(*f.game);
        QCOMPARE(f.clock->raceTimer().interval(), interval);
        QCOMPARE(MenuStateNow(*f.game).tickedSpeedEntry, ticked);
    }

    // Choosing a speed while the race clock runs changes the interval without stopping the race.
    // Entries count from 0, so entry 0 is 300 ms and is captioned 0.3秒.
    void speedChosenDuringARace() {
        GameFixture f;
        f.writeHorses(6);
        PressRaceButton(*f.game);
        PressRaceButton(*f.game);
        ChooseSpeed(*f.game, 0);
        QCOMPARE(f.clock->raceTimer().interval(), 300);
        QVERIFY(f.game->raceClockRunning());
        QCOMPARE(MenuStateNow(*f.game).tickedSpeedEntry, 0);
        QCOMPARE(SpeedEntryCaption(kSpeedTable[0]), QStringLiteral("0.3秒"));
        QCOMPARE(SpeedEntryCaption(kSpeedTable[7]), QStringLiteral("0.7秒"));
    }

    // Deposit and withdrawal enable one another in turn. The 777 coins move from the purse to the
    // bank and back, and the stored Money must end at 0, or the same coins would exist twice.
    void depositAndWithdrawTakeTurns() {
        GameFixture f;
        StartUpRaceWindow(*f.game);
        f.game->setPurse(777);
        DepositFromMenu(*f.game);
        QVERIFY(!MenuStateNow(*f.game).depositEnabled);
        QVERIFY(MenuStateNow(*f.game).withdrawEnabled);
        QCOMPARE(f.game->purse(), qint64(0));
        WithdrawFromMenu(*f.game);
        QVERIFY(MenuStateNow(*f.game).depositEnabled);
        QVERIFY(!MenuStateNow(*f.game).withdrawEnabled);
        QCOMPARE(f.game->purse(), qint64(777));
        QCOMPARE(f.game->settings().read("Gallopa2", "Money", "x"), QStringLiteral("0"));
    }

    // The bank holds 50000 and the purse 4321. Exiting with a deposit stores 4321, not the sum of
    // 54321; a plain exit leaves the 50000 in place.
    void exits_data() {
        QTest::addColumn<bool>("deposit");
        QTest::addColumn<QString>("money");
        QTest::newRow("金預けて終了") << true << "4321";
        QTest::newRow("終了 loses the coins in hand") << false << "50000";
    }
    void exits() {
        QFETCH(bool, deposit);
        QFETCH(QString, money);
        GameFixture f;
        gallopa::test::WriteBytes(f.game->settings().path(), "[Gallopa2]\r\nMoney=50000\r\n");
        StartUpRaceWindow(*f.game);
        ChooseSpeed(*f.game, 6);
        f.game->setPurse(4321);
        // The spy has to be connected before the exit call, since it records just the signals sent
        // after its creation.
        QSignalSpy end(f.game.get(), &Game::programEndRequested);
        if (deposit) {
            DepositAndExit(*f.game);
        } else {
            ExitGame(*f.game);
        }
        QCOMPARE(end.size(), 1);
        QCOMPARE(end.at(0).at(0).toInt(), 0);
        QCOMPARE(f.game->settings().read("Gallopa2", "Money", "x"), money);
        // Entry 6 stands for 600 ms, and both ways out must save it.
        QCOMPARE(f.game->settings().read("Gallopa2", "Time", "x"), QStringLiteral("600"));
    }

    void depositThatCannotBeWrittenDoesNotExit() {
        GameFixture f;
        // A folder at the settings path makes the file impossible to write, so the deposit fails.
        // The program must then stay open with the 10000 coins still in the purse.
        QDir().mkpath(f.game->settings().path()); // a folder where the file should be
        QSignalSpy end(f.game.get(), &Game::programEndRequested);
        DepositAndExit(*f.game);
        QCOMPARE(end.size(), 0);
        QCOMPARE(f.game->purse(), qint64(10000));
        QVERIFY(MenuStateNow(*f.game).depositEnabled);
    }

    void ownHorseSummary() {
        GameFixture f;
        UmaRecord r = MakeHorse("マイホース", 12);
        r.wins = 3;
        r.seconds = 2;
        r.thirds = 1;
        r.prize = 1400000;
        f.writeOwnHorse(r);
        const QByteArray before = ReadBytes(f.path("DEFAULT.UMA"));
        ShowOwnHorseSummary(*f.game);
        QCOMPARE(f.prompter.boxes.size(), 1);
        QCOMPARE(f.prompter.boxes[0].title, QStringLiteral("マイホース"));
        // The last count is derived: 12 starts less 3 wins, 2 seconds and 1 third leaves 6. The
        // two parts of the text are separated by a lone CR.
        QCOMPARE(f.prompter.boxes[0].text,
                 QStringLiteral("12戦3勝 (3,2,1,6)\r獲得賞金 ￥1,400,000"));
        QCOMPARE(f.prompter.boxes[0].icon, BoxIcon::Information);
        QCOMPARE(ReadBytes(f.path("DEFAULT.UMA")), before);
    }

    void ownHorseSummaryWithoutAWholeFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("short") << QByteArray("\"a\"\r\n\"b\"\r\n");
    }
    void ownHorseSummaryWithoutAWholeFile() {
        QFETCH(QByteArray, content);
        GameFixture f;
        // A null array stands for a missing file, so nothing is written in that row; the short row
        // writes two lines, too few for a horse.
        if (!content.isNull()) {
            gallopa::test::WriteBytes(f.path("DEFAULT.UMA"), content);
        }
        ShowOwnHorseSummary(*f.game);
        QCOMPARE(f.prompter.boxes.size(), 1);
        QCOMPARE(f.prompter.boxes[0].title, QStringLiteral("警告"));
        QVERIFY(f.prompter.boxes[0].text.startsWith(QStringLiteral("DEFAULT.UMA: ")));
        QCOMPARE(ReadBytes(f.path("DEFAULT.UMA")), content);
    }

    void versionBox() {
        GameFixture f;
        ShowVersion(*f.game);
        QCOMPARE(f.prompter.boxes.size(), 1);
        QCOMPARE(f.prompter.boxes[0].title, QStringLiteral("バージョン情報"));
        QCOMPARE(f.prompter.boxes[0].icon, BoxIcon::Information);
        QCOMPARE(f.prompter.boxes[0].text.section(u'\r', 0, 0),
                 QStringLiteral("Gallopa Version2.2"));
        QVERIFY(f.prompter.boxes[0].text.count(u'\r') >= 1);
    }

    void entryPrompt_data() {
        QTest::addColumn<qint64>("purse");
        QTest::addColumn<QList<int>>("answers"); // 0 Yes, 1 No, 2 Cancel
        QTest::addColumn<QString>("mode");
        // Neither race can be paid for with 1999, so Yes, No and Yes again bring the prompt back
        // until Cancel ends it: four answers, four boxes.
        QTest::newRow("below 2000 loops on yes and no")
            << qint64(1999) << QList<int>{0, 1, 0, 2} << kModeIdle;
        // 4999 is one short of the special race's 5000, so Yes asks again. No then enters the
        // normal race for 2000 and leaves 2999.
        QTest::newRow("below 5000 yes loops, no builds")
            << qint64(4999) << QList<int>{0, 1} << kModeNormal;
        QTest::newRow("cancel") << qint64(10000) << QList<int>{2} << kModeIdle;
        QTest::newRow("yes builds the special race")
            << qint64(10000) << QList<int>{0} << kModeSpecial;
    }
    void entryPrompt() {
        QFETCH(qint64, purse);
        QFETCH(QList<int>, answers);
        QFETCH(QString, mode);
        GameFixture f;
        f.writeHorses(6);
        f.writeOwnHorse(MakeHorse("マイホース"));
        f.game->setPurse(purse);
        // The numbers are cast straight to Answer, so the rows depend on the enum keeping Yes, No
        // and Cancel at 0, 1 and 2.
        for (int a : answers) {
            f.prompter.answer(static_cast<Answer>(a));
        }
        RunEntryPrompt(*f.game);
        // One box per answer shows that a purse too small repeats the prompt without a warning box
        // in between.
        QCOMPARE(f.prompter.boxes.size(), answers.size());
        QCOMPARE(RaceCaption(*f.game), mode);
        QCOMPARE(MenuStateNow(*f.game).specialEntryEnabled, mode == kModeIdle);
        const qint64 fee = mode == kModeSpecial ? 5000 : mode == kModeNormal ? 2000 : 0;
        QCOMPARE(f.game->purse(), purse - fee);
    }

    // The player says Yes and can pay, but there is no own horse to enter. The first box is the
    // prompt and the second the warning; the game stays idle and no fee is taken.
    void entryPromptReportsACardThatCannotBeBuilt() {
        GameFixture f; // no DEFAULT.UMA
        f.prompter.answer(Answer::Yes);
        RunEntryPrompt(*f.game);
        QCOMPARE(f.prompter.boxes.size(), 2);
        QCOMPARE(f.prompter.boxes[1].title, QStringLiteral("警告"));
        QVERIFY(f.prompter.boxes[1].text.startsWith(QStringLiteral("DEFAULT.UMA: ")));
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
        QCOMPARE(f.game->purse(), qint64(10000));
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestMenuRules)
#include "test_menu_rules.moc"
