// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/record_text.h"
#include "game/files/records.h"
#include "game/files/text_rules.h"
#include "game/rules/cards.h"
#include "game/rules/menu_rules.h"
#include "game/rules/odds.h"
#include "game/rules/race_cycle.h"
#include "game/rules/settlement.h"
#include "game/rules/tickets.h"
#include "game/words/settlement_words.h"
#include "tests/support/disk_refusal.h"
#include "tests/support/game_fixture.h"
#include "tests/support/memory_store.h"
#include "tests/support/recording_speaker.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace gallopa;
using namespace gallopa::test;

namespace {
// Pads the frame to two digits, so frame 1 gives HORSE01.HOR. Names of equal length also sort in
// frame order, which the file indexes on the card count on.
QString horseFile(int frame) {
    return QStringLiteral("HORSE%1.HOR").arg(frame, 2, 10, QLatin1Char('0'));
}

// A betting race over: frame k ran HORSE0k.HOR (ウマk), tickets and places as given. The
// files are the values of a store of its own, or, for the family that shows what the
// files themselves hold, the game folder's.
enum class Files { InMemory, InTheFolder };

// Keeps its own card and odds beside the game's. The setters change these and hand the whole value
// to the game again, so editing card or odds directly has no effect until setCard or setOdds is
// called. No race is run: a test fills in the places and tickets and then calls SettleRace itself.
struct SettledRace : GameFixture {
    RaceCard card;
    Odds odds;
    MemoryStore store;

    explicit SettledRace(Files files = Files::InMemory) {
        if (files == Files::InMemory) {
            // The store is set and filled before the list is refreshed, so that the game's list of
            // horse files comes from the store and not from the empty folder.
            game->setStore(&store);
            for (int k = 1; k <= 6; ++k) {
                store.putHorse(horseFile(k), MakeHorse(QStringLiteral("ウマ%1").arg(k)));
            }
            game->refreshHorseFiles();
        } else {
            writeHorses(6);
        }
        for (int k = 1; k <= 6; ++k) {
            Entrant& e = card.frame(k);
            // The index is the file's position in the sorted list, from 0, while frames count from
            // 1. The card holds the name as well, because the list can change while the race runs.
            e.fileIndex = k - 1;
            e.fileName = horseFile(k);
            SetEntrant(e, MakeHorse(QStringLiteral("ウマ%1").arg(k)));
            // Odds are in tenths and differ from frame to frame, so a payout from the wrong frame
            // shows. Frame 1 stands at 11, or 110 for a stake of 100, and frame 3 at 31, or 310.
            odds.win[static_cast<std::size_t>(k - 1)] = 10 * k + 1;
        }
        for (int a = 1; a <= 6; ++a) {
            // Starting b after a visits the 15 pairs once, lower frame first. The odds differ here
            // too: 1-2 gets 20 x 1 + 2 = 22, or 220 for a stake of 100, and 3-5 gets 65.
            for (int b = a + 1; b <= 6; ++b) {
                odds.pairs[static_cast<std::size_t>(race::PairSlot(a, b))] = 20 * a + b;
            }
        }
        game->setCard(card);
        game->setOdds(odds);
        game->setMode(RaceMode::Betting);
        game->setPhase(RacePhase::Running);
    }
    void setWinOdds(int frame, int tenths) {
        odds.win[static_cast<std::size_t>(frame - 1)] = tenths;
        game->setOdds(odds);
    }
    void setPairOdds(int a, int b, int tenths) {
        odds.pairs[static_cast<std::size_t>(race::PairSlot(a, b))] = tenths;
        game->setOdds(odds);
    }
    // Names the own horse on the card only. DEFAULT.UMA is not written, so a test that wants the
    // result recorded must put it into the store itself, and one that wants the update to fail
    // leaves it out.
    void setOwnHorse(int frame, const QString& name) {
        card.ownFrame = frame;
        card.ownHorseName = name;
        card.frame(frame).record.name = name;
        game->setCard(card);
    }
    // Takes frames in finishing order, with 0 for a place nobody took. Earlier places are cleared
    // first, so a test may call this again.
    void place(int first, int second, int third) {
        game->clearPlaces();
        game->fillPlace(0, first);
        game->fillPlace(1, second);
        game->fillPlace(2, third);
    }
    void ticket(const QString& selection, int stake) {
        // Adds the ticket straight to the game without taking its stake from the purse. The
        // expected purses in these tests are therefore the starting sum plus the payouts, with no
        // stake taken off.
        QVERIFY(game->addTicket({SelectionOf(selection), stake}));
    }
};

// The inputs of a betting race over frames 1 to 6 (ウマ1 .. in HORSE01.HOR ..), with the
// win odds of frame 3 at 4.5 and the 3-5 pair at 14.8, every other odds 1.0.
SettlementInputs bettingInputs(Places places) {
    SettlementInputs in;
    in.mode = RaceMode::Betting;
    in.places = places;
    in.purse = 10000;
    for (int k = 1; k <= 6; ++k) {
        Entrant& e = in.card.frame(k);
        e.fileName = horseFile(k);
        e.record = MakeHorse(QStringLiteral("ウマ%1").arg(k));
    }
    in.odds.win.fill(10);
    in.odds.pairs.fill(10);
    in.odds.win[2] = 45;
    in.odds.pairs[static_cast<std::size_t>(race::PairSlot(3, 5))] = 148;
    // A place of 0 leaves its horse unset. The others get 9 starts, unlike the records on the
    // card, so a result worked out from the card's records instead of these would not match.
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i] != 0) {
            in.placedHorses[i] = MakeHorse(QStringLiteral("ウマ%1").arg(places[i]), 9);
        }
    }
    return in;
}

