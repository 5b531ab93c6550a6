// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/purse_file.h"
#include "game/files/text_rules.h"
#include "game/rules/bank.h"
#include "game/rules/menu_rules.h"
#include "game/rules/purse_keeper.h"
#include "tests/support/game_fixture.h"

#include <QCoreApplication>
#include <QSignalSpy>

using namespace gallopa;
using namespace gallopa::test;

namespace {
std::optional<KeptPurse> keptIn(const QString& path) {
    const auto bytes = ReadStateFile(path);
    return bytes ? ParseKeptPurse(*bytes) : std::nullopt;
}
} // namespace

class TestPurseKeeper : public QObject {
    Q_OBJECT
private slots:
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
        qunsetenv("XDG_STATE_HOME");
        // Another game folder keeps its own.
        QVERIFY(StateFilePath(QDir(SandboxRoot()), StateFile::Purse) != path_);
    }

    // Every change of the purse is on the disk before the game goes on.
    void followsEveryPurseChange() {
        PurseKeeper keeper(*f().game, path_);
        keeper.follow();
        QCOMPARE(keptIn(path_)->coins, kStartPurse);
        QCOMPARE(keptIn(path_)->bank, QStringLiteral("50000"));
        WithdrawFromMenu(*f().game);
        QCOMPARE(keptIn(path_)->coins, qint64(50000));
        QCOMPARE(keptIn(path_)->bank, QStringLiteral("0"));
        f().game->addToPurse(-300);
        QCOMPARE(keptIn(path_)->coins, qint64(49700));
        QCOMPARE(keptIn(path_)->settingsStamp, SettingsStamp(f().settingsPath()));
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
        PurseKeeper keeper(*f().game, path_);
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

    // What the next start makes of the kept file, with the bank as it stands then.
    void coinsLeftByLastRun_data() {
        QTest::addColumn<QString>("keptBank");
        QTest::addColumn<bool>("sameSettings");
        QTest::addColumn<QString>("bankNow");
        QTest::addColumn<qint64>("coins"); // -1: nothing to give back
        QTest::newRow("settings untouched since") << "0" << true << "0" << qint64(1234);
        QTest::newRow("a withdrawal cut short") << "50000" << false << "0" << qint64(50000);
        QTest::newRow("a deposit reached the bank") << "0" << false << "1234" << qint64(-1);
        QTest::newRow("a deposit over a bank") << "50000" << false << "1234" << qint64(-1);
        QTest::newRow("終了 had written the speed") << "0" << false << "0" << qint64(-1);
    }
    void coinsLeftByLastRun() {
        QFETCH(QString, keptBank);
        QFETCH(bool, sameSettings);
        QFETCH(QString, bankNow);
        QFETCH(qint64, coins);
        const KeptPurse kept{1234, keptBank, "1:2:3:4.5"};
        const auto left =
            CoinsLeftByLastRun(kept, bankNow, sameSettings ? "1:2:3:4.5" : "1:9:3:4.6");
        QCOMPARE(left.value_or(-1), coins);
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
        WriteStateFile(path_, FormatKeptPurse({98765, "0", SettingsStamp(f().settingsPath())}));
        f().prompter.answer(answer);
        QSignalSpy changed(f().game.get(), &Game::purseChanged);
        PurseKeeper keeper(*f().game, path_);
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
        QTest::newRow("the start purse") << FormatKeptPurse({kStartPurse, "50000", "none"});
        QTest::newRow("an empty purse") << FormatKeptPurse({0, "50000", "none"});
        // A debt is nothing to give back either, never "コインは -5000 です".
        QTest::newRow("a debt") << FormatKeptPurse({-5000, "0", "none"});
        QTest::newRow("banked since") << FormatKeptPurse({4321, "0", "none"});
        QTest::newRow("not ours") << QByteArray("coins=12\n");
    }
    void noBoxWithoutCoinsToGiveBack() {
        QFETCH(QByteArray, file);
        if (!file.isEmpty()) {
            WriteStateFile(path_, file.replace("none", SettingsStamp(f().settingsPath()).toUtf8()));
        }
        if (file.contains("4321")) {
            QVERIFY(ClearBankMoney(*f().game)
                        .ok()); // the bank was written after the purse: a deposit of 0
            QVERIFY(f().game->settings().write("Gallopa2", "Money", "4321").ok());
        }
        PurseKeeper keeper(*f().game, path_);
        keeper.offerLastRunsCoins();
        QCOMPARE(f().prompter.boxes.size(), 0);
        QCOMPARE(f().game->purse(), kStartPurse);
        QVERIFY(!ReadStateFile(path_));
    }

private:
    GameFixture& f() { return *fixture_; }
    std::unique_ptr<GameFixture> fixture_;
    QString path_;
};

GALLOPA_TEST_MAIN(QCoreApplication, TestPurseKeeper)
#include "test_purse_keeper.moc"
