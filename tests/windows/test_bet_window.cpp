// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The six bet windows as the player uses them: where their controls sit, what a click
// on a ticket button buys, what a commit writes into the ticket holder and takes from
// the purse, and how a window closes without buying anything.

#include "game/files/text_rules.h"
#include "game/words/commentary_words.h"
#include "tests/support/recording_speaker.h"
#include "tests/support/turf_fixture.h"
#include "windows/bet_window.h"
#include "windows/odds_board.h"
#include "windows/ticket_holder_window.h"

#include <QAccessible>
#include <QApplication>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// One ticket slot as its two labels show it. A default Slot has two empty strings, so `{}` in an
// expected list stands for a free slot, and the defaulted equality lets QCOMPARE match whole lists
// in slot order.
struct Slot {
    QString selection;
    QString stake;
    bool operator==(const Slot&) const = default;
};

} // namespace

class TestBetWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<gallopa::test::TurfFixture> f_;
    // Usable only between init() and cleanup(). It is const yet hands out a mutable fixture,
    // because the pointer's constness does not extend to what it points to; the const helpers
    // holder() and boardOdds() need that to open views.
    gallopa::test::TurfFixture& f() const { return *f_; }

    // A press of the frame button on the race window.
    BetWindow* open(int frame) {
        // The window is looked up by frame after the press, so the result may be one that was
        // already open, with its pending ticket, and not a fresh one.
        QTest::mouseClick(f().button(QStringLiteral("cmdOdds%1").arg(frame)), Qt::LeftButton);
        return f().window->betWindow(frame);
    }
    // A click on the ticket button that shows `selection` ("単3", "3-5").
    static void click(QWidget* w, const QString& selection) {
        // The match is on the exact button text, not the object name, and the search stops at the
        // first hit, so one call makes one click.
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (b->text() == selection) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        // QFAIL returns from this helper alone: the failure is recorded, but the calling test
        // carries on with its next statement.
        QFAIL(qPrintable(QStringLiteral("no ticket button %1").arg(selection)));
    }
    // Presses Bet without checking the outcome, so it also serves for a ticket that is expected to
    // be refused. A window that closes does so with some delay, so callers wait for it with
    // QTRY_VERIFY.
    void buy(int frame, const QStringList& clicks) {
        BetWindow* w = open(frame);
        QVERIFY(w);
        for (const QString& c : clicks) {
            click(w, c);
        }
        QTest::mouseClick(Button(w, "cmdBet"), Qt::LeftButton);
    }
    // The slots as the ticket holder shows them.
    // Opened from 「馬券....」 and closed again, as a player looks.
    QList<Slot> holder() const {
        // The list has three entries whatever has been bought, free slots included, so expected
        // lists must be padded with `{}` to three.
        QList<Slot> shown;
        QWidget* h = f().openView("mnuBaken", "frmBaken");
        for (int i = 0; i < 3; ++i) {
            shown.append({h->findChild<QLabel*>(QStringLiteral("lblBaken(%1)").arg(i))->text(),
                          h->findChild<QLabel*>(QStringLiteral("lblBetMoney(%1)").arg(i))->text()});
        }
        h->close();
        return shown;
    }
    // Opened from 「オッズ表....」 and closed again.
    QString boardOdds(const QString& pair) const {
        // `pair` is the two digits without the hyphen, such as "12" for lblOdds12. The board is
        // opened anew on each call, so the text is the board's at that moment, which
        // oddsCopiedAtOpening() relies on.
        QWidget* board = f().openView("mnuUmaInfo", "frmUmaInfo");
        const QString odds = board->findChild<QLabel*>(QStringLiteral("lblOdds") + pair)->text();
        board->close();
        return odds;
    }

