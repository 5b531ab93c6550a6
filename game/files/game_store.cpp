// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/game_store.h"

#include "game/files/durable.h"
#include "game/files/file_names.h"
#include "game/files/history_list.h"
#include "game/files/record_text.h"
#include "game/files/text_rules.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>

namespace gallopa {

FolderStore::FolderStore(const QDir& folder, const QString& settingsPath)
    : folder_(folder), settings_(settingsPath), purseFile_(StateFilePath(folder, StateFile::Purse)),
      commitFile_(StateFilePath(folder, StateFile::Commit)) {}

qint64 CoinsAfterCutShortMove(const BankStep& move, const QString& moneyNow) {
    const bool made = moneyNow == move.moneyAfter && move.moneyAfter != move.moneyBefore;
    return made ? move.purseAfter : move.purseBefore;
}

QString SettingsLockName(const QString& settingsPath) {
    const QByteArray where = QFile::encodeName(QFileInfo(settingsPath).absoluteFilePath());
    return QStringLiteral("settings-") +
           QString::fromLatin1(
               QCryptographicHash::hash(where, QCryptographicHash::Sha1).toHex().left(16)) +
           QStringLiteral(".lock");
}

QString FolderStore::horsePath(const QString& fileName) const {
    return FindFileIgnoringCase(folder_, fileName);
}

QStringList FolderStore::horseFiles() {
    return ListHorseFiles(folder_);
}

FileResult<UmaRecord> FolderStore::readHorse(const QString& fileName, WithPrize withPrize) {
    return ReadUmaFile(horsePath(fileName), withPrize);
}

FileOutcome FolderStore::writeHorse(const QString& fileName, const UmaRecord& record,
                                    WithPrize withPrize) {
    return WriteUmaFile(horsePath(fileName), record, withPrize);
}

FileOutcome FolderStore::appendHistory(HistoryFile file, const QString& line) {
    return AppendRecordLine(HistoryPath(folder_, file), line);
}

FileOutcome FolderStore::loadHistory(HistoryFile file, HistoryList& list) {
    return LoadHistory(folder_, file, list);
}

FileOutcome FolderStore::clearWinners() {
    return ClearWinners(folder_);
}

FileOutcome FolderStore::removeMemorialEntry(HistoryList& list, int row) {
    return RemoveMemorialEntry(folder_, list, row);
}

QString FolderStore::readSetting(const QString& section, const QString& key,
                                 const QString& fallback) {
    return settings_.read(section, key, fallback);
}

FileOutcome FolderStore::writeSetting(const QString& section, const QString& key,
                                      const QString& value) {
    // A write reads the file and writes it whole: two games writing at once would each
    // put back what the other had just replaced.
    RuntimeLock one(SettingsLockName(settings_.path()));
    one.take();
    return settings_.write(section, key, value);
}

FileOutcome FolderStore::keep(const KeptPurse& kept) {
    const QByteArray bytes = FormatKeptPurse(kept);
    if (bytes == kept_) {
        return {};
    }
    FileOutcome saved = SaveStateFile(purseFile_, bytes);
    kept_ = saved.ok() ? bytes : QByteArray();
    return saved;
}

FileOutcome FolderStore::keepPurse(qint64 coins) {
    keeping_ = true;
    return keep({coins, std::nullopt});
}

std::optional<qint64> FolderStore::keptPurse() {
    const std::optional<QByteArray> bytes = ReadStateFile(purseFile_);
    const std::optional<KeptPurse> kept = bytes ? ParseKeptPurse(*bytes) : std::nullopt;
    if (!kept) {
        return std::nullopt;
    }
    if (!kept->move) {
        return kept->coins;
    }
    // Judged while no other game can write the bank, by what it holds now: another game
    // that moved the bank since judged it first, by the bank as this move had left it.
    RuntimeLock one(SettingsLockName(settings_.path()));
    one.take();
    const std::optional<QByteArray> again = ReadStateFile(purseFile_);
    const std::optional<KeptPurse> now = again ? ParseKeptPurse(*again) : std::nullopt;
    if (!now || !now->move) {
        return now ? std::optional<qint64>(now->coins) : std::nullopt;
    }
    return CoinsAfterCutShortMove(*now->move,
                                  settings_.read(kSettingsSection, kMoneyKey, kMoneyWhenMissing));
}

void FolderStore::dropKeptPurse() {
    keeping_ = false;
    kept_.clear();
    RemoveStateFile(purseFile_);
}

void FolderStore::judgeOthersMoves() {
    // A game killed in the middle of its bank move left the move in its kept purse; the
    // bank still holds what that game left there, which is about to change. So the move
    // is judged now, for the start of that game to find its coins.
    const QDir state(StateFolder());
    const QString money = settings_.read(kSettingsSection, kMoneyKey, kMoneyWhenMissing);
    const QString settings = QFileInfo(settings_.path()).absoluteFilePath();
    for (const QString& name : state.entryList({QStringLiteral("purse-*")}, QDir::Files)) {
        const QString path = state.filePath(name);
        if (path == purseFile_) {
            continue;
        }
        const std::optional<QByteArray> bytes = ReadStateFile(path);
        const std::optional<KeptPurse> kept = bytes ? ParseKeptPurse(*bytes) : std::nullopt;
        if (kept && kept->move &&
            QFileInfo(kept->move->settingsPath).absoluteFilePath() == settings) {
            (void)SaveStateFile(path,
                                FormatKeptPurse({CoinsAfterCutShortMove(*kept->move, money), {}}));
        }
    }
}

FileResult<BankStep> FolderStore::moveBank(BankStepKind kind, qint64 purse) {
    RuntimeLock one(SettingsLockName(settings_.path()));
    one.take();
    judgeOthersMoves();
    BankStep move;
    move.moneyBefore = settings_.read(kSettingsSection, kMoneyKey, kMoneyWhenMissing);
    move.purseBefore = purse;
    if (kind == BankStepKind::Withdraw) {
        move.moneyAfter = QStringLiteral("0");
        move.purseAfter = TextToBoundedWhole(move.moneyBefore);
    } else {
        move.moneyAfter = NumberToText(purse);
        move.purseAfter = 0;
    }
    move.settingsPath = QFileInfo(settings_.path()).absoluteFilePath();
    // Kept first: a crash after the bank changed finds the move, and the bank tells it.
    if (keeping_) {
        (void)keep({purse, move});
    }
    if (FileOutcome written = settings_.write(kSettingsSection, kMoneyKey, move.moneyAfter);
        !written.ok()) {
        if (keeping_) {
            (void)keep({purse, std::nullopt});
        }
        return written.problem();
    }
    if (keeping_) {
        (void)keep({move.purseAfter, std::nullopt});
    }
    return move;
}

namespace {
// One horse file of a change: the new content staged, and the old one staged beside it
// so that putting it back takes a rename, not a write a full disk could refuse.
struct HorseReplacement {
    std::unique_ptr<StagedRecordFile> next;
    std::unique_ptr<StagedRecordFile> previous; // none when the file did not exist
    std::optional<QByteArray> oldBytes;         // likewise
    bool replaced = false;

