// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saves a picture of the race window with a drawn card under a dark desktop theme, for
// the documentation: dark_card_shot FILE.png. Runs offscreen, needs no display.

#include "tests/support/dark_palette.h"
#include "tests/support/turf_fixture.h"
#include "windows/widget_kit.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: dark_card_shot FILE.png\n", stderr);
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    gallopa::test::IsolateEnvironment();
    QApplication app(argc, argv);
    QApplication::setFont(gallopa::GameFont());
    QApplication::setPalette(gallopa::test::DarkPalette());
    gallopa::test::TurfFixture f;
    // The starter horses, as a new player meets them.
    f.copyStarterFiles();
    f.game->refreshHorseFiles();
    f.open();
    f.drawCard(gallopa::test::kStandardRoll);
    const bool saved = f.window->grab().save(target);
    f.close();
    return saved ? 0 : 1;
}
