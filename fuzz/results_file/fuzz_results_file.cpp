// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The player's record (成績): whatever bytes lie in its file, every line the reader takes
// writes back to a line it reads as the same entry, the figures sum without overflow,
// reading the file gives what the bytes give, and one more append leaves every entry
// read before, then the new one.

#include "fuzz_support.h"
#include "game/files/results_file.h"
#include "game/rules/race_results.h"

namespace {

using namespace gallopa;

ResultsEntry appended() {
    ResultsEntry e;
    e.run = 7;
    e.at = 8;
    e.purse = 10650;
    e.tickets = {{3, 0, 100, 650}, {2, 5, 200, 0}};
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ResultsRead read = ResultsOfBytes(bytes);
    for (const ResultsEntry& e : read.entries) {
        const QString line = FormatResultsEntry(e);
        const std::optional<ResultsEntry> again = ParseResultsEntry(line);
        FUZZ_CHECK(again.has_value(), gallopa::fuzz::Show(line));
        FUZZ_CHECK(*again == e, gallopa::fuzz::Show(line));
        FUZZ_CHECK(e.tickets.size() <= 3, QString());
    }
    const ResultsSummary summary = SummarizeResults(read.entries);
    FUZZ_CHECK(summary.purse.size() == read.entries.size(), QString());
    for (const TicketFigures& t : summary.tickets) {
        FUZZ_CHECK(t.hits <= t.bought && t.staked >= 0 && t.returned >= 0, QString());
    }

    const QString path = gallopa::fuzz::ScratchPath("player-results.txt");
    gallopa::fuzz::WriteBytes(path, bytes);
    const FileResult<ResultsRead> fromFile = ReadResults(path);
    FUZZ_CHECK(fromFile.ok(), QString());
    FUZZ_CHECK(fromFile->entries == read.entries && fromFile->skipped == read.skipped, QString());
    FUZZ_CHECK(AppendResults(path, appended()).ok(), QString());
    const FileResult<ResultsRead> after = ReadResults(path);
    FUZZ_CHECK(after.ok(), QString());
    std::vector<ResultsEntry> expected = read.entries;
    expected.push_back(appended());
    FUZZ_CHECK(after->entries == expected, gallopa::fuzz::Show(QString::fromLatin1(bytes.toHex())));
    return 0;
}
