// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/purse_file.h"

#include "game/files/durable.h"
#include "game/files/text_rules.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gallopa {

namespace {

// Finds, writes, reads and removes small state files, one set per game folder, and hands out a
// lock shared between processes. A kept purse is turned into lines of text by FormatKeptPurse, and
// ParseKeptPurse takes those bytes back or refuses them whole. SaveStateFile makes the folder,
// writes and flushes a temporary file, and only then renames it, an order that crash safety rests
// on. The lock lives apart from these files, in the runtime folder.
QString stateHome() {
    const QString set = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative path would change with the working directory, so it counts as unset.
    if (!set.isEmpty() && QDir::isAbsolutePath(set)) {
        return set;
    }
    return QDir::homePath() + QStringLiteral("/.local/state");
}

// The state folder is the player's alone, as the XDG base directories want it.
FileOutcome makeStateFolder(const QString& folder) {
    if (QFileInfo(folder).isDir()) {
        return {};
    }
    QDir().mkpath(QFileInfo(folder).absolutePath());
    // mkpath made only the parents; this last folder gets mode 0700 as it is created, so it is
    // never open to others in between. EEXIST means another process was quicker, and the check
    // below makes sure that what it made is a folder.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
        return FileProblem::System(folder, FileAction::Write, errno);
    }
    if (!QFileInfo(folder).isDir()) {
        return FileProblem::System(folder, FileAction::Write, ENOTDIR);
    }
    SyncFolderOf(folder);
    return {};
}

// Writer and parser share these prefixes, so changing one makes files already on disk unreadable.
constexpr QByteArrayView kCoinsKey = "coins=";
constexpr QByteArrayView kMovePurseKey = "move.purse=";
constexpr QByteArrayView kMoveBeforeKey = "move.before=";
constexpr QByteArrayView kMoveAfterKey = "move.after=";
constexpr QByteArrayView kMoveSettingsKey = "move.settings=";

// Percent-encoding turns a line feed into %0A and a space into %20, so any text stays on its one
// line.
QByteArray encoded(const QString& text) {
    return text.toUtf8().toPercentEncoding();
}

QString decoded(const QByteArray& bytes) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

} // namespace

QString StateFolder() {
    return stateHome() + QStringLiteral("/gallopa");
}

QString StateFilePath(const QDir& gameFolder, StateFile kind) {
    // absolutePath() does not resolve links: a folder reached through a link, or moved, gets
    // another id and so other files. The id is 16 hex digits, the first 8 bytes of the hash.
    const QByteArray where = QFile::encodeName(gameFolder.absolutePath());
    const QString id = QString::fromLatin1(
        QCryptographicHash::hash(where, QCryptographicHash::Sha1).toHex().left(16));
    const QString name = kind == StateFile::Purse    ? QStringLiteral("purse-")
                         : kind == StateFile::Commit ? QStringLiteral("commit-")
                                                     : QStringLiteral("replay-");
    return StateFolder() + u'/' + name + id;
}

FileOutcome SaveStateFile(const QString& path, const QByteArray& bytes) {
    if (FileOutcome made = makeStateFolder(QFileInfo(path).absolutePath()); !made.ok()) {
        return made;
    }
    QSaveFile file(path);
    // Cleared so that a failure which sets no errno is not reported with an older call's error.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return SaveProblem(path, errno, file);
    }
    int error = WriteAll(file.handle(), bytes.constData(), bytes.size());
    // The data must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (error == 0 && ::fdatasync(file.handle()) != 0) {
        error = errno;
    }
    if (error != 0) {
        // Drops the temporary file; the old one under the real name stays untouched.
        file.cancelWriting();
        return FileProblem::System(path, FileAction::Write, error);
    }
    errno = 0;
    if (!file.commit()) {
        return SaveProblem(path, errno, file);
    }
    SyncFolderOf(path);
    return {};
}

bool WriteStateFile(const QString& path, const QByteArray& bytes) {
    return SaveStateFile(path, bytes).ok();
}

