// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/random_source.h"
#include "game/files/text_rules.h"
#include "game/model/game_model.h"
#include "game/rules/bank.h"
#include "game/rules/race_cycle.h"
#include "tests/support/game_fixture.h"

#include <QCoreApplication>
#include <QSignalSpy>

using namespace gallopa;
using gallopa::test::ReadBytes;
using gallopa::test::WriteBytes;

// Checks the purse, the bank and the race speed against the settings file that keeps them between
// runs. A test writes the file if it needs one, calls startRun() to have a new Game read it, then
// calls the bank functions and compares the purse with the stored text. Starting again over the
// same file stands for closing and reopening the program, so whatever a run should see must be
// written before its startRun(). init() and cleanup() give each test, and each data row, its own
// fixture and file.
class TestBank : public QObject {
    Q_OBJECT
private slots:
    void init() {
        f_ = std::make_unique<gallopa::test::GameFixture>();
        ini_ = f_->settingsPath();
    }
    void cleanup() { f_.reset(); }

    void firstRunWritesTimeAndWithdrawGivesTenThousand() {
        Game& run = startRun();
        // No file existed before this start, so the start-up itself stores the default speed.
        // Money stays absent until the first deposit or withdrawal.
        QCOMPARE(ReadBytes(ini_), QByteArray("[Gallopa2]\r\nTime=500\r\n"));
        QCOMPARE(run.purse(), kStartPurse);
        // The purse holds 10000 before and after: a missing Money key counts as 10000 and replaces
        // the purse, where adding would give 20000. The withdrawal also leaves Money=0 behind.
        WithdrawBank(run);
        QCOMPARE(run.purse(), qint64(10000));
        QCOMPARE(ReadBytes(ini_), QByteArray("[Gallopa2]\r\nTime=500\r\nMoney=0\r\n"));
        QVERIFY(f_->prompter.boxes.isEmpty());
    }

    void depositExitRestartWithdraw() {
        {
            // The inner block ends the life of this reference before the next startRun() puts a
            // fresh Game in the fixture.
            Game& run = startRun();
            run.setPurse(123456);
            QVERIFY(DepositMoney(run));
            QCOMPARE(run.purse(), qint64(0));
            SaveTime(run);
        }
        Game& again = startRun();
        QCOMPARE(again.purse(), qint64(10000));
        WithdrawBank(again);
        QCOMPARE(again.purse(), qint64(123456));
        QCOMPARE(again.settings().read("Gallopa2", "Money", "x"), QStringLiteral("0"));
    }

    void depositAtStartOverwritesTheBank() {
        WriteBytes(ini_, "[Gallopa2]\r\nMoney=50000\r\n");
        Game& run = startRun();
        // The start purse of 10000 replaces the banked 50000; the two are not summed to 60000.
        DepositMoney(run);
        QCOMPARE(run.settings().read("Gallopa2", "Money", "x"), QStringLiteral("10000"));
    }

    void withdrawReplacesRatherThanAdds_data() {
        QTest::addColumn<QByteArray>("money");
        QTest::addColumn<qint64>("purse");
        QTest::newRow("banked") << QByteArray("Money=777") << qint64(777);
        QTest::newRow("digit then letter") << QByteArray("Money=7x") << qint64(7);
        // A key with no value reads as 0, while a key that is absent reads as 10000.
        QTest::newRow("empty value") << QByteArray("Money=") << qint64(0);
        QTest::newRow("letters") << QByteArray("Money=abc") << qint64(0);
        QTest::newRow("missing key") << QByteArray("Other=1") << qint64(10000);
        // A hand-edited bank beyond what the game holds comes back at its limit.
        QTest::newRow("64-bit edge") << QByteArray("Money=-9223372036854775808") << -kMaxWhole;
        // Too large for 64 bits, so the reading has to stop at the limit and not wrap round.
        QTest::newRow("twenty digits") << QByteArray("Money=99999999999999999999") << kMaxWhole;
    }
    void withdrawReplacesRatherThanAdds() {
        QFETCH(QByteArray, money);
        QFETCH(qint64, purse);
        WriteBytes(ini_, "[Gallopa2]\r\n" + money + "\r\n");
        Game& run = startRun();
        WithdrawBank(run);
        QCOMPARE(run.purse(), purse);
    }

    void readTime_data() {
        QTest::addColumn<QByteArray>("time");
        QTest::addColumn<int>("speed");
        QTest::newRow("menu value") << QByteArray("350") << 350;
        QTest::newRow("other value kept") << QByteArray("123") << 123;
        // Ties go to the even neighbour: 350.5 gives 350 and 351.5 gives 352.
        QTest::newRow("half to even down") << QByteArray("350.5") << 350;
        QTest::newRow("half to even up") << QByteArray("351.5") << 352;
        // Text reads as 0, which is within the accepted range and is kept; the fallback of 500 is
        // for values below 0 or above 32767.
        QTest::newRow("not a number") << QByteArray("fast") << 0;
        QTest::newRow("negative falls back") << QByteArray("-5") << 500;
        QTest::newRow("beyond 16 bits falls back") << QByteArray("40000") << 500;
        QTest::newRow("16-bit top kept") << QByteArray("32767") << 32767;
    }
    void readTime() {
        QFETCH(QByteArray, time);
        QFETCH(int, speed);
        WriteBytes(ini_, "[Gallopa2]\r\nTime=" + time + "\r\n");
        Game& run = startRun();
        QCOMPARE(run.raceSpeed(), speed);
        QCOMPARE(f_->clock->raceTimer().interval(), speed);
        // Read, then saved straight back.
        QCOMPARE(run.settings().read("Gallopa2", "Time", "x"), QString::number(speed));
    }

    void purseSignalsEveryChange() {
        Game& run = startRun();
        QSignalSpy spy(&run, &Game::purseChanged);
        run.setPurse(10000); // the start text again is no change
        // 10000 - 100 + 250 = 10150. With the unchanged set before them, these two calls account
        // for both signals, and the second carries the new total.
        run.addToPurse(-100);
        run.addToPurse(250);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).toLongLong(), 10150LL);
    }

    void unwritableBankKeepsTheCoins() {
        Game& run = startRun();
        run.setPurse(4321);
        // The file from the start-up has to go first, because a folder cannot be made over it.
        QFile::remove(ini_);
        QDir().mkpath(ini_); // a folder where the file should be
        QVERIFY(!DepositMoney(run));
        QCOMPARE(run.purse(), qint64(4321));
        WithdrawBank(run);
        QCOMPARE(run.purse(), qint64(4321));
        // One box for the failed deposit and one for the failed withdrawal.
        QCOMPARE(f_->prompter.boxes.size(), 2);
        QCOMPARE(f_->prompter.boxes[0].title, QStringLiteral("警告"));
        QVERIFY(f_->prompter.boxes[0].text.startsWith(
            QStringLiteral("設定ファイルに書き込めません。\r")));
    }

private:
    // One run of the program: a fresh Game over the same folder and settings file, which
    // reads the race speed as the window does at start-up.
    Game& startRun() {
        f_->restart();
        // This must follow restart(), since it acts on the new Game; it also writes Time back to
        // the file.
        StartUpRaceWindow(*f_->game);
        return *f_->game;
    }

    std::unique_ptr<gallopa::test::GameFixture> f_;
    QString ini_;
};

GALLOPA_TEST_MAIN(QCoreApplication, TestBank)
#include "test_bank.moc"
