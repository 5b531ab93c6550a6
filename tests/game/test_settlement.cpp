#include "game/files/text_rules.h"
#include "game/rules/odds.h"
#include "game/rules/race_card.h"
#include "game/rules/race_cycle.h"
#include "game/rules/records.h"
#include "game/rules/settlement.h"
#include "game/rules/tickets.h"
#include "tests/support/game_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace gallopa;
using namespace gallopa::test;

namespace {
QString horseFile(int frame) {
    return QStringLiteral("HORSE%1.HOR").arg(frame, 2, 10, QLatin1Char('0'));
}

// A betting race over: frame k ran HORSE0k.HOR (ウマk), tickets and places as given.
struct SettledRace : GameFixture {
    RaceCard card;
    Odds odds;

    SettledRace() {
        writeHorses(6);
        for (int k = 1; k <= 6; ++k) {
            Entrant& e = card.frame(k);
            e.fileIndex = k - 1;
            e.fileName = horseFile(k);
            SetEntrant(e, MakeHorse(QStringLiteral("ウマ%1").arg(k)));
            odds.win[static_cast<std::size_t>(k - 1)] = 10 * k + 1;
        }
        for (int a = 1; a <= 6; ++a) {
            for (int b = a + 1; b <= 6; ++b) {
                odds.pairs[static_cast<std::size_t>(race::PairSlot(a, b))] = 20 * a + b;
            }
        }
        game->setCard(card);
        game->setOdds(odds);
        game->setMode(RaceMode::Betting);
        TurfButtons buttons = game->buttons();
        buttons.raceEnabled = false;
        game->setButtons(buttons);
    }
    void setWinOdds(int frame, int tenths) {
        odds.win[static_cast<std::size_t>(frame - 1)] = tenths;
        game->setOdds(odds);
    }
    void setPairOdds(int a, int b, int tenths) {
        odds.pairs[static_cast<std::size_t>(race::PairSlot(a, b))] = tenths;
        game->setOdds(odds);
    }
    void setOwnHorse(int frame, const QString& name) {
        card.ownFrame = frame;
        card.ownHorseName = name;
        card.frame(frame).record.name = name;
        game->setCard(card);
    }
    void place(int first, int second, int third) {
        game->clearPlaces();
        game->fillPlace(0, first);
        game->fillPlace(1, second);
        game->fillPlace(2, third);
    }
    void ticket(const QString& selection, int stake) {
        QVERIFY(game->addTicket({SelectionOf(selection), stake}));
    }
};
} // namespace

class TestSettlement : public QObject {
    Q_OBJECT
private slots:
    void announcementNamesThePayoutsForAStakeOf100() {
        SettledRace f;
        f.setWinOdds(3, 45);
        f.setPairOdds(3, 5, 148);
        f.place(3, 5, 1);
        SettleRace(*f.game);
        QCOMPARE(f.prompter.boxes.size(), 1);
        QCOMPARE(f.prompter.boxes[0].title, QStringLiteral("払戻"));
        QCOMPARE(f.prompter.boxes[0].text, QStringLiteral("単勝  3  450\r連複  3-5  1480"));
        QCOMPARE(f.prompter.boxes[0].icon, BoxIcon::Exclamation);
        QCOMPARE(f.game->purse(), qint64(10000));
    }