std::optional<QByteArray> ReadStateFile(const QString& path, qint64 limit) {
    QFile file(path);
    // An empty file passes and gives an empty array, which is not the same as nullopt.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() > limit ||
        !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

bool RemoveStateFile(const QString& path) {
    if (QFile::remove(path)) {
        SyncFolderOf(path);
    }
    // remove() also fails when there was nothing to remove, so the answer comes from what is there
    // now: a missing file counts as success.
    return !QFileInfo::exists(path);
}

QByteArray FormatKeptPurse(const KeptPurse& kept) {
    QByteArray bytes = kCoinsKey.toByteArray() + QByteArray::number(kept.coins) + '\n';
    if (const std::optional<BankStep>& m = kept.move) {
        bytes += kMovePurseKey.toByteArray() + QByteArray::number(m->purseBefore) + ' ' +
                 QByteArray::number(m->purseAfter) + '\n';
        bytes += kMoveBeforeKey.toByteArray() + encoded(m->moneyBefore) + '\n';
        bytes += kMoveAfterKey.toByteArray() + encoded(m->moneyAfter) + '\n';
        bytes += kMoveSettingsKey.toByteArray() + encoded(m->settingsPath) + '\n';
    }
    return bytes;
}

std::optional<KeptPurse> ParseKeptPurse(const QByteArray& bytes) {
    KeptPurse kept;
    BankStep move;
    bool coins = false;
    int moveParts = 0;
    // The piece after the last line end is empty; like a line with an unknown key, it matches no
    // prefix and is skipped.
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.startsWith(kCoinsKey)) {
            kept.coins = line.mid(kCoinsKey.size()).toLongLong(&coins);
        } else if (line.startsWith(kMovePurseKey)) {
            const QList<QByteArray> purses = line.mid(kMovePurseKey.size()).split(' ');
            bool before = false;
            bool after = false;
            if (purses.size() == 2) {
                move.purseBefore = BoundWhole(purses[0].toLongLong(&before));
                move.purseAfter = BoundWhole(purses[1].toLongLong(&after));
            }
            // Both numbers must parse for this line to count. With "move.purse=500" the split
            // gives one piece, the other three lines bring moveParts to 3, and the whole file is
            // refused.
            moveParts += before && after ? 1 : 0;
        } else if (line.startsWith(kMoveBeforeKey)) {
            move.moneyBefore = decoded(line.mid(kMoveBeforeKey.size()));
            ++moveParts;
        } else if (line.startsWith(kMoveAfterKey)) {
            move.moneyAfter = decoded(line.mid(kMoveAfterKey.size()));
            ++moveParts;
        } else if (line.startsWith(kMoveSettingsKey)) {
            move.settingsPath = decoded(line.mid(kMoveSettingsKey.size()));
            ++moveParts;
        }
    }
    // A move noted in part is no move: the file is written whole, so it was not ours.
    if (!coins || (moveParts != 0 && moveParts != 4)) {
        return std::nullopt;
    }
    kept.coins = BoundWhole(kept.coins);
    if (moveParts == 4) {
        kept.move = move;
    }
    return kept;
}

QString RuntimeFolder() {
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    if (base.isEmpty()) {
        return {};
    }
    const QString folder = base + QStringLiteral("/gallopa");
    // mkdir makes one level only, so the base folder must already exist.
    if (!QFileInfo(folder).isDir() && ::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 &&
        errno != EEXIST) {
        return {};
    }
    return QFileInfo(folder).isDir() ? folder : QString();
}

RuntimeLock::RuntimeLock(QString name) : name_(std::move(name)) {}

RuntimeLock::~RuntimeLock() {
    if (fd_ >= 0) {
        ::close(fd_); // lets go of the lock
    }
}

bool RuntimeLock::take() {
    const QString folder = RuntimeFolder();
    if (folder.isEmpty()) {
        return false;
    }
    const QByteArray path = QFile::encodeName(folder + u'/' + name_);
    // O_CLOEXEC keeps a started program from inheriting the descriptor, which would hold the lock
    // after this process closed it. O_NOFOLLOW refuses a link under that name.
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        return false;
    }
    // Another game holds it for a few file writes at most; one that hangs must not
    // stop this one for good.
    for (int tries = 0; tries < 1000; ++tries) {
        // LOCK_NB returns at once when the lock is held, so the wait is the loop's own: 1000 tries
        // 10 ms apart, about ten seconds, then false.
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            break;
        }
        QThread::msleep(10);
    }
    ::close(fd_);
    // Marks the lock as not held, so the destructor does not close a number the system may have
    // given to another file.
    fd_ = -1;
    return false;
}

} // namespace gallopa
