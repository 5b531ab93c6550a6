// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The race window as the player sees it: its controls where the layout puts them, the
// menus, the race card a press of the race button draws, a whole race run to its end,
// the hidden course offer, the keyboard and the ways out.

#include "game/files/text_rules.h"
#include "game/rules/race_cycle.h"
#include "game/rules/settlement.h"
#include "tests/support/disk_refusal.h"
#include "tests/support/turf_fixture.h"
#include "windows/bet_window.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// Builds the name of one control of a numbered group, so indexed("mnuSystems", 3) gives
// "mnuSystems(3)". The window's object names hold the brackets literally, and lookups by name fail
// on a different spelling.
QString indexed(const char* array, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i);
}

// Keeps the order of the actions and does not skip unnamed ones. A separator without an object
// name comes out as an empty string, which menuOrder relies on to see where the menus are divided.
QStringList namesOf(const QList<QAction*>& actions) {
    QStringList names;
    for (const QAction* a : actions) {
        names.append(a->objectName());
    }
    return names;
}

// The horse files of the card tests: every horse with a record of its own, so that
// each row of the race card can be told from the others.
UmaRecord cardHorse(int i) {
    // The number goes into the name, the comment, the wins and the starts, so a label filled from
    // the wrong file shows a wrong number.
    UmaRecord r = gallopa::test::MakeHorse(QStringLiteral("ホシ%1").arg(i));
    r.comment = QStringLiteral("コメント%1").arg(i);
    r.wins = i;
    r.seconds = 1;
    r.thirds = 0;
    // Starts grow with the wins, so the unplaced count is the same for each horse: horse 3 has 13
    // starts less 3 wins, 1 second and 0 thirds, which leaves 9. The card test therefore expects
    // "(3,1,0,9)" for it, with just the first figure changing.
    r.starts = 10 + i;
    return r;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row, with init and cleanup around each run. A
// test therefore starts from a fixture of its own and can't lean on what an earlier one left. The
// usual course is to write files, open the window, press controls by name, then compare what the
// window shows with what the game and the files hold.
class TestRaceWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<gallopa::test::TurfFixture> f_;

    // Valid between init and cleanup, as it dereferences the pointer without a check.
    gallopa::test::TurfFixture& f() { return *f_; }

    // Which of its two pictures frame k's runner shows: "L" facing left, "R" facing
    // right, "?" neither.
    QString facingShown(int k) {
        // The picture is read back from the label itself, not from the race's state, so a label
        // that was not repainted after a turn is noticed.
        const QImage shown = f().label(QStringLiteral("picUma%1").arg(k))->pixmap().toImage();
        for (const auto& [facing, file] : {std::pair{"L", "left"}, std::pair{"R", "right"}}) {
            const QImage picture(QStringLiteral(":/assets/runner%1_%2.png").arg(k).arg(file));
            // Images of different formats do not compare equal even when they look alike, so the
            // resource is converted to the format the label's pixmap came back in. A resource that
            // failed to load is a null image and is passed over, which leaves "?" as the answer if
            // neither picture matches.
            if (!picture.isNull() && shown == picture.convertToFormat(shown.format())) {
                return QLatin1String(facing);
            }
        }
        return QStringLiteral("?");
    }

    // Every runner shows the picture of the way it runs: facing left or facing right.
    QString pictureMismatch() {
        // Compares the race's own facing with the picture on the label and stops at the first
        // frame that differs. The result is text and not a check made here, because QCOMPARE
        // leaves just the function it stands in. Callers compare the text with an empty string,
        // and a failure then prints which frame is wrong.
        for (int k = 1; k <= 6; ++k) {
            const QString facing =
                f().game->race().runner(k).facing == race::Facing::Left ? "L" : "R";
            if (facingShown(k) != facing) {
                return QStringLiteral("frame %1 faces %2 but shows %3")
                    .arg(k)
                    .arg(facing, facingShown(k));
            }
        }
        return {};
    }

private slots:
    // The fixture is made but its window is not opened. Tests first write horse files or settings,
    // which have to be on disk before the start-up reads them, and call open themselves.
    void init() { f_ = std::make_unique<gallopa::test::TurfFixture>(); }
    // Qt Test calls this after a failed check as well. The fixture is closed before it is
    // destroyed, and close has to cope with a window that was not opened, as in
    // startUpWaitsForTheStart, or is already gone, as in viewsOpenedOnRequest.
    void cleanup() {
        f().close();
        f_.reset();
    }

    // ---- start-up -------------------------------------------------------------------

    void startUp() {
        f().open();
        // Qt reports no focus widget for the application until one of its windows is active, so
        // the focus check further down would fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(f().window.get()));
        RaceWindow& w = *f().window;
        QCOMPARE(w.windowTitle(), QStringLiteral("GallopaVer2.2"));
        QCOMPARE(w.objectName(), QStringLiteral("frmTurf"));
        QVERIFY(!w.windowIcon().isNull());
        // It opens at its laid-out size, the smallest it can be; the player may enlarge
        // and maximise it.
        QCOMPARE(w.minimumSize(), w.size());
        QCOMPARE(w.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
        // The track fills the client area under the menu bar.
        const QWidget* track = w.centralWidget();
        QCOMPARE(track->size(), QSize(1024, 712));
        QCOMPARE(track->y(), w.menuBar()->height());
        // The bar's height depends on the style and font of the machine, so it is measured and
        // added; the 712 pixels belong to the track alone.
        QCOMPARE(w.size(), QSize(1024, 712 + w.menuBar()->height()));
        // cmdRace first in the tab order.
        QCOMPARE(QApplication::focusWidget(), f().button("cmdRace"));
        // The focus chain includes hidden widgets, so cmdRace2 follows here although it does not
        // show at start-up.
        QCOMPARE(f().button("cmdRace")->nextInFocusChain(), f().button("cmdRace2"));
    }

    // One row per control, in its state right after start-up with no card drawn. Each row opens a
    // window of its own, so a wrong control is reported by name and does not hide the others.
    void controlsLaidOut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");

        for (int i = 0; i < 6; ++i) {
            // The six horse rows are 360 units apart, so the last one, i = 5, starts at 120 + 1800
            // = 1920. The name, state and record labels of a horse share this top; the record
            // labels alone differ in height from row to row.
            const int top = 120 + 360 * i;
            static constexpr std::array<int, 6> infoHeights{375, 375, 390, 405, 390, 390};
            QTest::addRow("lblUmaName(%d)", i)
                << indexed("lblUmaName", i) << Twips(600, top, 2295, 375) << "" << true << true;
            QTest::addRow("lblStates(%d)", i)
                << indexed("lblStates", i) << Twips(2880, top, 1095, 375) << "" << true << true;
            QTest::addRow("lblUmaInfo(%d)", i)
                << indexed("lblUmaInfo", i)
                << Twips(4080, top, 6735, infoHeights[static_cast<std::size_t>(i)]) << "" << true
                << true;
        }
        // The frame buttons show from the start but are disabled, since there is nothing to bet on
        // before a card is drawn. They stand 720 units apart: button 6 starts at 10920 + 3600 =
        // 14520.
        for (int n = 1; n <= 6; ++n) {
            QTest::addRow("cmdOdds%d", n)
                << QStringLiteral("cmdOdds%1").arg(n) << Twips(10920 + 720 * (n - 1), 120, 615, 375)
                << QString::number(n) << true << false;
        }
        for (int i = 0; i < 3; ++i) {
            QTest::addRow("lblKatiUma(%d)", i)
                << indexed("lblKatiUma", i) << Twips(3720, 4320 + 480 * i, 2655, 375) << "" << true
                << true;
        }
        // Hidden, yet its text matters: it reads "4" here and "3" after one settled race in
        // raceRunsToTheEnd.
        QTest::newRow("lblTokubetu")
            << "lblTokubetu" << Twips(6720, 5400, 735, 375) << "4" << false << true;
        QTest::newRow("cmdRace") << "cmdRace" << Twips(6720, 6000, 1575, 495) << "出走馬" << true
                                 << true;
        // Hidden but enabled, so showing it is enough to make it usable. Its caption tells its two
        // jobs apart: "1600M" takes the course, "発走" starts the race on it.
        QTest::newRow("cmdRace2") << "cmdRace2" << Twips(8400, 6000, 1575, 495) << "1600M" << false
                                  << true;
        QTest::newRow("lblMoney") << "lblMoney" << Twips(3600, 6240, 2655, 375) << "10000" << true
                                  << true;
        // An empty label that serves as the finishing post. The finishingPost tests click on it.
        QTest::newRow("Label5") << "Label5" << Twips(10320, 6360, 495, 495) << "" << true << true;
        // Left and top of the runners before any card. The tops are 480 apart from 6840 to 9240,
        // as on the standard start, but the lefts are staggered; drawing a standard card lines all
        // six up at 3720.
        static constexpr std::array<std::array<int, 2>, 6> laidOut{
            {{4080, 6840}, {3720, 7320}, {3960, 7800}, {2880, 8280}, {3240, 8760}, {3600, 9240}}};
        for (int k = 1; k <= 6; ++k) {
            const auto [left, top] = laidOut[static_cast<std::size_t>(k - 1)];
            QTest::addRow("picUma%d", k) << QStringLiteral("picUma%1").arg(k)
                                         << Twips(left, top, 495, 495) << "" << true << true;
        }
        // The start lines are 3 pixels wide, centred on their x.
        QTest::newRow("linStart") << "linStart" << QRect(287, 456, 3, 201) << "" << false << true;
        QTest::newRow("linStart2") << "linStart2" << QRect(767, 64, 3, 193) << "" << false << true;
    }
    void controlsLaidOut() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        f().open();
        const QWidget* control = f().find(name);
        QVERIFY2(control, qPrintable(name));
        // Every control sits on the track, so its place is measured from the track's
        // top left corner, as the layout gives it.
        QCOMPARE(control->parentWidget(), f().window->centralWidget());
        if (!geometry.isNull()) {
            QCOMPARE(control->geometry(), geometry);
        }
        // A caption is compared just for labels and push buttons. For a control of another kind
        // the caption column of its row is not looked at.
        if (qobject_cast<const QLabel*>(control) || qobject_cast<const QPushButton*>(control)) {
            QCOMPARE(f().text(name), caption);
        }
        QCOMPARE(control->isVisible(), visible);
        QCOMPARE(control->isEnabled(), enabled);
    }

    // Each runner opens facing right, drawn from its own pictures: no picture, facing
    // or horse list is kept in a hidden widget of the window.
    void runnersOpenFacingRightWithNothingHidden() {
        // Six horse files are on disk before the window opens, so a widget holding a list of them
        // would have something to list.
        f().writeHorses(6);
        f().open();
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(facingShown(k), QStringLiteral("R"));
            // The search is for QObject and not for a label, so a child of these names is found
            // whatever its type.
            for (const char* store : {"picUma%1a", "picUma%1b", "lblUmaMuki%1"}) {
                const QString name = QString::fromLatin1(store).arg(k);
                QVERIFY2(!f().window->findChild<QObject*>(name), qPrintable(name));
            }
        }
        QVERIFY(!f().window->findChild<QObject*>(QStringLiteral("filUmaData")));
        QVERIFY(f().window->findChildren<QListWidget*>().isEmpty());
    }

    // How the labels show: transparent over the track, except the bordered places.
    void labelStyles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("bordered");
        // The flags are stored as int to match the column's type, and the label's own alignment is
        // converted likewise before the comparison.
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        QTest::newRow("lblUmaName(0)") << "lblUmaName(0)" << left << false;
        QTest::newRow("lblStates(5)") << "lblStates(5)" << left << false;
        QTest::newRow("lblUmaInfo(3)") << "lblUmaInfo(3)" << left << false;
        QTest::newRow("lblKatiUma(0)") << "lblKatiUma(0)" << left << true;
        QTest::newRow("lblKatiUma(2)") << "lblKatiUma(2)" << left << true;
        QTest::newRow("lblTokubetu") << "lblTokubetu" << int(Qt::AlignCenter) << false;
        QTest::newRow("lblMoney") << "lblMoney" << int(Qt::AlignRight | Qt::AlignVCenter) << false;
        QTest::newRow("Label5") << "Label5" << left << false;
    }
    void labelStyles() {
        QFETCH(QString, name);
        QFETCH(int, alignment);
        QFETCH(bool, bordered);
        f().open();
        const QLabel* l = f().label(name);
        QVERIFY(l);
        QCOMPARE(int(l->alignment()), alignment);
        // One column answers two questions: a bordered label has a box frame and also fills its
        // background, while an unbordered one does neither.
        QCOMPARE(l->frameShape() == QFrame::Box, bordered);
        // A transparent label paints no background of its own: the track shows through.
        QCOMPARE(l->autoFillBackground(), bordered);
    }

    // The entries as they stand after start-up with the opening purse of 10000 and no saved
    // settings. A different purse or speed would change the enabled and ticked columns.
    void menus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("ticked");

        // An empty sequence equals the shortcut of an action that has none, so a shortcut added by
        // accident fails the row.
        const QKeySequence none;
        QTest::newRow("mnuSystems(0)") << "mnuSystems(0)"
                                       << "馬を作成...." << none << true << false;
        const QStringList make{"逃げタイプ....", "普通タイプ....", "追い込みタイプ....",
                               "不特定タイプ...."};
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("mnuSystemUma(%d)", i)
                << indexed("mnuSystemUma", i) << make[i] << none << true << false;
        }
        QTest::newRow("mnuSystems(1)") << "mnuSystems(1)"
                                       << "金を預ける" << none << true << false;
        QTest::newRow("mnuSystems(2)") << "mnuSystems(2)"
                                       << "金を引き出す" << none << true << false;
        QTest::newRow("mnuSystems(3)") << "mnuSystems(3)"
                                       << "特別出走" << none << true << false;
        // Number 4 has no row because it is the separator, which menuOrder checks.
        QTest::newRow("mnuSystems(5)")
            << "mnuSystems(5)"
            << "金預けて終了" << QKeySequence(Qt::CTRL | Qt::Key_A) << true << false;
        QTest::newRow("mnuSystems(6)")
            << "mnuSystems(6)"
            << "終了" << QKeySequence(Qt::CTRL | Qt::Key_Q) << true << false;
        // The prices stand in the captions. The cheapest is 20000, more than the 10000 the player
        // opens with, so the four entries start disabled; purchaseEntries covers the other purses.
        const QStringList buy{"逃げ馬(40000)....", "普通馬(20000)....", "追い込み馬(30000)....",
                              "不特定馬(100000)...."};
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("mnuKounyuus(%d)", i)
                << indexed("mnuKounyuus", i) << buy[i] << none << false << false;
        }
        const QStringList speeds{"0.3秒", "0.35秒", "0.4秒", "0.45秒",
                                 "0.5秒", "0.55秒", "0.6秒", "0.7秒"};
        for (int i = 0; i < 8; ++i) {
            // Index 4 is 0.5秒, matching the 500 milliseconds used when no speed has been saved.
            QTest::addRow("mnuUmaSokudos(%d)", i)
                << indexed("mnuUmaSokudos", i) << speeds[i] << none << true << (i == 4);
        }
        const QStringList info{"所有馬....", "過去の馬の記録....", "過去の勝ち馬....",
                               "バージョン情報...."};
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("mnuVersions(%d)", i)
                << indexed("mnuVersions", i) << info[i]
                << (i == 3 ? QKeySequence(Qt::CTRL | Qt::Key_V) : none) << true << false;
        }
    }
    void menus() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, enabled);
        QFETCH(bool, ticked);
        f().open();
        const QAction* a = f().action(name);
        QVERIFY2(a, qPrintable(name));
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut(), shortcut);
        QCOMPARE(a->isEnabled(), enabled);
        QCOMPARE(a->isChecked(), ticked);
    }

    // The four menus in the bar and their entries in order, the separator in its place.
    void menuOrder() {
        f().open();
        const QList<QAction*> bar = f().window->menuBar()->actions();
        QStringList titles;
        for (const QAction* a : bar) {
            titles.append(a->text());
        }
        QCOMPARE(titles, (QStringList{"色々....", "購入....", "馬速度....", "情報...."}));
        QStringList systems;
        // Runs to 6 and so includes mnuSystems(4), a separator that carries a name. The later
        // separators of this menu have none and appear in the list as empty strings.
        for (int i = 0; i < 7; ++i) {
            systems.append(indexed("mnuSystems", i));
        }
        // The language, then the commentary and sound switches, apart at the end.
        systems << QString() << QStringLiteral("mnuLanguage") << QString()
                << QStringLiteral("mnuJikkyou") << QStringLiteral("mnuKoukaon");
        QCOMPARE(namesOf(bar[0]->menu()->actions()), systems);
        QVERIFY(bar[0]->menu()->actions()[4]->isSeparator());
        // The first entry opens a submenu, so its four horse types are read from that entry's own
        // menu and do not count among the entries of the outer one.
        QCOMPARE(namesOf(bar[0]->menu()->actions()[0]->menu()->actions()),
                 (QStringList{"mnuSystemUma(0)", "mnuSystemUma(1)", "mnuSystemUma(2)",
                              "mnuSystemUma(3)"}));
        QCOMPARE(
            namesOf(bar[1]->menu()->actions()),
            (QStringList{"mnuKounyuus(0)", "mnuKounyuus(1)", "mnuKounyuus(2)", "mnuKounyuus(3)"}));
        // The count is enough here, since the menus rows already check the names, captions and
        // ticks of these eight.
        QCOMPARE(bar[2]->menu()->actions().size(), 8);
        // The order on screen is not the order of the numbers: mnuVersions(4) comes after the two
        // views. The empty strings are unnamed separators.
        QCOMPARE(namesOf(bar[3]->menu()->actions()),
                 (QStringList{"mnuVersions(0)", "mnuVersions(1)", "mnuVersions(2)",
                              "mnuVersions(3)", "mnuBaken", "mnuUmaInfo", "mnuVersions(4)",
                              "", "mnuMouIchido", "mnuGoalMaeSlow", "mnuSeiseki", "",
                              "mnuManual"}));
    }

    // Picking a speed moves the one tick and the race timer with it.
    void speedChoice() {
        f().open();
        // Entry 1 is 0.35秒, so the timer has to read 350 milliseconds, and the last entry, 0.7秒,
        // gives 700.
        f().action("mnuUmaSokudos(1)")->trigger();
        QCOMPARE(f().clock->raceTimer().interval(), 350);
        f().action("mnuUmaSokudos(1)")->trigger(); // the ticked entry again keeps its tick
        f().action("mnuUmaSokudos(7)")->trigger();
        QCOMPARE(f().clock->raceTimer().interval(), 700);
        // All eight entries are searched instead of just the chosen one, so a tick left behind on
        // an earlier choice shows up as a second caption in the list.
        QStringList ticked;
        for (int i = 0; i < 8; ++i) {
            if (f().action(indexed("mnuUmaSokudos", i))->isChecked()) {
                ticked.append(f().action(indexed("mnuUmaSokudos", i))->text());
            }
        }
        QCOMPARE(ticked, QStringList{"0.7秒"});
        f().action("mnuUmaSokudos(7)")->trigger();
        QVERIFY(f().action("mnuUmaSokudos(7)")->isChecked());
    }

    // The odds board and the ticket holder are views the player opens from 「情報....」:
    // none exists until asked for, a second ask brings the same one forward, and a
    // closed one is gone.
    void viewsOpenedOnRequest() {
        f().open();
        // Checked before the first request, as a view created together with the window would make
        // the later checks pass for the wrong reason.
        QVERIFY(!ShownWindow("frmUmaInfo") && !ShownWindow("frmBaken"));
        QCOMPARE(f().action("mnuBaken")->text(), QStringLiteral("馬券...."));
        QCOMPARE(f().action("mnuUmaInfo")->text(), QStringLiteral("オッズ表...."));
        QWidget* board = f().openView("mnuUmaInfo", "frmUmaInfo");
        QWidget* holder = f().openView("mnuBaken", "frmBaken");
        QVERIFY(board && holder);
        QCOMPARE(board->windowTitle(), QStringLiteral("Odds"));
        QCOMPARE(holder->windowTitle(), QStringLiteral("馬券"));
        QVERIFY(qobject_cast<QDialog*>(board) && qobject_cast<QDialog*>(holder));
        // A modal view would block the race window beneath it; these have to stay open beside the
        // race.
        QVERIFY(!qobject_cast<QDialog*>(board)->isModal());
        QCOMPARE(board->size(), ClientSizeForWindow(7035, 2655));
        QCOMPARE(holder->size(), ClientSizeForWindow(3585, 2550));
        QVERIFY(holder->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(board->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(f().openView("mnuBaken", "frmBaken"), holder);
        // A QPointer turns null when its widget is destroyed, which tells a closed and deleted
        // view from one that is merely hidden. The deletion may wait for the event loop, so the
        // check is retried.
        QPointer<QWidget> closed = holder;
        holder->close();
        QTRY_VERIFY(!closed);
        QVERIFY(!ShownWindow("frmBaken"));
        QVERIFY(ShownWindow("frmUmaInfo"));
        // They go with the race window.
        QPointer<QWidget> open = board;
        // Destroying the race window destroys its children at once, so the check that follows
        // needs no retry. From here the fixture has no window, and cleanup still runs on it.
        f().window.reset();
        QVERIFY(!open);
    }

    // The horse files the cards draw from are the game's list, and follow a new one.
    void horseFileList() {
        // Two files give HORSE01.HOR and HORSE02.HOR. Adding ABC.HOR puts it at the front, so
        // position 0 changes its meaning and a position kept from before a refresh names another
        // horse.
        f().writeHorses(2);
        f().open();
        QCOMPARE(f().game->horseFiles().size(), 2);
        QCOMPARE(f().game->horseFiles()[1], QStringLiteral("HORSE02.HOR"));
        QVERIFY(WriteUmaFile(f().path("ABC.HOR"), gallopa::test::MakeHorse("新馬"), WithPrize::No)
                    .ok());
        // The game already has its list by now, so a file written behind its back is taken in by
        // an explicit refresh.
        f().game->refreshHorseFiles();
        QCOMPARE(f().game->horseFiles().size(), 3);
        QCOMPARE(f().game->horseFiles()[0], QStringLiteral("ABC.HOR"));
    }

    void hiddenWindowLabels_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("alignment");
        // Two digits name a pair of frames, the lower one first, so "12" is frames 1 and 2. Six
        // frames make 15 pairs, laid out as eight above and seven below, and "11" or "21" does not
        // exist.
        const QStringList firstRow{"12", "13", "14", "15", "16", "23", "24", "25"};
        const QStringList secondRow{"26", "34", "35", "36", "45", "46", "56"};
        for (int i = 0; i < firstRow.size(); ++i) {
            // Columns are 840 units apart, so the eighth label starts at 240 + 5880 = 6120. The
            // second row uses the same columns and sits 480 lower.
            QTest::addRow("lblOdds%s", qPrintable(firstRow[i]))
                << "frmUmaInfo"
                << "lblOdds" + firstRow[i] << Twips(240 + 840 * i, 960, 735, 375)
                << int(Qt::AlignCenter);
        }
        for (int i = 0; i < secondRow.size(); ++i) {
            QTest::addRow("lblOdds%s", qPrintable(secondRow[i]))
                << "frmUmaInfo"
                << "lblOdds" + secondRow[i] << Twips(240 + 840 * i, 1440, 735, 375)
                << int(Qt::AlignCenter);
        }
        // Three ticket lines, 600 units apart, with the selection on the left and the stake on the
        // right of each.
        for (int i = 0; i < 3; ++i) {
            QTest::addRow("lblBaken(%d)", i)
                << "frmBaken" << indexed("lblBaken", i) << Twips(240, 240 + 600 * i, 615, 375)
                << int(Qt::AlignCenter);
            QTest::addRow("lblBetMoney(%d)", i)
                << "frmBaken" << indexed("lblBetMoney", i) << Twips(960, 240 + 600 * i, 2295, 375)
                << int(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    void hiddenWindowLabels() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(int, alignment);
        f().open();
        QWidget* w =
            f().openView(window == QLatin1String("frmUmaInfo") ? "mnuUmaInfo" : "mnuBaken", window);
        const QLabel* l = w->findChild<QLabel*>(name);
        QVERIFY2(l, qPrintable(name));
        QCOMPARE(l->geometry(), geometry);
        QCOMPARE(int(l->alignment()), alignment);
        // No card has been drawn and no ticket bought, so both views open with blank labels.
        QCOMPARE(l->text(), QString());
        // The names are the window's own: the race window has no label of that name.
        QCOMPARE(f().window->findChild<QLabel*>(name), nullptr);
    }

    // The saved speed reaches the race timer and the speed menu's tick.
    void savedSpeed_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("ticked");
        // An empty byte array stands for no file at all: the test body then skips the write, and
        // the start-up falls back to 500.
        QTest::newRow("no settings file") << QByteArray() << 500 << "0.5秒";
        QTest::newRow("350") << QByteArray("[Gallopa2]\r\nTime=350\r\n") << 350 << "0.35秒";
        QTest::newRow("700") << QByteArray("[Gallopa2]\r\nTime=700\r\n") << 700 << "0.7秒";
        // A speed between two entries is used as it is, 420 milliseconds for the timer, while the
        // menu keeps its tick on 0.5秒. Timer and tick may therefore disagree after start-up.
        QTest::newRow("420 is no entry")
            << QByteArray("[Gallopa2]\r\nTime=420\r\n") << 420 << "0.5秒";
        // Section and key are in lower case here and are still read, so the names in the settings
        // file are matched without regard to case.
        QTest::newRow("123 is no entry")
            << QByteArray("[gallopa2]\r\ntime=123\r\n") << 123 << "0.5秒";
    }
    void savedSpeed() {
        QFETCH(QByteArray, settings);
        QFETCH(int, interval);
        QFETCH(QString, ticked);
        if (!settings.isEmpty()) {
            // Has to happen before open, because the start-up is what reads the saved speed.
            WriteBytes(f().game->settings().path(), settings);
        }
        f().open();
        QCOMPARE(f().clock->raceTimer().interval(), interval);
        QStringList tickedEntries;
        for (int i = 0; i < 8; ++i) {
            if (f().action(indexed("mnuUmaSokudos", i))->isChecked()) {
                tickedEntries.append(f().action(indexed("mnuUmaSokudos", i))->text());
            }
        }
        QCOMPARE(tickedEntries, QStringList{ticked});
    }

    // Building the window runs nothing of the game: the start-up, with its write of the
    // settings file, comes when the window is started.
    void startUpWaitsForTheStart() {
        const QString ini = f().game->settings().path();
        WriteBytes(ini, "[Gallopa2]\r\nMoney=777\r\n");
        // A second way to a window, built directly on the fixture's game so that the moment
        // between construction and start can be observed; open is not called in this test.
        RaceWindow window(*f().game);
        QCOMPARE(ReadBytes(ini), QByteArray("[Gallopa2]\r\nMoney=777\r\n"));
        window.start();
        // The start adds the missing Time with its default of 500 and leaves the Money line as it
        // was.
        QCOMPARE(ReadBytes(ini), QByteArray("[Gallopa2]\r\nMoney=777\r\nTime=500\r\n"));
    }

    // ---- the race card --------------------------------------------------------------

    void drawOrdinaryCard_data() {
        QTest::addColumn<int>("roll");
        // One roll decides the course: an odd value gives the standard course and an even one
        // 1600M.
        QTest::newRow("odd roll: standard course") << kStandardRoll;
        QTest::newRow("even roll: 1600M course") << kCourse1600Roll;
    }
    void drawOrdinaryCard() {
        QFETCH(int, roll);
        for (int i = 1; i <= 6; ++i) {
            QVERIFY(WriteUmaFile(f().path(QStringLiteral("HOSHI%1.HOR").arg(i)), cardHorse(i),
                                 WithPrize::No)
                        .ok());
        }
        // The files were written after the fixture had made its game, so the list has to be read
        // again before positions in it mean anything.
        f().game->refreshHorseFiles();
        const auto before = f().snapshot();
        f().open();
        // Frame k runs the horse of list position order[k-1].
        const std::array<int, 6> order{3, 0, 5, 1, 4, 2};
        // Fixes what the random source will give, and so has to come before the press that draws
        // the card. The number of files and the order given must match the six files on disk.
        gallopa::test::ScriptOrdinaryCard(f().random, 6, order, roll);
        f().press("cmdRace");

        for (int k = 1; k <= 6; ++k) {
            // Turns a frame into the number of its file, which counts from 1 while list positions
            // count from 0. Frame 1 has order[0] = 3 and so runs HOSHI4.HOR, shown as "ホシ4" with
            // the record "(4,1,0,9)".
            const int i = order[static_cast<std::size_t>(k - 1)] + 1;
            QCOMPARE(f().text(indexed("lblUmaName", k - 1)), QStringLiteral("ホシ%1").arg(i));
            // The record as it was read, before this card's start.
            QCOMPARE(f().text(indexed("lblUmaInfo", k - 1)),
                     QStringLiteral("(%1,1,0,9) コメント%1").arg(i));
            QVERIFY(f().label(indexed("lblUmaInfo", k - 1))->isVisible());
            QVERIFY(f().label(indexed("lblStates", k - 1))->isVisible());
            // Five frames keep the same state for both rolls. Frame 6 alone follows the scripted
            // roll, reading "変化なし" on the odd one and "まずまず" on the even one.
            QCOMPARE(f().text(indexed("lblStates", k - 1)),
                     QString(k < 6                   ? "変化なし"
                             : roll == kStandardRoll ? "変化なし"
                                                     : "まずまず"));
            QVERIFY(f().button(QStringLiteral("cmdOdds%1").arg(k))->isEnabled());
        }
        // Every file has run one more race: its last line, the starts, is one higher
        // and nothing else changed.
        const auto after = f().snapshot();
        QCOMPARE(after.keys(), before.keys());
        for (int i = 1; i <= 6; ++i) {
            const QString file = QStringLiteral("HOSHI%1.HOR").arg(i);
            // Horse 3 was written with 13 starts, so its file ends in "13" with quotes and a line
            // end, and has to end in "14" after the draw. The old ending is checked first, so that
            // chopping its length off removes just that line.
            const QByteArray oldTail = Sjis(qPrintable(QStringLiteral("\"%1\"\r\n").arg(10 + i)));
            const QByteArray newTail = Sjis(qPrintable(QStringLiteral("\"%1\"\r\n").arg(11 + i)));
            QVERIFY(before[file].endsWith(oldTail));
            QCOMPARE(after[file], before[file].chopped(oldTail.size()) + newTail);
        }
        QVERIFY(!f().action("mnuSystems(3)")->isEnabled());
        QCOMPARE(f().prompter.boxes.size(), 0);

        const bool course1600 = roll == kCourse1600Roll;
        // One race button shows at a time. On the 1600M course cmdRace is disabled as well as
        // hidden, so it can't be set off while cmdRace2 is the one that starts the race.
        QCOMPARE(f().button("cmdRace")->isVisible(), !course1600);
        QCOMPARE(f().button("cmdRace2")->isVisible(), course1600);
        QCOMPARE(f().find("linStart")->isVisible(), !course1600);
        QCOMPARE(f().find("linStart2")->isVisible(), course1600);
        if (course1600) {
            QCOMPARE(f().text("cmdRace2"), QStringLiteral("発走"));
            QVERIFY(!f().button("cmdRace")->isEnabled());
        } else {
            QCOMPARE(f().text("cmdRace"), QStringLiteral("発走"));
            QVERIFY(f().button("cmdRace")->isEnabled());
        }
        for (int k = 1; k <= 6; ++k) {
            // The two starts run in opposite directions. On 1600M frame 1 is lowest at 3360 and
            // frame 6 highest at 3360 - 2400 = 960; on the standard course frame 1 is highest at
            // 6840 and frame 6 lowest at 9240.
            const QRect at = course1600 ? Twips(11640, 3360 - 480 * (k - 1), 495, 495)
                                        : Twips(3720, 6840 + 480 * (k - 1), 495, 495);
            QCOMPARE(f().find(QStringLiteral("picUma%1").arg(k))->geometry(), at);
            QCOMPARE(facingShown(k), QString(course1600 ? "L" : "R"));
        }
        QCOMPARE(pictureMismatch(), QString());
    }

    // Without six horse files there is no card: one box, and no file is touched.
    void noCardWithoutHorses_data() {
        QTest::addColumn<int>("files");
        QTest::newRow("empty folder") << 0;
        QTest::newRow("five horse files") << 5;
    }
    void noCardWithoutHorses() {
        QFETCH(int, files);
        f().writeHorses(files);
        // The own horse's file is present and still does not count towards the six, so five horse
        // files beside it are too few.
        f().writeOwnHorse(gallopa::test::MakeHorse(QStringLiteral("マイウマ")));
        const auto before = f().snapshot();
        f().open();
        f().press("cmdRace");
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(f().prompter.boxes[0].text, QStringLiteral("ファイルがありません"));
        QCOMPARE(f().prompter.boxes[0].icon, BoxIcon::Exclamation);
        // The draw adds a start to each horse's file when it succeeds. A refused draw has to find
        // out that horses are lacking before it writes the first of them.
        QCOMPARE(f().snapshot(), before);
        QCOMPARE(f().text("cmdRace"), QStringLiteral("出走馬"));
        QVERIFY(f().button("cmdRace")->isEnabled());
        QVERIFY(f().action("mnuSystems(3)")->isEnabled());
        // No tickets can be bought for a card that does not exist.
        for (int k = 1; k <= 6; ++k) {
            QVERIFY(!f().button(QStringLiteral("cmdOdds%1").arg(k))->isEnabled());
        }
        // The busy state begun for the draw must be ended on the refusal too, or the window would
        // stay busy.
        QCOMPARE(f().prompter.busyDepth, 0);
    }

    // A horse file that cannot be written back ends the program after one box.
    void cardFailureEndsTheProgram() {
        f().writeHorses(6);
        f().open();
        QSignalSpy end(f().game.get(), &Game::programEndRequested);
        // With a complete card scripted and six horses present, the draw gets as far as writing
        // the files, which is where the failure is wanted.
        gallopa::test::ScriptOrdinaryCard(f().random, 6, gallopa::test::kInOrder, kStandardRoll);
        {
            // Writes are refused for as long as this object lives. The block ends right after the
            // press, so the checks and the cleanup work with an ordinary disk again.
            gallopa::test::DiskRefusal fullDisk;
            f().press("cmdRace");
        }
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(f().prompter.boxes[0].icon, BoxIcon::Exclamation);
        QVERIFY2(
            f().prompter.boxes[0].text.endsWith(QStringLiteral("\rプログラムを強制終了します")),
            qPrintable(f().prompter.boxes[0].text));
        // The box has to give a reason ahead of the closing sentence; a text no longer than that
        // sentence would have none.
        QVERIFY(f().prompter.boxes[0].text.size() >
                QStringLiteral("\rプログラムを強制終了します").size());
        QCOMPARE(end.count(), 1);
        // The exit code is 1 for a failure, while closing the window in closingFromTheFrame gives
        // 0.
        QCOMPARE(end[0][0].toInt(), 1);
        QCOMPARE(f().prompter.busyDepth, 0);
    }

    // Enter presses the race button whenever the player could press it with the mouse.
    void enterPressesRaceButton_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QString>("caption"); // cmdRace afterwards
        // The caption reads 発走 in all four rows, so it can't tell a press from no press. The count
        // of reseeds does that.
        QTest::newRow("idle: draws a card") << "idle" << true << "発走";
        QTest::newRow("card drawn: starts") << "card" << true << "発走";
        QTest::newRow("running: disabled") << "running" << false << "発走";
        // cmdRace is hidden; cmdRace2, reading 発走, is the race button that shows.
        QTest::newRow("1600M card: the course button starts") << "1600M" << true << "発走";
    }
    void enterPressesRaceButton() {
        QFETCH(QString, state);
        QFETCH(bool, pressed);
        QFETCH(QString, caption);
        f().writeHorses(6);
        f().open();
        if (state == QLatin1String("card") || state == QLatin1String("running")) {
            f().drawCard(kStandardRoll);
        }
        if (state == QLatin1String("running")) {
            f().press("cmdRace");
        }
        if (state == QLatin1String("1600M")) {
            f().drawCard(kCourse1600Roll);
        }
        // Key handling follows the active window and its focus, so the key is sent once the window
        // has become active.
        QVERIFY(QTest::qWaitForWindowActive(f().window.get()));
        const bool runningBefore = f().game->raceClockRunning();
        const auto filesBefore = f().snapshot();
        // A card and a start both reseed the random source, and nothing else here does.
        const int reseeds = f().random.reseedCount();
        // The key goes to the window itself and not to a button, so it is the window that has to
        // pick the race button to press.
        QTest::keyClick(f().window.get(), Qt::Key_Return);
        QCOMPARE(f().random.reseedCount(), reseeds + (pressed ? 1 : 0));
        QCOMPARE(f().text("cmdRace"), caption);
        if (state == QLatin1String("card") || state == QLatin1String("1600M")) {
            QVERIFY(!runningBefore);
            QVERIFY(f().game->raceClockRunning());
        }
        // Starting on 1600M hides cmdRace2 and brings cmdRace back.
        if (state == QLatin1String("1600M")) {
            QVERIFY(!f().button("cmdRace2")->isVisible());
        }
        // Enter in the idle state draws a card, which raises the starts in the horse files. In the
        // other states the files must stay as they were, as starting a race writes none of them.
        if (state != QLatin1String("idle")) {
            QCOMPARE(f().snapshot(), filesBefore);
        }
    }

    // A focused button takes Enter for itself: with the focus on a frame button the
    // player opens that bet window, and betting stays open.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("roll");
        QTest::newRow("cmdOdds3, standard course") << 3 << kStandardRoll;
        QTest::newRow("cmdOdds6, 1600M course") << 6 << kCourse1600Roll;
    }
    void enterPressesTheFocusedButton() {
        QFETCH(int, frame);
        QFETCH(int, roll);
        f().open();
        f().drawCard(roll);
        QVERIFY(QTest::qWaitForWindowActive(f().window.get()));
        QPushButton* button = f().button(QStringLiteral("cmdOdds%1").arg(frame));
        button->setFocus();
        QCOMPARE(QApplication::focusWidget(), button);
        // Sent to the focused frame button, unlike in enterPressesRaceButton. The button has to
        // use the key up: if it also reached the window, the race would start and betting would
        // close, which the checks below rule out.
        QTest::keyClick(button, Qt::Key_Return);
        QVERIFY(f().window->betWindow(frame));
        QCOMPARE(f().game->mode(), RaceMode::Betting);
        QVERIFY(!f().game->raceClockRunning());
        QVERIFY(f().button("cmdOdds1")->isEnabled());
        QCOMPARE(f().text("cmdRace"), QStringLiteral("発走"));
    }

    // With the focus on no button, Enter presses the race button that shows.
    void enterWithoutAFocusedButton_data() {
        QTest::addColumn<int>("roll");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("standard card: cmdRace") << kStandardRoll << "cmdRace";
        QTest::newRow("1600M card: cmdRace2") << kCourse1600Roll << "cmdRace2";
    }
    void enterWithoutAFocusedButton() {
        QFETCH(int, roll);
        QFETCH(QString, pressed);
        f().open();
        f().drawCard(roll);
        QVERIFY(QTest::qWaitForWindowActive(f().window.get()));
        QSignalSpy clicked(f().button(pressed), &QPushButton::clicked);
        // Opening and drawing leave the focus on some control, and a focused button would take
        // Enter for itself. Clearing it leaves the choice to the window.
        if (QWidget* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        QVERIFY(!qobject_cast<QPushButton*>(QApplication::focusWidget()));
        QTest::keyClick(f().window.get(), Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(f().game->raceClockRunning());
        // No bet window has opened, so the key did not reach the first frame button instead.
        QVERIFY(!f().window->betWindow(1));
    }

    // ---- a whole race ---------------------------------------------------------------

    void raceRunsToTheEnd_data() {
        QTest::addColumn<int>("roll");
        QTest::addColumn<QString>("start");
        QTest::newRow("standard course") << kStandardRoll << "cmdRace";
        QTest::newRow("1600M course") << kCourse1600Roll << "cmdRace2";
    }
    void raceRunsToTheEnd() {
        QFETCH(int, roll);
        QFETCH(QString, start);
        f().open();
        // An interval of 0 makes the timer fire as soon as the event loop is free, so a whole race
        // takes little time. The pause before the settlement is shortened to a millisecond as
        // well.
        f().game->setRaceSpeed(0);
        f().clock->endingTimer().setInterval(1);
        f().drawCard(roll);

        // A win ticket on frame 1, bought in its bet window.
        f().window->openBetWindow(1);
        BetWindow* bet = f().window->betWindow(1);
        // Odds are kept as whole tenths: 35 stands for 3.5.
        const qint64 winTenths = f().game->odds().winOf(1);
        QCOMPARE(bet->findChild<QLabel*>("lblOdds1")->text(), TenthsToText(winTenths));
        QVERIFY(winTenths >= 11);
        // The bet window has a cmdOdds1 of its own, here the choice of a win on frame 1, so the
        // button is looked up in that window. One press of cmdBet buys for 100, and the purse
        // falls from 10000 to 9900.
        QTest::mouseClick(bet->findChild<QPushButton*>("cmdOdds1"), Qt::LeftButton);
        QTest::mouseClick(bet->findChild<QPushButton*>("cmdBet"), Qt::LeftButton);
        QCOMPARE(f().text("lblMoney"), QStringLiteral("9900"));

        // Both spies are made before the start, so a signal sent early in the race is not missed.
        QSignalSpy ending(&f().clock->endingTimer(), &QTimer::timeout);
        QSignalSpy settled(f().clock.get(), &RaceClock::raceSettled);
        QString mismatch;
        QSet<QString> facings[6];
        // Runs after each move of the field. It keeps the first mismatch, since a later one may
        // just follow from it, and collects the facings each frame has shown. Nothing is checked
        // here, because a failed QCOMPARE would leave this lambda and not the test.
        connect(f().game.get(), &Game::runnersMoved, this, [&] {
            if (mismatch.isEmpty()) {
                mismatch = pictureMismatch();
            }
            for (int k = 1; k <= 6; ++k) {
                facings[k - 1].insert(facingShown(k));
            }
        });
        f().press(start);
        QVERIFY(f().game->raceClockRunning());
        QVERIFY(settled.wait(60000));
        QTest::qWait(20); // a second tick of tmrEnding would settle the race again
        QCOMPARE(ending.count(), 1);
        // The lambda refers to locals of this function, while its context object lives on after
        // the function returns. Cutting the link stops later moves from reaching those locals.
        disconnect(f().game.get(), &Game::runnersMoved, this, nullptr);
        QCOMPARE(mismatch, QString());

        // Three places, three different frames, each "frame.name" of its row.
        QSet<int> placed;
        for (int i = 0; i < 3; ++i) {
            const QString place = f().text(indexed("lblKatiUma", i));
            // The label begins with the frame's digit, so "3." and a name give 3. An empty label
            // gives 0 and is caught by the range check.
            const int frame = place.left(1).toInt();
            QVERIFY2(frame >= 1 && frame <= 6, qPrintable(place));
            QCOMPARE(place, QStringLiteral("%1.%2").arg(frame).arg(
                                f().text(indexed("lblUmaName", frame - 1))));
            placed.insert(frame);
            // A placed runner has come round both bends: it has faced both ways.
            QCOMPARE(facings[frame - 1].size(), 2);
        }
        // A set drops duplicates, so a runner placed twice would leave fewer than three.
        QCOMPARE(placed.size(), 3);

        // Settled once, and the window is ready for the next race.
        QStringList payoutBoxes;
        for (const auto& box : f().prompter.boxes) {
            if (box.title == QStringLiteral("払戻")) {
                payoutBoxes.append(box.text);
            }
        }
        // The payout box appears once whether the ticket won or lost, so this check needs no
        // knowledge of the winner.
        QCOMPARE(payoutBoxes.size(), 1);
        QCOMPARE(f().text("cmdRace"), QStringLiteral("出走馬"));
        QVERIFY(f().button("cmdRace")->isEnabled());
        QVERIFY(f().button("cmdRace")->isVisible());
        QVERIFY(!f().button("cmdRace2")->isVisible());
        QCOMPARE(f().text("cmdRace2"), QStringLiteral("1600M"));
        QCOMPARE(f().text("lblTokubetu"), QStringLiteral("3"));
        QVERIFY(f().action("mnuSystems(3)")->isEnabled());
        QVERIFY(!f().game->raceClockRunning());
        const bool won = f().text("lblKatiUma(0)").startsWith(QLatin1Char('1'));
        // The stake is 100 and the odds are in tenths, so a win pays tenths times 100 divided by
        // 10, which is tenths times 10. At 3.5 the ticket returns 350 and the purse ends at 9900 +
        // 350 = 10250; a loss leaves 9900.
        QCOMPARE(f().text("lblMoney"), NumberToText(9900 + (won ? winTenths * 10 : 0)));
        QCOMPARE(pictureMismatch(), QString());
    }

    // ---- the hidden course offer ----------------------------------------------------

    void finishingPost_data() {
        // The offer needs the right button, a card, and frame 1 standing still. It is open before
        // the start and again once frame 1 has stopped, but not in between and not without a card.
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("reveals");
        QTest::newRow("idle, right") << "idle" << int(Qt::RightButton) << false;
        QTest::newRow("card, right") << "card" << int(Qt::RightButton) << true;
        QTest::newRow("card, left") << "card" << int(Qt::LeftButton) << false;
        QTest::newRow("card, middle") << "card" << int(Qt::MiddleButton) << false;
        QTest::newRow("running, right") << "running" << int(Qt::RightButton) << false;
        QTest::newRow("frame 1 stopped, right") << "stopped" << int(Qt::RightButton) << true;
    }
    void finishingPost() {
        QFETCH(QString, state);
        QFETCH(int, button);
        QFETCH(bool, reveals);
        f().writeHorses(6);
        f().open();
        if (state != QLatin1String("idle")) {
            f().drawCard(kStandardRoll);
        }
        if (state == QLatin1String("running") || state == QLatin1String("stopped")) {
            f().press("cmdRace");
        }
        if (state == QLatin1String("stopped")) {
            // Horse 1 has run out behind the post; the others may still run.
            for (int tick = 0; tick < 2000 && f().game->race().runner(1).running; ++tick) {
                // Moves the field by hand, without waiting for the timer. The limit of 2000 steps
                // keeps a runner that does not stop from hanging the test, and the check after the
                // loop then reports it.
                StepRace(*f().game);
            }
            QVERIFY(!f().game->race().runner(1).running);
        }
        // Noted before the click, because a click that reveals nothing has to leave cmdRace as it
        // was. A successful one swaps it for cmdRace2.
        const bool raceVisible = f().button("cmdRace")->isVisible();
        QTest::mousePress(f().label("Label5"), Qt::MouseButton(button));
        QTest::mouseRelease(f().label("Label5"), Qt::MouseButton(button));
        QCOMPARE(f().button("cmdRace2")->isVisible(), reveals);
        QCOMPARE(f().button("cmdRace")->isVisible(), reveals ? false : raceVisible);
        QCOMPARE(f().text("cmdRace2"), QStringLiteral("1600M"));
        QCOMPARE(f().prompter.boxes.size(), 0);
    }

    // A quick second click is a button going down on the post as well.
    void finishingPostDoubleClick() {
        f().writeHorses(6);
        f().open();
        f().drawCard(kStandardRoll);
        // Qt reports the second press of a quick pair as a double click and not as a plain press,
        // so it comes to the label by another event.
        QTest::mouseDClick(f().label("Label5"), Qt::RightButton);
        QVERIFY(f().button("cmdRace2")->isVisible());
    }

    // Once offered, the card can only be run on the 1600M course.
    void courseOfferLeadsTo1600M() {
        f().writeHorses(6);
        f().open();
        f().drawCard(kStandardRoll);
        QTest::mousePress(f().label("Label5"), Qt::RightButton);
        // The first press takes the course: the field moves to the other start and the caption
        // turns to 発走. The second press, further down, starts the race.
        f().press("cmdRace2");
        QCOMPARE(f().text("cmdRace2"), QStringLiteral("発走"));
        QVERIFY(!f().button("cmdRace")->isVisible());
        QVERIFY(f().find("linStart2")->isVisible());
        QVERIFY(!f().find("linStart")->isVisible());
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(f().find(QStringLiteral("picUma%1").arg(k))->geometry(),
                     Twips(11640, 3360 - 480 * (k - 1), 495, 495));
            QCOMPARE(facingShown(k), QStringLiteral("L"));
        }
        QCOMPARE(pictureMismatch(), QString());
        QCOMPARE(f().prompter.busyDepth, 0);

        f().press("cmdRace2");
        QVERIFY(f().game->raceClockRunning());
        QVERIFY(!f().button("cmdRace2")->isVisible());
        // During a race cmdRace is back in view but disabled, so the player sees a race button
        // without being able to start again.
        QVERIFY(f().button("cmdRace")->isVisible());
        QVERIFY(!f().button("cmdRace")->isEnabled());
        QVERIFY(!f().find("linStart2")->isVisible());
        for (int k = 1; k <= 6; ++k) {
            QVERIFY(!f().button(QStringLiteral("cmdOdds%1").arg(k))->isEnabled());
            QVERIFY(!f().label(indexed("lblUmaInfo", k - 1))->isVisible());
            QVERIFY(!f().label(indexed("lblStates", k - 1))->isVisible());
        }
    }

    // The offer taken while a race runs, after frame 1 stopped, sets the field up at the
    // 1600M start without opening betting again, and leaves no start line behind: the
    // settled window shows neither, and the next card only its own.
    void courseOfferDuringARaceLeavesNoStartLine() {
        f().writeHorses(6);
        f().open();
        f().drawCard(kStandardRoll);
        f().press("cmdRace");
        // Frame 1 has to stop first, since the post offers nothing while it runs. The race itself
        // is still under way when the offer is taken.
        for (int tick = 0; tick < 2000 && f().game->race().runner(1).running; ++tick) {
            StepRace(*f().game);
        }
        QTest::mousePress(f().label("Label5"), Qt::RightButton);
        f().press("cmdRace2"); // "1600M": the field to the 1600M start
        QCOMPARE(f().text("cmdRace2"), QStringLiteral("発走"));
        QVERIFY(f().button("cmdRace2")->isVisible());
        QVERIFY(!f().button("cmdRace")->isVisible());
        // Taking the offer before a race shows linStart2, but here betting is already closed and
        // both lines stay hidden. A line shown now would remain after the settlement.
        QVERIFY(!f().find("linStart")->isVisible());
        QVERIFY(!f().find("linStart2")->isVisible());
        for (int k = 1; k <= 6; ++k) {
            QVERIFY(!f().button(QStringLiteral("cmdOdds%1").arg(k))->isEnabled());
        }

        // Settles at once, without running the remaining horses to the post.
        SettleRace(*f().game);
        QVERIFY(f().button("cmdRace")->isVisible() && f().button("cmdRace")->isEnabled());
        QVERIFY(!f().find("linStart")->isVisible());
        QVERIFY(!f().find("linStart2")->isVisible());
        f().drawCard(kStandardRoll);
        QVERIFY(f().find("linStart")->isVisible());
        QVERIFY(!f().find("linStart2")->isVisible());
    }

    // An own horse past its 20 races is refused, and 特別出走 stays closed until the next
    // settlement; the race button draws an ordinary card meanwhile.
    void refusedOwnHorseClosesTheEntryUntilASettlement() {
        f().writeHorses(6);
        f().writeOwnHorse(gallopa::test::MakeHorse(QStringLiteral("マイホース"), 20));
        f().open();
        // Queued before the trigger, because the entry asks its question while it is being
        // handled.
        f().prompter.answer(Answer::Yes);
        f().action("mnuSystems(3)")->trigger();
        QCOMPARE(f().prompter.texts().last(), QStringLiteral("マイホースはもう出走できません"));
        QCOMPARE(f().text("cmdRace"), QStringLiteral("出走馬"));
        QVERIFY(f().button("cmdRace")->isEnabled());
        // No fee is taken for a refused entry. An accepted special race costs 5000, as
        // purchaseEntriesWaitForTheOwnHorseRace shows.
        QCOMPARE(f().text("lblMoney"), QStringLiteral("10000"));
        QVERIFY(!f().action("mnuSystems(3)")->isEnabled());

        f().drawCard(kStandardRoll);
        f().press("cmdRace");
        // Neither a new card nor its start opens the entry again. It is the settlement that does.
        QVERIFY(!f().action("mnuSystems(3)")->isEnabled());
        SettleRace(*f().game);
        QVERIFY(f().action("mnuSystems(3)")->isEnabled());
    }

    // ---- the purse and the purchase entries -----------------------------------------

    void purchaseEntries_data() {
        QTest::addColumn<qint64>("purse");
        QTest::addColumn<QList<bool>>("enabled"); // 逃げ, 普通, 追い込み, 不特定
        // The rows sit on the prices, 20000, 30000, 40000 and 100000, and just below two of them.
        // A purse equal to the price is enough, one short of it is not. The columns follow the
        // menu and not the price, so at 20000 it is the second entry that opens.
        QTest::newRow("0") << qint64(0) << QList<bool>{false, false, false, false};
        QTest::newRow("19999") << qint64(19999) << QList<bool>{false, false, false, false};
        QTest::newRow("20000") << qint64(20000) << QList<bool>{false, true, false, false};
        QTest::newRow("30000") << qint64(30000) << QList<bool>{false, true, true, false};
        QTest::newRow("40000") << qint64(40000) << QList<bool>{true, true, true, false};
        QTest::newRow("99999") << qint64(99999) << QList<bool>{true, true, true, false};
        QTest::newRow("100000") << qint64(100000) << QList<bool>{true, true, true, true};
        QTest::newRow("negative") << qint64(-50) << QList<bool>{false, false, false, false};
    }
    void purchaseEntries() {
        QFETCH(qint64, purse);
        QFETCH(QList<bool>, enabled);
        f().open();
        // From a purse that buys everything, so every entry has to follow.
        f().game->setPurse(100000);
        f().game->setPurse(purse);
        QCOMPARE(f().text("lblMoney"), NumberToText(purse));
        QList<bool> shown;
        // The four results are gathered and compared as one list, so a failure is about the whole
        // menu and not just the first wrong entry.
        for (int i = 0; i < 4; ++i) {
            shown.append(f().action(indexed("mnuKounyuus", i))->isEnabled());
        }
        QCOMPARE(shown, enabled);
    }

    // The entries follow the purse whoever changes it: a ticket bought, a deposit, a
    // withdrawal.
    void purchaseEntriesFollowEveryChange() {
        f().writeHorses(6);
        f().open();
        f().drawCard(kStandardRoll);
        // Exactly the price of the second entry, so a ticket of 100 is enough to close it: 20000
        // becomes 19900.
        f().game->setPurse(20000);
        QVERIFY(f().action("mnuKounyuus(1)")->isEnabled());
        f().window->openBetWindow(2);
        BetWindow* bet = f().window->betWindow(2);
        QTest::mouseClick(bet->findChild<QPushButton*>("cmdOdds2"), Qt::LeftButton);
        QTest::mouseClick(bet->findChild<QPushButton*>("cmdBet"), Qt::LeftButton);
        QCOMPARE(f().text("lblMoney"), QStringLiteral("19900"));
        QVERIFY(!f().action("mnuKounyuus(1)")->isEnabled());

        f().game->setPurse(40000);
        QVERIFY(f().action("mnuKounyuus(0)")->isEnabled());
        f().action("mnuSystems(1)")->trigger(); // 金を預ける
        QCOMPARE(f().text("lblMoney"), QStringLiteral("0"));
        QVERIFY(!f().action("mnuKounyuus(0)")->isEnabled());
        QVERIFY(!f().action("mnuKounyuus(1)")->isEnabled());
        // The purse is empty after the deposit, so the two entries that pay money in, the plain
        // one and the one that also quits, have nothing to work on.
        QVERIFY(!f().action("mnuSystems(1)")->isEnabled());
        QVERIFY(!f().action("mnuSystems(5)")->isEnabled());
        f().action("mnuSystems(2)")->trigger(); // 金を引き出す
        QCOMPARE(f().text("lblMoney"), QStringLiteral("40000"));
        QVERIFY(f().action("mnuKounyuus(0)")->isEnabled());
        QVERIFY(f().action("mnuKounyuus(2)")->isEnabled());
        QVERIFY(!f().action("mnuKounyuus(3)")->isEnabled());
        // The withdrawal took out the whole deposit, which leaves nothing to withdraw and closes
        // the entry in turn.
        QVERIFY(!f().action("mnuSystems(2)")->isEnabled());
    }

    // A horse bought while the own horse's card stands would take the result of the
    // one that ran: no purchase from the card until its settlement.
    void purchaseEntriesWaitForTheOwnHorseRace() {
        f().writeHorses(6);
        f().writeOwnHorse(gallopa::test::MakeHorse(QStringLiteral("マイホース")));
        f().open();
        f().game->setPurse(100000);
        QVERIFY(f().action("mnuKounyuus(3)")->isEnabled());
        f().prompter.answer(Answer::Yes);
        f().action("mnuSystems(3)")->trigger(); // 特別出走: the special race
        QCOMPARE(f().text("lblMoney"), QStringLiteral("95000"));
        // The purse of 95000 would pay for three of the four, so it is the standing card that
        // closes them and not a lack of money.
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!f().action(indexed("mnuKounyuus", i))->isEnabled());
        }
        SettleRace(*f().game); // nobody placed: 惨敗, no prize, no change of the purse
        QCOMPARE(f().text("lblMoney"), QStringLiteral("95000"));
        QVERIFY(f().action("mnuKounyuus(0)")->isEnabled());
        QVERIFY(f().action("mnuKounyuus(1)")->isEnabled());
        // The last entry costs 100000 and stays closed for its price: the 5000 spent on the entry
        // did not come back.
        QVERIFY(!f().action("mnuKounyuus(3)")->isEnabled());
    }

    // ---- the ways out ---------------------------------------------------------------

    // Closing from the window frame saves nothing and ends the program.
    void closingFromTheFrame_data() {
        QTest::addColumn<bool>("running");
        QTest::newRow("betting, a bet window open") << false;
        QTest::newRow("race running") << true;
    }
    void closingFromTheFrame() {
        QFETCH(bool, running);
        WriteBytes(f().game->settings().path(), "[Gallopa2]\r\nMoney=777\r\nTime=600\r\n");
        f().writeHorses(6);
        f().open();
        // Read after the start-up, which may write to the file itself. What follows is compared
        // with this state and not with the bytes written above.
        const QByteArray settings = ReadBytes(f().game->settings().path());
        QSignalSpy end(f().game.get(), &Game::programEndRequested);
        f().drawCard(kStandardRoll);
        f().window->openBetWindow(3);
        QVERIFY(f().window->betWindow(3)->isVisible());
        // A new speed here and a new purse below make a difference that would show in the file if
        // closing saved anything.
        f().action("mnuUmaSokudos(0)")->trigger();
        if (running) {
            f().press("cmdRace");
            QVERIFY(f().game->raceClockRunning());
        }
        f().game->setPurse(55555);

        QVERIFY(f().window->close());
        QCOMPARE(end.count(), 1);
        QCOMPARE(end[0][0].toInt(), 0);
        QCOMPARE(ReadBytes(f().game->settings().path()), settings);
        QVERIFY(!f().window->isVisible());
        // Nothing runs on behind a window that is gone.
        QVERIFY(!f().game->raceClockRunning());
        QVERIFY(!f().game->endingArmed());
        // The bet window is a separate top-level window and has to go too. Its deletion may wait
        // for the event loop, hence the retry.
        QTRY_VERIFY(!f().window->betWindow(3));
        QCOMPARE(f().prompter.boxes.size(), 0);
    }

    // The menu's shortcuts work from the race window.
    void shortcuts_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QByteArray>("settings"); // afterwards
        QTest::addColumn<QString>("box");
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << false
                                << QByteArray("[Gallopa2]\r\nMoney=777\r\nTime=600\r\n")
                                << "バージョン情報";
        // Quitting writes the speed in use, 300, and keeps the saved money. The row for Ctrl+A
        // expects 10000 there, the purse the window opened with.
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << true
                                << QByteArray("[Gallopa2]\r\nMoney=777\r\nTime=300\r\n") << "";
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << true
                                << QByteArray("[Gallopa2]\r\nMoney=10000\r\nTime=300\r\n") << "";
    }
    void shortcuts() {
        QFETCH(int, key);
        QFETCH(bool, ends);
        QFETCH(QByteArray, settings);
        QFETCH(QString, box);
        WriteBytes(f().game->settings().path(), "[Gallopa2]\r\nMoney=777\r\nTime=600\r\n");
        f().open();
        f().game->setRaceSpeed(300); // a speed chosen but not yet saved
        QSignalSpy end(f().game.get(), &Game::programEndRequested);
        QVERIFY(QTest::qWaitForWindowActive(f().window.get()));
        QTest::keyClick(f().window.get(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(end.count(), ends ? 1 : 0);
        // Ctrl+V shows a box and does not end the program, so the new speed stays unsaved and the
        // file still reads 600.
        QCOMPARE(ReadBytes(f().game->settings().path()), settings);
        QCOMPARE(f().prompter.boxes.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(f().prompter.boxes[0].title, box);
            QVERIFY(f().prompter.boxes[0].text.startsWith(QLatin1String("Gallopa Version2.2\r")));
            QCOMPARE(f().prompter.boxes[0].icon, BoxIcon::Information);
        }
    }
};

// The tests use widgets, so the application object has to be a QApplication. The class declares
// Q_OBJECT in a source file, which is why the generated .moc is included after it.
GALLOPA_TEST_MAIN(QApplication, TestRaceWindow)
#include "test_race_window.moc"
