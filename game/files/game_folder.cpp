// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/game_folder.h"

#include "game/files/durable.h"
#include "game/files/file_names.h"
#include "game/files/horse_file.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static void initStarterResources() {
    Q_INIT_RESOURCE(data);
}

namespace gallopa {

namespace {
const QString kStarterPrefix = QStringLiteral(":/data");
const QString kStagingPattern = QStringLiteral("/.gallopa-XXXXXX");

// An open folder holding a lock that lasts as long as it is open, or the process.
class FolderLock {
public:
    explicit FolderLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(),
                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            takenByAnother_ = errno == EWOULDBLOCK;
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return fd_ >= 0; }
    // Another process holds it; false too where the file system has no such locks.
    bool takenByAnother() const { return takenByAnother_; }

private:
    int fd_;
    bool takenByAnother_ = false;
};
// A starter file as a new file of the player's: created like any other (so it follows
// the umask, as the files the game writes later do), its bytes on the disk before the
// folder is renamed into place.
bool writeStarterFile(const QString& source, const QString& copy) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = in.readAll();
    const int fd = ::open(QFile::encodeName(copy).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    if (WriteAll(fd, bytes.constData(), bytes.size()) != 0) {
        ::close(fd);
        return false;
    }
    const bool synced = ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && synced;
}
} // namespace

void InitStarterResources() {
    initStarterResources();
}

bool LooksLikeGameFolder(const QDir& dir) {
    return QFileInfo::exists(OwnHorsePath(dir)) || !ListHorseFiles(dir).isEmpty();
}

namespace {
bool cannotCreate(GameFolderFault* fault, const QString& path, const QString& detail = {}) {
    if (fault) {
        *fault = {GameFolderFault::Kind::CannotCreate, path, detail};
    }
    return false;
}
} // namespace

bool CreateStarterFolder(const QString& path, GameFolderFault* fault) {
    InitStarterResources();
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath())) {
        return cannotCreate(fault, target.absolutePath());
    }
    // Fill a sibling temporary folder and rename it into place, so an interrupted
    // first run never leaves a half-filled game folder that would be taken as whole.
    QTemporaryDir staging(target.absolutePath() + kStagingPattern);
    // Held until the rename, so that another start sees this folder being filled and
    // leaves it alone, while a killed run's folder is free to be cleared away.
    // Where the file system has no locks, the folder is filled all the same: a start
    // then never clears a staging folder away.
    const FolderLock lock(staging.path());
    if (!staging.isValid() || lock.takenByAnother()) {
        return staging.isValid()
                   ? cannotCreate(fault, staging.path())
                   : cannotCreate(fault, target.absolutePath(), staging.errorString());
    }
    QDirIterator it(kStarterPrefix, QDir::Files);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString copy = staging.filePath(it.fileName());
        if (!writeStarterFile(source, copy)) {
            return cannotCreate(fault, copy);
        }
    }
    SyncFolder(staging.path());
    if (!QDir().rename(staging.path(), path)) {
        return cannotCreate(fault, path);
    }
    staging.setAutoRemove(false);
    // The folder's new name must last too, or a power cut could take the whole first
    // run's folder back with it.
    SyncFolderOf(path);
    return true;
}

void RemoveStrayStagingFolders(const QString& parent) {
    static const QRegularExpression name(QStringLiteral("^\\.gallopa-[A-Za-z0-9]{6}$"));
    const QDir dir(parent);
    const QStringList entries =
        dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& entry : entries) {
        const QString path = dir.filePath(entry);
        if (!name.match(entry).hasMatch()) {
            continue;
        }
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            continue;
        }
        const FolderLock lock(path);
        if (lock.held()) {
            QDir(path).removeRecursively();
        }
    }
}

std::optional<QDir> ChooseGameFolder(GameFolderFault* fault) {
    const QDir current = QDir::current();
    if (LooksLikeGameFolder(current)) {
        return current;
    }
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (home.isEmpty()) {
        if (fault) {
            *fault = {GameFolderFault::Kind::NoDataHome, {}, {}};
        }
        return std::nullopt;
    }
    const QString path = home + QStringLiteral("/gallopa");
    RemoveStrayStagingFolders(home);
    if (!QFileInfo::exists(path) && !CreateStarterFolder(path, fault)) {
        return std::nullopt;
    }
    return QDir(path);
}

QString SettingsFilePath() {
    const QDir config(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return FindFileIgnoringCase(config, QStringLiteral("Gallopa2.INI"));
}

} // namespace gallopa
