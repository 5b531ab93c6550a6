// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The race window over a fresh game folder, as the player meets it, and the few ways a
// test reaches its controls: by the names the game gives them.

#include "game/model/game_model.h"
#include "tests/support/game_fixture.h"
#include "tests/support/window_driver.h"
#include "windows/race_window.h"
#include "windows/twips.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <array>
#include <memory>

namespace gallopa::test {

// The ordinary card's draws over `files` horse files: frame k takes the file at
// position order[k-1], the odds draws sit mid-band, frames 1 to 5 roll 変化なし and
// frame 6 rolls `frame6Roll` (even: the 1600M course).
inline void ScriptOrdinaryCard(ScriptedRandom& random, int files, const std::array<int, 6>& order,
                               int frame6Roll) {
    for (int index : order) {
        random.pushWhole(0, files - 1, index);
    }
    for (int i = 0; i < 12; ++i) {
        random.push(0.5);
    }
    for (int k = 1; k <= 5; ++k) {
        random.pushWhole(0, 9, 5);
    }
    random.pushWhole(0, 9, frame6Roll);
}

inline constexpr std::array<int, 6> kInOrder{0, 1, 2, 3, 4, 5};
inline constexpr int kStandardRoll = 5;   // 変化なし, odd
inline constexpr int kCourse1600Roll = 2; // まずまず, even

struct TurfFixture : GameFixture {
    std::unique_ptr<RaceWindow> window;

    // The window as the program opens it: loaded, shown and active.
    void open() {
        window = std::make_unique<RaceWindow>(*game);
        window->start();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void close() {
        window.reset();
        clock.reset();
        game.reset();
    }

    // The race window's controls by name.
    template <typename T = QWidget> T* find(const QString& name) const {
        return Find<T>(window.get(), name);
    }
    QLabel* label(const QString& name) const { return Label(window.get(), name); }
    QPushButton* button(const QString& name) const { return Button(window.get(), name); }
    QAction* action(const QString& name) const { return Action(window.get(), name); }
    QString text(const QString& name) const { return Text(window.get(), name); }

    // A view of the model opened from its menu entry, as the player opens it.
    QWidget* openView(const QString& entry, const QString& window) const {
        QAction* a = action(entry);
        if (!a) {
            return nullptr;
        }
        a->trigger();
        return ShownWindow(window);
    }

    // Presses cmdRace or cmdRace2 with the mouse, as the player does.
    void press(const QString& name) const {
        QPushButton* b = button(name);
        QVERIFY2(b, qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Six horse files and the race button pressed: a drawn ordinary card on the course
    // that frame 6's roll chooses.
    void drawCard(int frame6Roll = kStandardRoll) {
        if (game->horseFiles().isEmpty()) {
            writeHorses(6);
        }
        ScriptOrdinaryCard(random, static_cast<int>(game->horseFiles().size()), kInOrder,
                           frame6Roll);
        press(QStringLiteral("cmdRace"));
    }
};

// Pixels of a rectangle given in twips, as every window of the game lays itself out.
inline QRect Twips(int left, int top, int width, int height) {
    return TwipsRect(left, top, width, height);
}

} // namespace gallopa::test
