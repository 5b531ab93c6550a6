// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What makes a written file last through a power cut, and why a write of it failed.

#include "game/files/file_problem.h"

#include <QString>

class QSaveFile;

namespace gallopa {

// Flushes the folder itself, so that a rename or a new name in it reaches the disk: a
// file whose data is synced can still come back under its old content if the folder
// entry that names it was not. Not every file system can sync a folder; a refusal there
// is no error of the file's.
void SyncFolder(const QString& folder);
// SyncFolder of the folder that holds `path`.
void SyncFolderOf(const QString& path);

// Writes all of it, going on after a short write: 0, or the error number of the write
// that could not go on (a full disk says ENOSPC, not just that less was written).
int WriteAll(int fd, const char* data, qint64 size);

// QSaveFile says why it failed in errno when a system call did, and only in its own
// English words otherwise (a target it finds unwritable).
FileProblem SaveProblem(const QString& path, int error, const QSaveFile& file);

} // namespace gallopa
