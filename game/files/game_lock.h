// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One game per game folder. Two games on one folder would each keep the coins and the
// horses in memory and write them over the other's: a lock file in the folder says which
// game plays there, for as long as it runs.

#include <QDir>
#include <QLockFile>
#include <QString>

namespace gallopa {

inline constexpr auto kGameLockFileName = ".gallopa.lock";

class GameFolderLock {
public:
    explicit GameFolderLock(const QDir& folder);

    enum class Outcome {
        Taken,      // this game plays here now
        HeldByGame, // another running game plays here
        NoLock,     // the folder takes no new file (read-only): nobody can write there
    };
    // Never waits. A lock left by a game that was killed, or whose computer went down,
    // is taken over: its process is no longer there.
    Outcome take();

    // The running game that holds the folder, when take() found one.
    qint64 holderProcess() const { return holder_; }

private:
    QLockFile lock_;
    qint64 holder_ = 0;
};

} // namespace gallopa
