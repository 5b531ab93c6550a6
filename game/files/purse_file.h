// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's own small files in the XDG state home ($XDG_STATE_HOME/gallopa, by default
// ~/.local/state/gallopa), one set per game folder: what a crash would otherwise take
// with it. Never the settings file, which holds only what the player banks. And the
// game's runtime folder ($XDG_RUNTIME_DIR/gallopa), for locks that live no longer than
// the computer runs.

#include "game/files/file_problem.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <optional>

namespace gallopa {

enum class StateFile {
    Purse,  // the coins in hand, kept as they change
    Commit, // a change of several files under way, with what puts them back
    Replay, // the last race, to be shown again
};

// $XDG_STATE_HOME/gallopa, wherever the environment puts it.
QString StateFolder();
// The file of that kind for the game folder; folders are told apart by their absolute
// path, so two games on two folders never share one.
QString StateFilePath(const QDir& gameFolder, StateFile kind);

// Replaces the file whole: written under a temporary name, flushed, renamed over the old
// one and the folder synced, so a crash leaves the old content or the new. The state
// folder is made first when it is missing, the player's alone.
FileOutcome SaveStateFile(const QString& path, const QByteArray& bytes);
// SaveStateFile, said only as whether it was written.
bool WriteStateFile(const QString& path, const QByteArray& bytes);
// Empty when there is no such file (or it cannot be read, or is larger than `limit`:
// ours are small, anything much larger was never written by the game).
std::optional<QByteArray> ReadStateFile(const QString& path, qint64 limit = 4096);
// Gone from the disk for good, the folder synced. False when it is still there.
bool RemoveStateFile(const QString& path);

// One move of coins between the purse and the bank (金を引き出す, 金を預ける, 金預けて終了):
// the bank's text in the settings file before and after, and the purse before and after.
// Kept while the move is under way, so that a start after a crash can tell by the bank
// whether it was made.
struct BankStep {
    QString moneyBefore;
    QString moneyAfter;
    qint64 purseBefore = 0;
    qint64 purseAfter = 0;
    QString settingsPath; // the settings file it moves the coins in or out of
    bool operator==(const BankStep&) const = default;
};

// The coins in hand as last kept, and the bank move under way then, if one was.
struct KeptPurse {
    qint64 coins = 0;
    std::optional<BankStep> move;
    bool operator==(const KeptPurse&) const = default;
};
QByteArray FormatKeptPurse(const KeptPurse& kept);
std::optional<KeptPurse> ParseKeptPurse(const QByteArray& bytes);

// $XDG_RUNTIME_DIR/gallopa (Qt's own fallback when the variable is not set), made when
// missing; empty when it cannot be.
QString RuntimeFolder();

// An advisory lock (flock) on a file of the runtime folder, held from take() until it is
// destroyed; the system lets go of it when the process ends, however it ends.
class RuntimeLock {
public:
    explicit RuntimeLock(QString name);
    ~RuntimeLock();
    RuntimeLock(const RuntimeLock&) = delete;
    RuntimeLock& operator=(const RuntimeLock&) = delete;
    // Waits for whoever holds it. False when the lock file cannot be had at all: the
    // caller goes on without it.
    bool take();

private:
    QString name_;
    int fd_ = -1;
};

} // namespace gallopa