    void putBack() {
        if (!replaced) {
            return;
        }
        if (previous) {
            (void)previous->commit();
        } else {
            QFile::remove(next->path());
        }
    }
};

FileOutcome stageReplacement(const QString& path, const StoreChanges::Horse& horse,
                             HorseReplacement& r) {
    const FileResult<QByteArray> old = ReadRecordBytes(path);
    if (old.ok()) {
        r.oldBytes = *old;
        r.previous = std::make_unique<StagedRecordFile>(path);
        if (FileOutcome staged = r.previous->stageBytes(*old); !staged.ok()) {
            return staged;
        }
    } else if (old.problem().fault != FileFault::System || old.problem().error != ENOENT) {
        return old.problem();
    }
    r.next = std::make_unique<StagedRecordFile>(path);
    return r.next->stage(UmaFileValues(horse.record, horse.withPrize));
}
} // namespace

namespace {
// The note a commit keeps while it changes the files: every file as it was, so that a
// start after a crash puts them back, and the purse before it. A horse file's old bytes,
// or "-" when it did not exist; an appended file's size before, or -1 when the append
// makes it.
constexpr QByteArrayView kNoteHead = "gallopa-changes 1";

struct ChangesNote {
    std::optional<qint64> purse;
    std::vector<std::pair<QString, std::optional<QByteArray>>> horses; // names in the folder
    std::vector<std::pair<QString, qint64>> appends;                   // names in the folder
};

QByteArray formatNote(const ChangesNote& note) {
    QByteArray bytes = kNoteHead.toByteArray() + '\n';
    if (note.purse) {
        bytes += "purse " + QByteArray::number(*note.purse) + '\n';
    }
    for (const auto& [name, old] : note.horses) {
        bytes += "horse " + name.toUtf8().toPercentEncoding() + ' ' +
                 (old ? old->toBase64() : QByteArray("-")) + '\n';
    }
    for (const auto& [name, size] : note.appends) {
        bytes +=
            "append " + name.toUtf8().toPercentEncoding() + ' ' + QByteArray::number(size) + '\n';
    }
    return bytes;
}

std::optional<ChangesNote> parseNote(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines[0] != kNoteHead) {
        return std::nullopt;
    }
    ChangesNote note;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        bool ok = true;
        if (f.size() == 2 && f[0] == "purse") {
            note.purse = f[1].toLongLong(&ok);
        } else if (f.size() == 3 && f[0] == "horse") {
            std::optional<QByteArray> old;
            if (f[2] != "-") {
                old = QByteArray::fromBase64(f[2]);
            }
            note.horses.emplace_back(QString::fromUtf8(QByteArray::fromPercentEncoding(f[1])), old);
        } else if (f.size() == 3 && f[0] == "append") {
            note.appends.emplace_back(QString::fromUtf8(QByteArray::fromPercentEncoding(f[1])),
                                      f[2].toLongLong(&ok));
        } else if (!lines[i].isEmpty()) {
            ok = false;
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    return note;
}

// The notes hold horse files whole; a horse file edited far beyond what the game writes
// is changed without one rather than not at all.
constexpr qint64 kNoteLimit = 1024 * 1024;

// A history file taken back to the size it had before a commit's line.
FileOutcome cutBack(const QString& path, qint64 size) {
    if (size < 0) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            return FileProblem::System(path, FileAction::Write, errno);
        }
        SyncFolderOf(path);
        return {};
    }
    return CutRecordFile(path, size);
}
} // namespace