private slots:
    // Runs before every test function and again before every data row, so each starts with its own
    // fixture, six horses and a drawn card. Tests that set no purse count from the 10000 that
    // layout() checks.
    void init() {
        f_ = std::make_unique<gallopa::test::TurfFixture>();
        f().writeHorses(6);
        f().open();
        f().drawCard(kStandardRoll);
    }
    // Runs after a failed test too. The fixture is closed before it is destroyed, the same order
    // startClosesBetWindows() keeps when it swaps fixtures by hand.
    void cleanup() {
        f().close();
        f_.reset();
    }

    // Each frame button opens its own window: top level, not modal, fixed in size.
    void opens_data() {
        QTest::addColumn<int>("frame");
        for (int k = 1; k <= 6; ++k) {
            QTest::addRow("frmBet%d", k) << k;
        }
    }
    void opens() {
        QFETCH(int, frame);
        BetWindow* w = open(frame);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(w->isWindow());
        // Having no parent widget means that Qt's parent-child ownership will not delete or close
        // this window along with the race window.
        QCOMPARE(w->parentWidget(), nullptr);
        QVERIFY(!w->isModal());
        QCOMPARE(w->objectName(), QStringLiteral("frmBet%1").arg(frame));
        QCOMPARE(w->windowTitle(), QStringLiteral("Bet On..."));
        // Equal minimum and maximum sizes are what keep the player from resizing it.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->size(), ClientSizeForWindow(4035, 3180));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        // The other frames have no window open.
        for (int k = 1; k <= 6; ++k) {
            // Expects a window for the pressed frame and null for the other five.
            QCOMPARE(f().window->betWindow(k) != nullptr, k == frame);
        }
        // A second press brings the same window forward, its pending ticket kept.
        click(w, QStringLiteral("単%1").arg(frame));
        // The same pointer proves no second window was made, and the "100" below proves the one
        // click survived; a fresh window would show "0".
        QCOMPARE(open(frame), w);
        QCOMPARE(Text(w, "lblBetMoney"), QStringLiteral("100"));
    }

    // Every window's controls where its row of the layout puts them, with the odds of
    // the race on the board.
    void layout_data() {
        QTest::addColumn<int>("frame");
        QTest::addColumn<QStringList>("pairs");
        // The caption 所持金 has a different object name in each window, so every row must supply it.
        QTest::addColumn<QString>("purseLabel");
        // Five left and width pairs: indexes 0 and 1 are the caption, 2 and 3 lblBet, 4 and 5
        // lblBetMoney, 6 and 7 lblMoney, 8 and 9 cmdCancel. In each row the two money labels end
        // at 3735, as in frmBet1 where 1920 + 1815 = 3735; the fifth pair button and Bet end there
        // too.
        QTest::addColumn<QList<int>>("lefts"); // Left, Width of 所持金, lblBet,
                                               // lblBetMoney, lblMoney, cmdCancel
        QTest::newRow("frmBet1") << 1 << QStringList{"1-2", "1-3", "1-4", "1-5", "1-6"} << "Label2"
                                 << QList<int>{960,  855,  1080, 735, 1920,
                                               1815, 1920, 1815, 960, 1335};
        // Pairs put the lower number first, so window 2 has "1-2" and not "2-1". The object names
        // follow the same order.
        QTest::newRow("frmBet2") << 2 << QStringList{"1-2", "2-3", "2-4", "2-5", "2-6"} << "Label7"
                                 << QList<int>{1080, 735,  1080, 735,  2040,
                                               1695, 2040, 1695, 1080, 1215};
        QTest::newRow("frmBet3") << 3 << QStringList{"1-3", "2-3", "3-4", "3-5", "3-6"} << "Label6"
                                 << QList<int>{960,  735,  960,  615, 1680,
                                               2055, 1800, 1935, 960, 1335};
        QTest::newRow("frmBet4") << 4 << QStringList{"1-4", "2-4", "3-4", "4-5", "4-6"} << "Label5"
                                 << QList<int>{960,  735,  960,  615, 1680,
                                               2055, 1800, 1935, 960, 1335};
        QTest::newRow("frmBet5") << 5 << QStringList{"1-5", "2-5", "3-5", "4-5", "5-6"} << "Label4"
                                 << QList<int>{960,  735,  960,  615, 1680,
                                               2055, 1800, 1935, 960, 1335};
        QTest::newRow("frmBet6") << 6 << QStringList{"1-6", "2-6", "3-6", "4-6", "5-6"} << "Label3"
                                 << QList<int>{1080, 735,  960,  615,  1680,
                                               2055, 1920, 1815, 1080, 1215};
    }
    void layout() {
        QFETCH(int, frame);
        QFETCH(QStringList, pairs);
        QFETCH(QString, purseLabel);
        QFETCH(QList<int>, lefts);
        BetWindow* w = open(frame);
        QVERIFY(w);
        for (int i = 0; i < 5; ++i) {
            // Turns "3-5" into "35", the ending shared by cmdOdds35 and lblOdds35.
            const QString digits = QString(pairs[i]).remove(QLatin1Char('-'));
            // Columns are 720 apart and 615 wide, which leaves gaps of 105. The lefts run 240,
            // 960, 1680, 2400, 3120.
            const int left = 240 + 720 * i;
            QPushButton* b = Button(w, "cmdOdds" + digits);
            QVERIFY2(b, qPrintable(digits));
            QCOMPARE(b->text(), pairs[i]);
            QCOMPARE(b->geometry(), Twips(left, 240, 615, 375));
            const auto* odds = w->findChild<QLabel*>("lblOdds" + digits);
            QVERIFY(odds);
            // The button above ends at 240 + 375 = 615, so the label's top edge overlaps it by 15.
            // The win button and its label, at 1200 and 1560, overlap by the same amount.
            QCOMPARE(odds->geometry(), Twips(left, 600, 615, 375));
            QCOMPARE(odds->frameShape(), QFrame::Box);
            QCOMPARE(odds->alignment(), Qt::AlignCenter);
            // Guards the next comparison, which would also pass if the window and the board were
            // both blank.
            QVERIFY(!odds->text().isEmpty());
            QCOMPARE(odds->text(), boardOdds(digits));
        }
        QPushButton* win = Button(w, QStringLiteral("cmdOdds%1").arg(frame));
        QVERIFY(win);
        QCOMPARE(win->text(), QStringLiteral("単%1").arg(frame));
        QCOMPARE(win->geometry(), Twips(240, 1200, 615, 375));
        const auto* winOdds = w->findChild<QLabel*>(QStringLiteral("lblOdds%1").arg(frame));
        QVERIFY(winOdds);
        QCOMPARE(winOdds->geometry(), Twips(240, 1560, 615, 375));
        QCOMPARE(winOdds->frameShape(), QFrame::Box);
        // Odds are held as whole tenths and turned into text for display: 999 reads "99.9".
        QCOMPARE(winOdds->text(), TenthsToText(f().game->odds().winOf(frame)));

        const auto* purse = w->findChild<QLabel*>(purseLabel);
        QVERIFY(purse);
        QCOMPARE(purse->text(), QStringLiteral("所持金"));
        QCOMPARE(purse->geometry(), Twips(lefts[0], 1800, lefts[1], 375));
        QCOMPARE(purse->alignment(), Qt::AlignCenter);
        const auto* bet = w->findChild<QLabel*>("lblBet");
        QCOMPARE(bet->geometry(), Twips(lefts[2], 1200, lefts[3], 375));
        QCOMPARE(bet->alignment(), Qt::AlignCenter);
        QCOMPARE(bet->text(), QString());
        const auto* betMoney = w->findChild<QLabel*>("lblBetMoney");
        QCOMPARE(betMoney->geometry(), Twips(lefts[4], 1200, lefts[5], 375));
        QCOMPARE(betMoney->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(betMoney->text(), QStringLiteral("0"));
        const auto* money = w->findChild<QLabel*>("lblMoney");
        QCOMPARE(money->geometry(), Twips(lefts[6], 1800, lefts[7], 375));
        QCOMPARE(money->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(money->text(), QStringLiteral("10000"));
        QPushButton* cancel = Button(w, "cmdCancel");
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(cancel->geometry(), Twips(lefts[8], 2280, lefts[9], 375));
        QPushButton* commit = Button(w, "cmdBet");
        QCOMPARE(commit->text(), QStringLiteral("Bet"));
        QCOMPARE(commit->geometry(), Twips(2400, 2280, 1335, 375));
        // Bet stays disabled until a ticket is pending, which is also what makes Enter do nothing
        // in the keyboard test.
        QVERIFY(!commit->isEnabled());
        // Six ticket buttons, Cancel and Bet: nothing else to press.
        QCOMPARE(w->findChildren<QPushButton*>().size(), 8);
    }

    // What clicks on the ticket buttons make of the pending ticket and the working purse.
    void clicks_data() {
        QTest::addColumn<int>("frame");
        QTest::addColumn<qint64>("purse");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("stake");
        QTest::addColumn<QString>("working");
        QTest::addColumn<int>("refusals"); // "お金がありません" boxes
        // Each accepted click adds 100 to the stake and takes 100 from the working purse: two
        // clicks give 200 and 9800.
        QTest::newRow("1-2 twice") << 1 << qint64(10000) << QStringList{"1-2", "1-2"} << "1-2"
                                   << "200"
                                   << "9800" << 0;
        // Clicking another selection replaces the first but keeps the stake built up so far, so
        // the whole 200 ends on 1-3 and nothing stays on 1-2.
        QTest::newRow("1-2 then 1-3") << 1 << qint64(10000) << QStringList{"1-2", "1-3"} << "1-3"
                                      << "200"
                                      << "9800" << 0;
        QTest::newRow("2-5 then 単2") << 2 << qint64(10000) << QStringList{"2-5", "単2"} << "単2"
                                      << "200"
                                      << "9800" << 0;
        // A click needs no full 100 in hand. From 50 it is accepted and leaves -50, and in the
        // next row a second click is accepted from -50 and leaves -150. The refusals in this table
        // come at a working purse of exactly 0.
        QTest::newRow("purse 50, one click") << 2 << qint64(50) << QStringList{"2-5"} << "2-5"
                                             << "100"
                                             << "-50" << 0;
        QTest::newRow("purse 50, two clicks")
            << 2 << qint64(50) << QStringList{"2-5", "単2"} << "単2"
            << "200"
            << "-150" << 0;
        QTest::newRow("purse 0") << 4 << qint64(0) << QStringList{"単4", "1-4"} << ""
                                 << "0"
                                 << "0" << 2;
        // The first click brings 100 down to 0. The second is refused, and a refused click changes
        // neither the selection nor the stake, so 5-6 stays at 100.
        QTest::newRow("purse 100 to 0, then refused")
            << 5 << qint64(100) << QStringList{"5-6", "単5"} << "5-6"
            << "100"
            << "0" << 1;
    }
    void clicks() {
        QFETCH(int, frame);
        QFETCH(qint64, purse);
        QFETCH(QStringList, clicks);
        QFETCH(QString, selection);
        QFETCH(QString, stake);
        QFETCH(QString, working);
        QFETCH(int, refusals);
        // Set before the window opens, so that the window starts from the purse under test; the
        // check after open() confirms it.
        f().game->setPurse(purse);
        BetWindow* w = open(frame);
        QCOMPARE(Text(w, "lblMoney"), NumberToText(purse));
        for (const QString& c : clicks) {
            click(w, c);
        }
        QCOMPARE(Text(w, "lblBet"), selection);
        QCOMPARE(Text(w, "lblBetMoney"), stake);
        QCOMPARE(Text(w, "lblMoney"), working);
        // Bet depends on there being a stake, not on the purse: in the rows that end at -50 and
        // -150 it is enabled.
        QCOMPARE(Button(w, "cmdBet")->isEnabled(), stake != QLatin1String("0"));
        QCOMPARE(f().prompter.boxes.size(), refusals);
        for (const auto& box : f().prompter.boxes) {
            QCOMPARE(box.title, QStringLiteral("警告"));
            QCOMPARE(box.text, QStringLiteral("お金がありません"));
            QCOMPARE(box.icon, BoxIcon::Exclamation);
        }
        // Nothing is bought until Bet.
        QCOMPARE(f().text("lblMoney"), NumberToText(purse));
        // `QList<Slot>(3)` is three default slots, that is, an empty holder.
        QCOMPARE(holder(), QList<Slot>(3));
    }

    // With nothing in hand no ticket button takes a click.
    void noMoneyOnEveryButton() {
        f().game->setPurse(0);
        BetWindow* w = open(6);
        const QStringList all{"1-6", "2-6", "3-6", "4-6", "5-6", "単6"};
        for (const QString& c : all) {
            click(w, c);
        }
        // Six clicks, six boxes: the warning comes on every refused click, not just on the first.
        QCOMPARE(f().prompter.boxes.size(), 6);
        QCOMPARE(Text(w, "lblBetMoney"), QStringLiteral("0"));
        QCOMPARE(Text(w, "lblBet"), QString());
        QVERIFY(!Button(w, "cmdBet")->isEnabled());
    }

    // Bet writes the pending ticket into the first free slot and takes its stake.
    void commit_data() {
        QTest::addColumn<int>("frame");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("stake");
        QTest::newRow("単4 three times") << 4 << QStringList{"単4", "単4", "単4"} << "単4"
                                         << "300";
        QTest::newRow("2-5 then 単2") << 2 << QStringList{"2-5", "単2"} << "単2"
                                      << "200";
        QTest::newRow("3-5 twice") << 3 << QStringList{"3-5", "3-5"} << "3-5"
                                   << "200";
    }
    void commit() {
        QFETCH(int, frame);
        QFETCH(QStringList, clicks);
        QFETCH(QString, selection);
        QFETCH(QString, stake);
        // A successful purchase. The ShownWindow check has to stay ahead of holder(), because
        // holder() opens frmBaken itself.
        buy(frame, clicks);
        // Nothing opens by itself: the holder is shown only when the player asks.
        QVERIFY(!ShownWindow("frmBaken"));
        QCOMPARE(holder(), (QList<Slot>{{selection, stake}, {}, {}}));
        // The race window's purse drops by the stake alone: three clicks on 単4 leave 10000 - 300 =
        // 9700.
        QCOMPARE(f().text("lblMoney"), NumberToText(10000 - stake.toInt()));
        // The window does not have to be gone as soon as the click returns; QTRY_VERIFY keeps the
        // event loop running until it is, or until the time limit.
        QTRY_VERIFY(!f().window->betWindow(frame));
        QCOMPARE(f().prompter.boxes.size(), 0);
    }

    // Three tickets a race; the same selection may fill two slots; a fourth is refused
    // and its window stays open with the ticket still pending.
    void threeTicketsARace() {
        // The first three purchases cost 100, 200 and 100, which leaves 9600. The fourth, for 300,
        // finds no free slot and must change neither the holder nor that purse.
        buy(1, {"単1"});
        buy(1, {"1-2", "1-2"});
        buy(6, {"1-6"});
        buy(1, {"単1", "単1", "単1"});
        QCOMPARE(holder(), (QList<Slot>{{"単1", "100"}, {"1-2", "200"}, {"1-6", "100"}}));
        QCOMPARE(f().text("lblMoney"), QStringLiteral("9600"));
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(f().prompter.boxes[0].text, QStringLiteral("馬券は３点までです"));
        QCOMPARE(f().prompter.boxes[0].icon, BoxIcon::Exclamation);
        BetWindow* w = f().window->betWindow(1);
        QVERIFY(w && w->isVisible());
        QCOMPARE(Text(w, "lblBet"), QStringLiteral("単1"));
        QCOMPARE(Text(w, "lblBetMoney"), QStringLiteral("300"));
        // The refused window still counts its pending stake: 9600 - 300 = 9300. Cancel then drops
        // it, and the race window still reads 9600.
        QCOMPARE(Text(w, "lblMoney"), QStringLiteral("9300"));
        QTest::mouseClick(Button(w, "cmdCancel"), Qt::LeftButton);
        QTRY_VERIFY(!f().window->betWindow(1));
        QCOMPARE(f().text("lblMoney"), QStringLiteral("9600"));
    }

    // 3-5 can be bought from window 3 and from window 5. The two purchases keep separate slots
    // with their own stakes and are not merged into one of 300.
    void sameSelectionTwice() {
        buy(3, {"3-5"});
        buy(5, {"3-5", "3-5"});
        QCOMPARE(holder(), (QList<Slot>{{"3-5", "100"}, {"3-5", "200"}, {}}));
        QCOMPARE(f().text("lblMoney"), QStringLiteral("9700"));
    }

    // Two windows open at once: each ticket costs its own stake, neither is free.
    void twoWindowsOpen() {
        // Both windows open on a purse of 10000, and their working purses reach 9900 and 9800
        // before either commits. If Bet wrote its own working purse back, the second commit would
        // leave 9800 and the first ticket would be free. Taking each stake from the current purse
        // gives 9700.
        BetWindow* three = open(3);
        BetWindow* five = open(5);
        click(three, "3-4");
        click(five, "単5");
        click(five, "単5");
        QTest::mouseClick(Button(three, "cmdBet"), Qt::LeftButton);
        QTest::mouseClick(Button(five, "cmdBet"), Qt::LeftButton);
        QCOMPARE(holder(), (QList<Slot>{{"3-4", "100"}, {"単5", "200"}, {}}));
        QCOMPARE(f().text("lblMoney"), QStringLiteral("9700"));
    }

    // Cancel, or closing the window from its frame, buys nothing.
    void closeWithoutBuying_data() {
        QTest::addColumn<bool>("fromFrame");
        QTest::newRow("cmdCancel") << false;
        QTest::newRow("window frame") << true;
    }
    void closeWithoutBuying() {
        QFETCH(bool, fromFrame);
        // One ticket is bought first, so that the later comparison is with a holder that has
        // something to lose, and the purse to preserve is 9900.
        buy(2, {"単2"});
        const QList<Slot> before = holder();
        BetWindow* w = open(4);
        click(w, "4-5");
        click(w, "4-5");
        click(w, "単4");
        if (fromFrame) {
            // close() returns true only if the window accepted the close event.
            QVERIFY(w->close());
        } else {
            QTest::mouseClick(Button(w, "cmdCancel"), Qt::LeftButton);
        }
        QTRY_VERIFY(!f().window->betWindow(4));
        QCOMPARE(holder(), before);
        QCOMPARE(f().text("lblMoney"), QStringLiteral("9900"));
        // Its state went with it: the next opening starts afresh.
        w = open(4);
        // The closed window held 300 on 単4. The new one shows no selection, no stake and the full
        // 9900, not 9600.
        QCOMPARE(Text(w, "lblBet"), QString());
        QCOMPARE(Text(w, "lblBetMoney"), QStringLiteral("0"));
        QCOMPARE(Text(w, "lblMoney"), QStringLiteral("9900"));
        QVERIFY(!Button(w, "cmdBet")->isEnabled());
    }

    // The keyboard: Enter buys once Bet can be pressed, Escape is Cancel.
    void keyboard_data() {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("purse");
        QTest::newRow("Enter buys") << 2 << int(Qt::Key_Return) << true << "9800";
        QTest::newRow("keypad Enter buys") << 1 << int(Qt::Key_Enter) << true << "9900";
        QTest::newRow("Enter with Bet disabled") << 0 << int(Qt::Key_Return) << false << "10000";
        QTest::newRow("Escape cancels") << 2 << int(Qt::Key_Escape) << true << "10000";
    }
    void keyboard() {
        QFETCH(int, clicks);
        QFETCH(int, key);
        QFETCH(bool, closes);
        QFETCH(QString, purse);
        BetWindow* w = open(3);
        w->activateWindow();
        // Not qWaitForWindowActive: Qt counts a window as active while the window it
        // belongs to is, so that would not wait for the bet window's own turn.
        QTRY_COMPARE(QApplication::activeWindow(), w);
        for (int i = 0; i < clicks; ++i) {
            click(w, "3-5");
        }
        // The focus on a ticket button: the key goes there first, as a player's would.
        QTest::keyClick(Button(w, "cmdOdds35"), static_cast<Qt::Key>(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        if (closes) {
            QTRY_VERIFY(!f().window->betWindow(3));
        } else {
            QVERIFY(f().window->betWindow(3));
        }
        QCOMPARE(f().text("lblMoney"), purse);
        QCOMPARE(holder()[0].selection.isEmpty(), purse == "10000");
    }

    // Space on a ticket button clicks it with the focus staying put, so a player who
    // hears the game learns the stake and the purse only from the commentary.
    void spaceTellsTheStakeAndThePurse() {
        RecordingSpeaker speaker;
        f().game->setSpeaker(&speaker);
        BetWindow* w = open(3);
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QPushButton* ticket = Button(w, "cmdOdds35");
        ticket->setFocus();
        speaker.clear(); // the card, told as it was drawn
        QTest::keyClick(ticket, Qt::Key_Space);
        QTest::keyClick(ticket, Qt::Key_Space);
        QCOMPARE(Text(w, "lblBetMoney"), QStringLiteral("200"));
        const qint64 purse = Text(w, "lblMoney").toLongLong();
        QCOMPARE(speaker.said,
                 (QStringList{StakeUtterance(100, purse + 100), StakeUtterance(200, purse)}));
        QCOMPARE(speaker.said.last(),
                 QStringLiteral("かけきん にひゃく しょじきん ") + KanaNumber(purse));
        QCOMPARE(speaker.kinds, QList<Utterance::Kind>(2, Utterance::Kind::Stake));
        f().game->setSpeaker(nullptr);
    }

    // Assistive technology meets the bet window as a dialog, not as a bare panel.
    void isADialog() {
        BetWindow* w = open(2);
        QVERIFY(qobject_cast<QDialog*>(w));
        QVERIFY(w->isWindow());
        // The role is what a screen reader is told. It is checked apart from the class, since the
        // type alone does not show what gets announced.
        QCOMPARE(QAccessible::queryAccessibleInterface(w)->role(), QAccessible::Dialog);
    }

    // A window shows the board as it stood when the window opened.
    void oddsCopiedAtOpening() {
        // Both windows must be open before the odds change, or there would be no earlier figures
        // for them to keep.
        BetWindow* one = open(1);
        BetWindow* two = open(2);
        const QString odds12 = boardOdds("12");
        QCOMPARE(Text(one, "lblOdds12"), odds12);
        QCOMPARE(Text(two, "lblOdds12"), odds12);
        // A copy is edited and handed back through setOdds(), so the game takes the change as a
        // whole set of odds. PairSlot gives the index of pair 1-2, and 999 tenths must read "99.9"
        // on the board.
        Odds changed = f().game->odds();
        changed.pairs[static_cast<std::size_t>(race::PairSlot(1, 2))] = 999;
        f().game->setOdds(changed);
        QCOMPARE(boardOdds("12"), QStringLiteral("99.9"));
        QCOMPARE(Text(one, "lblOdds12"), odds12);
        QCOMPARE(Text(two, "lblOdds12"), odds12);
        QTest::mouseClick(Button(two, "cmdCancel"), Qt::LeftButton);
        // Window 2 has to be gone before it is opened again: a press while it is still open would
        // bring the old one forward, with the old odds.
        QTRY_VERIFY(!f().window->betWindow(2));
        QCOMPARE(Text(open(2), "lblOdds12"), QStringLiteral("99.9"));
    }

    // Betting closes with the start: open windows go, and what they held is not bought.
    void startClosesBetWindows_data() {
        QTest::addColumn<int>("roll");
        QTest::addColumn<QString>("start");
        QTest::newRow("standard course") << kStandardRoll << "cmdRace";
        QTest::newRow("1600M course") << kCourse1600Roll << "cmdRace2";
    }
    void startClosesBetWindows() {
        QFETCH(int, roll);
        QFETCH(QString, start);
        // init() has already drawn the standard card, so another course needs a new fixture. The
        // steps repeat those of init(), after closing the old fixture.
        if (roll != kStandardRoll) {
            f().close();
            f_ = std::make_unique<gallopa::test::TurfFixture>();
            f().writeHorses(6);
            f().open();
            f().drawCard(roll);
        }
        // One ticket is bought and two are left pending in open windows. Only the bought one may
        // count afterwards: the purse must be 10000 - 100 = 9900, not 9700.
        buy(6, {"単6"});
        click(open(2), "2-3");
        click(open(5), "5-6");
        // Each course has its own start button, which is why the row supplies its name.
        f().press(start);
        QVERIFY(f().game->raceClockRunning());
        QTRY_VERIFY(!f().window->betWindow(2));
        QTRY_VERIFY(!f().window->betWindow(5));
        QCOMPARE(holder(), (QList<Slot>{{"単6", "100"}, {}, {}}));
        QCOMPARE(f().text("lblMoney"), QStringLiteral("9900"));
        for (int k = 1; k <= 6; ++k) {
            // With the frame buttons disabled, a press can no longer open a bet window once the
            // race is running.
            QVERIFY(!f().button(QStringLiteral("cmdOdds%1").arg(k))->isEnabled());
        }
    }
};

// The tests create widgets, which need a QApplication and not just a core application.
GALLOPA_TEST_MAIN(QApplication, TestBetWindow)
#include "test_bet_window.moc"
