// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/one_game.h"

#include "game/files/logging.h"
#include "game/rules/warn.h"
#include "game/words/start_words.h"

namespace gallopa {

// Tries the folder's lock once and refuses the start only when another game holds it; every other
// outcome lets the game go on.
bool TakeGameFolder(GameFolderLock& lock, const QDir& folder, Prompter& prompter) {
    if (lock.take() != GameFolderLock::Outcome::HeldByGame) {
        return true;
    }
    const QString where = QDir::toNativeSeparators(folder.absolutePath());
    qCWarning(lcLock, "%s is in use by another Gallopa (process %lld)", qPrintable(where),
              static_cast<long long>(lock.holderProcess()));
    // The holder's process number goes only to the log; the box is given just the folder.
    Warn(prompter, SecondGameText(where));
    return false;
}

} // namespace gallopa
