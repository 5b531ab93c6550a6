// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One whole game, played through the real windows with a scripted player: four betting
// races, the offer taken as the normal race with own horse, a horse bought, a special
// race, the coins banked on the way out, and a second run that takes them back. Every
// file of the game folder and the settings file is checked to the byte after each step.

#include "game/files/horse_file.h"
#include "game/files/record_text.h"
#include "game/files/records.h"
#include "game/files/text_rules.h"
#include "game/model/game_model.h"
#include "game/rules/bank.h"
#include "tests/support/game_fixture.h"
#include "tests/support/window_driver.h"
#include "windows/bet_window.h"
#include "windows/race_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using namespace gallopa;
using namespace gallopa::test;

namespace {

QByteArray recordBytes(const UmaRecord& r, WithPrize withPrize) {
    return FormatRecordLines(UmaFileValues(r, withPrize));
}

// What the game folder should hold: the model the test keeps beside the game.
struct ExpectedFolder {
    QMap<QString, UmaRecord> horses;
    UmaRecord own;
    QStringList winners;
    QStringList memorial;

    void check(const GameFixture& f) const {
        for (auto it = horses.begin(); it != horses.end(); ++it) {
            QCOMPARE(ReadBytes(f.path(it.key())), recordBytes(it.value(), WithPrize::No));
        }
        QCOMPARE(ReadBytes(f.path("DEFAULT.UMA")), recordBytes(own, WithPrize::Yes));
        QCOMPARE(ReadBytes(f.path("KATIUMA.DAT")), FormatRecordLines(winners));
        QCOMPARE(ReadBytes(f.path("MEMORIAL.DAT")), FormatRecordLines(memorial));
        QCOMPARE(f.folder.entryList(QDir::Files).size(), horses.size() + 3);
    }
};

class Player {
public:
    Player(GameFixture& f, RaceWindow& w) : f_(f), w_(w) {}

