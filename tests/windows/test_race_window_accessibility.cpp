// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology is told about the race window and the game's dialogs: the
// horse behind each frame button, the purse, the places as they fill, the race button
// that holds the focus, the roles of the windows, and nothing hidden reported as shown.

#include "game/files/text_rules.h"
#include "game/rules/race_cycle.h"
#include "tests/support/turf_fixture.h"
#include "windows/bet_window.h"
#include "windows/horse_editor.h"
#include "windows/records_windows.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>

#include <memory>
#include <vector>

using namespace gallopa;
using namespace gallopa::test;

namespace {

QAccessibleInterface* Accessible(QObject* control) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    if (!a) {
        qFatal("no accessible interface for %s", qPrintable(control->objectName()));
    }
    return a;
}
QString AccessibleName(QObject* control) {
    return Accessible(control)->text(QAccessible::Name);
}
QString AccessibleDescription(QObject* control) {
    return Accessible(control)->text(QAccessible::Description);
}

// The controls Tab walks through, in order, leaving out those not shown.
QStringList TabWalk(QWidget* window) {
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()) {
            names.append(w->objectName());
        }
    }
    return names;
}

} // namespace

class TestRaceWindowAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<TurfFixture> f_;

    TurfFixture& f() { return *f_; }

private slots:
    void init() { f_ = std::make_unique<TurfFixture>(); }
    void cleanup() {
        f().close();
        f_.reset();
    }

    // Each frame button tells its horse, condition, record and win odds; nothing before
    // a card stands; the odds follow a change.
    void frameButtonsDescribeTheCard() {
        f().writeHorses(6);
        f().open();
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(AccessibleDescription(f().button(QStringLiteral("cmdOdds%1").arg(k))),
                     QString());
        }
        f().drawCard(kStandardRoll);
        for (int k = 1; k <= 6; ++k) {
            QPushButton* b = f().button(QStringLiteral("cmdOdds%1").arg(k));
            QCOMPARE(AccessibleName(b), QString::number(k));
            QCOMPARE(AccessibleDescription(b),
                     QStringLiteral("%1枠 ウマ%1 変化なし (0,0,0,0) 普通タイプ 単勝 %2倍")
                         .arg(k)
                         .arg(TenthsToText(f().game->odds().winOf(k))));
            // The race-card row of the frame, named in frame order.
            QCOMPARE(AccessibleName(f().label(QStringLiteral("lblUmaName(%1)").arg(k - 1))),
                     QStringLiteral("%1枠 ウマ%1").arg(k));
        }
        Odds odds = f().game->odds();
        odds.win[2] = 123;
        f().game->setOdds(odds);
        QVERIFY(AccessibleDescription(f().button("cmdOdds3")).endsWith("単勝 12.3倍"));
    }

    // Tab from the race button reaches the frame buttons 1 to 6 in order.
    void cardReachedInFrameOrder() {
        f().writeHorses(6);
        f().open();
        f().drawCard(kStandardRoll);
        QCOMPARE(TabWalk(f().window.get()),
                 QStringList({"cmdRace", "cmdOdds1", "cmdOdds2", "cmdOdds3", "cmdOdds4", "cmdOdds5",
                              "cmdOdds6"}));
    }

    // "所持金" is part of the picture: the purse's name says it, and follows the purse.
    void purseNamed() {
        f().open();
        QLabel* money = f().label("lblMoney");
        QCOMPARE(AccessibleName(money), QStringLiteral("所持金 10000"));
        f().game->addToPurse(-100);
        QCOMPARE(AccessibleName(money), QStringLiteral("所持金 9900"));
    }

    // Each place is named with its rank as it fills, and the race buttons tell the
    // standings so far.
    void placesNamedAsTheyFill() {
        f().writeHorses(6);
        f().open();
        f().drawCard(kStandardRoll);
        const std::array<int, 3> frames{3, 5, 1};
        for (int i = 0; i < 3; ++i) {
            QLabel* place = f().label(QStringLiteral("lblKatiUma(%1)").arg(i));
            QCOMPARE(AccessibleName(place), QString());
            f().game->fillPlace(i, frames[static_cast<std::size_t>(i)]);
            const QString said = QStringLiteral("%1着 %2.ウマ%2").arg(i + 1).arg(frames[i]);
            QCOMPARE(AccessibleName(place), said);
            QCOMPARE(place->text(), said.mid(said.indexOf(QLatin1Char(' ')) + 1));
        }
        // The race buttons, one of which holds the focus all race, carry the standings.
        for (const char* key : {"cmdRace", "cmdRace2"}) {
            QCOMPARE(AccessibleDescription(f().button(key)),
                     QStringLiteral("1着 3.ウマ3 2着 5.ウマ5 3着 1.ウマ1"));
        }
        f().game->clearPlaces();
        QCOMPARE(AccessibleName(f().label("lblKatiUma(0)")), QString());
        QCOMPARE(AccessibleDescription(f().button("cmdRace")), QString());
    }

    // The focus goes with the race button that shows: to cmdRace2 when the 1600M card
    // hides cmdRace, back to cmdRace when the race is settled.
    void focusFollowsTheRaceButton() {
        f().writeHorses(6);
        f().open();
        f().game->setRaceSpeed(0);
        f().clock->endingTimer().setInterval(1);
        QCOMPARE(f().window->focusWidget(), f().button("cmdRace"));
        f().drawCard(kCourse1600Roll);
        QVERIFY(!f().button("cmdRace")->isVisible());
        QCOMPARE(f().window->focusWidget(), f().button("cmdRace2"));
        QSignalSpy settled(f().clock.get(), &RaceClock::raceSettled);
        f().press("cmdRace2");
        QVERIFY(!f().button("cmdRace2")->isVisible());
        QVERIFY(f().window->focusWidget() != f().button("cmdRace2"));
        QVERIFY(settled.wait(60000));
        QVERIFY(f().button("cmdRace")->isEnabled());
        QCOMPARE(f().window->focusWidget(), f().button("cmdRace"));
    }

    // A control the player moved to keeps the focus.
    void chosenControlKeepsTheFocus() {
        f().writeHorses(6);
        f().open();
        f().drawCard(kStandardRoll);
        f().button("cmdOdds2")->setFocus();
        f().game->addToPurse(-100);
        PressFinishingPost(*f().game, true);
        QCOMPARE(f().window->focusWidget(), f().button("cmdOdds2"));
    }

    // Hidden controls are not reported as shown, and the only hidden ones in the race
    // window's tree are controls the game shows at times: the course button, the
    // countdown and the start lines. No picture, facing or horse list is held there.
    void hiddenControlsInvisible() {
        f().writeHorses(6);
        f().open();
        QStringList hidden;
        std::vector<QAccessibleInterface*> nodes{Accessible(f().window.get())};
        while (!nodes.empty()) {
            QAccessibleInterface* node = nodes.back();
            nodes.pop_back();
            auto* w = qobject_cast<QWidget*>(node->object());
            // A menu is a window of its own, hidden until it pops up.
            if (w && w->isWindow() && w != f().window.get()) {
                continue;
            }
            if (w && !w->isVisible()) {
                hidden.append(w->objectName());
                QVERIFY2(node->state().invisible, qPrintable(w->objectName()));
            }
            for (int i = 0; i < node->childCount(); ++i) {
                nodes.push_back(node->child(i));
            }
        }
        hidden.sort();
        QCOMPARE(hidden, QStringList({"cmdRace2", "lblTokubetu", "linStart", "linStart2"}));
        QVERIFY(!Accessible(f().button("cmdRace"))->state().invisible);
    }

    // The bet, editor and history windows are dialogs to assistive technology.
    void windowsAreDialogs() {
        f().writeHorses(6);
        f().open();
        f().drawCard(kStandardRoll);
        std::vector<std::unique_ptr<QWidget>> windows;
        windows.push_back(std::make_unique<BetWindow>(*f().game, 1));
        windows.push_back(std::make_unique<HorseEditor>(*f().game, EditorMode::Create,
                                                        RunningType::Nige, Figures{}));
        windows.push_back(std::make_unique<WinnersWindow>(*f().game));
        windows.push_back(std::make_unique<MemorialWindow>(*f().game));
        for (const auto& w : windows) {
            w->show();
            QCOMPARE(Accessible(w.get())->role(), QAccessible::Dialog);
            QVERIFY(!Accessible(w.get())->state().invisible);
        }
        QCOMPARE(Accessible(f().window.get())->role(), QAccessible::Window);
    }
};

GALLOPA_TEST_MAIN(QApplication, TestRaceWindowAccessibility)
#include "test_race_window_accessibility.moc"
