// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/lifecycle/game_lock.h"

#include "game/files/purse_file.h"

#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gallopa {

namespace {

// The folder's identity: the same folder under another path, a link or a bind mount,
// is the same folder.
QString identityOf(const QDir& folder) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder.absolutePath()).constData(), &st) != 0) {
        return {};
    }
    return QStringLiteral("folder-%1-%2.lock")
        .arg(static_cast<qulonglong>(st.st_dev), 0, 16)
        .arg(static_cast<qulonglong>(st.st_ino), 0, 16);
}

// What a lock file says of its game, as QLockFile writes it: the process, the program
// and the computer, one a line.
struct Holder {
    qint64 process = 0;
    QString host;
    bool readable = false;
};

Holder holderIn(int fd) {
    char bytes[1024];
    const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
    Holder h;
    if (n <= 0) {
        return h;
    }
    const QList<QByteArray> lines = QByteArray(bytes, n).split('\n');
    bool number = false;
    h.process = lines[0].toLongLong(&number);
    if (number && h.process > 0 && lines.size() >= 3 && !lines[2].isEmpty()) {
        h.host = QString::fromUtf8(lines[2]);
        h.readable = true;
    }
    return h;
}

enum class Found { Nothing, Stale, Held, HeldElsewhere, NotALock, Stuck };

// What lies at the lock's path. A lock a running game holds is locked (flock) by that
// game for as long as it runs, on this computer and on a network folder that passes the
// lock on; one that nobody locks was left by a game that is gone, or never finished
// writing it.
Found look(const QString& path, Holder& holder) {
    const QByteArray where = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(where.constData(), &st) != 0) {
        return Found::Nothing;
    }
    if (!S_ISREG(st.st_mode)) {
        return Found::NotALock;
    }
    const int fd = ::open(where.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Unreadable: no game can tell another anything through it.
        return ::unlink(where.constData()) == 0 ? Found::Stale : Found::Stuck;
    }
    holder = holderIn(fd);
    const bool ours = holder.host.isEmpty() || holder.host == QSysInfo::machineHostName();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return ours ? Found::Held : Found::HeldElsewhere;
    }
    if (holder.readable && !ours) {
        ::close(fd);
        return Found::HeldElsewhere;
    }
    // Empty, garbled, or of a game of this computer that is gone. Taken away while it is
    // locked here, so that no game starting now loses a lock it has just made.
    struct stat now {};
    const bool same = ::fstat(fd, &now) == 0 && ::lstat(where.constData(), &st) == 0 &&
                      now.st_ino == st.st_ino && now.st_dev == st.st_dev;
    const bool gone = same && ::unlink(where.constData()) == 0;
    ::close(fd);
    return gone ? Found::Stale : Found::Stuck;
}

} // namespace

GameFolderLock::GameFolderLock(const QDir& folder)
    : path_(folder.filePath(QString::fromLatin1(kGameLockFileName))), lock_(path_) {
    // A game runs for hours: the lock must never count as stale by its age, only when
    // the game that took it is gone.
    lock_.setStaleLockTime(0);
    const QString runtime = RuntimeFolder();
    const QString id = identityOf(folder);
    if (!runtime.isEmpty() && !id.isEmpty()) {
        runtimePath_ = runtime + u'/' + id;
        runtime_ = std::make_unique<QLockFile>(runtimePath_);
        runtime_->setStaleLockTime(0);
    }
}

GameFolderLock::~GameFolderLock() = default;

GameFolderLock::Outcome GameFolderLock::take() {
    // On this computer the runtime folder's lock decides, whatever the folder takes.
    if (runtime_ && !runtimeTaken_) {
        for (int attempt = 0; attempt < 3 && !runtimeTaken_; ++attempt) {
            Holder holder;
            const Found found = look(runtimePath_, holder);
            if (found == Found::Held) {
                holder_ = holder.process;
                return Outcome::HeldByGame;
            }
            if (found == Found::NotALock || found == Found::Stuck) {
                // The game's own runtime folder in a state it never leaves: played on
                // the folder's lock alone rather than not at all.
                QFile::remove(runtimePath_);
                break;
            }
            runtimeTaken_ = runtime_->tryLock(0);
            if (!runtimeTaken_ && runtime_->error() != QLockFile::LockFailedError) {
                break;
            }
        }
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        Holder holder;
        switch (look(path_, holder)) {
        case Found::Held:
            holder_ = holder.process;
            return Outcome::HeldByGame;
        case Found::HeldElsewhere:
            holder_ = holder.process;
            host_ = holder.host;
            return Outcome::HeldElsewhere;
        case Found::NotALock:
            return Outcome::NotALock;
        case Found::Stuck:
            // A stale lock the folder does not let go of (read-only): the runtime lock
            // keeps the folder to this game.
            return Outcome::Taken;
        case Found::Nothing:
        case Found::Stale:
            break;
        }
        if (lock_.tryLock(0)) {
            return Outcome::Taken;
        }
        if (lock_.error() != QLockFile::LockFailedError) {
            // The folder takes no new file (read-only, full): the runtime lock is the lock.
            return Outcome::Taken;
        }
    }
    return Outcome::HeldByGame;
}

GameFolderLock::Outcome GameFolderLock::takeOver() {
    struct stat st {};
    const QByteArray where = QFile::encodeName(path_);
    if (::lstat(where.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        ::unlink(where.constData());
    }
    host_.clear();
    return take();
}

} // namespace gallopa
