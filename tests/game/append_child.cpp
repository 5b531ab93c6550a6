// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Appends KilledAppendValue(round, 0), (round, 1), ... to a file until it is killed; with
// "results", the lines of the player's record KilledResultsEntry(round, 0), (round, 1), ...
// Usage: append_child <file> <round> [results]

#include "game/files/record_text.h"
#include "game/files/results_file.h"
#include "tests/game/killed_append.h"

#include <QString>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int round = QString::fromLocal8Bit(argv[2]).toInt();
    const bool results = argc == 4 && QByteArray(argv[3]) == "results";
    for (int i = 0;; ++i) {
        const gallopa::FileOutcome appended =
            results ? gallopa::AppendResults(path, gallopa::test::KilledResultsEntry(round, i))
                    : gallopa::AppendRecordLine(path, gallopa::test::KilledAppendValue(round, i));
        if (!appended.ok()) {
            return 1;
        }
    }
}