    void winningTickets_data() {
        QTest::addColumn<int>("winner");
        QTest::addColumn<int>("second");
        QTest::addColumn<QStringList>("tickets"); // selection:stake per slot
        QTest::addColumn<QStringList>("paid");    // the 換金 boxes, in order
        QTest::newRow("win ticket")
            << 3 << 5 << QStringList{"単3:300"} << QStringList{"単勝  3  的中\r1350"};
        QTest::newRow("quinella ticket")
            << 3 << 5 << QStringList{"3-5:200"} << QStringList{"連複  3-5  的中\r2960"};
        QTest::newRow("winner 5, second 3")
            << 5 << 3 << QStringList{"3-5:100", "単3:100"} << QStringList{"連複  3-5  的中\r1480"};
        QTest::newRow("win before quinella")
            << 1 << 2 << QStringList{"1-2:100", "単1:100"}
            << QStringList{"単勝  1  的中\r450", "連複  1-2  的中\r500"};
        QTest::newRow("the same ticket twice")
            << 3 << 5 << QStringList{"単3:100", "単3:200", "単4:100"}
            << QStringList{"単勝  3  的中\r450", "単勝  3  的中\r900"};
        QTest::newRow("nothing wins")
            << 2 << 6 << QStringList{"単3:100", "3-5:500"} << QStringList{};
    }
    void winningTickets() {
        QFETCH(int, winner);
        QFETCH(int, second);
        QFETCH(QStringList, tickets);
        QFETCH(QStringList, paid);
        SettledRace f;
        f.setWinOdds(3, 45);
        f.setWinOdds(1, 45);
        f.setPairOdds(3, 5, 148);
        f.setPairOdds(1, 2, 50);
        for (const QString& t : tickets) {
            f.ticket(t.section(':', 0, 0), t.section(':', 1).toInt());
        }
        f.place(winner, second, 4);
        // Coins reach the purse only once the player has closed each box.
        QList<qint64> purseWhileOpen;
        f.prompter.whileOpen = [&](const auto&) { purseWhileOpen << f.game->purse(); };
        SettleRace(*f.game);

        QStringList shown;
        qint64 total = 0;
        for (const auto& b : f.prompter.boxes.mid(1)) {
            QCOMPARE(b.title, QStringLiteral("換金"));
            QCOMPARE(b.icon, BoxIcon::Exclamation);
            shown << b.text;
            total += b.text.section(u'\r', 1).toLongLong();
        }
        QCOMPARE(shown, paid);
        QCOMPARE(f.game->purse(), 10000 + total);
        qint64 expectedWhileOpen = 10000;
        for (qsizetype i = 0; i < purseWhileOpen.size(); ++i) {
            QCOMPARE(purseWhileOpen[i], expectedWhileOpen);
            if (i > 0) {
                expectedWhileOpen += f.prompter.boxes[i].text.section(u'\r', 1).toLongLong();
            }
        }
        // The holder keeps its tickets until the next card.
        QCOMPARE(SelectionText(f.game->tickets()[0].selection),
                 tickets.value(0).section(':', 0, 0));
    }

