// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/text_rules.h"
#include "game/rules/tickets.h"
#include "tests/support/game_fixture.h"

#include <QCoreApplication>

using namespace gallopa;
using namespace gallopa::test;

// Exercises the buying of betting tickets, from the first click to the charge on the purse, with
// the pairing of frames and payouts alongside. OpenPendingTicket starts a ticket with its own
// working purse; an accepted ClickTicketButton moves 100 from there to the stake, and CommitTicket
// then charges the game's purse and fills a slot. Refusals show up as boxes recorded by the
// fixture's prompter. Tests that need a game build their own GameFixture, so purse, tickets and
// boxes start afresh for every data row.
class TestTickets : public QObject {
    Q_OBJECT
private slots:
    void clicks_data() {
        QTest::addColumn<qint64>("purse");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<qint64>("stake");
        QTest::addColumn<qint64>("working");
        QTest::addColumn<int>("boxes");
        QTest::newRow("two clicks on one pair") << qint64(10000) << QStringList{"1-2", "1-2"}
                                                << "1-2" << qint64(200) << qint64(9800) << 0;
        // A later click replaces the selection but keeps what is already staked: 100 from 1-2 and
        // 100 from 1-3 end as 200 on 1-3.
        QTest::newRow("the last selection takes the stake")
            << qint64(10000) << QStringList{"1-2", "1-3"} << "1-3" << qint64(200) << qint64(9800)
            << 0;
        QTest::newRow("pair then win") << qint64(10000) << QStringList{"2-5", "単2"} << "単2"
                                       << qint64(200) << qint64(9800) << 0;
        // The working purse goes 50, -50, -150: being below zero does not stop a click, while
        // standing at exactly zero does, as the next row shows.
        QTest::newRow("a purse of 50 goes negative")
            << qint64(50) << QStringList{"単1", "単1"} << "単1" << qint64(200) << qint64(-150) << 0;
        QTest::newRow("no money") << qint64(0) << QStringList{"単1", "3-4"} << "" << qint64(0)
                                  << qint64(0) << 2;
        QTest::newRow("a purse at its lower limit cannot pay")
            << -kMaxWhole << QStringList{"単1"} << "" << qint64(0) << -kMaxWhole << 1;
        // The first click lands exactly on -kMaxWhole, which is allowed; the second would pass it,
        // so it adds one box and leaves the stake at 100.
        QTest::newRow("a purse 100 above its lower limit pays once")
            << -kMaxWhole + 100 << QStringList{"単1", "単1"} << "単1" << qint64(100) << -kMaxWhole
            << 1;
        QTest::newRow("runs dry at exactly zero") << qint64(200) << QStringList{"単4", "単4", "単4"}
                                                  << "単4" << qint64(200) << qint64(0) << 1;
    }
    void clicks() {
        QFETCH(qint64, purse);
        QFETCH(QStringList, clicks);
        QFETCH(QString, selection);
        QFETCH(qint64, stake);
        QFETCH(qint64, working);
        QFETCH(int, boxes);
        GameFixture f;
        // The purse has to be set before the ticket is opened, because opening copies it into
        // workingPurse.
        f.game->setPurse(purse);
        PendingTicket pending = OpenPendingTicket(*f.game);
        for (const QString& c : clicks) {
            ClickTicketButton(*f.game, pending, SelectionOf(c));
        }
        QCOMPARE(SelectionText(pending.selection), selection);
        QCOMPARE(pending.stake, stake);
        QCOMPARE(pending.workingPurse, working);
        QCOMPARE(f.prompter.boxes.size(), boxes);
        for (const auto& b : f.prompter.boxes) {
            QCOMPARE(b.title, QStringLiteral("警告"));
            QCOMPARE(b.text, QStringLiteral("お金がありません"));
        }
        QCOMPARE(f.game->purse(), purse); // clicks never touch the purse
    }

    void commitsFillTheFirstFreeSlot() {
        GameFixture f;
        QVERIFY(f.game->addTicket({Selection::Pair(1, 2), 100}));
        PendingTicket pending = OpenPendingTicket(*f.game);
        for (int i = 0; i < 3; ++i) {
            ClickTicketButton(*f.game, pending, Selection::Win(4));
        }
        QVERIFY(CommitTicket(*f.game, pending));
        QCOMPARE(SelectionText(f.game->tickets()[1].selection), QStringLiteral("単4"));
        QCOMPARE(f.game->tickets()[1].stake, qint64(300));
        QCOMPARE(f.game->purse(), qint64(9700));
        // Committing leaves the pending ticket as it was, so its 300 is charged a second time and
        // the purse goes from 9700 to 9400.
        QVERIFY(CommitTicket(*f.game, pending)); // the same selection again
        QCOMPARE(SelectionText(f.game->tickets()[2].selection), QStringLiteral("単4"));
        // Slots 0 to 2 are now taken. The snapshot is held against the tickets after the refused
        // commit, which must neither overwrite a slot nor charge the purse.
        const TicketHolder full = f.game->tickets();
        QVERIFY(!CommitTicket(*f.game, pending));
        QCOMPARE(f.prompter.texts(), QStringList{"馬券は３点までです"});
        QCOMPARE(f.game->purse(), qint64(9400));
        QCOMPARE(f.game->tickets()[0].selection, full[0].selection);
        QCOMPARE(f.game->tickets()[2].stake, full[2].stake);
    }

