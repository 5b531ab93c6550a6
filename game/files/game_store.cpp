// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/game_store.h"

#include "game/files/file_names.h"
#include "game/files/record_text.h"

#include <QFile>

#include <cerrno>
#include <memory>

namespace gallopa {

FolderStore::FolderStore(const QDir& folder, const QString& settingsPath)
    : folder_(folder), settings_(settingsPath) {}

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

QString FolderStore::readSetting(const QString& section, const QString& key,
                                 const QString& fallback) {
    return settings_.read(section, key, fallback);
}

FileOutcome FolderStore::writeSetting(const QString& section, const QString& key,
                                      const QString& value) {
    return settings_.write(section, key, value);
}

namespace {
// One horse file of a change: the new content staged, and the old one staged beside it
// so that putting it back takes a rename, not a write a full disk could refuse.
struct HorseReplacement {
    std::unique_ptr<StagedRecordFile> next;
    std::unique_ptr<StagedRecordFile> previous; // none when the file did not exist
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

FileOutcome FolderStore::commit(const StoreChanges& changes) {
    // First every file is made ready without changing any: the new horse files written
    // and flushed under temporary names, the winners file checked. Most failures (a
    // full disk, a refused name, a file that cannot be read) end the change here.
    std::vector<HorseReplacement> horses(changes.horses.size());
    for (std::size_t i = 0; i < horses.size(); ++i) {
        const StoreChanges::Horse& horse = changes.horses[i];
        if (FileOutcome staged = stageReplacement(horsePath(horse.fileName), horse, horses[i]);
            !staged.ok()) {
            return staged;
        }
    }
    PreparedAppend winner(HistoryPath(folder_, HistoryFile::Winners));
    if (!changes.winner.isEmpty()) {
        if (FileOutcome prepared = winner.prepare(changes.winner); !prepared.ok()) {
            return prepared;
        }
    }
    // Then made in order. What still fails puts back every file replaced before it.
    auto putBack = [&horses] {
        for (HorseReplacement& r : horses) {
            r.putBack();
        }
    };
    for (HorseReplacement& r : horses) {
        if (FileOutcome committed = r.next->commit(); !committed.ok()) {
            putBack();
            return committed;
        }
        r.replaced = true;
    }
    if (!changes.winner.isEmpty()) {
        if (FileOutcome appended = winner.commit(); !appended.ok()) {
            putBack();
            return appended;
        }
    }
    return {};
}

} // namespace gallopa
