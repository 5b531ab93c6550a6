// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows beside the race window as the player meets them: every one belongs to the
// race window (so the window manager keeps it above it), there is one of each kind, they
// close and go with the race window, and their controls keep their names apart from the
// race window's own.

#include "tests/support/turf_fixture.h"
#include "windows/bet_window.h"
#include "windows/companions.h"

#include <QApplication>
#include <QPointer>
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

private slots:
    void init() {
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
