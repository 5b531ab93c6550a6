#include "game/rules/records.h"

#include "game/files/file_error.h"
#include "game/files/file_names.h"
#include "game/files/history_list.h"
#include "game/files/horse_file.h"
#include "game/files/record_text.h"
#include "game/files/text_rules.h"
#include "game/model/game_model.h"

#include <utility>

namespace gallopa {

QString HistoryPath(const QDir& folder, HistoryFile file) {
    const char* name = file == HistoryFile::Winners ? kWinnersFileName : kMemorialFileName;
    return FindFileIgnoringCase(folder, QString::fromLatin1(name));
}

void AppendWinner(Game& game, const QString& caption) {
    AppendRecordLine(HistoryPath(game.folder(), HistoryFile::Winners), caption);
}

QString MemorialLine(const UmaRecord& r) {
    return QStringLiteral("%1 %2戦%3勝 (%4,%5,%6,%7) %8")
        .arg(r.name, r.starts, r.wins, r.wins, r.seconds, r.thirds, NumberToText(UmaOthers(r)),
             CurrencyText(TextToBoundedWhole(r.prize)));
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

void LoadHistory(Game& game, HistoryFile file, HistoryList& list) {
    list.clear();
    const QString path = HistoryPath(game.folder(), file);
    // A line torn by a crash is no entry: shown, and rewritten below, it would turn into
    // a record nobody wrote. The next append cuts it from the file.
    // No size limit: the history grows by a line a race for as long as the game is
    // played, and a window that refused what the game itself wrote could never clear it.
    QByteArray bytes = ReadRecordBytes(path, kAnySize);
    bytes.truncate(WithoutTornTail(bytes).size());
    if (auto starts = QuotedLineStarts(bytes)) {
        list.setQuotedBytes(std::move(bytes), std::move(*starts));
        return;
    }
    const QStringList values = ParseRecordValues(DecodeShiftJis(bytes));
    bytes = QByteArray();
    list.setValues(values);
    WriteRecordFile(path, values);
}

void ClearWinners(Game& game) {
    WriteHistory(game, HistoryFile::Winners, {kWinnersHeading});
}

void RemoveMemorialEntry(Game& game, HistoryList& list, int row) {
    if (row < 0 || row >= list.size()) {
        return;
    }
    WriteHistory(game, HistoryFile::Memorial, list.entries(row));
    list.removeEntry(row);
}

} // namespace gallopa
