// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays a few races as a player would (three tickets a race on the favourites, a deposit
// and a withdrawal, the own horse's normal race) and opens 成績.... over the race window,
// for the documentation's screenshots: results_shot [SECONDS [TAB]], TAB the table shown
// (0 tickets, 1 own horses, 2 the purse), or "replay" for the last race shown again
// instead, three seconds into it. Run it under a display with a window manager, and take
// the picture while it waits (it says "ready" first).

#include "game/rules/menu_rules.h"
#include "game/rules/race_cycle.h"
#include "game/rules/tickets.h"
#include "tests/support/turf_fixture.h"
#include "windows/widget_kit.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTabWidget>

#include <cstdio>

using namespace gallopa;
using namespace gallopa::test;

namespace {
void runRace(TurfFixture& f) {
    f.game->setRaceSpeed(0);
    f.clock->endingTimer().setInterval(10);
    QSignalSpy settled(f.clock.get(), &RaceClock::raceSettled);
    const bool on1600 = f.game->course() == race::Course::Course1600;
    f.press(on1600 ? QStringLiteral("cmdRace2") : QStringLiteral("cmdRace"));
    (void)settled.wait(30000);
}

void bettingRace(TurfFixture& f) {
    f.press(QStringLiteral("cmdRace"));
    std::array<int, 6> frames{1, 2, 3, 4, 5, 6};
    std::sort(frames.begin(), frames.end(),
              [&](int a, int b) { return f.game->odds().winOf(a) < f.game->odds().winOf(b); });
    for (const Selection s : {Selection::Win(frames[0]), Selection::Win(frames[2]),
                              Selection::Pair(frames[0], frames[1])}) {
        PendingTicket pending = OpenPendingTicket(*f.game);
        ClickTicketButton(*f.game, pending, s);
        ClickTicketButton(*f.game, pending, s);
        CommitTicket(*f.game, pending);
    }
    if (f.game->countdown() == 1) {
        f.prompter.answer(Answer::Cancel);
    }
    runRace(f);
}
} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const bool replay = argc > 2 && QByteArray(argv[2]) == "replay";
    const int tab = argc > 2 && !replay ? std::atoi(argv[2]) : 0;
    IsolateEnvironment();
    QApplication app(argc, argv);
    QApplication::setFont(GameFont());
    TurfFixture f;
    f.copyStarterFiles();
    f.open();
    for (int race = 0; race < 9; ++race) {
        bettingRace(f);
        if (race == 3) {
            DepositFromMenu(*f.game);
            WithdrawFromMenu(*f.game);
        }
        if (race == 5) {
            f.prompter.answer(Answer::No);
            RunEntryPrompt(*f.game);
            runRace(f);
        }
    }
    if (replay) {
        f.game->setRaceSpeed(100);
        f.action(QStringLiteral("mnuGoalMaeSlow"))->trigger();
        f.action(QStringLiteral("mnuMouIchido"))->trigger();
        QTest::qWait(3000);
        std::puts("ready");
        std::fflush(stdout);
        QTest::qWait(seconds * 1000);
        return 0;
    }
    f.action(QStringLiteral("mnuSeiseki"))->trigger();
    QWidget* results = ShownWindow(QStringLiteral("frmSeiseki"));
    if (!results) {
        return 1;
    }
    results->move(40, 40);
    Find<QTabWidget>(results, QStringLiteral("tabResults"))->setCurrentIndex(tab);
    std::puts("ready");
    std::fflush(stdout);
    QTest::qWait(seconds * 1000);
    return 0;
}
