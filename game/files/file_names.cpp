// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/file_names.h"

#include <QFile>

#include <sys/stat.h>

namespace gallopa {

QString FindFileIgnoringCase(const QDir& dir, const QString& name) {
    const QString exact = dir.filePath(name);
    // An exact match wins over other spellings, even when it is a folder or a dangling link.
    if (EntryKindOf(exact) != EntryKind::Missing) {
        return exact;
    }
    // System includes pipes, devices and broken links; sorting by name settles which of several
    // spellings is taken.
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return dir.filePath(entry);
        }
    }
    // With no match the name keeps the caller's spelling, ready for creating the file.
    return exact;
}

EntryKind EntryKindOf(const QString& path) {
    struct stat st {};
    // Every lstat failure counts as Missing, a refused folder search included.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        return EntryKind::Missing;
    }
    return EntryKindOfMode(st.st_mode);
}

EntryKind EntryKindOfMode(unsigned int mode) {
    // These macros test only the type bits: octal 0100644 is Regular whatever its permissions.
    if (S_ISREG(mode)) {
        return EntryKind::Regular;
    }
    if (S_ISLNK(mode)) {
        return EntryKind::SymLink;
    }
    if (S_ISDIR(mode)) {
        return EntryKind::Directory;
    }
    if (S_ISFIFO(mode)) {
        return EntryKind::Pipe;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return EntryKind::Device;
    }
    return EntryKind::Other;
}

} // namespace gallopa
