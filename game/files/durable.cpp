// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/durable.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace gallopa {

void SyncFolder(const QString& folder) {
    // O_DIRECTORY makes the open fail on anything but a folder; a failed open skips the sync
    // silently.
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void SyncFolderOf(const QString& path) {
    // For "a/b.txt" this syncs "a"; a relative path is resolved against the current directory.
    SyncFolder(QFileInfo(path).absolutePath());
}

int WriteAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            // An interrupted call wrote nothing, so the same range is tried again.
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // Zero sets no errno and makes no progress; without this exit the loop would spin.
        if (n == 0) {
            return EIO;
        }
        data += n;
        size -= n;
    }
    return 0;
}

FileProblem SaveProblem(const QString& path, int error, const QSaveFile& file) {
    // A nonzero `error` wins; otherwise QSaveFile's text is the only reason kept.
    if (error != 0) {
        return FileProblem::System(path, FileAction::Write, error);
    }
    FileProblem p = FileProblem::Of(path, FileAction::Write, FileFault::Unexplained);
    p.detail = file.errorString();
    return p;
}

} // namespace gallopa
