// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/durable.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gallopa {

void SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void SyncFolderOf(const QString& path) {
    SyncFolder(QFileInfo(path).absolutePath());
}

unsigned int NewFileMode() {
    // Read where the system tells it: setting the mask to read it back would, for a
    // moment, let another thread create a file without it.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const unsigned int mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) {
                    return 0666u & ~mask;
                }
            }
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned int>(mask);
}

} // namespace gallopa
