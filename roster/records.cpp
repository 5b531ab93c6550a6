/*
 * Keeps the two history files, the winners and the memorial of archived horses, and feeds them to
 * a HistoryList. Entries are appended one at a time, while clearing and removing rewrite the whole
 * file. Every access finds its path through HistoryPath, so a file is matched whatever the case of
 * its name. Read failures here are thrown as FileError for the caller to handle.
 */
#include "roster/records.h"

#include "core/file_error.h"
#include "core/file_names.h"
#include "core/game_state.h"
#include "core/record_text.h"
#include "core/text_rules.h"
#include "roster/history_list.h"
#include "roster/horse_file.h"

#include <QFile>

#include <utility>

namespace gallopa {

QString HistoryPath(const QDir& folder, HistoryFile file) {
    const char* name = file == HistoryFile::Winners ? kWinnersFileName : kMemorialFileName;
    return FindFileIgnoringCase(folder, QString::fromLatin1(name));
}

void AppendWinner(Game& game, const QString& caption) {
    AppendRecordLine(HistoryPath(game.folder(), HistoryFile::Winners), caption);
}

// Wins appear twice on purpose of the layout: after the starts, and again as the first of the four
// results in brackets. The arguments are filled in by a single arg() call, so a "%1" inside a
// horse's name is not replaced in turn.
QString MemorialLine(const UmaRecord& r) {
    return QStringLiteral("%1 %2戦%3勝 (%4,%5,%6,%7) %8")
        .arg(r.name, r.starts, r.wins, r.wins, r.seconds, r.thirds, NumberToText(UmaOthers(r)),
             CurrencyText(TextToWhole(r.prize)));
}

void ArchiveOwnHorse(Game& game) {
    const UmaRecord own = ReadUmaFile(OwnHorsePath(game.folder()), WithPrize::Yes);
    AppendRecordLine(HistoryPath(game.folder(), HistoryFile::Memorial), MemorialLine(own));
}

QStringList ReadHistory(Game& game, HistoryFile file) {
    return ReadRecordFile(HistoryPath(game.folder(), file));
}

void WriteHistory(Game& game, HistoryFile file, const QStringList& entries) {
    WriteRecordFile(HistoryPath(game.folder(), file), entries);
}

namespace {

// The whole file as it is on the disk.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError::about(path, file.errorString());
    }
    QByteArray bytes = file.readAll();
    // readAll() returns what it managed to read even when it fails, so without this test a cut-off
    // file would pass for a complete one.
    if (file.error() != QFileDevice::NoError) {
        throw FileError::about(path, file.errorString());
    }
    return bytes;
}

} // namespace

void LoadHistory(Game& game, HistoryFile file, HistoryList& list) {
    // Clearing comes before reading, so a read that throws leaves an empty list rather than the
    // entries of another file.
    list.clear();
    const QString path = HistoryPath(game.folder(), file);
    QByteArray bytes = readBytes(path);
    // When the line starts can be found, the raw bytes move into the list undecoded. Otherwise the
    // text is decoded and parsed in full, and the file is rewritten from the parsed values, so
    // loading can change the file on disk.
    if (auto starts = QuotedLineStarts(bytes)) {
        list.setQuotedBytes(std::move(bytes), std::move(*starts));
        return;
    }
    const QStringList values = ParseRecordValues(DecodeShiftJis(bytes));
    // The raw bytes are no longer needed and are released before the list takes its values.
    bytes = QByteArray();
    list.setValues(values);
    WriteRecordFile(path, values);
}

void ClearWinners(Game& game) {
    // The heading is written back as the sole entry, so a cleared file is not left empty.
    WriteHistory(game, HistoryFile::Winners, {kWinnersHeading});
}

void RemoveMemorialEntry(Game& game, HistoryList& list, int row) {
    if (row < 0 || row >= list.size()) {
        return;
    }
    // The file is written before the list changes: if writing throws, the row is still in the
    // list. The row must still be present here, as entries() is given its index.
    WriteHistory(game, HistoryFile::Memorial, list.entries(row));
    list.removeEntry(row);
}

} // namespace gallopa
