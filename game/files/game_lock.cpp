// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/game_lock.h"

namespace gallopa {

GameFolderLock::GameFolderLock(const QDir& folder)
    : lock_(folder.filePath(QString::fromLatin1(kGameLockFileName))) {
    // A game runs for hours: the lock must never count as stale by its age, only when
    // the game that took it is gone.
    lock_.setStaleLockTime(0);
}

GameFolderLock::Outcome GameFolderLock::take() {
    if (lock_.tryLock(0)) {
        return Outcome::Taken;
    }
    if (lock_.error() == QLockFile::LockFailedError) {
        QString host;
        QString app;
        lock_.getLockInfo(&holder_, &host, &app);
        return Outcome::HeldByGame;
    }
    return Outcome::NoLock;
}

} // namespace gallopa
