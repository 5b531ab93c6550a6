// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A store that keeps the game's files as values: horse records by file name, the lines
// of the two history files, the settings. A test names the files that refuse to be read
// or written and looks at what the rules left, without a folder.

#include "game/files/game_store.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace gallopa::test {

class MemoryStore final : public GameStore {
public:
    // By name in capitals (names ignore case, as in a game folder); the own horse is
    // "DEFAULT.UMA".
    QMap<QString, UmaRecord> horses;
    QStringList winners;
    QStringList memorial;
    QMap<QString, QString> settings; // "section/key" to value
    QString settingsPath = QStringLiteral("config/Gallopa2.INI");
    std::optional<qint64> kept;                            // the coins kept against a crash
    QString keptPursePath = QStringLiteral("state/purse"); // where they are kept
    // Files that fail: reading with "no such file", writing with "no space left".
    QSet<QString> unreadable;
    QSet<QString> unwritable;
    int commits = 0;

    void putHorse(const QString& fileName, const UmaRecord& record);
    UmaRecord horse(const QString& fileName) const;
    bool hasHorse(const QString& fileName) const;

    // The files ending in .HOR, sorted as the folder's list is.
    QStringList horseFiles() override;
    FileResult<UmaRecord> readHorse(const QString& fileName, WithPrize withPrize) override;
    FileOutcome writeHorse(const QString& fileName, const UmaRecord& record,
                           WithPrize withPrize) override;
    FileOutcome appendHistory(HistoryFile file, const QString& line) override;
    FileOutcome loadHistory(HistoryFile file, HistoryList& list) override;
    FileOutcome clearWinners() override;
    FileOutcome removeMemorialEntry(HistoryList& list, int row) override;
    QString readSetting(const QString& section, const QString& key,
                        const QString& fallback) override;
    FileOutcome writeSetting(const QString& section, const QString& key,
                             const QString& value) override;
    FileResult<BankStep> moveBank(BankStepKind kind, qint64 purse) override;
    FileOutcome keepPurse(qint64 coins) override;
    std::optional<qint64> keptPurse() override { return kept; }
    void dropKeptPurse() override { kept.reset(); }
    FileOutcome recoverChanges() override { return {}; }
    FileOutcome commit(const StoreChanges& changes) override;

private:
    std::optional<FileProblem> refusal(const QString& name, FileAction action) const;
};

} // namespace gallopa::test
