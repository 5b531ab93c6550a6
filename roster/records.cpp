#include "roster/records.h"

#include "core/file_names.h"
#include "core/game_state.h"
#include "core/record_text.h"
#include "core/text_rules.h"
#include "roster/horse_file.h"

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

void ClearWinners(Game& game) {
    WriteHistory(game, HistoryFile::Winners, {kWinnersHeading});
}

QStringList RemoveMemorialEntry(Game& game, const QStringList& entries, int row) {
    QStringList remaining = entries;
    if (row >= 0 && row < remaining.size()) {
        remaining.removeAt(row);
    }
    WriteHistory(game, HistoryFile::Memorial, remaining);
    return remaining;
}

} // namespace gallopa
