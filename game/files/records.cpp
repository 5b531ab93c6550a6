// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/records.h"

#include "game/files/file_names.h"
#include "game/files/history_list.h"
#include "game/files/horse_file.h"
#include "game/files/record_text.h"
#include "game/files/text_rules.h"

#include <utility>

namespace gallopa {

QString HistoryPath(const QDir& folder, HistoryFile file) {
    const char* name = file == HistoryFile::Winners ? kWinnersFileName : kMemorialFileName;
    return FindFileIgnoringCase(folder, QString::fromLatin1(name));
}

QString WinnerLine(int frame, const QString& name) {
    return QStringLiteral("%1.%2").arg(frame).arg(name);
}

FileOutcome AppendWinner(const QDir& folder, const QString& line) {
    return AppendRecordLine(HistoryPath(folder, HistoryFile::Winners), line);
}

QString MemorialLine(const UmaRecord& r) {
    return kMemorialLineForm.arg(r.name, NumberToText(r.starts), NumberToText(r.wins),
                                 NumberToText(r.wins), NumberToText(r.seconds),
                                 NumberToText(r.thirds), NumberToText(UmaOthers(r)),
                                 CurrencyText(r.prize));
}

FileOutcome ArchiveOwnHorse(const QDir& folder) {
    const FileResult<UmaRecord> own = ReadUmaFile(OwnHorsePath(folder), WithPrize::Yes);
    if (!own.ok()) {
        return own.problem();
    }
    return AppendRecordLine(HistoryPath(folder, HistoryFile::Memorial), MemorialLine(*own));
}

namespace {
// The file's bytes up to its last whole line. No size limit: the history grows by a line
// a race for as long as the game is played, and a reader that refused what the game
// itself wrote could never clear it. A line torn by a crash is no entry: read, and
// written again, it would turn into a record nobody wrote. The next append cuts it from
// the file.
FileResult<QByteArray> wholeLines(const QString& path) {
    FileResult<QByteArray> read = ReadRecordBytes(path, kAnySize);
    if (!read.ok()) {
        return read;
    }
    QByteArray bytes = std::move(read).value();
    bytes.truncate(WithoutTornTail(bytes).size());
    return bytes;
}
} // namespace

FileResult<QStringList> ReadHistory(const QDir& folder, HistoryFile file) {
    const QString path = HistoryPath(folder, file);
    if (EntryKindOf(path) == EntryKind::Missing) {
        return QStringList();
    }
    const FileResult<QByteArray> bytes = wholeLines(path);
    if (!bytes.ok()) {
        return bytes.problem();
    }
    return ParseRecordValues(DecodeShiftJis(*bytes));
}

FileOutcome WriteHistory(const QDir& folder, HistoryFile file, const QStringList& entries) {
    return WriteRecordFile(HistoryPath(folder, file), entries);
}

FileOutcome LoadHistory(const QDir& folder, HistoryFile file, HistoryList& list) {
    list.clear();
    const QString path = HistoryPath(folder, file);
    FileResult<QByteArray> read = wholeLines(path);
    if (!read.ok()) {
        return read.problem();
    }
    QByteArray bytes = std::move(read).value();
    if (auto starts = QuotedLineStarts(bytes)) {
        list.setQuotedBytes(std::move(bytes), std::move(*starts));
        return {};
    }
    const QStringList values = ParseRecordValues(DecodeShiftJis(bytes));
    bytes = QByteArray();
    list.setValues(values);
    return WriteRecordFile(path, values);
}

FileOutcome ClearWinners(const QDir& folder) {
    return WriteHistory(folder, HistoryFile::Winners, {kWinnersHeading});
}

FileOutcome RemoveMemorialEntry(const QDir& folder, HistoryList& list, int row) {
    if (row < 0 || row >= list.size()) {
        return {};
    }
    if (FileOutcome written = WriteHistory(folder, HistoryFile::Memorial, list.entries(row));
        !written.ok()) {
        return written;
    }
    list.removeEntry(row);
    return {};
}

} // namespace gallopa
