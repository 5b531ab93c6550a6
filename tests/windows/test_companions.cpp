// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows beside the race window as the player meets them: every one belongs to the
// race window (so the window manager keeps it above it), there is one of each kind, they
// close and go with the race window, and their controls keep their names apart from the
// race window's own. 「馬券....」 and 「オッズ表....」 open beside the track, clear of what
// the race is followed by and of each other, and come back where the player put them; a
// bet window never covers the race buttons. Run on a 1920x1080 screen whose windows
// have frames (wide_screen.json).

#include "tests/support/turf_fixture.h"
#include "windows/bet_window.h"
#include "windows/companions.h"
#include "windows/preferences.h"
#include "windows/screen_fit.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QWindow>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// How the player opens a window: a frame button, or a menu entry.
enum class Opener { FrameButton, Menu };

// Whether a window is shown for the race window: transient for it, and not its child.
QString Belonging(const QWidget* window, const QWidget* race) {
    if (!window) {
        return QStringLiteral("not open");
    }
    if (window->parent()) {
        return QStringLiteral("a child of %1").arg(window->parent()->objectName());
    }
    const QWindow* handle = window->windowHandle();
    if (!handle || handle->transientParent() != race->windowHandle()) {
        return QStringLiteral("not transient for the race window");
    }
    return QStringLiteral("the race window's");
}