    void placeCountsWinnerAndCountdown() {
        SettledRace f;
        f.place(4, 2, 6);
        SettleRace(*f.game);
        QCOMPARE(ReadUmaFile(f.path(horseFile(4)), WithPrize::No).wins, QStringLiteral("1"));
        QCOMPARE(ReadUmaFile(f.path(horseFile(2)), WithPrize::No).seconds, QStringLiteral("1"));
        QCOMPARE(ReadUmaFile(f.path(horseFile(6)), WithPrize::No).thirds, QStringLiteral("1"));
        QCOMPARE(ReadUmaFile(f.path(horseFile(1)), WithPrize::No),
                 MakeHorse(QStringLiteral("ウマ1")));
        // KATIUMA.DAT is created when missing.
        QCOMPARE(ReadBytes(f.path("KATIUMA.DAT")), gallopa::test::Sjis("\"4.ウマ4\"\r\n"));
        const TurfButtons& c = f.game->buttons();
        QCOMPARE(f.game->countdown(), 3);
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
        QCOMPARE(CourseCaption(*f.game), kCourseIdle);
        QVERIFY(c.raceEnabled && f.game->menus().specialEntryEnabled);
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    void placeCountsGoToTheFilesTheCardDrew() {
        // The list was refreshed during the race: a new horse file now sorts first.
        SettledRace f;
        WriteUmaFile(f.path("AAAA.HOR"), MakeHorse("新馬"), WithPrize::No);
        f.game->refreshHorseFiles();
        f.place(1, 2, 3);
        SettleRace(*f.game);
        QCOMPARE(ReadUmaFile(f.path(horseFile(1)), WithPrize::No).wins, QStringLiteral("1"));
        QCOMPARE(ReadUmaFile(f.path("AAAA.HOR"), WithPrize::No).wins, QStringLiteral("0"));
    }

    void everyFourthBettingRaceEndsWithTheOffer_data() {
        QTest::addColumn<qint64>("purse");
        QTest::addColumn<QList<int>>("answers"); // 0 Yes, 1 No, 2 Cancel
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("purseAfter");
        QTest::addColumn<int>("questions");
        QTest::newRow("cancel") << qint64(10000) << QList<int>{2} << kModeIdle << qint64(10000)
                                << 1;
        QTest::newRow("yes with 4999 asks again")
            << qint64(4999) << QList<int>{0, 2} << kModeIdle << qint64(4999) << 2;
        QTest::newRow("yes with exactly 5000")
            << qint64(5000) << QList<int>{0} << kModeSpecial << qint64(0) << 1;
        QTest::newRow("no with exactly 2000")
            << qint64(2000) << QList<int>{1} << kModeNormal << qint64(0) << 1;
        QTest::newRow("below 2000 only cancel leaves")
            << qint64(1999) << QList<int>{0, 1, 2} << kModeIdle << qint64(1999) << 3;
    }
    void everyFourthBettingRaceEndsWithTheOffer() {
        QFETCH(qint64, purse);
        QFETCH(QList<int>, answers);
        QFETCH(QString, mode);
        QFETCH(qint64, purseAfter);
        QFETCH(int, questions);
        SettledRace f;
        f.writeOwnHorse(MakeHorse("マイホース"));
        f.game->setPurse(purse);
        f.game->setCountdown(1);
        f.place(1, 2, 3);
        for (int a : answers) {
            f.prompter.answer(static_cast<Answer>(a));
        }
        SettleRace(*f.game);
        int asked = 0;
        for (const auto& b : f.prompter.boxes) {
            if (b.question) {
                ++asked;
                QCOMPARE(b.title, QStringLiteral("特別レース"));
                QCOMPARE(b.text, QStringLiteral(
                                     "特別レースに出走(5000) >> はい\rノーマルレースに出走(2000) "
                                     ">> いいえ\r出走しない >> キャンセル"));
            }
        }
        QCOMPARE(asked, questions);
        QCOMPARE(f.game->countdown(), 4);
        QCOMPARE(RaceCaption(*f.game), mode);
        QCOMPARE(f.game->menus().specialEntryEnabled, mode == kModeIdle);
        QCOMPARE(f.game->purse(), purseAfter);
    }

    void ownHorsePrizes_data() {
        QTest::addColumn<bool>("special");
        QTest::addColumn<int>("place"); // 1..3, 0 outside the first three
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("prize");
        QTest::newRow("special 1st") << true << 1 << "優勝　1,000,000獲得" << qint64(1000000);
        QTest::newRow("special 2nd") << true << 2 << "２着　400,000獲得" << qint64(400000);
        QTest::newRow("special 3rd") << true << 3 << "３着　100,000獲得" << qint64(100000);
        QTest::newRow("special 4th") << true << 0 << "惨敗" << qint64(0);
        QTest::newRow("normal 1st") << false << 1 << "優勝　100,000獲得" << qint64(100000);
        QTest::newRow("normal 2nd") << false << 2 << "２着　30,000獲得" << qint64(30000);
        QTest::newRow("normal 3rd") << false << 3 << "３着　10,000獲得" << qint64(10000);
        QTest::newRow("normal 4th") << false << 0 << "惨敗" << qint64(0);
    }
    void ownHorsePrizes() {
        QFETCH(bool, special);
        QFETCH(int, place);
        QFETCH(QString, message);
        QFETCH(qint64, prize);
        SettledRace f;
        UmaRecord own = MakeHorse("マイホース", "7");
        own.wins = "1";
        own.prize = "30000";
        f.writeOwnHorse(own);
        const auto horseFilesBefore = f.snapshot();
        f.setOwnHorse(4, QStringLiteral("マイホース"));
        f.game->setMode(special ? RaceMode::SpecialRace : RaceMode::NormalRace);
        f.ticket("単4", 100);
        std::array<int, 3> places{1, 2, 3};
        if (place > 0) {
            places[static_cast<std::size_t>(place - 1)] = 4;
        }
        f.place(places[0], places[1], places[2]);
        SettleRace(*f.game);

        QCOMPARE(f.prompter.boxes.size(), 1);
        QCOMPARE(f.prompter.boxes[0].title,
                 special ? QStringLiteral("特別レース") : QStringLiteral("ノーマルレース"));
        QCOMPARE(f.prompter.boxes[0].text, message);
        QCOMPARE(f.game->purse(), 10000 + prize);
        UmaRecord expected = own;
        expected.starts = "8";
        expected.wins = place == 1 ? "2" : "1";
        expected.seconds = place == 2 ? "1" : "0";
        expected.thirds = place == 3 ? "1" : "0";
        expected.prize = NumberToText(30000 + prize);
        QCOMPARE(ReadUmaFile(f.path("DEFAULT.UMA"), WithPrize::Yes), expected);
        // Horse files, tickets and the countdown are not touched in own-horse races.
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(ReadBytes(f.path(horseFile(k))), horseFilesBefore[horseFile(k)]);
        }
        QCOMPARE(f.game->countdown(), 4);
        QCOMPARE(
            ReadHistory(*f.game, HistoryFile::Winners),
            QStringList{place == 1 ? QStringLiteral("4.マイホース") : QStringLiteral("1.ウマ1")});
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
    }

