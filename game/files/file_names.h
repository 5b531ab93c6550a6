// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDir>
#include <QString>

namespace gallopa {

// The game's files are named without regard to letter case ("DEFAULT.UMA" and
// "default.uma" are one file), as on the file systems the game folder first lived on.
// Returns the path of the existing entry of `dir` whose name matches `name` ignoring
// case, or dir/name when there is none.
QString FindFileIgnoringCase(const QDir& dir, const QString& name);

// What a folder entry is in itself; a symbolic link is never followed.
enum class EntryKind { Missing, Regular, SymLink, Directory, Pipe, Device, Other };
EntryKind EntryKindOf(const QString& path);
// The same for the st_mode of a stat result.
EntryKind EntryKindOfMode(unsigned int mode);

// Only a regular file is a game file: not a link (even to a regular file), a pipe, a
// device or a folder.
inline bool IsRegularFile(const QString& path) {
    return EntryKindOf(path) == EntryKind::Regular;
}

} // namespace gallopa
