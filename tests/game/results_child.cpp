// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Appends KilledResultsEntry(round, 0), (round, 1), ... to the player's record until it
// is killed. Usage: results_child <file> <round>

#include "game/files/results_file.h"
#include "tests/game/killed_append.h"

#include <QString>

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int round = QString::fromLocal8Bit(argv[2]).toInt();
    for (int i = 0;; ++i) {
        if (!gallopa::AppendResults(path, gallopa::test::KilledResultsEntry(round, i)).ok()) {
            return 1;
        }
    }
}
