// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's own small files in the XDG state home ($XDG_STATE_HOME/gallopa, by default
// ~/.local/state/gallopa), one set per game folder: what a crash would otherwise take
// with it. Never the settings file, which holds only what the player banks.

#include <QByteArray>
#include <QDir>
#include <QString>

#include <optional>

namespace gallopa {

enum class StateFile {
    Purse,    // the coins in hand, kept as they change
    Purchase, // a horse purchase under way
};

// The file of that kind for the game folder; folders are told apart by their absolute
// path, so two games on two folders never share one.
QString StateFilePath(const QDir& gameFolder, StateFile kind);

// Replaces the file whole: written under a temporary name, flushed, renamed over the old
// one and the folder synced, so a crash leaves the old content or the new. False when
// it could not be written.
bool WriteStateFile(const QString& path, const QByteArray& bytes);
// Empty when there is no such file (or it cannot be read).
std::optional<QByteArray> ReadStateFile(const QString& path);
// Gone from the disk for good, the folder synced.
void RemoveStateFile(const QString& path);

// The coins in hand as last kept, with the bank as it stood then: what the settings file
// said under "Money", and the settings file's own identity, so that the next start can
// tell whether the bank was written after the purse.
struct KeptPurse {
    qint64 coins = 0;
    QString bank;
    QString settingsStamp;
    bool operator==(const KeptPurse&) const = default;
};
QByteArray FormatKeptPurse(const KeptPurse& kept);
std::optional<KeptPurse> ParseKeptPurse(const QByteArray& bytes);

// What the settings file is now, as a text that changes with every write of it (each
// write puts a new file in its place): device, inode, size and time of the last change.
// "none" when there is no file.
QString SettingsStamp(const QString& settingsPath);

} // namespace gallopa
