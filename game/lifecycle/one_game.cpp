// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/lifecycle/one_game.h"

#include "game/files/logging.h"
#include "game/model/prompter.h"
#include "game/rules/warn.h"
#include "game/words/lifecycle_words.h"
#include "game/words/start_words.h"

namespace gallopa {

namespace {
// Turns the folder lock's outcome into a yes or no for starting the game. A lock of another
// computer's game is first put to the player, and only Yes leads to takeOver(); the outcome then
// standing goes through one switch, where Taken alone gives true.
void refuseHeld(GameFolderLock& lock, const QString& where, Prompter& prompter) {
    qCWarning(lcLock, "%s is in use by another Gallopa (process %lld)", qPrintable(where),
              static_cast<long long>(lock.holderProcess()));
    Warn(prompter, SecondGameText(where));
}
} // namespace

bool TakeGameFolder(GameFolderLock& lock, const QDir& folder, Prompter& prompter) {
    const QString where = QDir::toNativeSeparators(folder.absolutePath());
    GameFolderLock::Outcome taken = lock.take();
    if (taken == GameFolderLock::Outcome::HeldElsewhere) {
        qCWarning(lcLock, "%s is locked by a Gallopa on %s (process %lld)", qPrintable(where),
                  qPrintable(lock.holderHost()), static_cast<long long>(lock.holderProcess()));
        const QString lockPath = QDir::toNativeSeparators(lock.lockPath());
        if (prompter.askYesNo(OtherComputerTitle(),
                              OtherComputerQuestion(lock.holderHost(), lock.holderProcess(), where,
                                                    lockPath)) != Answer::Yes) {
            // No box follows, as the player has just answered. A runtime lock that take() got
            // stays held until the lock object is destroyed.
            return false;
        }
        // takeOver() runs take() again, so any outcome can come back, not just Taken.
        taken = lock.takeOver();
    }
    switch (taken) {
    case GameFolderLock::Outcome::Taken:
        return true;
    case GameFolderLock::Outcome::NotALock: {
        const QString lockPath = QDir::toNativeSeparators(lock.lockPath());
        qCWarning(lcLock, "%s is not a lock file; remove it and start again", qPrintable(lockPath));
        Warn(prompter, NotALockText(lockPath));
        return false;
    }
    case GameFolderLock::Outcome::HeldByGame:
    // Reached only when takeOver() met another computer's lock again; refusing here avoids asking
    // in a loop.
    case GameFolderLock::Outcome::HeldElsewhere:
        break;
    }
    refuseHeld(lock, where, prompter);
    return false;
}

} // namespace gallopa
