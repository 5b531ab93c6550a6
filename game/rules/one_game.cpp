// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/one_game.h"

#include "game/model/prompter.h"

#include <cstdio>

namespace gallopa {

// Tries the folder's lock once and, when another game holds it, reports that on stderr and in a
// box.
bool TakeGameFolder(GameFolderLock& lock, const QDir& folder, Prompter& prompter) {
    // Every outcome but HeldByGame lets the game start, a lock that could not be made included.
    if (lock.take() != GameFolderLock::Outcome::HeldByGame) {
        return true;
    }
    const QString where = QDir::toNativeSeparators(folder.absolutePath());
    // A variadic call converts nothing to fit %lld, hence the cast.
    std::fprintf(stderr, "gallopa: %s is in use by another Gallopa (process %lld)\n",
                 qPrintable(where), static_cast<long long>(lock.holderProcess()));
    Warn(prompter,
         QStringLiteral("このゲームのフォルダでは、もう一つの Gallopa が遊ばれています。\r"
                        "%1\r"
                        "一つのフォルダで遊べるゲームは一つだけです。"
                        "そちらのウィンドウで続けてください。")
             .arg(where));
    return false;
}

} // namespace gallopa
