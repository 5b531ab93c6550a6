// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The files the rules read and write, behind small interfaces: the horse files, the
// history files, the settings file and the game's own state beside them (the coins kept
// against a crash). Every file the game changes changes here. The game's own store is the
// folder's files (FolderStore, the file code of this room); a test may give a store of
// its own, so a rule is tried on values without a folder.

#include "game/files/file_problem.h"
#include "game/files/horse_file.h"
#include "game/files/profile_file.h"
#include "game/files/purse_file.h"
#include "game/files/records.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace gallopa {

class HistoryList;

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
    // What a history window does with its file (LoadHistory, ClearWinners,
    // RemoveMemorialEntry in records.h).
    virtual FileOutcome loadHistory(HistoryFile file, HistoryList& list) = 0;
    virtual FileOutcome clearWinners() = 0;
    virtual FileOutcome removeMemorialEntry(HistoryList& list, int row) = 0;
};

// 金を引き出す: the bank's coins into the purse, the bank emptied. 金を預ける: the purse's
// coins into the bank, the purse emptied.
enum class BankStepKind { Withdraw, Deposit };

// The settings file, read and written as ProfileFile does. The settings file is shared by
// the games of every folder: its writes are made one at a time.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString readSetting(const QString& section, const QString& key,
                                const QString& fallback) = 0;
    virtual FileOutcome writeSetting(const QString& section, const QString& key,
                                     const QString& value) = 0;
    // Moves the coins of `purse` in or out of the bank ("Money") as one step: the bank as
    // it stands gives the move, and while coins are kept (keepPurse) the move is kept with
    // them, its purse and bank before and after, until the settings file holds the new
    // bank and the kept coins are the purse after it. Gives the move made; on failure the
    // bank and the kept coins are as they were.
    virtual FileResult<BankStep> moveBank(BankStepKind kind, qint64 purse) = 0;
};

// The coins in hand, kept against a crash in the game's own state file.
class PurseStore {
public:
    virtual ~PurseStore() = default;
    // From now on, and at each change, the coins in hand are these.
    virtual FileOutcome keepPurse(qint64 coins) = 0;
    // What the last run kept, when it kept any: a bank move it left cut short is judged
    // by the bank as it stands now (made only when the bank holds what the move wrote).
    virtual std::optional<qint64> keptPurse() = 0;
    // No coins are kept any more: the game ends as the player chose.
    virtual void dropKeptPurse() = 0;
    // At start, before anything else reads the folder: a commit a crash cut short is put
    // back, every file as it was before it, and the coins kept are the purse before it.
    virtual FileOutcome recoverChanges() = 0;
};

// Several changes that stand or fall together.
struct StoreChanges {
    struct Horse {
        QString fileName;
        UmaRecord record;
        WithPrize withPrize = WithPrize::No;
        bool operator==(const Horse&) const = default;
    };
    // What a change does to the coins in hand (a purchase): kept with the files.
    struct Purse {
        qint64 before = 0;
        qint64 after = 0;
        bool operator==(const Purse&) const = default;
    };
    std::vector<Horse> horses; // written in this order
    QString winner;            // then appended to the winners file; empty: none
    QString memorial{};        // then appended to the memorial; empty: none
    std::optional<Purse> purse{};
    bool isEmpty() const { return horses.empty() && winner.isEmpty() && memorial.isEmpty(); }
    bool operator==(const StoreChanges&) const = default;
};

class GameStore : public HorseStore, public HistoryStore, public SettingsStore, public PurseStore {
public:
    // Every change, in order, or none: when one cannot be made, the files are left as
    // they were and its problem comes back. A crash in the middle is put right at the
    // next start (recoverChanges). With a purse change, the coins kept are the purse
    // after it once the files have changed.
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
    FileOutcome loadHistory(HistoryFile file, HistoryList& list) override;
    FileOutcome clearWinners() override;
    FileOutcome removeMemorialEntry(HistoryList& list, int row) override;
    QString readSetting(const QString& section, const QString& key,
                        const QString& fallback) override;
    FileOutcome writeSetting(const QString& section, const QString& key,
                             const QString& value) override;
    FileResult<BankStep> moveBank(BankStepKind kind, qint64 purse) override;
    FileOutcome keepPurse(qint64 coins) override;
    std::optional<qint64> keptPurse() override;
    void dropKeptPurse() override;
    FileOutcome recoverChanges() override;
    FileOutcome commit(const StoreChanges& changes) override;

private:
    QString horsePath(const QString& fileName) const;
    FileOutcome keep(const KeptPurse& kept);
    void judgeOthersMoves();

    QDir folder_;
    ProfileFile settings_;
    QString purseFile_;
    QString commitFile_;
    bool keeping_ = false; // coins are kept in purseFile_
    QByteArray kept_;      // as last written there
};

// The coins a bank move cut short by a crash leaves in hand, by the bank as it stands:
// made when the bank holds what the move wrote (and that is not what it found), else not.
qint64 CoinsAfterCutShortMove(const BankStep& move, const QString& moneyNow);

// The lock every game's write of the settings file takes, one at a time.
QString SettingsLockName(const QString& settingsPath);

} // namespace gallopa