    QPushButton* button(const char* name) {
        QPushButton* b = Button(&w_, QString::fromLatin1(name));
        if (!b) {
            qFatal("no button %s", name);
        }
        return b;
    }
    void menu(const QString& name) {
        QAction* a = Action(&w_, name);
        if (!a || !a->isEnabled()) {
            qFatal("menu entry %s missing or disabled", qPrintable(name));
        }
        a->trigger();
    }
    // The three place labels as the player reads them.
    std::array<QString, 3> places() {
        std::array<QString, 3> shown;
        for (int i = 0; i < 3; ++i) {
            shown[static_cast<std::size_t>(i)] =
                w_.findChild<QLabel*>(QStringLiteral("lblKatiUma(%1)").arg(i))->text();
        }
        return shown;
    }
    // Starts the drawn card from whichever button shows, and waits for its settlement.
    void runRace() {
        QSignalSpy settled(f_.clock.get(), &RaceClock::raceSettled);
        QPushButton* start =
            button("cmdRace2")->isVisible() ? button("cmdRace2") : button("cmdRace");
        QVERIFY(start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(settled.wait(30000));
    }

private:
    GameFixture& f_;
    RaceWindow& w_;
};

} // namespace

class TestWholeGame : public QObject {
    Q_OBJECT
private slots:
    void aWholeGame() {
        GameFixture f;
        f.copyStarterFiles();
        const QString ini = f.game->settings().path();
        gallopa::test::WriteBytes(ini, "[Gallopa2]\r\nMoney=100000\r\nTime=350\r\n");

        ExpectedFolder expected;
        for (const QString& file : f.game->horseFiles()) {
            expected.horses.insert(file, Must(ReadUmaFile(f.path(file), WithPrize::No)));
        }
        expected.own = Must(ReadUmaFile(f.path("DEFAULT.UMA"), WithPrize::Yes));
        expected.winners = {QStringLiteral("枠　馬名")};

        auto window = std::make_unique<RaceWindow>(*f.game);
        window->start();
        window->show();
        Player player(f, *window);
        f.game->setRaceSpeed(0); // the speed menu's choice is saved only at exit; race fast
        f.clock->endingTimer().setInterval(10);
        QCOMPARE(f.game->purse(), qint64(10000));
        QCOMPARE(ReadBytes(ini), QByteArray("[Gallopa2]\r\nMoney=100000\r\nTime=350\r\n"));

        // The banked coins replace the 10000 in hand.
        player.menu("mnuSystems(2)");
        QCOMPARE(f.game->purse(), qint64(100000));
        QCOMPARE(ReadBytes(ini), QByteArray("[Gallopa2]\r\nMoney=0\r\nTime=350\r\n"));
        expected.check(f);

        // Four betting races, each with a win ticket of 200 on frame 1 and a quinella of
        // 100 on 2-3.
        for (int race = 1; race <= 4; ++race) {
            if (race == 4) {
                f.prompter.answer(Answer::No); // the offer: the normal race with own horse
            }
            QTest::mouseClick(player.button("cmdRace"), Qt::LeftButton);
            for (int k = 1; k <= 6; ++k) {
                ++expected.horses[f.game->card().frame(k).fileName].starts;
            }
            expected.check(f);
            const qint64 before = f.game->purse();

            QTest::mouseClick(player.button("cmdOdds1"), Qt::LeftButton);
            BetWindow* bet1 = window->betWindow(1);
            QVERIFY(bet1);
            QTest::mouseClick(bet1->findChild<QPushButton*>("cmdOdds1"), Qt::LeftButton);
            QTest::mouseClick(bet1->findChild<QPushButton*>("cmdOdds1"), Qt::LeftButton);
            QTest::mouseClick(bet1->findChild<QPushButton*>("cmdBet"), Qt::LeftButton);
            QTest::mouseClick(player.button("cmdOdds3"), Qt::LeftButton);
            BetWindow* bet3 = window->betWindow(3);
            QTest::mouseClick(bet3->findChild<QPushButton*>("cmdOdds23"), Qt::LeftButton);
            QTest::mouseClick(bet3->findChild<QPushButton*>("cmdBet"), Qt::LeftButton);
            QCOMPARE(f.game->purse(), before - 300);
            // The tickets as 「情報....」 → 「馬券....」 shows them.
            player.menu("mnuBaken");
            QWidget* holder = ShownWindow("frmBaken");
            QVERIFY(holder);
            QCOMPARE(holder->findChild<QLabel*>("lblBaken(0)")->text(), QStringLiteral("単1"));
            QCOMPARE(holder->findChild<QLabel*>("lblBetMoney(1)")->text(), QStringLiteral("100"));
            holder->close();

            f.prompter.clear();
            // The race as the payout box shows it: after the fourth race the offer
            // builds the next card at once.
            std::array<QString, 3> places;
            Places frames{};
            RaceCard card;
            Odds odds;
            f.prompter.whileOpen = [&](const auto& box) {
                if (box.title == QStringLiteral("払戻")) {
                    places = player.places();
                    frames = f.game->places();
                    card = f.game->card();
                    odds = f.game->odds();
                }
            };
            player.runRace();
            f.prompter.whileOpen = nullptr;
            const int w = frames[0];
            const int r = frames[1];
            for (int i = 0; i < 3; ++i) {
                const int k = frames[static_cast<std::size_t>(i)];
                QCOMPARE(places[static_cast<std::size_t>(i)],
                         QStringLiteral("%1.%2").arg(k).arg(card.frame(k).record.name));
            }
            qint64 expectedPaid = 0;
            if (w == 1) {
                expectedPaid += odds.winOf(1) * 200 / 10;
            }
            if ((w == 2 && r == 3) || (w == 3 && r == 2)) {
                expectedPaid += odds.pairOf(2, 3) * 100 / 10;
            }
            qint64 announced = 0;
            for (const auto& b : f.prompter.boxes) {
                if (b.title == QStringLiteral("換金")) {
                    announced += b.text.section(u'\r', 1).toLongLong();
                }
            }
            QCOMPARE(announced, expectedPaid);
            const qint64 fee = race == 4 ? 2000 : 0;
            QCOMPARE(f.game->purse(), before - 300 + expectedPaid - fee);
            for (int i = 0; i < 3; ++i) {
                UmaRecord& h =
                    expected.horses[card.frame(frames[static_cast<std::size_t>(i)]).fileName];
                qint64& count = i == 0 ? h.wins : i == 1 ? h.seconds : h.thirds;
                ++count;
            }
            expected.winners << places[0];
            expected.check(f);
            QCOMPARE(f.game->countdown(), race == 4 ? 4 : 4 - race);
        }

        // The normal race with own horse, set up by the offer.
        QCOMPARE(player.button("cmdRace")->text(), QStringLiteral("ノーマル発走"));
        QVERIFY(!player.button("cmdOdds1")->isEnabled());
        const int ownFrame = f.game->card().ownFrame;
        QCOMPARE(
            window->findChild<QLabel*>(QStringLiteral("lblUmaName(%1)").arg(ownFrame - 1))->text(),
            expected.own.name);
        // An own horse's race run and checked: the box of its race, the prize of its
        // place as the place labels show it, one more start and that place on its record.
        auto runOwnHorseRace = [&](const QString& title, const std::array<qint64, 4>& prizes) {
            const int frame = f.game->card().ownFrame;
            const qint64 before = f.game->purse();
            f.prompter.clear();
            player.runRace();
            const auto shown = player.places();
            const QString own = QStringLiteral("%1.%2").arg(frame).arg(expected.own.name);
            const auto place = static_cast<std::size_t>(std::find(shown.begin(), shown.end(), own) -
                                                        shown.begin());
            QCOMPARE(f.prompter.boxes[0].title, title);
            QCOMPARE(f.game->purse(), before + prizes[place]);
            expected.own.starts = 1;
            if (place < 3) {
                (place == 0   ? expected.own.wins
                 : place == 1 ? expected.own.seconds
                              : expected.own.thirds) = 1;
            }
            expected.own.prize = prizes[place];
            expected.winners << shown[0];
            expected.check(f);
        };
        runOwnHorseRace(QStringLiteral("ノーマルレース"), {100000, 30000, 10000, 0});
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(player.button("cmdRace")->text(), QStringLiteral("出走馬"));

        // Buy a 普通 horse (20000): the old own horse goes into the memorial first.
        const qint64 beforePurchase = f.game->purse();
        QVERIFY(window->findChild<QAction*>("mnuKounyuus(1)")->isEnabled());
        WhenModal([](QWidget* editor) {
            QCOMPARE(editor->objectName(), QStringLiteral("frmMake"));
            QCOMPARE(editor->findChild<QLineEdit*>("txtFileName")->text(),
                     QStringLiteral("DEFAULT.UMA"));
            editor->findChild<QLineEdit*>("txtUmaName")->setText(QStringLiteral("シンゲツ"));
            Click(editor, "cmdMake");
        });
        player.menu("mnuKounyuus(1)");
        expected.memorial << MemorialLine(expected.own);
        const UmaRecord bought = Must(ReadUmaFile(f.path("DEFAULT.UMA"), WithPrize::Yes));
        QCOMPARE(bought.name, QStringLiteral("シンゲツ"));
        QCOMPARE(bought.comment, QStringLiteral("普通タイプ"));
        QCOMPARE(bought.figures.size(), 51);
        expected.own = bought;
        expected.own.wins = expected.own.seconds = expected.own.thirds = expected.own.starts =
            expected.own.prize = 0;
        QCOMPARE(bought, expected.own);
        QCOMPARE(f.game->purse(), beforePurchase - 20000);
        expected.check(f);

        // The special race, entered from the menu.
        f.prompter.answer(Answer::Yes);
        player.menu("mnuSystems(3)");
        QCOMPARE(player.button("cmdRace")->text(), QStringLiteral("特別発走"));
        QCOMPARE(f.game->purse(), beforePurchase - 20000 - 5000);
        runOwnHorseRace(QStringLiteral("特別レース"), {1000000, 400000, 100000, 0});
        if (QTest::currentTestFailed()) {
            return;
        }

        // 金預けて終了: the coins in hand go to the bank, the speed is saved, the game ends.
        const qint64 banked = f.game->purse();
        QSignalSpy end(f.game.get(), &Game::programEndRequested);
        player.menu("mnuSystems(5)");
        QCOMPARE(end.size(), 1);
        QCOMPARE(ReadBytes(ini),
                 "[Gallopa2]\r\nMoney=" + QByteArray::number(banked) + "\r\nTime=0\r\n");
        window.reset();

        // A second run: 10000 in hand until the bank is withdrawn.
        f.restart();
        RaceWindow again(*f.game);
        again.start();
        QCOMPARE(f.game->purse(), qint64(10000));
        QCOMPARE(f.game->raceSpeed(), 0);
        Action(&again, "mnuSystems(2)")->trigger();
        QCOMPARE(f.game->purse(), banked);
        QCOMPARE(ReadBytes(ini), QByteArray("[Gallopa2]\r\nMoney=0\r\nTime=0\r\n"));
        expected.check(f);
    }
};

GALLOPA_TEST_MAIN(QApplication, TestWholeGame)
#include "test_whole_game.moc"
