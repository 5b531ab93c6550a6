// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/memory_store.h"

#include "game/files/history_list.h"
#include "game/files/text_rules.h"

#include <cerrno>

namespace gallopa::test {

namespace {
// Every lookup in this store folds names through here, so "a.hor" and "A.HOR" reach the same
// record. A test that inserts into `horses` directly must use a key already in capitals, or the
// lookups miss it.
QString keyOf(const QString& fileName) {
    return fileName.toUpper();
}

// Gives refusal() the name under which a test lists a history file as failing.
QString historyName(HistoryFile file) {
    return QString::fromLatin1(file == HistoryFile::Winners ? kWinnersFileName : kMemorialFileName);
}
} // namespace

void MemoryStore::putHorse(const QString& fileName, const UmaRecord& record) {
    horses.insert(keyOf(fileName), record);
}

// An unknown name yields a default-constructed record, so ask hasHorse() first where the
// difference matters.
UmaRecord MemoryStore::horse(const QString& fileName) const {
    return horses.value(keyOf(fileName));
}

bool MemoryStore::hasHorse(const QString& fileName) const {
    return horses.contains(keyOf(fileName));
}

// Returns nullopt when the step may go on. Append counts as writing: any action but Read is looked
// up in `unwritable`. Both sides are folded, so a test may list names in any case.
std::optional<FileProblem> MemoryStore::refusal(const QString& name, FileAction action) const {
    const QSet<QString>& failing = action == FileAction::Read ? unreadable : unwritable;
    for (const QString& f : failing) {
        if (keyOf(f) == keyOf(name)) {
            return FileProblem::System(name, action, action == FileAction::Read ? ENOENT : ENOSPC);
        }
    }
    return std::nullopt;
}

QStringList MemoryStore::horseFiles() {
    QStringList names;
    for (const QString& name : horses.keys()) {
        // This match is case-sensitive and relies on the capital keys; "DEFAULT.UMA" is left out
        // by its ending.
        if (name.endsWith(QStringLiteral(".HOR"))) {
            names.append(name);
        }
    }
    return names; // a QMap's keys come sorted
}

// A name in `unreadable` fails even when its record exists, with the same ENOENT as a horse that
// was never stored.
FileResult<UmaRecord> MemoryStore::readHorse(const QString& fileName, WithPrize withPrize) {
    if (auto refused = refusal(fileName, FileAction::Read)) {
        return *refused;
    }
    if (!hasHorse(fileName)) {
        return FileProblem::System(fileName, FileAction::Read, ENOENT);
    }
    UmaRecord r = horse(fileName);
    // Only the returned copy loses its prize; the stored record keeps it.
    if (withPrize == WithPrize::No) {
        r.prize = 0;
    }
    return r;
}

FileOutcome MemoryStore::writeHorse(const QString& fileName, const UmaRecord& record,
                                    WithPrize withPrize) {
    if (auto refused = refusal(fileName, FileAction::Write)) {
        return *refused;
    }
    UmaRecord stored = record;
    // The prize is stored as 0, replacing any prize an earlier record of that name held.
    if (withPrize == WithPrize::No) {
        stored.prize = 0;
    }
    putHorse(fileName, stored);
    return {};
}

FileOutcome MemoryStore::appendHistory(HistoryFile file, const QString& line) {
    if (auto refused = refusal(historyName(file), FileAction::Append)) {
        return *refused;
    }
    (file == HistoryFile::Winners ? winners : memorial).append(line);
    return {};
}

FileOutcome MemoryStore::loadHistory(HistoryFile file, HistoryList& list) {
    if (auto refused = refusal(historyName(file), FileAction::Read)) {
        return *refused;
    }
    list.setValues(file == HistoryFile::Winners ? winners : memorial);
    return {};
}

FileOutcome MemoryStore::clearWinners() {
    if (auto refused = refusal(historyName(HistoryFile::Winners), FileAction::Write)) {
        return *refused;
    }
    // The list is not left empty: the heading stays as its single line.
    winners = {kWinnersHeading};
    return {};
}

FileOutcome MemoryStore::removeMemorialEntry(HistoryList& list, int row) {
    if (auto refused = refusal(historyName(HistoryFile::Memorial), FileAction::Write)) {
        return *refused;
    }
    // A row outside the list changes nothing and still reports success. The entries are taken
    // before removeEntry(), while `row` still points at the one to go.
    if (row >= 0 && row < list.size()) {
        memorial = list.entries(row);
        list.removeEntry(row);
    }
    return {};
}

// Each kind replaces the balance instead of adding to it: depositing a purse of 300 over a balance
// of 500 leaves 300 in the settings and 0 in the purse.
FileResult<BankStep> MemoryStore::moveBank(BankStepKind kind, qint64 purse) {
    BankStep step;
    step.moneyBefore = readSetting(kSettingsSection, kMoneyKey, kMoneyWhenMissing);
    step.purseBefore = purse;
    step.moneyAfter = kind == BankStepKind::Withdraw ? QStringLiteral("0") : NumberToText(purse);
    step.purseAfter = kind == BankStepKind::Withdraw ? TextToBoundedWhole(step.moneyBefore) : 0;
    step.settingsPath = settingsPath;
    // The write comes before `kept` changes, so a refused settings file leaves both as they were.
    if (FileOutcome written = writeSetting(kSettingsSection, kMoneyKey, step.moneyAfter);
        !written.ok()) {
        return written.problem();
    }
    // Tests whether a value is present, not its size: a kept 0 is updated too, while an empty
    // `kept` stays empty.
    if (kept) {
        kept = step.purseAfter;
    }
    return step;
}

FileOutcome MemoryStore::keepPurse(qint64 coins) {
    if (auto refused = refusal(keptPursePath, FileAction::Write)) {
        return *refused;
    }
    kept = coins;
    return {};
}

// Does not consult `unreadable`; only an absent key gives the fallback.
QString MemoryStore::readSetting(const QString& section, const QString& key,
                                 const QString& fallback) {
    return settings.value(section + u'/' + key, fallback);
}

FileOutcome MemoryStore::writeSetting(const QString& section, const QString& key,
                                      const QString& value) {
    if (auto refused = refusal(settingsPath, FileAction::Write)) {
        return *refused;
    }
    settings.insert(section + u'/' + key, value);
    return {};
}

FileOutcome MemoryStore::commit(const StoreChanges& changes) {
    // Counts attempts, so a refused commit is included.
    ++commits;
    // Every refusal is found before anything changes, as the folder's store does.
    for (const StoreChanges::Horse& h : changes.horses) {
        if (auto refused = refusal(h.fileName, FileAction::Write)) {
            return *refused;
        }
    }
    for (const auto& [file, line] : {std::pair{HistoryFile::Winners, changes.winner},
                                     std::pair{HistoryFile::Memorial, changes.memorial}}) {
        // An empty line means no entry for that history, so its file may be unwritable without
        // stopping the commit.
        if (!line.isEmpty()) {
            if (auto refused = refusal(historyName(file), FileAction::Append)) {
                return *refused;
            }
        }
    }
    // These writes cannot be refused, since the same names passed the same check above; hence the
    // dropped result.
    for (const StoreChanges::Horse& h : changes.horses) {
        (void)writeHorse(h.fileName, h.record, h.withPrize);
    }
    if (!changes.winner.isEmpty()) {
        winners.append(changes.winner);
    }
    if (!changes.memorial.isEmpty()) {
        memorial.append(changes.memorial);
    }
    // A commit only updates a purse already being kept; keepPurse() is what starts the keeping.
    if (changes.purse && kept) {
        kept = changes.purse->after;
    }
    return {};
}

} // namespace gallopa::test