// Where a control of the race window is on the screen.
QRect OnScreen(const QWidget* control) {
    return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

QString Where(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

} // namespace

class TestCompanions : public QObject {
    Q_OBJECT

    std::unique_ptr<TurfFixture> f_;
    TurfFixture& f() { return *f_; }

    // Opens a window as the player does; a betting card stands first.
    QWidget* open(Opener opener, const QString& how, const QString& kind) {
        if (f().text("cmdRace") != kModeBetting) {
            f().drawCard();
        }
        if (opener == Opener::FrameButton) {
            f().press(how);
        } else {
            f().action(how)->trigger();
        }
        return ShownWindow(kind);
    }

    // What the player follows the race by, on the screen, by name.
    QList<std::pair<QString, QRect>> followed() {
        QStringList names{"cmdRace", "cmdRace2", "lblMoney"};
        for (int i = 0; i < 6; ++i) {
            names << QStringLiteral("cmdOdds%1").arg(i + 1)
                  << QStringLiteral("lblUmaName(%1)").arg(i)
                  << QStringLiteral("lblStates(%1)").arg(i);
        }
        for (int i = 0; i < 3; ++i) {
            names << QStringLiteral("lblKatiUma(%1)").arg(i);
        }
        QList<std::pair<QString, QRect>> controls;
        for (const QString& name : names) {
            controls.append({name, OnScreen(f().find(name))});
        }
        return controls;
    }

    void layOut(const QString& window) {
        if (window == QLatin1String("maximised")) {
            f().window->showMaximized();
            QTRY_VERIFY(f().window->isMaximized());
            QTRY_COMPARE(f().window->frameGeometry().size(),
                         f().window->screen()->availableGeometry().size());
        }
    }

private slots:
    void init() {
        QFile::remove(PreferencesPath());
        f_ = std::make_unique<TurfFixture>();
        f().open();
    }
    void cleanup() { f_.reset(); }

    void modeless_data() {
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("kind");
        QTest::newRow("bet window 3") << Opener::FrameButton << "cmdOdds3"
                                      << "frmBet3";
        QTest::newRow("馬券") << Opener::Menu << "mnuBaken"
                              << "frmBaken";
        QTest::newRow("オッズ表") << Opener::Menu << "mnuUmaInfo"
                                  << "frmUmaInfo";
        QTest::newRow("レース分析") << Opener::Menu << "mnuVersions(4)"
                                    << "frmAnalysis";
        QTest::newRow("遊び方") << Opener::Menu << "mnuManual"
                                << "frmManual";
    }
    // Each window the race window opens beside it is the race window's, one of its kind:
    // asked for again it comes forward, closed it is gone and the next ask makes a new
    // one; and it goes with the race window.
    void modeless() {
        QFETCH(Opener, opener);
        QFETCH(QString, how);
        QFETCH(QString, kind);
        QPointer<QWidget> first = open(opener, how, kind);
        QCOMPARE(Belonging(first, f().window.get()), QStringLiteral("the race window's"));
        QCOMPARE(open(opener, how, kind), first.data());
        QCOMPARE(f().window->companions().find(kind), first.data());

        first->close();
        QVERIFY(!f().window->companions().find(kind));
        QPointer<QWidget> second = open(opener, how, kind);
        QVERIFY(second && second != first);
        QTRY_VERIFY(!first);
        QCOMPARE(Belonging(second, f().window.get()), QStringLiteral("the race window's"));

        f().window.reset();
        QVERIFY(!second);
    }

    void modal_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("leave");
        QTest::newRow("馬を作成") << "mnuSystemUma(0)"
                                  << "frmMake"
                                  << "cmdCancel";
        QTest::newRow("過去の勝ち馬") << "mnuVersions(2)"
                                      << "frmPast"
                                      << "cmdclose";
        QTest::newRow("過去の馬の記録") << "mnuVersions(1)"
                                        << "frmMemorial"
                                        << "cmdclose";
    }
    // A window that holds the player is the race window's too while it is open, and gone
    // once closed.
    void modal() {
        QFETCH(QString, entry);
        QFETCH(QString, kind);
        QFETCH(QString, leave);
        QString seen;
        QPointer<QWidget> shown;
        WhenModal([&](QWidget* modal) {
            shown = modal;
            seen = modal->objectName() + u' ' + Belonging(modal, f().window.get());
            Click(modal, leave);
        });
        f().action(entry)->trigger();
        QCOMPARE(seen, kind + QStringLiteral(" the race window's"));
        QVERIFY(!shown);
    }

    // Bet windows and the race window share control names (cmdOdds1, lblMoney): looked up
    // from the race window they are always its own, and each bet window keeps its own.
    void namesKeptApart() {
        f().drawCard();
        f().press(QStringLiteral("cmdOdds1"));
        auto* bet = f().window->betWindow(1);
        QVERIFY(bet);
        QCOMPARE(bet->objectName(), QStringLiteral("frmBet1"));
        for (const char* name : {"cmdOdds1", "lblMoney"}) {
            const auto found = f().window->findChildren<QWidget*>(QString::fromLatin1(name));
            QCOMPARE(found.size(), 1);
            QCOMPARE(found[0]->window(), f().window.get());
            QCOMPARE(Find(bet, QString::fromLatin1(name))->window(), bet);
        }
        QCOMPARE(f().text("cmdOdds1"), QStringLiteral("1"));
        QCOMPARE(Text(bet, "cmdOdds1"), QStringLiteral("単1"));
    }

    void besideTheTrack_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("as opened") << "as opened";
        QTest::newRow("maximised") << "maximised";
    }
    // 「馬券....」 and 「オッズ表....」 open during a race inside the screen, on none of the
    // race window's controls and not on each other; where the screen has room beside the
    // race window, the tickets open off it.
    void besideTheTrack() {
        QFETCH(QString, window);
        layOut(window);
        f().drawCard();
        f().press(QStringLiteral("cmdRace"));
        QWidget* holder = f().openView("mnuBaken", "frmBaken");
        QWidget* board = f().openView("mnuUmaInfo", "frmUmaInfo");
        QVERIFY(holder && board);
        QVERIFY(QTest::qWaitForWindowExposed(holder) && QTest::qWaitForWindowExposed(board));
        const QRect area = f().window->screen()->availableGeometry();
        for (const QWidget* view : {holder, board}) {
            const QRect frame = view->frameGeometry();
            QVERIFY2(area.contains(frame), qPrintable(view->objectName() + u' ' + Where(frame)));
            for (const auto& [name, where] : followed()) {
                QVERIFY2(!frame.intersects(where),
                         qPrintable(view->objectName() + QStringLiteral(" covers ") + name));
            }
        }
        QVERIFY2(!holder->frameGeometry().intersects(board->frameGeometry()),
                 qPrintable(Where(holder->frameGeometry()) + QStringLiteral(" and ") +
                            Where(board->frameGeometry())));
        if (window == QLatin1String("as opened")) {
            QVERIFY(!holder->frameGeometry().intersects(f().window->frameGeometry()));
        }
    }

    void betWindowsLeaveTheRaceButtons_data() { besideTheTrack_data(); }
    // Each bet window opens whole on the screen and leaves both race buttons in sight.
    void betWindowsLeaveTheRaceButtons() {
        QFETCH(QString, window);
        layOut(window);
        f().drawCard();
        const QRect area = f().window->screen()->availableGeometry();
        for (int frame = 1; frame <= 6; ++frame) {
            f().press(QStringLiteral("cmdOdds%1").arg(frame));
            BetWindow* bet = f().window->betWindow(frame);
            QVERIFY(bet);
            QVERIFY(QTest::qWaitForWindowExposed(bet));
            const QRect placed = bet->frameGeometry();
            QVERIFY2(area.contains(placed), qPrintable(Where(placed)));
            for (const char* name : {"cmdRace", "cmdRace2"}) {
                QVERIFY2(!placed.intersects(OnScreen(f().button(QString::fromLatin1(name)))),
                         qPrintable(bet->objectName() + QStringLiteral(" covers ") +
                                    QString::fromLatin1(name)));
            }
            bet->close();
        }
    }

    // Moved by the player, a view opens where it was left, in this game and the next; one
    // never moved is placed afresh each time and leaves nothing in the preferences.
    void placesRemembered() {
        f().drawCard();
        QWidget* holder = f().openView("mnuBaken", "frmBaken");
        QVERIFY(holder && QTest::qWaitForWindowExposed(holder));
        const QPoint put = holder->pos() - QPoint(300, -200);
        holder->move(put);
        QTRY_COMPARE(holder->pos(), put);
        holder->close();
        QWidget* board = f().openView("mnuUmaInfo", "frmUmaInfo");
        QVERIFY(board);
        const QPoint placed = board->pos();
        board->close();

        QWidget* again = f().openView("mnuBaken", "frmBaken");
        QVERIFY(again && QTest::qWaitForWindowExposed(again));
        QCOMPARE(again->pos(), put);
        again->close();

        f_.reset();
        f_ = std::make_unique<TurfFixture>();
        f().open();
        again = f().openView("mnuBaken", "frmBaken");
        QVERIFY(again && QTest::qWaitForWindowExposed(again));
        QCOMPARE(again->pos(), put);
        QCOMPARE(f().openView("mnuUmaInfo", "frmUmaInfo")->pos(), placed);
        const QSettings preferences(PreferencesPath(), QSettings::IniFormat);
        QVERIFY(!preferences.contains(CompanionPlacePreference(QStringLiteral("frmUmaInfo"))));
    }

    // A place kept from a larger screen is brought back onto this one.
    void rememberedPlaceKeptOnTheScreen() {
        QSettings(PreferencesPath(), QSettings::IniFormat)
            .setValue(CompanionPlacePreference(QStringLiteral("frmBaken")), QPoint(5000, 3000));
        QWidget* holder = f().openView("mnuBaken", "frmBaken");
        QVERIFY(holder && QTest::qWaitForWindowExposed(holder));
        const QRect area = f().window->screen()->availableGeometry();
        QVERIFY2(area.contains(holder->frameGeometry()),
                 qPrintable(Where(holder->frameGeometry())));
    }

    void clearPlace_data() {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QList<QRect>>("keepClear");
        QTest::addColumn<QRect>("placed");
        const QRect button(400, 400, 100, 30);
        QTest::newRow("clear: left alone")
            << QRect(100, 100, 200, 100) << QList<QRect>{button} << QRect(100, 100, 200, 100);
        QTest::newRow("off the screen: moved in")
            << QRect(1200, 100, 200, 100) << QList<QRect>{button} << QRect(1080, 100, 200, 100);
        QTest::newRow("on the button: just above it")
            << QRect(380, 320, 200, 100) << QList<QRect>{button} << QRect(380, 300, 200, 100);
        QTest::newRow("on the button, nearer its left: beside it")
            << QRect(250, 380, 200, 100) << QList<QRect>{button} << QRect(200, 380, 200, 100);
        QTest::newRow("above and below taken: beside it")
            << QRect(380, 320, 200, 100)
            << QList<QRect>{button, QRect(300, 250, 400, 60), QRect(300, 430, 400, 100)}
            << QRect(500, 320, 200, 100);
        QTest::newRow("nowhere clear: the least covered")
            << QRect(100, 100, 200, 100) << QList<QRect>{QRect(0, 0, 1280, 700)}
            << QRect(100, 620, 200, 100);
    }
    // The rule: the nearest place on the screen that covers nothing to keep clear.
    void clearPlace() {
        QFETCH(QRect, wanted);
        QFETCH(QList<QRect>, keepClear);
        QFETCH(QRect, placed);
        QCOMPARE(ClearPlace(wanted, keepClear, QRect(0, 0, 1280, 720)), placed);
    }

    // Closing the race window closes every window beside it, before the game ends.
    void closeWithTheRaceWindow() {
        f().drawCard();
        f().press(QStringLiteral("cmdOdds2"));
        QVERIFY(f().openView("mnuBaken", "frmBaken"));
        QVERIFY(f().openView("mnuManual", "frmManual"));
        f().window->close();
        for (const char* kind : {"frmBet2", "frmBaken", "frmManual"}) {
            QVERIFY2(!ShownWindow(QString::fromLatin1(kind)), kind);
        }
    }
};

GALLOPA_TEST_MAIN(QApplication, TestCompanions)
#include "test_companions.moc"
