// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/random_source.h"
#include "game/files/history_list.h"
#include "game/files/horse_file.h"
#include "game/files/record_text.h"
#include "game/files/records.h"
#include "game/model/game_model.h"
#include "game/words/file_words.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

using namespace gallopa;
using namespace gallopa::test;

namespace {
// The line archiving the kOwnHorse bytes must add, quoted, in Shift-JIS and ended with CR LF. The
// last figure in the brackets counts the starts outside the first three, 12 - 3 - 2 - 1 = 6, so a
// change to the horse's counters changes two places here.
const QByteArray kOwnHorseLine = Sjis("\"ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000\"\r\n");
} // namespace

// Checks the history files byte for byte through the functions that append to them, clear them,
// load them and rewrite them, then the list that shows them. Several checks compare the folder's
// whole listing with a single name, so f() has to give a data row a folder with no files left from
// the row before.
class TestRecords : public gallopa::test::FreshGameEachTest {
    Q_OBJECT
private slots:
    void appendWinnerAddsOneQuotedLine_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray line = Sjis("\"3.ライフサワー\"\r\n");
        // An empty "before" means that no file is written at all, so this row covers creating the
        // file, not appending to an empty one.
        QTest::newRow("missing file is created") << "KATIUMA.DAT" << QByteArray() << line;
        QTest::newRow("after the heading")
            << "KATIUMA.DAT" << Sjis("\"枠　馬名\"\r\n") << Sjis("\"枠　馬名\"\r\n") + line;
        // The existing file must be found whatever the case of its name. Where file names are
        // case-sensitive, opening KATIUMA.DAT by its exact name would start a second file beside
        // this one.
        QTest::newRow("lower-case name")
            << "katiuma.dat" << Sjis("\"1.アオゾラ\"\r\n") << Sjis("\"1.アオゾラ\"\r\n") + line;
    }
    void appendWinnerAddsOneQuotedLine() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        if (!before.isEmpty()) {
            WriteBytes(f().folder.filePath(fileName), before);
        }
        QVERIFY(AppendWinner(f().folder, QStringLiteral("3.ライフサワー")).ok());
        QCOMPARE(ReadBytes(f().folder.filePath(fileName)), after);
        // Comparing the listing as well as the bytes catches a second file whose name differs in
        // case, and a temporary file left behind.
        QCOMPARE(f().folder.entryList(QDir::Files), QStringList{fileName});
    }

    void winnersFollowRaceOrder() {
        // The second caption holds a comma. Inside the quotes it is part of the value, so reading
        // back must give three entries, not four.
        for (const char* caption : {"3.ライフサワー", "6.ハヤテ,ノカゼ", "1.アオゾラ"}) {
            QVERIFY(AppendWinner(f().folder, QString::fromUtf8(caption)).ok());
        }
        QCOMPARE(ReadBytes(f().folder.filePath("KATIUMA.DAT")),
                 Sjis("\"3.ライフサワー\"\r\n\"6.ハヤテ,ノカゼ\"\r\n\"1.アオゾラ\"\r\n"));
        QCOMPARE(*ReadHistory(f().folder, HistoryFile::Winners),
                 (QStringList{"3.ライフサワー", "6.ハヤテ,ノカゼ", "1.アオゾラ"}));
    }

    void memorialLine_data() {
        QTest::addColumn<QStringList>("record"); // name, starts, wins, seconds, thirds, prize
        QTest::addColumn<QString>("line");
        QTest::newRow("a career") << QStringList{"ハヤテ", "12", "3", "2", "1", "1400000"}
                                  << "ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000";
        QTest::newRow("never raced")
            << QStringList{"シンマ", "0", "0", "0", "0", "0"} << "シンマ 0戦0勝 (0,0,0,0) ￥0";
        // The unplaced count is derived from the others: 20 - 0 - 0 - 0 = 20. The prize stays
        // below a thousand here, so the line has no separator.
        QTest::newRow("retired at the limit") << QStringList{"オオゼキ", "20", "0", "0", "0", "950"}
                                              << "オオゼキ 20戦0勝 (0,0,0,20) ￥950";
        // The comma goes into the line as it is, and a prize that is no number counts as 0. The
        // unplaced count is 5 - 1 - 1 - 1 = 2.
        QTest::newRow("comma in the name, prize not a number")
            << QStringList{"ハヤテ,ノカゼ", "5", "1", "1", "1", "たくさん"}
            << "ハヤテ,ノカゼ 5戦1勝 (1,1,1,2) ￥0";
        // The line is made from the numbers, not from the text they were read from: "07" and "01"
        // become 7 and 1, and 7 - 1 - 0 - 0 leaves 6 unplaced.
        QTest::newRow("counters as numbers, whatever their digits in the file")
            << QStringList{"テガキ", "07", "01", "0", "0", "1000"}
            << "テガキ 7戦1勝 (1,0,0,6) ￥1,000";
    }
    void memorialLine() {
        QFETCH(QStringList, record);
        QFETCH(QString, line);
        UmaRecord r;
        r.name = record[0];
        // The counters pass through CounterFromText, so the rows also cover what text such as "07"
        // or a word turns into before the line is made.
        r.starts = CounterFromText(record[1]);
        r.wins = CounterFromText(record[2]);
        r.seconds = CounterFromText(record[3]);
        r.thirds = CounterFromText(record[4]);
        r.prize = CounterFromText(record[5]);
        QCOMPARE(MemorialLine(r), line);
    }

    void archiveOwnHorseAppendsItsLine_data() {
        QTest::addColumn<QString>("ownFile");
        QTest::addColumn<QByteArray>("memorialBefore");
        QTest::newRow("memorial missing") << "DEFAULT.UMA" << QByteArray();
        QTest::newRow("after earlier horses")
            << "DEFAULT.UMA" << Sjis("\"シンマ 0戦0勝 (0,0,0,0) ￥0\"\r\n");
        QTest::newRow("own horse file in lower case") << "default.uma" << QByteArray();
    }
    void archiveOwnHorseAppendsItsLine() {
        QFETCH(QString, ownFile);
        QFETCH(QByteArray, memorialBefore);
        WriteBytes(f().folder.filePath(ownFile), kOwnHorse);
        if (!memorialBefore.isEmpty()) {
            WriteBytes(f().folder.filePath("MEMORIAL.DAT"), memorialBefore);
        }
        QVERIFY(ArchiveOwnHorse(f().folder).ok());
        // The bytes from before must still lead the file: archiving adds to the end and rewrites
        // nothing. With no file before, memorialBefore is empty and the new line is the whole
        // file.
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")), memorialBefore + kOwnHorseLine);
        // The own horse is only read; buying replaces it afterwards.
        QCOMPARE(ReadBytes(f().folder.filePath(ownFile)), kOwnHorse);
    }

    // Without an own horse the problem must name the file that could not be read. The memorial
    // must not come into being either, so the horse has to be read before MEMORIAL.DAT is opened
    // for appending.
    void archiveWithoutOwnHorseFails() {
        const FileOutcome archived = ArchiveOwnHorse(f().folder);
        QVERIFY2(!archived.ok(), "archiving without DEFAULT.UMA did not fail");
        const QString text = FileProblemText(archived.problem());
        QVERIFY2(text.startsWith(QStringLiteral("DEFAULT.UMA: ")), qPrintable(text));
        QVERIFY(!QFileInfo::exists(f().folder.filePath("MEMORIAL.DAT")));
    }

    void clearWinnersLeavesTheHeading() {
        // One line is quoted and one is not, so clearing may not depend on the form of the old
        // contents. The file keeps its lower-case name, and the heading is all that is left in it.
        WriteBytes(f().folder.filePath("katiuma.dat"),
                   Sjis("\"3.ライフサワー\"\r\n1.アオゾラ\r\n"));
        QVERIFY(ClearWinners(f().folder).ok());
        QCOMPARE(ReadBytes(f().folder.filePath("katiuma.dat")), Sjis("\"枠　馬名\"\r\n"));
        QCOMPARE(f().folder.entryList(QDir::Files), QStringList{"katiuma.dat"});
    }

    void removeMemorialEntryRewritesTheRest_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("remaining");
        // The rows pick their remaining entries from this list by index, and the test below writes
        // a list of its own. The two must stay the same, entry for entry.
        const QStringList all{"A 1戦0勝 (0,0,0,1) ￥0", "B 2戦1勝 (1,0,0,1) ￥1,000",
                              "C 3戦0勝 (0,0,0,3) ￥0"};
        QTest::newRow("first") << 0 << QStringList{all[1], all[2]};
        QTest::newRow("middle") << 1 << QStringList{all[0], all[2]};
        QTest::newRow("last") << 2 << QStringList{all[0], all[1]};
    }
    void removeMemorialEntryRewritesTheRest() {
        QFETCH(int, row);
        QFETCH(QStringList, remaining);
        const QStringList all{"A 1戦0勝 (0,0,0,1) ￥0", "B 2戦1勝 (1,0,0,1) ￥1,000",
                              "C 3戦0勝 (0,0,0,3) ￥0"};
        QVERIFY(WriteHistory(f().folder, HistoryFile::Memorial, all).ok());
        HistoryList list;
        QVERIFY(LoadHistory(f().folder, HistoryFile::Memorial, list).ok());
        QCOMPARE(list.entries(), all);
        // One call changes both sides: the entry leaves the list and the file is written again
        // without it. Both are checked, since a window showing the list would otherwise disagree
        // with the file.
        QVERIFY(RemoveMemorialEntry(f().folder, list, row).ok());
        QCOMPARE(list.entries(), remaining);
        QByteArray expected;
        for (const QString& entry : remaining) {
            // The expected bytes are put together by hand instead of with FormatRecordLines, so a
            // mistake in that function cannot hide itself here.
            expected += Sjis(("\"" + entry + "\"\r\n").toUtf8().constData());
        }
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")), expected);
    }

    // A history grows by a line a race however long the game is played: its window opens
    // every file the game's own appends made, past the size any other file may have, and
    // can still clear it.
    void historyPastTheFileSizeLimitOpens() {
        const QByteArray line = FormatRecordLines({QStringLiteral("1.ライフサワー")});
        // The division rounds down, so one more line is always past the limit. With a limit of 100
        // and this 18-byte line it would be 100 / 18 + 1 = 6 lines, or 108 bytes. The file is thus
        // too long even before AppendWinner adds to it.
        const qsizetype lines = kMaxGameFileBytes / line.size() + 1;
        WriteBytes(f().folder.filePath("KATIUMA.DAT"), line.repeated(lines));
        QVERIFY(AppendWinner(f().folder, QStringLiteral("6.ハヤテ")).ok());
        QVERIFY(QFileInfo(f().folder.filePath("KATIUMA.DAT")).size() > kMaxGameFileBytes);
        HistoryList list;
        QVERIFY(LoadHistory(f().folder, HistoryFile::Winners, list).ok());
        QCOMPARE(list.size(), lines + 1);
        QCOMPARE(list.entry(0), QStringLiteral("1.ライフサワー"));
        QCOMPARE(list.entry(static_cast<int>(lines)), QStringLiteral("6.ハヤテ"));
        // ClearWinners is given the folder alone, so the list has to be emptied by a call of its
        // own.
        list.clear();
        QVERIFY(ClearWinners(f().folder).ok());
        QCOMPARE(ReadBytes(f().folder.filePath("KATIUMA.DAT")),
                 FormatRecordLines({kWinnersHeading}));
    }

    // Bytes that opening a history may leave as they are, because they read as the
    // entries shown and writing those again gives the very same bytes, and bytes it
    // must write again.
    void quotedForm_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<QStringList>("entries"); // of the quoted ones
        // No bytes are a valid quoted form with no entries, which differs from a refusal:
        // QuotedLineStarts must return a value here.
        QTest::newRow("empty file") << QByteArray() << true << QStringList{};
        QTest::newRow("the game's own lines")
            << Sjis("\"枠　馬名\"\r\n\"3.ライフサワー\"\r\n\"ハヤテ 12戦3勝 (3,2,1,6) "
                    "￥1,400,000\"\r\n")
            << true
            << QStringList{"枠　馬名", "3.ライフサワー", "ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000"};
        // A pair of quotes with nothing between them is an entry, so it must keep its row. The
        // blank line further down has no quotes and is refused.
        QTest::newRow("an empty value")
            << QByteArray("\"\"\r\n\"1.A\"\r\n") << true << QStringList{"", "1.A"};
        QTest::newRow("no line end after the last line")
            << QByteArray("\"1.A\"\r\n\"2.B\"") << false << QStringList{};
        QTest::newRow("line feeds alone")
            << QByteArray("\"1.A\"\n\"2.B\"\n") << false << QStringList{};
        QTest::newRow("a blank line")
            << QByteArray("\"1.A\"\r\n\r\n\"2.B\"\r\n") << false << QStringList{};
        QTest::newRow("a blank before the quote")
            << QByteArray(" \"1.A\"\r\n") << false << QStringList{};
        QTest::newRow("text after the closing quote")
            << QByteArray("\"1.A\" x\r\n") << false << QStringList{};
        QTest::newRow("a line break inside the quotes")
            << QByteArray("\"1.A\r\n2.B\"\r\n") << false << QStringList{};
        QTest::newRow("unquoted") << QByteArray("1.A\r\n") << false << QStringList{};
        // ∵ has two codes; a write keeps only the first.
        QTest::newRow("the second code of a character")
            << QByteArray("\"\x87\x9A\"\r\n") << false << QStringList{};
        // The byte 0x82 opens a two-byte character, and the closing quote after it, 0x22, cannot
        // be the second byte of one.
        QTest::newRow("a byte that is not Shift-JIS")
            << QByteArray("\"1.\x82\"\r\n") << false << QStringList{};
    }
    void quotedForm() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, quoted);
        QFETCH(QStringList, entries);
        const auto starts = QuotedLineStarts(bytes);
        QCOMPARE(starts.has_value(), quoted);
        if (quoted) {
            HistoryList list;
            list.setQuotedBytes(bytes, *starts);
            QCOMPARE(list.entries(), entries);
            // The list, the parser and the formatter must agree on accepted bytes. If the parser
            // gave other values, or the formatter other bytes, leaving the file as it is would
            // show or keep something a rewrite would not.
            QCOMPARE(ParseRecordValues(DecodeShiftJis(bytes)), entries);
            QCOMPARE(FormatRecordLines(entries), bytes);
        }
    }

    // Long files are checked in runs; a fault far beyond the first run still counts.
    void quotedFormOfALongFile_data() {
        QTest::addColumn<QByteArray>("last");
        QTest::addColumn<bool>("quoted");
        QTest::newRow("all well") << Sjis("\"6.ヨゾラ\"\r\n") << true;
        QTest::newRow("second code in the last line") << QByteArray("\"\xFA\x5B\"\r\n") << false;
        QTest::newRow("bad byte in the last line") << QByteArray("\"\xFD\"\r\n") << false;
        QTest::newRow("last line cut off") << Sjis("\"6.ヨゾ") << false;
    }
    void quotedFormOfALongFile() {
        QFETCH(QByteArray, last);
        QFETCH(bool, quoted);
        const QByteArray line = Sjis("\"3.ライフサワー\"\r\n");
        const int lines = 200'000; // several megabytes
        // The line takes 18 bytes, so the repeated part is 200,000 x 18 = 3,600,000 bytes and the
        // varied line sits right at the end.
        QByteArray bytes = line.repeated(lines) + last;
        const auto starts = QuotedLineStarts(bytes);
        QCOMPARE(starts.has_value(), quoted);
        if (quoted) {
            // There is one start more than there are lines: 200,001 lines give 200,002 starts.
            // Index "lines" is therefore the start of the varied last line, at byte 3,600,000.
            QCOMPARE(starts->size(), std::size_t{lines + 2});
            QCOMPARE(starts->at(lines), qsizetype{lines} * line.size());
            HistoryList list;
            list.setQuotedBytes(bytes, *starts);
            QCOMPARE(list.size(), lines + 1);
            QCOMPARE(list.entry(lines - 1), QStringLiteral("3.ライフサワー"));
            QCOMPARE(list.entry(lines), QStringLiteral("6.ヨゾラ"));
        }
    }

    // Removing entries keeps the others and their order, in either way a list holds them.
    void historyListRemovesEntries_data() {
        QTest::addColumn<bool>("fromBytes");
        QTest::newRow("file bytes") << true;
        QTest::newRow("decoded values") << false;
    }
    void historyListRemovesEntries() {
        QFETCH(bool, fromBytes);
        const QStringList all{"枠　馬名", "", "3.ライフサワー", "6.ハヤテ,ノカゼ", "1.アオゾラ"};
        HistoryList list;
        if (fromBytes) {
            const QByteArray bytes = FormatRecordLines(all);
            list.setQuotedBytes(bytes, QuotedLineStarts(bytes).value());
        } else {
            list.setValues(all);
        }
        QCOMPARE(list.rowCount(), all.size());
        QCOMPARE(list.data(list.index(3)).toString(), all[3]);
        // entries(2) gives the list as it would be without row 2 and leaves the list itself alone:
        // the next check, after row 3 is removed, still finds all[2].
        QCOMPARE(list.entries(2), (QStringList{all[0], all[1], all[3], all[4]}));
        list.removeEntry(3);
        QCOMPARE(list.entries(), (QStringList{all[0], all[1], all[2], all[4]}));
        // Row numbers shift after a removal. From 0, 1, 2, 4 of the original, removing row 0
        // leaves 1, 2, 4, so row 2 is now the original 4. The empty entry at 1 must survive this
        // as any other does.
        list.removeEntry(0);
        list.removeEntry(2);
        QCOMPARE(list.entries(), (QStringList{all[1], all[2]}));
        list.removeEntry(1);
        list.removeEntry(0);
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(list.entries(), QStringList{});
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestRecords)
#include "test_records.moc"