    void aRivalSharingTheOwnHorsesNameWinsItNothing() {
        SettledRace f;
        f.writeOwnHorse(MakeHorse("ウマ2"));
        f.setOwnHorse(5, QStringLiteral("ウマ2"));
        f.game->setMode(RaceMode::NormalRace);
        f.place(2, 1, 3);
        SettleRace(*f.game);
        QCOMPARE(f.prompter.boxes[0].text, QStringLiteral("惨敗"));
    }

    void noTickArrivesBehindABox() {
        SettledRace f;
        f.place(1, 2, 3);
        f.ticket("単1", 100);
        f.game->setRaceSpeed(1);
        f.clock->endingTimer().setInterval(1);
        QSignalSpy settled(f.clock.get(), &RaceClock::raceSettled);
        f.game->startRaceClock();
        f.game->armEnding();
        // A box spins an event loop, as a real one does.
        f.prompter.whileOpen = [&](const auto&) { QTest::qWait(30); };
        QVERIFY(settled.wait());
        QTest::qWait(30);
        QCOMPARE(settled.size(), 1);
        QCOMPARE(f.prompter.boxes.size(), 2); // 払戻 and one 換金: settled once
        QCOMPARE(f.game->purse(), qint64(10000 + 110));
        QCOMPARE(ReadHistory(*f.game, HistoryFile::Winners), QStringList{"1.ウマ1"});
    }

    void emptyPlacesMatchNoTicket() {
        SettledRace f;
        f.place(3, 0, 0);
        f.ticket("単3", 100);
        f.ticket("3-5", 100);
        SettleRace(*f.game);
        QCOMPARE(f.prompter.boxes[0].text, QStringLiteral("単勝  3  310\r連複  なし"));
        QCOMPARE(f.prompter.boxes.size(), 2);
        QCOMPARE(f.game->purse(), qint64(10310));
        QCOMPARE(ReadUmaFile(f.path(horseFile(3)), WithPrize::No).wins, QStringLiteral("1"));

        SettledRace nobody;
        nobody.place(0, 0, 0);
        SettleRace(nobody.game.operator*());
        QCOMPARE(nobody.prompter.boxes[0].text, QStringLiteral("単勝  なし\r連複  なし"));
        QVERIFY(!QFile::exists(nobody.path("KATIUMA.DAT")));
        QCOMPARE(RaceCaption(*nobody.game), kModeIdle);
    }

