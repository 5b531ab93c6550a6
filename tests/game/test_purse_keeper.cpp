// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/game_store.h"
#include "game/files/purse_file.h"
#include "game/files/text_rules.h"
#include "game/lifecycle/purse_keeper.h"
#include "game/rules/bank.h"
#include "game/rules/menu_rules.h"
#include "tests/support/game_fixture.h"

#include <QCoreApplication>
#include <QSignalSpy>

using namespace gallopa;
using namespace gallopa::test;

namespace {
// Gives nullopt both when the file cannot be read and when its bytes do not parse, so a test that
// dereferences the result relies on a purse file being there.
std::optional<KeptPurse> keptIn(const QString& path) {
    const auto bytes = ReadStateFile(path);
    return bytes ? ParseKeptPurse(*bytes) : std::nullopt;
}
} // namespace

class TestPurseKeeper : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every data row. The fixture comes first, since both the purse path
    // and the settings file depend on its folder.
    void init() {
        fixture_ = std::make_unique<GameFixture>();
        path_ = StateFilePath(f().folder, StateFile::Purse);
        WriteBytes(f().settingsPath(), "[Gallopa2]\r\nMoney=50000\r\nTime=500\r\n");
    }
    void cleanup() { fixture_.reset(); }

    void theFileLivesInTheStateHome() {
        QVERIFY(path_.startsWith(qEnvironmentVariable("HOME") + "/.local/state/gallopa/purse-"));
        qputenv("XDG_STATE_HOME", (SandboxRoot() + "/state").toLocal8Bit());
        QVERIFY(StateFilePath(f().folder, StateFile::Purse)
                    .startsWith(SandboxRoot() + "/state/gallopa/purse-"));
        // This must go before the last comparison: path_ was made without the variable, so the two
        // paths would otherwise differ by their root alone, whatever the folder.
        qunsetenv("XDG_STATE_HOME");
        // Another game folder keeps its own.
        QVERIFY(StateFilePath(QDir(SandboxRoot()), StateFile::Purse) != path_);
    }

    // Every change of the purse is on the disk before the game goes on.
    void followsEveryPurseChange() {
        PurseKeeper keeper(*f().game);
        keeper.follow();
        QCOMPARE(keptIn(path_)->coins, kStartPurse);
        WithdrawFromMenu(*f().game);
        QCOMPARE(keptIn(path_)->coins, qint64(50000));
        QVERIFY(!keptIn(path_)->move);
        f().game->addToPurse(-300);
        QCOMPARE(keptIn(path_)->coins, qint64(49700));
        // A deposit of an empty purse changes no coins in hand, and still the kept coins
        // are those after it, with no move left under way.
        f().game->addToPurse(-49700);
        DepositFromMenu(*f().game);
        QCOMPARE(keptIn(path_)->coins, qint64(0));
        QVERIFY(!keptIn(path_)->move);
        QCOMPARE(f().game->settings().read("Gallopa2", "Money", ""), QStringLiteral("0"));
    }

    // The three ends the player chooses remove it; a forced end keeps it.
    void removedAtTheEndsThePlayerChooses_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("kept");
        QTest::newRow("終了") << "exit" << false;
        QTest::newRow("金預けて終了") << "deposit" << false;
        QTest::newRow("forced end") << "forced" << true;
    }
    void removedAtTheEndsThePlayerChooses() {
        QFETCH(QString, end);
        QFETCH(bool, kept);
        PurseKeeper keeper(*f().game);
        keeper.follow();
        f().game->setPurse(777);
        if (end == "exit") {
            ExitGame(*f().game);
        } else if (end == "deposit") {
            DepositAndExit(*f().game);
        } else {
            f().game->requestProgramEnd(1);
        }
        QCOMPARE(ReadStateFile(path_).has_value(), kept);
        // What the ends do with the coins stays as it was.
        QCOMPARE(f().game->settings().read("Gallopa2", "Money", ""),
                 QString::fromLatin1(end == "deposit" ? "777" : "50000"));
    }

    // A bank move a crash cut short is judged by the bank as it stands: made when the
    // bank holds what the move wrote, and that is not what the move found there.
    void aCutShortMoveJudgedByTheBank_data() {
        QTest::addColumn<QStringList>("bank"); // before the move, written by it, now
        QTest::addColumn<qint64>("coins");
        QTest::newRow("a withdrawal made") << QStringList{"50000", "0", "0"} << qint64(50000);
        QTest::newRow("a withdrawal not made")
            << QStringList{"50000", "0", "50000"} << qint64(1234);
        QTest::newRow("a withdrawal from an empty bank")
            << QStringList{"0", "0", "0"} << qint64(1234);
        QTest::newRow("a deposit made") << QStringList{"50000", "1234", "1234"} << qint64(0);
        QTest::newRow("a deposit not made")
            << QStringList{"50000", "1234", "50000"} << qint64(1234);
        QTest::newRow("a deposit over the same coins")
            << QStringList{"1234", "1234", "1234"} << qint64(1234);
        QTest::newRow("a bank edited by hand since")
            << QStringList{"50000", "0", "777"} << qint64(1234);
    }
    void aCutShortMoveJudgedByTheBank() {
        QFETCH(QStringList, bank);
        QFETCH(qint64, coins);
        const QString before = bank[0];
        const QString after = bank[1];
        const QString now = bank[2];
        const bool withdrawal = after == QStringLiteral("0");
        const BankStep step{before, after, 1234, withdrawal ? TextToBoundedWhole(before) : 0,
                            f().settingsPath()};
        QCOMPARE(CoinsAfterCutShortMove(step, now), coins);
        // And so at the next start, the settings file holding `now`.
        WriteStateFile(path_, FormatKeptPurse({1234, step}));
        WriteBytes(f().settingsPath(), "[Gallopa2]\r\nMoney=" + now.toLatin1() + "\r\n");
        QCOMPARE(f().game->store().keptPurse(), std::optional<qint64>(coins));
    }

    // はい takes the coins back, いいえ starts from 10000; either way the old file is
    // gone, and the coins taken back are kept at once.
    void theStartOffersTheCoinsBack_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<qint64>("purse");
        QTest::newRow("はい") << Answer::Yes << qint64(98765);
        QTest::newRow("いいえ") << Answer::No << kStartPurse;
    }
    void theStartOffersTheCoinsBack() {
        QFETCH(Answer, answer);
        QFETCH(qint64, purse);
        WriteStateFile(path_, FormatKeptPurse({98765, {}}));
        f().prompter.answer(answer);
        QSignalSpy changed(f().game.get(), &Game::purseChanged);
        PurseKeeper keeper(*f().game);
        keeper.offerLastRunsCoins();
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("前回のコイン"));
        QCOMPARE(f().prompter.boxes[0].icon, BoxIcon::Question);
        QVERIFY(f().prompter.boxes[0].text.contains(QStringLiteral("コインは 98765 です")));
        QCOMPARE(f().game->purse(), purse);
        const auto kept = keptIn(path_);
        QCOMPARE(kept.has_value(), answer == Answer::Yes);
        if (kept) {
            QCOMPARE(kept->coins, qint64(98765));
        }
        // The bank is left as it is.
        QCOMPARE(f().game->settings().read("Gallopa2", "Money", ""), QStringLiteral("50000"));
    }

    void noBoxWithoutCoinsToGiveBack_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("the start purse") << FormatKeptPurse({kStartPurse, {}});
        QTest::newRow("an empty purse") << FormatKeptPurse({0, {}});
        // A debt is nothing to give back either, never "コインは -5000 です".
        QTest::newRow("a debt") << FormatKeptPurse({-5000, {}});
        // A deposit cut short after the bank held the coins: they are in the bank.
        QTest::newRow("banked since")
            << FormatKeptPurse({4321, BankStep{"50000", "4321", 4321, 0, "Gallopa2.INI"}});
        QTest::newRow("not ours") << QByteArray("bank=12\n");
    }
    void noBoxWithoutCoinsToGiveBack() {
        QFETCH(QByteArray, file);
        if (!file.isEmpty()) {
            WriteStateFile(path_, file);
        }
        if (file.contains("4321")) {
            WriteBytes(f().settingsPath(), "[Gallopa2]\r\nMoney=4321\r\n");
        }
        PurseKeeper keeper(*f().game);
        keeper.offerLastRunsCoins();
        QCOMPARE(f().prompter.boxes.size(), 0);
        QCOMPARE(f().game->purse(), kStartPurse);
        QVERIFY(!ReadStateFile(path_));
    }

    // A state home that takes no file: one 警告 naming what failed, once however often
    // the purse changes, and the game plays on with its coins.
    void theGuardNeverSwitchesOffSilently_data() {
        QTest::addColumn<QString>("blocked");
        QTest::newRow("a file where the state folder should be") << "folder";
        QTest::newRow("a folder where the kept purse should be") << "file";
    }
    void theGuardNeverSwitchesOffSilently() {
        QFETCH(QString, blocked);
        qputenv("XDG_STATE_HOME", (SandboxRoot() + "/blocked-state").toLocal8Bit());
        QDir(SandboxRoot() + "/blocked-state").removeRecursively();
        const QString purse = StateFilePath(f().folder, StateFile::Purse);
        if (blocked == "folder") {
            WriteBytes(QFileInfo(purse).absolutePath(), "not a folder\n");
        } else {
            QDir().mkpath(purse);
        }
        f().restart(); // a store that keeps its files in the blocked state home
        PurseKeeper keeper(*f().game);
        keeper.offerLastRunsCoins();
        keeper.follow();
        WithdrawFromMenu(*f().game);
        f().game->addToPurse(-500);
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(f().prompter.boxes[0].icon, BoxIcon::Exclamation);
        QVERIFY(f().prompter.boxes[0].text.contains(QDir::toNativeSeparators(
            blocked == "folder" ? QFileInfo(purse).absolutePath() : purse)));
        QVERIFY(f().prompter.boxes[0].text.contains(QStringLiteral("コインはなくなります")));
        QCOMPARE(f().game->purse(), qint64(49500));
        qunsetenv("XDG_STATE_HOME");
    }

private:
    GameFixture& f() { return *fixture_; }
    std::unique_ptr<GameFixture> fixture_;
    QString path_;
};

GALLOPA_TEST_MAIN(QCoreApplication, TestPurseKeeper)
#include "test_purse_keeper.moc"
