// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The files the rules read and write, behind small interfaces: the horse files, the
// history files and the settings file. The game's own store is the folder's files
// (FolderStore, the file code of this room); a test may give a store of its own, so a
// rule is tried on values without a folder.

#include "game/files/file_problem.h"
#include "game/files/horse_file.h"
#include "game/files/profile_file.h"
#include "game/files/records.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <vector>

namespace gallopa {

// Horse files by their names in the folder; the own horse is kOwnHorseFileName. Names
// match ignoring case, as the folder's files do.
class HorseStore {
public:
    virtual ~HorseStore() = default;
    // The horse files a card draws from, in the order a card counts them (ListHorseFiles).
    virtual QStringList horseFiles() = 0;
    virtual FileResult<UmaRecord> readHorse(const QString& fileName, WithPrize withPrize) = 0;
    virtual FileOutcome writeHorse(const QString& fileName, const UmaRecord& record,
                                   WithPrize withPrize) = 0;
};

class HistoryStore {
public:
    virtual ~HistoryStore() = default;
    virtual FileOutcome appendHistory(HistoryFile file, const QString& line) = 0;
};

// The settings file, read and written as ProfileFile does.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString readSetting(const QString& section, const QString& key,
                                const QString& fallback) = 0;
    virtual FileOutcome writeSetting(const QString& section, const QString& key,
                                     const QString& value) = 0;
};

// Several changes that stand or fall together.
struct StoreChanges {
    struct Horse {
        QString fileName;
        UmaRecord record;
        WithPrize withPrize = WithPrize::No;
        bool operator==(const Horse&) const = default;
    };
    std::vector<Horse> horses; // written in this order
    QString winner;            // then appended to the winners file; empty: none
    bool isEmpty() const { return horses.empty() && winner.isEmpty(); }
    bool operator==(const StoreChanges&) const = default;
};

class GameStore : public HorseStore, public HistoryStore, public SettingsStore {
public:
    // Every change, in order, or none: when one cannot be made, the files are left as
    // they were and its problem comes back.
    virtual FileOutcome commit(const StoreChanges& changes) = 0;
};

// The game folder's files and the settings file, through the file code of this room.
class FolderStore final : public GameStore {
public:
    FolderStore(const QDir& folder, const QString& settingsPath);

    QStringList horseFiles() override;
    FileResult<UmaRecord> readHorse(const QString& fileName, WithPrize withPrize) override;
    FileOutcome writeHorse(const QString& fileName, const UmaRecord& record,
                           WithPrize withPrize) override;
    FileOutcome appendHistory(HistoryFile file, const QString& line) override;
    QString readSetting(const QString& section, const QString& key,
                        const QString& fallback) override;
    FileOutcome writeSetting(const QString& section, const QString& key,
                             const QString& value) override;
    FileOutcome commit(const StoreChanges& changes) override;

private:
    QString horsePath(const QString& fileName) const;

    QDir folder_;
    ProfileFile settings_;
};

} // namespace gallopa