// The settlement's boxes as the words room words what it came to, in order, each with the
// coins it pays.
QStringList boxTexts(const Settlement& s) {
    // Joins title, text and coins into one string, so that a single comparison covers the boxes'
    // order, their wording and what they pay.
    QStringList texts;
    for (const Announcement& a : Announcements(s)) {
        texts << a.box.title + u'|' + a.box.text + u'|' + QString::number(a.coins);
    }
    return texts;
}
} // namespace

// Tests the settlement at two levels. Most tests build a finished race in SettledRace, call
// SettleRace and look at the boxes, the purse and the stored files; others give plain values to
// WorkOutSettlement and compare what it returns. A few use the real folder, where the bytes and a
// failing write matter, and the last plays whole races through the buttons. What a box says, what
// the purse gains and what the files hold must agree throughout.
class TestSettlement : public QObject {
    Q_OBJECT
private slots:
    void announcementNamesThePayoutsForAStakeOf100() {
        SettledRace f;
        f.setWinOdds(3, 45);
        f.setPairOdds(3, 5, 148);
        f.place(3, 5, 1);
        // With no ticket sold, the payouts box still appears, and the purse stays as it was. The
        // figures are the odds in tenths times 10: 45 gives 450 and 148 gives 1480.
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
        // A ticket pays its stake times the odds: 300 x 4.5 = 1350, and in the next row 200 x 14.8
        // = 2960.
        QTest::newRow("win ticket")
            << 3 << 5 << QStringList{"単3:300"} << QStringList{"単勝  3  的中\r1350"};
        QTest::newRow("quinella ticket")
            << 3 << 5 << QStringList{"3-5:200"} << QStringList{"連複  3-5  的中\r2960"};
        // A quinella pays whichever of its two frames came first, but a win ticket needs the
        // winner itself, so the one on frame 3 pays nothing when 3 is second.
        QTest::newRow("winner 5, second 3")
            << 5 << 3 << QStringList{"3-5:100", "単3:100"} << QStringList{"連複  3-5  的中\r1480"};
        // The tickets are held quinella first, yet the win is paid first: the order of the boxes
        // follows the kind of ticket before the slot.
        QTest::newRow("win before quinella")
            << 1 << 2 << QStringList{"1-2:100", "単1:100"}
            << QStringList{"単勝  1  的中\r450", "連複  1-2  的中\r500"};
        // Equal selections are not added together. Each ticket has its own box, 450 for the stake
        // of 100 and 900 for the stake of 200.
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
        // The first box names the payouts and pays nothing, so the count starts at the second. The
        // coins are the part of the text after the carriage return.
        for (const auto& b : f.prompter.boxes.mid(1)) {
            QCOMPARE(b.title, QStringLiteral("換金"));
            QCOMPARE(b.icon, BoxIcon::Exclamation);
            shown << b.text;
            total += b.text.section(u'\r', 1).toLongLong();
        }
        QCOMPARE(shown, paid);
        QCOMPARE(f.game->purse(), 10000 + total);
        qint64 expectedWhileOpen = 10000;
        // Walks through the purse as it stood while each box was open. For "win before quinella"
        // that is 10000 at the payouts, 10000 at the first ticket, whose 450 is not in yet, and
        // 10450 at the second. The last 500 come after it closes, which the final purse above
        // covers.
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
        QCOMPARE(f.store.horse(horseFile(4)).wins, 1);
        QCOMPARE(f.store.horse(horseFile(2)).seconds, 1);
        QCOMPARE(f.store.horse(horseFile(6)).thirds, 1);
        QCOMPARE(f.store.horse(horseFile(1)), MakeHorse(QStringLiteral("ウマ1")));
        QCOMPARE(f.store.winners, QStringList{"4.ウマ4"});
        // The three horses and the winner's line go to the store in one commit. Separate commits
        // could leave some of the counts written and others not.
        QCOMPARE(f.store.commits, 1);
        QVERIFY(f.snapshot().isEmpty()); // nothing reached the folder
        const TurfButtons& c = TurfButtonsNow(*f.game);
        // The countdown starts at 4 and a betting race takes one off.
        QCOMPARE(f.game->countdown(), 3);
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
        QCOMPARE(CourseCaption(*f.game), kCourseIdle);
        QVERIFY(c.raceEnabled && MenuStateNow(*f.game).specialEntryEnabled);
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    void placeCountsGoToTheFilesTheCardDrew() {
        // The list was refreshed during the race: a new horse file now sorts first.
        SettledRace f(Files::InTheFolder);
        // After the refresh AAAA.HOR holds index 0, the index that frame 1's card entry still
        // carries. Counting by index would give the win to this horse, so the file name on the
        // card has to decide.
        QVERIFY(WriteUmaFile(f.path("AAAA.HOR"), MakeHorse("新馬"), WithPrize::No).ok());
        f.game->refreshHorseFiles();
        f.place(1, 2, 3);
        SettleRace(*f.game);
        QCOMPARE(ReadUmaFile(f.path(horseFile(1)), WithPrize::No)->wins, 1);
        QCOMPARE(ReadUmaFile(f.path("AAAA.HOR"), WithPrize::No)->wins, 0);
    }

    void everyFourthBettingRaceEndsWithTheOffer_data() {
        QTest::addColumn<qint64>("purse");
        QTest::addColumn<QList<int>>("answers"); // 0 Yes, 1 No, 2 Cancel
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("purseAfter");
        QTest::addColumn<int>("questions");
        QTest::newRow("cancel") << qint64(10000) << QList<int>{2} << kModeIdle << qint64(10000)
                                << 1;
        // An entry the purse cannot pay for changes nothing and the question comes again. Here Yes
        // needs 5000 against 4999, so the second answer, Cancel, is what ends it.
        QTest::newRow("yes with 4999 asks again")
            << qint64(4999) << QList<int>{0, 2} << kModeIdle << qint64(4999) << 2;
        QTest::newRow("yes with exactly 5000")
            << qint64(5000) << QList<int>{0} << kModeSpecial << qint64(0) << 1;
        QTest::newRow("no with exactly 2000")
            << qint64(2000) << QList<int>{1} << kModeNormal << qint64(0) << 1;
        // With 1999 neither the 5000 nor the 2000 entry can be paid, so Yes and No are both asked
        // again, and the third question ends with Cancel.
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
        f.store.putHorse("DEFAULT.UMA", MakeHorse("マイホース"));
        f.game->setPurse(purse);
        // A countdown of 1 makes this race the one that runs it out and brings the offer.
        f.game->setCountdown(1);
        f.place(1, 2, 3);
        for (int a : answers) {
            // The cast relies on Answer numbering Yes, No and Cancel as 0, 1 and 2. The answers
            // are queued before SettleRace, because the boxes open and take them inside that call.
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
        // The countdown starts over at 4 whatever the answer was. No ticket is held, so the purse
        // can change only by the entry fee.
        QCOMPARE(f.game->countdown(), 4);
        QCOMPARE(RaceCaption(*f.game), mode);
        QCOMPARE(MenuStateNow(*f.game).specialEntryEnabled, mode == kModeIdle);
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
        UmaRecord own = MakeHorse("マイホース", 7);
        own.wins = 1;
        own.prize = 30000;
        f.store.putHorse("DEFAULT.UMA", own);
        const auto horseFilesBefore = f.store.horses;
        f.setOwnHorse(4, QStringLiteral("マイホース"));
        f.game->setMode(special ? RaceMode::SpecialRace : RaceMode::NormalRace);
        // This ticket would win in the rows where the own horse comes first. That just one box
        // appears, and the purse grows by the prize alone, shows that own-horse races pay no
        // tickets.
        f.ticket("単4", 100);
        // Frame 4 takes the wanted place from the frame that stood there: for second place {1, 2,
        // 3} becomes {1, 4, 3}. With 0 the array stays as it is and the own horse is outside the
        // first three.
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
        // A start is counted wherever the horse finished, 7 to 8, and at most one place counter
        // goes up. The prize is added to the 30000 already won, so a normal second place gives
        // 60000.
        UmaRecord expected = own;
        expected.starts = 8;
        expected.wins = place == 1 ? 2 : 1;
        expected.seconds = place == 2 ? 1 : 0;
        expected.thirds = place == 3 ? 1 : 0;
        expected.prize = 30000 + prize;
        QCOMPARE(f.store.horse("DEFAULT.UMA"), expected);
        // Horse files, tickets and the countdown are not touched in own-horse races.
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(f.store.horse(horseFile(k)), horseFilesBefore[horseFile(k)]);
        }
        QCOMPARE(f.game->countdown(), 4);
        QCOMPARE(f.store.winners, QStringList{place == 1 ? QStringLiteral("4.マイホース")
                                                         : QStringLiteral("1.ウマ1")});
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
    }

    void aRivalSharingTheOwnHorsesNameWinsItNothing() {
        SettledRace f;
        f.store.putHorse("DEFAULT.UMA", MakeHorse("ウマ2"));
        // The winner in frame 2 and the own horse in frame 5 share a name, and the own horse is
        // unplaced. The result must go by frame, since matching names would give it the prize for
        // first place.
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
        // With the ending timer at 1 ms and a box open for 30 ms, a timer still running during the
        // settlement would have time to fire again behind the box and settle the race twice.
        f.clock->endingTimer().setInterval(1);
        QSignalSpy settled(f.clock.get(), &RaceClock::raceSettled);
        f.game->startRaceClock();
        f.game->armEnding();
        // A box spins an event loop, as a real one does.
        f.prompter.whileOpen = [&](const auto&) { QTest::qWait(30); };
        QVERIFY(settled.wait());
        // Waits a little longer, so that a second settlement arriving late is counted too.
        QTest::qWait(30);
        QCOMPARE(settled.size(), 1);
        QCOMPARE(f.prompter.boxes.size(), 2); // 払戻 and one 換金: settled once
        QCOMPARE(f.game->purse(), qint64(10000 + 110));
        QCOMPARE(f.store.winners, QStringList{"1.ウマ1"});
    }

    void emptyPlacesMatchNoTicket() {
        SettledRace f;
        // With nobody second there is no quinella result: the 3-5 ticket loses although 3 won, and
        // the box says so. The win pays as usual, 31 tenths on 100 = 310, and the winner's record
        // is still counted.
        f.place(3, 0, 0);
        f.ticket("単3", 100);
        f.ticket("3-5", 100);
        SettleRace(*f.game);
        QCOMPARE(f.prompter.boxes[0].text, QStringLiteral("単勝  3  310\r連複  なし"));
        QCOMPARE(f.prompter.boxes.size(), 2);
        QCOMPARE(f.game->purse(), qint64(10310));
        QCOMPARE(f.store.horse(horseFile(3)).wins, 1);

        SettledRace nobody;
        // With no winner at all there is no line for the winners file, but the game must still
        // return to idle.
        nobody.place(0, 0, 0);
        SettleRace(nobody.game.operator*());
        QCOMPARE(nobody.prompter.boxes[0].text, QStringLiteral("単勝  なし\r連複  なし"));
        QVERIFY(nobody.store.winners.isEmpty());
        QCOMPARE(RaceCaption(*nobody.game), kModeIdle);
    }

    void failedPlaceCountStopsTheRestButKeepsThePayout() {
        SettledRace f;
        f.place(1, 2, 3);
        f.ticket("単1", 100);
        f.game->setCountdown(1);
        // Reading the second horse fails, while the first and third could be read. The tests below
        // on frames 1 and 3 show that their counts are held back with it.
        f.store.unreadable << horseFile(2);
        SettleRace(*f.game);
        // The boxes are the payouts, the winning ticket and the warning. The countdown stood at 1,
        // so the offer would have been due, but a failed update leaves it out.
        QCOMPARE(f.prompter.boxes.size(), 3);
        QCOMPARE(f.prompter.boxes[2].title, QStringLiteral("警告"));
        QVERIFY(f.prompter.boxes[2].text.startsWith(horseFile(2) + ": "));
        QCOMPARE(f.game->purse(), qint64(10110));
        // Never half a settlement: the first place's file is left as it was too.
        QCOMPARE(f.store.horse(horseFile(1)).wins, 0);
        QCOMPARE(f.store.horse(horseFile(3)).thirds, 0);
        QVERIFY(f.store.winners.isEmpty());
        // Never stuck: the race button is back, and the countdown starts again.
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
        QVERIFY(TurfButtonsNow(*f.game).raceEnabled);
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
        // The prize of 1,000,000 is paid although the horse's record cannot be updated: the box
        // has already announced it, so the warning comes after and takes nothing back.
        QCOMPARE(f.game->purse(), qint64(1010000));
        QCOMPARE(f.prompter.boxes[1].title, QStringLiteral("警告"));
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
        QVERIFY(TurfButtonsNow(*f.game).raceEnabled);
        QVERIFY(!f.game->endingArmed());
    }

    void otherModesOnlyReopenTheEntry() {
        SettledRace f;
        f.game->setMode(RaceMode::Idle);
        f.game->setPhase(RacePhase::CardRefused);
        const auto before = f.store.horses;
        SettleRace(*f.game);
        QVERIFY(f.prompter.boxes.isEmpty());
        QVERIFY(MenuStateNow(*f.game).specialEntryEnabled);
        QCOMPARE(f.store.horses, before);
        // Counting commits as well as comparing the horses shows that the store is not called at
        // all, not even with an empty set of changes.
        QCOMPARE(f.store.commits, 0);
    }

    // Worked out from values alone: the boxes with the coins each pays, the purse after,
    // the records and the winner's line as the files are to hold them.
    void bettingRaceWorkedOut() {
        SettlementInputs in = bettingInputs({3, 5, 1});
        // Slots 0 and 2 win and slot 1 loses, so a losing ticket between two winners must be
        // passed over without a box or coins.
        in.tickets[0] = {Selection::Win(3), 300};
        in.tickets[1] = {Selection::Win(4), 100};
        in.tickets[2] = {Selection::Pair(3, 5), 200};
        const Settlement s = WorkOutSettlement(in);
        // Each payout worked out once, as a fact the boxes and the words are both worded from.
        QCOMPARE(s.payouts, (Payouts{Selection::Win(3), 450, Selection::Pair(3, 5), 1480}));
        QCOMPARE(s.paid, (std::vector<PaidTicket>{{Selection::Win(3), 1350},
                                                  {Selection::Pair(3, 5), 2960}}));
        QCOMPARE(boxTexts(s),
                 (QStringList{"払戻|単勝  3  450\r連複  3-5  1480|0",
                              "換金|単勝  3  的中\r1350|1350", "換金|連複  3-5  的中\r2960|2960"}));
        QCOMPARE(s.purseAfter, qint64(10000 + 1350 + 2960));
        UmaRecord first = *in.placedHorses[0];
        UmaRecord second = *in.placedHorses[1];
        UmaRecord third = *in.placedHorses[2];
        ++first.wins;
        ++second.seconds;
        ++third.thirds;
        // The records stand in finishing order, not frame order: 3, 5, 1. Each is the horse as
        // read with one counter raised, and they are written without a prize field.
        const StoreChanges expected{{{horseFile(3), first, WithPrize::No},
                                     {horseFile(5), second, WithPrize::No},
                                     {horseFile(1), third, WithPrize::No}},
                                    QStringLiteral("3.ウマ3")};
        QCOMPARE(s.files, expected);
        QCOMPARE(s.countdownAfter, 3);
        QVERIFY(!s.offer);
        QVERIFY(!s.unread);
    }

    void theCountdownRunsOutIntoTheOffer_data() {
        QTest::addColumn<int>("countdown");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("offer");
        QTest::newRow("first race") << 4 << 3 << false;
        QTest::newRow("third race") << 2 << 1 << false;
        // The race that would bring the countdown to 0 starts it again at 4 and brings the offer
        // in the same step, so 0 is never left behind.
        QTest::newRow("fourth race") << 1 << 4 << true;
    }
    void theCountdownRunsOutIntoTheOffer() {
        QFETCH(int, countdown);
        QFETCH(int, after);
        QFETCH(bool, offer);
        SettlementInputs in = bettingInputs({1, 2, 3});
        in.countdown = countdown;
        const Settlement s = WorkOutSettlement(in);
        QCOMPARE(s.countdownAfter, after);
        QCOMPARE(s.offer, offer);
    }

    void ownHorseRaceWorkedOut() {
        SettlementInputs in = bettingInputs({2, 4, 6});
        in.mode = RaceMode::SpecialRace;
        in.card.ownFrame = 4;
        // An own-horse race needs no records of the placed horses, so they are emptied here. The
        // winner's line has to take its name from the card instead.
        in.placedHorses = {};
        UmaRecord own = MakeHorse("マイホース", 7);
        own.seconds = 1;
        own.prize = 30000;
        in.ownHorse = own;
        in.tickets[0] = {Selection::Win(4), 100}; // never paid in an own-horse race
        const Settlement s = WorkOutSettlement(in);
        QCOMPARE(s.ownHorse, (OwnHorseResult{true, 2, 400000}));
        QVERIFY(s.paid.empty());
        QCOMPARE(boxTexts(s), QStringList{"特別レース|２着　400,000獲得|400000"});
        // The prize for second place goes to two sums: the purse, 10000 + 400000, and the horse's
        // own total, 30000 + 400000 = 430000.
        QCOMPARE(s.purseAfter, qint64(410000));
        own.starts = 8;
        own.seconds = 2;
        own.prize = 430000;
        const StoreChanges expected{{{"DEFAULT.UMA", own, WithPrize::Yes}},
                                    QStringLiteral("2.ウマ2")};
        QCOMPARE(s.files, expected);
        QCOMPARE(s.countdownAfter, 4);
        QVERIFY(!s.offer);
    }

    // A counter or a prize total edited up to what the game holds stays there.
    void countersStopAtTheBound() {
        SettlementInputs in = bettingInputs({1, 2, 3});
        in.placedHorses[0]->wins = kMaxWhole;
        QCOMPARE(WorkOutSettlement(in).files.horses[0].record.wins, kMaxWhole);
        // The same inputs now serve an own-horse race, with the winner's frame as the own one, so
        // the first record among the files is the own horse's and no longer the first place's.
        in.mode = RaceMode::NormalRace;
        in.card.ownFrame = 1;
        UmaRecord own = MakeHorse("マイホース", kMaxWhole);
        // One below the bound, so adding the 100,000 for a normal first place would go past it.
        // The total must stop at kMaxWhole, and the starts, already there, must not move.
        own.prize = kMaxWhole - 1;
        in.ownHorse = own;
        const UmaRecord after = WorkOutSettlement(in).files.horses[0].record;
        QCOMPARE(after.starts, kMaxWhole);
        QCOMPARE(after.prize, kMaxWhole);
    }

    void anUnreadFileChangesNoFileButPaysWhatTheBoxesSay() {
        SettlementInputs in = bettingInputs({3, 5, 1});
        in.tickets[0] = {Selection::Win(3), 100};
        // The missing record and the problem that explains it go in together. The other two
        // records are there, yet no file may change, for a part of the counts must not be written
        // without the rest.
        in.placedHorses[1].reset();
        in.unread = FileProblem::System(horseFile(5), FileAction::Read, ENOENT);
        const Settlement s = WorkOutSettlement(in);
        QVERIFY(s.files.isEmpty());
        QCOMPARE(s.unread, in.unread);
        // The two boxes are the payouts and the winning ticket, 450 on 10000. The problem is
        // carried in unread and is not among the announcements.
        QCOMPARE(boxTexts(s).size(), 2);
        QCOMPARE(s.purseAfter, qint64(10450));
    }

    void nothingToSettleOutsideARace() {
        SettlementInputs in = bettingInputs({1, 2, 3});
        in.mode = RaceMode::Idle;
        const Settlement s = WorkOutSettlement(in);
        QVERIFY(boxTexts(s).isEmpty());
        QVERIFY(s.files.isEmpty());
        QCOMPARE(s.purseAfter, in.purse);
    }

    // The settlement speaks after the boxes it goes with: the payouts, each winning
    // ticket, the own horse's result, then the purse.
    void wordsFollowTheBoxes() {
        SettledRace f;
        RecordingSpeaker speaker;
        f.game->setSpeaker(&speaker);
        f.setWinOdds(3, 45);
        f.setPairOdds(3, 5, 148);
        f.ticket("単3", 300);
        f.ticket("3-5", 200);
        f.place(3, 5, 1);
        SettleRace(*f.game);
        // The expected words are made by the same functions the game uses, so this checks their
        // order and their figures, not the wording.
        QCOMPARE(
            speaker.said,
            (QStringList{PayoutsUtterance({Selection::Win(3), 450, Selection::Pair(3, 5), 1480}),
                         WinningTicketUtterance({Selection::Win(3), 1350}),
                         WinningTicketUtterance({Selection::Pair(3, 5), 2960}),
                         PurseUtterance(10000 + 1350 + 2960)}));
        // Each box's words give way to the next box's, the purse to none of them.
        using Kind = Utterance::Kind;
        QCOMPARE(speaker.kinds,
                 (QList<Kind>{Kind::Payout, Kind::Payout, Kind::Payout, Kind::Purse}));
        QCOMPARE(f.game->purse(), qint64(10000 + 1350 + 2960));

        SettledRace own;
        RecordingSpeaker ownSpeaker;
        own.game->setSpeaker(&ownSpeaker);
        own.store.putHorse("DEFAULT.UMA", MakeHorse("マイホース"));
        own.setOwnHorse(2, QStringLiteral("マイホース"));
        own.game->setMode(RaceMode::NormalRace);
        own.place(1, 2, 3);
        SettleRace(*own.game);
        QCOMPARE(ownSpeaker.said, (QStringList{OwnHorseUtterance({false, 2, 30000}),
                                               PurseUtterance(10000 + 30000)}));
        // The speakers are declared after the fixtures and so are destroyed before them. Taking
        // them off first keeps the games from holding a pointer to a speaker that is gone.
        f.game->setSpeaker(nullptr);
        own.game->setSpeaker(nullptr);
    }

    // The apply step on the game folder: the files hold what the settlement says, in
    // the game's own bytes, the winners file created when missing.
    void appliedToTheFolder() {
        SettledRace f(Files::InTheFolder);
        f.place(4, 2, 6);
        const auto before = f.snapshot();
        SettleRace(*f.game);
        // The file is spelled out as bytes, so the quotes, the line ends and the order of the
        // fields are checked too, which reading it back with ReadUmaFile would not show.
        const QByteArray horseStart =
            Sjis("\"ウマ4\"\r\n\"") + kSampleFigures.toLatin1() + Sjis("\"\r\n\"普通タイプ\"\r\n");
        QCOMPARE(ReadBytes(f.path(horseFile(4))),
                 horseStart + "\"1\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n");
        QCOMPARE(ReadUmaFile(f.path(horseFile(2)), WithPrize::No)->seconds, 1);
        QCOMPARE(ReadUmaFile(f.path(horseFile(6)), WithPrize::No)->thirds, 1);
        QCOMPARE(ReadBytes(f.path(horseFile(1))), before[horseFile(1)]);
        QCOMPARE(ReadBytes(f.path("KATIUMA.DAT")), Sjis("\"4.ウマ4\"\r\n"));
        // Six horse files and the new winners file. Hidden files are listed as well, so a
        // temporary file left beside them would make the count wrong.
        QCOMPARE(f.folder.entryList(QDir::Files | QDir::Hidden).size(), 7);
    }

    // A file that cannot be written, as the second of the settlement's files or as the
    // last: the player is told once, is paid what the boxes said, and every file is
    // left as it was, no temporary file beside them.
    void aFileThatCannotBeWrittenLeavesEveryFileWhole_data() {
        QTest::addColumn<QString>("failing");
        QTest::newRow("the second place's horse") << horseFile(2);
        QTest::newRow("the winners file, after the horses") << QStringLiteral("KATIUMA.DAT");
    }
    void aFileThatCannotBeWrittenLeavesEveryFileWhole() {
        QFETCH(QString, failing);
        SettledRace f(Files::InTheFolder);
        // The failing file is the one too large for the disk left: every other stays
        // well below it.
        constexpr rlim_t kRoom = 400;
        if (failing == horseFile(2)) {
            UmaRecord big = MakeHorse(QStringLiteral("ウマ2"));
            // 400 characters of two bytes each take 800 bytes in Shift-JIS, so this horse's file
            // cannot fit in 400 when its new count is written.
            big.comment = QString(kRoom, u'長');
            QVERIFY(WriteUmaFile(f.path(horseFile(2)), big, WithPrize::No).ok());
        } else {
            // The old file fits and the new one does not: 388 letters with two quotes and CR LF
            // make 392 bytes, and the winner's line "1.ウマ1" adds 11, which gives 403 against 400.
            // A longer name for frame 1 is harmless, but a larger gap than 12 may let the write
            // succeed.
            WriteBytes(f.path(failing), FormatRecordLines({QString(kRoom - 12, u'A')}));
        }
        f.place(1, 2, 3);
        f.ticket("単1", 100);
        f.game->setCountdown(1);
        const auto before = f.snapshot();
        const QStringList entries = f.folder.entryList(QDir::Files | QDir::Hidden);
        {
            // The files above are written before the limit begins, and the inner block ends it
            // before the checks run.
            gallopa::test::DiskRefusal refusal(kRoom);
            SettleRace(*f.game);
        }
        // Three boxes and no offer, although the countdown stood at 1. The figures come from the
        // fixture's odds, 11 tenths for the win and 22 for 1-2.
        QCOMPARE(f.prompter.texts(),
                 (QStringList{"単勝  1  110\r連複  1-2  220", "単勝  1  的中\r110",
                              failing + QStringLiteral(": ファイルが大きすぎます")}));
        QCOMPARE(f.prompter.boxes[2].title, QStringLiteral("警告"));
        QCOMPARE(f.game->purse(), qint64(10000 + 110));
        // When the winners file fails, the horse files come before it in the changes, so this also
        // catches horse records replaced before the failure was known.
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(f.folder.entryList(QDir::Files | QDir::Hidden), entries);
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
        QCOMPARE(f.game->countdown(), 4);
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    void purseAddsUpOverManyRaces() {
        // Real cards, random tickets, real races: after each settlement the purse is what
        // it was, less the stakes, plus exactly the payouts the boxes announced.
        GameFixture f;
        MemoryStore store;
        f.game->setStore(&store);
        for (int k = 1; k <= 6; ++k) {
            store.putHorse(horseFile(k), MakeHorse(QStringLiteral("ウマ%1").arg(k)));
        }
        f.game->refreshHorseFiles();
        f.game->setPurse(1000000);
        for (int race = 0; race < 300; ++race) {
            // Set again for each race so that the countdown never runs out: an offer would ask a
            // question and could take an entry fee, which the sums below do not allow for.
            f.game->setCountdown(4);
            PressRaceButton(*f.game);
            const qint64 before = f.game->purse();
            qint64 stakes = 0;
            const int count = f.random.drawWhole(0, 3);
            for (int t = 0; t < count; ++t) {
                PendingTicket pending = OpenPendingTicket(*f.game);
                const int a = f.random.drawWhole(1, 6);
                const int b = f.random.drawWhole(1, 6);
                // Equal draws give a win ticket and different ones a quinella, so one loop covers
                // both kinds, with the two frames in either order.
                const Selection selection = a == b ? Selection::Win(a) : Selection::Pair(a, b);
                const int clicks = f.random.drawWhole(1, 5);
                for (int c = 0; c < clicks; ++c) {
                    ClickTicketButton(*f.game, pending, selection);
                }
                QVERIFY(CommitTicket(*f.game, pending));
                // The stake is read from the pending ticket after the clicks instead of being
                // worked out from their number, so the test does not assume what a click adds.
                stakes += pending.stake;
            }
            QCOMPARE(f.game->purse(), before - stakes);
            // Where the course button is shown it is the one that starts the race; otherwise the
            // race button, pressed a second time, does.
            if (TurfButtonsNow(*f.game).courseShown) {
                PressCourseButton(*f.game);
            } else {
                PressRaceButton(*f.game);
            }
            // The timer is stopped and the race is stepped by hand, so it runs without waiting.
            // The bound of 2000 steps turns a race that does not end into a failure instead of a
            // hang.
            f.clock->raceTimer().stop();
            for (int tick = 0; tick < 2000 && !f.game->endingArmed(); ++tick) {
                StepRace(*f.game);
            }
            QVERIFY(f.game->endingArmed());
            // Drops the boxes of earlier races, so that paid adds up this settlement's tickets
            // alone.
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
