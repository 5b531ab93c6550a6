// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader reads where a caption says too little: the bet window's tickets
// with their odds, its stake and purse and whose window it is; the horse editor's boxes
// by their labels; the purse on the idle race button; the odds board and the ticket
// holder, which also follow the model while they are open.

#include "game/files/text_rules.h"
#include "game/rules/race_clock.h"
#include "tests/support/turf_fixture.h"
#include "windows/bet_window.h"
#include "windows/horse_editor.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>

using namespace gallopa;
using namespace gallopa::test;

namespace {
QString NameOf(QObject* control) {
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}
QString DescriptionOf(QObject* control) {
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
}
} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT

    std::unique_ptr<TurfFixture> f_;
    TurfFixture& f() { return *f_; }

private slots:
    void init() {
        f_ = std::make_unique<TurfFixture>();
        f().writeHorses(6);
        f().open();
    }
    void cleanup() {
        f().close();
        f_.reset();
    }

    // Each ticket button says its ticket and odds; the stake and the purse say what
    // they are as they change; the description names the window's horse.
    void betWindowNamed() {
        f().drawCard(kStandardRoll);
        f().window->openBetWindow(3);
        BetWindow* bet = f().window->betWindow(3);
        QVERIFY(bet);
        const Odds& odds = f().game->odds();
        QCOMPARE(NameOf(Button(bet, "cmdOdds3")),
                 QStringLiteral("単勝 3 %1倍").arg(TenthsToText(odds.winOf(3))));
        for (int other : {1, 2, 4, 5, 6}) {
            const int a = std::min(3, other);
            const int b = std::max(3, other);
            QCOMPARE(NameOf(Button(bet, QStringLiteral("cmdOdds%1%2").arg(a).arg(b))),
                     QStringLiteral("連複 %1-%2 %3倍")
                         .arg(a)
                         .arg(b)
                         .arg(TenthsToText(odds.pairOf(a, b))));
        }
        QCOMPARE(DescriptionOf(bet), QStringLiteral("3枠 ウマ3"));
        QCOMPARE(NameOf(Label(bet, "lblBetMoney")), QStringLiteral("賭け金 0"));
        QCOMPARE(NameOf(Label(bet, "lblMoney")), QStringLiteral("所持金 10000"));
        Click(bet, "cmdOdds35");
        Click(bet, "cmdOdds35");
        QCOMPARE(NameOf(Label(bet, "lblBetMoney")), QStringLiteral("賭け金 200"));
        QCOMPARE(NameOf(Label(bet, "lblMoney")), QStringLiteral("所持金 9800"));
    }

    void horseEditorBoxesNamed_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("txtUmaName") << "txtUmaName"
                                    << "馬の名前";
        QTest::newRow("txtFileName") << "txtFileName"
                                     << "ファイル名";
        QTest::newRow("txtUmaInfo") << "txtUmaInfo"
                                    << "コメント";
    }
    void horseEditorBoxesNamed() {
        QFETCH(QString, box);
        QFETCH(QString, name);
        HorseEditor editor(*f().game, EditorMode::Create, RunningType::Nige, Figures{});
        editor.show();
        QWidget* field = Find(&editor, box);
        QVERIFY(field);
        QCOMPARE(NameOf(field), name);
    }

    // Back on the idle race button after a race, a player hears the places and the purse.
    void idleRaceButtonTellsThePurse() {
        QCOMPARE(DescriptionOf(f().button("cmdRace")), QStringLiteral("所持金 10000"));
        f().drawCard(kStandardRoll);
        QCOMPARE(DescriptionOf(f().button("cmdRace")), QString());
        f().game->setRaceSpeed(0);
        f().clock->endingTimer().setInterval(1);
        QSignalSpy settled(f().clock.get(), &RaceClock::raceSettled);
        f().press("cmdRace");
        QVERIFY(settled.wait(60000));
        QStringList told;
        for (int i = 0; i < 3; ++i) {
            told.append(NameOf(f().label(QStringLiteral("lblKatiUma(%1)").arg(i))));
        }
        told.append(QStringLiteral("所持金 %1").arg(f().game->purse()));
        QCOMPARE(DescriptionOf(f().button("cmdRace")), told.join(u' '));
        f().game->addToPurse(500);
        QVERIFY(DescriptionOf(f().button("cmdRace"))
                    .endsWith(QStringLiteral(" 所持金 %1").arg(f().game->purse())));
    }

    // The board follows the odds while a betting card stands and is empty between cards;
    // each cell says which ticket it is for.
    void oddsBoardFollowsTheCard() {
        QWidget* board = f().openView("mnuUmaInfo", "frmUmaInfo");
        QVERIFY(board);
        QCOMPARE(Text(board, "lblOdds12"), QString());
        QCOMPARE(NameOf(Label(board, "lblOdds12")), QStringLiteral("連複 1-2"));
        f().drawCard(kStandardRoll);
        const Odds& odds = f().game->odds();
        QCOMPARE(Text(board, "lblOdds12"), TenthsToText(odds.pairOf(1, 2)));
        QCOMPARE(Text(board, "lblOdds56"), TenthsToText(odds.pairOf(5, 6)));
        QCOMPARE(NameOf(Label(board, "lblOdds35")),
                 QStringLiteral("連複 3-5 %1倍").arg(TenthsToText(odds.pairOf(3, 5))));
        QCOMPARE(Text(board, "lblTanshou4"),
                 QStringLiteral("単4 %1").arg(TenthsToText(odds.winOf(4))));
        QCOMPARE(NameOf(Label(board, "lblTanshou4")),
                 QStringLiteral("単勝 4 %1倍").arg(TenthsToText(odds.winOf(4))));
        Odds changed = odds;
        changed.win[0] = 123;
        f().game->setOdds(changed);
        QCOMPARE(Text(board, "lblTanshou1"), QStringLiteral("単1 12.3"));
        f().game->setMode(RaceMode::Idle);
        for (const char* cell : {"lblTanshou1", "lblOdds12", "lblOdds56"}) {
            QCOMPARE(Text(board, cell), QString());
        }
    }

    // The holder shows the three slots as they stand, slot by slot for the ear too.
    void ticketHolderFollowsTheTickets() {
        f().drawCard(kStandardRoll);
        QWidget* holder = f().openView("mnuBaken", "frmBaken");
        QVERIFY(holder);
        QCOMPARE(NameOf(Label(holder, "lblBaken(0)")), QStringLiteral("馬券1 なし"));
        f().game->addTicket({Selection::Pair(3, 5), 300});
        QCOMPARE(Text(holder, "lblBaken(0)"), QStringLiteral("3-5"));
        QCOMPARE(Text(holder, "lblBetMoney(0)"), QStringLiteral("300"));
        QCOMPARE(NameOf(Label(holder, "lblBaken(0)")), QStringLiteral("馬券1 3-5"));
        QCOMPARE(NameOf(Label(holder, "lblBetMoney(0)")), QStringLiteral("賭け金 300"));
        QCOMPARE(NameOf(Label(holder, "lblBaken(1)")), QStringLiteral("馬券2 なし"));
        f().game->clearTickets();
        QCOMPARE(Text(holder, "lblBaken(0)"), QString());
    }
};

GALLOPA_TEST_MAIN(QApplication, TestAccessibleNames)
#include "test_accessible_names.moc"