    void failedPlaceCountStopsTheRestButKeepsThePayout() {
        SettledRace f;
        f.place(1, 2, 3);
        f.ticket("単1", 100);
        f.game->setCountdown(1);
        QFile::remove(f.path(horseFile(2)));
        SettleRace(*f.game);
        QCOMPARE(f.prompter.boxes.size(), 3);
        QCOMPARE(f.prompter.boxes[2].title, QStringLiteral("警告"));
        QVERIFY(f.prompter.boxes[2].text.startsWith(horseFile(2) + ": "));
        QCOMPARE(f.game->purse(), qint64(10110));
        QCOMPARE(ReadUmaFile(f.path(horseFile(1)), WithPrize::No).wins, QStringLiteral("1"));
        QCOMPARE(ReadUmaFile(f.path(horseFile(3)), WithPrize::No).thirds, QStringLiteral("0"));
        QVERIFY(!QFile::exists(f.path("KATIUMA.DAT")));
        // Never stuck: the race button is back, and the countdown starts again.
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
        QVERIFY(f.game->buttons().raceEnabled);
        QCOMPARE(f.game->countdown(), 4);
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    void failedOwnHorseUpdateStillFreesTheRaceButton() {
        SettledRace f;
        f.setOwnHorse(1, QStringLiteral("ウマ1"));
        f.game->setMode(RaceMode::SpecialRace);
        f.place(1, 2, 3);
        SettleRace(*f.game); // no DEFAULT.UMA
        QCOMPARE(f.prompter.boxes.size(), 2);
        QCOMPARE(f.game->purse(), qint64(1010000));
        QCOMPARE(f.prompter.boxes[1].title, QStringLiteral("警告"));
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
        QVERIFY(f.game->buttons().raceEnabled);
        QVERIFY(!f.game->endingArmed());
    }

    void otherModesOnlyReopenTheEntry() {
        SettledRace f;
        f.game->setMode(RaceMode::Idle);
        MenuState menus = f.game->menus();
        menus.specialEntryEnabled = false;
        f.game->setMenus(menus);
        const auto before = f.snapshot();
        SettleRace(*f.game);
        QVERIFY(f.prompter.boxes.isEmpty());
        QVERIFY(f.game->menus().specialEntryEnabled);
        QCOMPARE(f.snapshot(), before);
    }

    void purseAddsUpOverManyRaces() {
        // Real cards, random tickets, real races: after each settlement the purse is what
        // it was, less the stakes, plus exactly the payouts the boxes announced.
        GameFixture f;
        f.writeHorses(6);
        f.game->setPurse(1000000);
        for (int race = 0; race < 300; ++race) {
            f.game->setCountdown(4);
            PressRaceButton(*f.game);
            const qint64 before = f.game->purse();
            qint64 stakes = 0;
            const int count = f.random.drawWhole(0, 3);
            for (int t = 0; t < count; ++t) {
                PendingTicket pending = OpenPendingTicket(*f.game);
                const int a = f.random.drawWhole(1, 6);
                const int b = f.random.drawWhole(1, 6);
                const Selection selection = a == b ? Selection::Win(a) : Selection::Pair(a, b);
                const int clicks = f.random.drawWhole(1, 5);
                for (int c = 0; c < clicks; ++c) {
                    ClickTicketButton(*f.game, pending, selection);
                }
                QVERIFY(CommitTicket(*f.game, pending));
                stakes += pending.stake;
            }
            QCOMPARE(f.game->purse(), before - stakes);
            if (f.game->buttons().courseShown) {
                PressCourseButton(*f.game);
            } else {
                PressRaceButton(*f.game);
            }
            f.clock->raceTimer().stop();
            for (int tick = 0; tick < 2000 && !f.game->endingArmed(); ++tick) {
                StepRace(*f.game);
            }
            QVERIFY(f.game->endingArmed());
            f.prompter.clear();
            SettleRace(*f.game);
            qint64 paid = 0;
            for (const auto& b : f.prompter.boxes) {
                if (b.title == QStringLiteral("換金")) {
                    paid += b.text.section(u'\r', 1).toLongLong();
                }
            }
            QCOMPARE(f.game->purse(), before - stakes + paid);
        }
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestSettlement)
#include "test_settlement.moc"
