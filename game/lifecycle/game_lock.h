// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One game per game folder. Two games on one folder would each keep the coins and the
// horses in memory and write them over the other's: a lock says which game plays there,
// for as long as it runs.
//
// Two locks, both QLockFile: one in the runtime folder ($XDG_RUNTIME_DIR/gallopa), named
// by the folder's identity (its device and inode), which every folder takes, read-only
// and full ones too; and ".gallopa.lock" in the folder itself, where the folder takes a
// file, which a game on another computer sharing the folder sees. A lock no game holds
// never keeps the player out: empty, unreadable, garbled, or left by a game of this
// computer that is gone, it is taken over.

#include <QDir>
#include <QLockFile>
#include <QString>

#include <memory>

namespace gallopa {

inline constexpr auto kGameLockFileName = ".gallopa.lock";

class GameFolderLock {
public:
    explicit GameFolderLock(const QDir& folder);
    ~GameFolderLock();

    enum class Outcome {
        Taken,         // this game plays here now
        HeldByGame,    // another running game of this computer plays here
        HeldElsewhere, // the folder's lock names another computer, whose game may play
        NotALock,      // something that is no file (a folder, a link) has the lock's name
    };
    // Never waits.
    Outcome take();
    // Takes the folder's lock from another computer's game, once the player said so.
    Outcome takeOver();

    // The running game that holds the folder, when take() found one.
    qint64 holderProcess() const { return holder_; }
    // The computer whose game holds the folder's lock, after HeldElsewhere.
    const QString& holderHost() const { return host_; }
    // The lock file in the folder.
    const QString& lockPath() const { return path_; }

private:
    QString path_;
    QString runtimePath_;
    QLockFile lock_;
    std::unique_ptr<QLockFile> runtime_;
    bool runtimeTaken_ = false;
    qint64 holder_ = 0;
    QString host_;
};

} // namespace gallopa
