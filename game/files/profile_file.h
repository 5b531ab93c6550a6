// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The settings file, read and written the way the Windows private-profile functions
// do. The file is Shift-JIS unless it opens with a byte order mark: UTF-8 (EF BB BF),
// UTF-16 little-endian (FF FE) or UTF-16 big-endian (FE FF). Brackets, '=' and blanks
// are looked for in the decoded text, so a double-byte character never passes for one.
//
// - Section and key names match ignoring case; the first of a duplicate section or key
//   wins; lines starting with ';' are comments.
// - A section header runs from '[' to the last ']' of its line.
// - Inside a section, a line with '=' is a key and its value; a line without one is a
//   key with an empty value. A key name ends at a NUL character.
// - Names and values are trimmed of blanks: space, tab, the line-end and page controls,
//   and the end-of-file control 0x1A. A value then loses one pair of enclosing quotes.
//
// A write replaces that one key line or adds it, creating the section or the file. Every
// other line is kept byte for byte with its own line end; new lines take the file's
// first line end and the file's own encoding (a new file is Shift-JIS with CR LF). The
// write goes through an atomic save.

#include "game/files/file_problem.h"

#include <QString>

namespace gallopa {

// The game's section and keys: the bank and the race speed.
inline const QString kSettingsSection = QStringLiteral("Gallopa2");
inline const QString kMoneyKey = QStringLiteral("Money");
inline const QString kTimeKey = QStringLiteral("Time");
// What the bank holds when the file or the key is missing.
inline const QString kMoneyWhenMissing = QStringLiteral("10000");

class ProfileFile {
public:
    explicit ProfileFile(QString path);

    const QString& path() const { return path_; }

    // The value of the key, cut to 254 characters as the profile functions' 255-character
    // buffer does; `fallback` only when the file, the section or the key is missing.
    QString read(const QString& section, const QString& key, const QString& fallback) const;

    // Callers carry on with what they hold when the file could not be written.
    FileOutcome write(const QString& section, const QString& key, const QString& value) const;

    static constexpr int kMaxValueLength = 254;

private:
    QString path_;
};

} // namespace gallopa