FileOutcome FolderStore::recoverChanges() {
    const std::optional<QByteArray> bytes = ReadStateFile(commitFile_, kNoteLimit);
    if (!bytes) {
        return {};
    }
    if (const std::optional<ChangesNote> note = parseNote(*bytes)) {
        for (const auto& [name, old] : note->horses) {
            const QString path = horsePath(name);
            const FileResult<QByteArray> now = ReadRecordBytes(path);
            if (!old) {
                if (now.ok() && !QFile::remove(path)) {
                    return FileProblem::System(path, FileAction::Write, errno);
                }
                continue;
            }
            if (now.ok() && *now == *old) {
                continue;
            }
            StagedRecordFile back(path);
            if (FileOutcome staged = back.stageBytes(*old); !staged.ok()) {
                return staged;
            }
            if (FileOutcome put = back.commit(); !put.ok()) {
                return put;
            }
        }
        for (const auto& [name, size] : note->appends) {
            if (FileOutcome cut = cutBack(FindFileIgnoringCase(folder_, name), size); !cut.ok()) {
                return cut; // the note stays for the next start
            }
        }
        if (note->purse) {
            if (FileOutcome kept = SaveStateFile(purseFile_, FormatKeptPurse({*note->purse, {}}));
                !kept.ok()) {
                return kept;
            }
        }
    }
    RemoveStateFile(commitFile_);
    return {};
}

FileOutcome FolderStore::commit(const StoreChanges& changes) {
    // First every file is made ready without changing any: the new horse files written
    // and flushed under temporary names, the history files checked. Most failures (a
    // full disk, a refused name, a file that cannot be read) end the change here.
    std::vector<HorseReplacement> horses(changes.horses.size());
    ChangesNote note;
    for (std::size_t i = 0; i < horses.size(); ++i) {
        const StoreChanges::Horse& horse = changes.horses[i];
        const QString path = horsePath(horse.fileName);
        if (FileOutcome staged = stageReplacement(path, horse, horses[i]); !staged.ok()) {
            return staged;
        }
        note.horses.emplace_back(QFileInfo(path).fileName(), horses[i].oldBytes);
    }
    struct Append {
        HistoryFile file;
        QString line;
        std::unique_ptr<PreparedAppend> prepared;
    };
    std::vector<Append> appends;
    for (const auto& [file, line] : {std::pair{HistoryFile::Winners, changes.winner},
                                     std::pair{HistoryFile::Memorial, changes.memorial}}) {
        if (line.isEmpty()) {
            continue;
        }
        Append a{file, line, std::make_unique<PreparedAppend>(HistoryPath(folder_, file))};
        if (FileOutcome prepared = a.prepared->prepare(line); !prepared.ok()) {
            return prepared;
        }
        note.appends.emplace_back(QFileInfo(HistoryPath(folder_, file)).fileName(),
                                  a.prepared->creates() ? -1 : a.prepared->keptSize());
        appends.push_back(std::move(a));
    }
    if (changes.purse) {
        note.purse = changes.purse->before;
    }
    // Then the note, and the changes in order. Without a note (a state home that takes
    // no file) the change is made all the same: it only loses its guard against a crash.
    const QByteArray noted = formatNote(note);
    const bool guarded = noted.size() <= kNoteLimit && SaveStateFile(commitFile_, noted).ok();
    const auto done = [&](FileOutcome outcome) {
        if (guarded) {
            RemoveStateFile(commitFile_);
        }
        return outcome;
    };
    // What still fails puts back every file changed before it.
    auto putBack = [&](std::size_t appended) {
        for (std::size_t i = 0; i < appended; ++i) {
            (void)cutBack(HistoryPath(folder_, appends[i].file), note.appends[i].second);
        }
        for (HorseReplacement& r : horses) {
            r.putBack();
        }
    };
    for (HorseReplacement& r : horses) {
        if (FileOutcome committed = r.next->commit(); !committed.ok()) {
            putBack(0);
            return done(committed);
        }
        r.replaced = true;
    }
    for (std::size_t i = 0; i < appends.size(); ++i) {
        if (FileOutcome appended = appends[i].prepared->commit(); !appended.ok()) {
            putBack(i);
            return done(appended);
        }
    }
    if (changes.purse && keeping_) {
        (void)keep({changes.purse->after, std::nullopt});
    }
    return done({});
}

} // namespace gallopa
