// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures of one race as the screen shows it, the same race every time: a card from a
// fixed seed, stepped period by period with a frame's pause between steps, and the
// window taken off the screen at a few periods. Two builds of the game must give the
// same pictures byte for byte where nothing the player sees was meant to change.
//
//   race_shots OUTDIR [WIDTHxHEIGHT]
//
// writes OUTDIR/period-NNN.png; the window opens at its own size unless one is given.

#include "engine/random_source.h"
#include "game/model/game_model.h"
#include "game/rules/race_cycle.h"
#include "windows/message_boxes.h"
#include "windows/race_window.h"
#include "windows/widget_kit.h"

#include "bench/bench_app.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace gallopa;
    bench::PrepareWindowRun();
    QApplication app(argc, argv);
    QApplication::setFont(GameFont(1.0));
    if (argc < 2) {
        std::fprintf(stderr, "usage: race_shots OUTDIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    MessageBoxPrompter prompter;
    ScriptedRandom random(20270101);
    Game game(prompter, random, QDir(bench::StarterFolder()), bench::SettingsPath());
    RaceWindow window(game);
    window.start();
    if (argc > 2) {
        const QStringList size = QString::fromLatin1(argv[2]).split(u'x');
        window.resize(size.value(0).toInt(), size.value(1).toInt());
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    const auto shoot = [&](int period) {
        QTest::qWait(100);
        const QPixmap shown = window.screen()->grabWindow(window.winId());
        shown.save(
            QStringLiteral("%1/period-%2.png").arg(out).arg(period, 3, 10, QLatin1Char('0')));
    };
    shoot(0);
    PressRaceButton(game);
    shoot(1);
    if (game.course() == race::Course::Course1600) {
        PressCourseButton(game);
    } else {
        PressRaceButton(game);
    }
    // Stepped by hand, each step shown before the next; the race clock stays out of it.
    game.stopRaceClock();
    for (int period = 2; period <= 400 && game.race().anyRunning(); ++period) {
        StepRace(game);
        QTest::qWait(20);
        if (period % 25 == 0) {
            shoot(period);
        }
    }
    shoot(999);
    game.stopAllTimers();
    return 0;
}