    void twoOpenWindowsBothPay() {
        // Each window keeps its own copy of the purse while open; committing takes the
        // stake from the purse as it stands, so neither ticket comes free.
        GameFixture f;
        PendingTicket first = OpenPendingTicket(*f.game);
        PendingTicket second = OpenPendingTicket(*f.game);
        ClickTicketButton(*f.game, first, Selection::Win(1));
        ClickTicketButton(*f.game, second, Selection::Pair(2, 3));
        ClickTicketButton(*f.game, second, Selection::Pair(2, 3));
        QVERIFY(CommitTicket(*f.game, first));
        QVERIFY(CommitTicket(*f.game, second));
        // The stakes are 100 and 200, so 10000 falls to 9700. Writing back the second window's
        // working purse would leave 9800 and lose the first charge.
        QCOMPARE(f.game->purse(), qint64(9700));
    }

    // Six hundred coins of tickets are six hundred coins out of the purse, or no ticket:
    // a stake the purse cannot pay without passing its lower bound is refused.
    void stakesNearTheLowerBound_data() {
        QTest::addColumn<qint64>("purse");
        QTest::addColumn<bool>("committed");
        QTest::newRow("at the bound") << -kMaxWhole << false;
        // Paying 600 from here would end one below -kMaxWhole; the next row ends exactly on it,
        // which is still allowed.
        QTest::newRow("599 above the bound") << -kMaxWhole + 599 << false;
        QTest::newRow("600 above the bound") << -kMaxWhole + 600 << true;
    }
    void stakesNearTheLowerBound() {
        QFETCH(qint64, purse);
        QFETCH(bool, committed);
        GameFixture f;
        // Opening with 1000 to spare lets all six clicks through and leaves the working purse 400
        // above the bound, so a refusal can come only from CommitTicket.
        f.game->setPurse(-kMaxWhole + 1000);
        PendingTicket pending = OpenPendingTicket(*f.game);
        for (int i = 0; i < 6; ++i) {
            QVERIFY(ClickTicketButton(*f.game, pending, Selection::Win(2)));
        }
        QCOMPARE(pending.stake, qint64(600));
        f.game->setPurse(purse); // another window's ticket went first
        QCOMPARE(CommitTicket(*f.game, pending), committed);
        QCOMPARE(f.game->purse(), committed ? purse - 600 : purse);
        QCOMPARE(f.game->tickets()[0].isFree(), !committed);
        QCOMPARE(f.prompter.texts(),
                 committed ? QStringList{} : QStringList{QStringLiteral("お金がありません")});
    }

    void pairsOfAFrame_data() {
        QTest::addColumn<int>("frame");
        QTest::addColumn<QStringList>("pairs");
        QTest::newRow("1") << 1 << QStringList{"1-2", "1-3", "1-4", "1-5", "1-6"};
        QTest::newRow("3") << 3 << QStringList{"1-3", "2-3", "3-4", "3-5", "3-6"};
        QTest::newRow("6") << 6 << QStringList{"1-6", "2-6", "3-6", "4-6", "5-6"};
    }
    void pairsOfAFrame() {
        QFETCH(int, frame);
        QFETCH(QStringList, pairs);
        QStringList got;
        for (const auto& [a, b] : PairsOfFrame(frame)) {
            // The two frames go in swapped, yet the text must read lower number first, as in 1-3
            // and 3-4 for frame 3.
            got << SelectionText(Selection::Pair(b, a));
        }
        QCOMPARE(got, pairs);
    }

    void payoutsAreExact() {
        QCOMPARE(Payout(41, 100), qint64(410)); // 4.1 x 100 in binary is 409.999…
        // The odds are given in tenths, so 148 stands for 14.8 and the payout is 148 x 200 / 10 =
        // 2960.
        QCOMPARE(Payout(148, 200), qint64(2960));
        QCOMPARE(Payout(818, 900), qint64(73620));
        QCOMPARE(Payout(818, kMaxWhole), kMaxWhole); // bounded, not wrapped
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestTickets)
#include "test_tickets.moc"
