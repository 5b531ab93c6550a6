/*
 * Checks the two history files byte for byte: KATIUMA.DAT with the winners and MEMORIAL.DAT with
 * the retired horses. Appending adds one quoted line that ends in CR and LF, while clearing the
 * winners or removing a memorial entry rewrites the whole file. Reading gives the lines back
 * without their quotes. Each test starts in a fresh game folder, so it can also check that no
 * second file has appeared beside the expected one.
 */
#include "core/file_error.h"
#include "core/game_state.h"
#include "core/random_source.h"
#include "roster/horse_file.h"
#include "roster/records.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>

#include <memory>

using namespace gallopa;
using gallopa::test::ReadBytes;
using gallopa::test::Sjis;
using gallopa::test::WriteBytes;

namespace {
// After the name, the digit string and the type come wins, seconds, thirds, starts and prize. The
// starts stand behind the placings, while the memorial line names them first.
const QByteArray kOwnHorse = Sjis("\"ハヤテ\"\r\n"
                                  "\"123953005260868882371741481443718814514958130139141\"\r\n"
                                  "\"逃げタイプ\"\r\n\"3\"\r\n\"2\"\r\n\"1\"\r\n\"12\"\r\n"
                                  "\"1400000\"\r\n");
// The last number in the brackets is worked out, not stored: 12 - 3 - 2 - 1 = 6 starts without a
// place.
const QByteArray kOwnHorseLine = Sjis("\"ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000\"\r\n");
} // namespace

class TestRecords : public gallopa::test::FreshGameEachTest {
    Q_OBJECT
private slots:
    void appendWinnerAddsOneQuotedLine_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray line = Sjis("\"3.ライフサワー\"\r\n");
        QTest::newRow("missing file is created") << "KATIUMA.DAT" << QByteArray() << line;
        QTest::newRow("after the heading")
            << "KATIUMA.DAT" << Sjis("\"枠　馬名\"\r\n") << Sjis("\"枠　馬名\"\r\n") + line;
        // A file that exists in lower case must be found and extended; creating KATIUMA.DAT next
        // to it would split the history in two.
        QTest::newRow("lower-case name")
            << "katiuma.dat" << Sjis("\"1.アオゾラ\"\r\n") << Sjis("\"1.アオゾラ\"\r\n") + line;
    }
    void appendWinnerAddsOneQuotedLine() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // Empty content stands for a missing file, so nothing is written and the append has to
        // create it.
        if (!before.isEmpty()) {
            WriteBytes(f().folder.filePath(fileName), before);
        }
        AppendWinner(*f().game, QStringLiteral("3.ライフサワー"));
        QCOMPARE(ReadBytes(f().folder.filePath(fileName)), after);
        // The folder must hold this single file, under the spelling it already had.
        QCOMPARE(f().folder.entryList(QDir::Files), QStringList{fileName});
    }

    void winnersFollowRaceOrder() {
        // The comma in the second name must not split the entry: the quotes keep it one field when
        // it is read back.
        for (const char* caption : {"3.ライフサワー", "6.ハヤテ,ノカゼ", "1.アオゾラ"}) {
            AppendWinner(*f().game, QString::fromUtf8(caption));
        }
        QCOMPARE(ReadBytes(f().folder.filePath("KATIUMA.DAT")),
                 Sjis("\"3.ライフサワー\"\r\n\"6.ハヤテ,ノカゼ\"\r\n\"1.アオゾラ\"\r\n"));
        QCOMPARE(ReadHistory(*f().game, HistoryFile::Winners),
                 (QStringList{"3.ライフサワー", "6.ハヤテ,ノカゼ", "1.アオゾラ"}));
    }

    void memorialLine_data() {
        QTest::addColumn<QStringList>("record"); // name, starts, wins, seconds, thirds, prize
        QTest::addColumn<QString>("line");
        QTest::newRow("a career") << QStringList{"ハヤテ", "12", "3", "2", "1", "1400000"}
                                  << "ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000";
        QTest::newRow("never raced")
            << QStringList{"シンマ", "0", "0", "0", "0", "0"} << "シンマ 0戦0勝 (0,0,0,0) ￥0";
        QTest::newRow("retired at the limit") << QStringList{"オオゼキ", "20", "0", "0", "0", "950"}
                                              << "オオゼキ 20戦0勝 (0,0,0,20) ￥950";
        // A prize that is not a number counts as 0 and does not stop the line from being made.
        QTest::newRow("comma in the name, prize not a number")
            << QStringList{"ハヤテ,ノカゼ", "5", "1", "1", "1", "たくさん"}
            << "ハヤテ,ノカゼ 5戦1勝 (1,1,1,2) ￥0";
        // The counters are text and keep their leading zeros, but the remainder is calculated: 7 -
        // 1 - 0 - 0 = 6.
        QTest::newRow("counters shown as stored")
            << QStringList{"テガキ", "07", "01", "0", "0", "1000"}
            << "テガキ 07戦01勝 (01,0,0,6) ￥1,000";
    }
    void memorialLine() {
        QFETCH(QStringList, record);
        QFETCH(QString, line);
        // The columns follow the order of the test row, starts before wins, and not the order of
        // the horse file.
        UmaRecord r;
        r.name = record[0];
        r.starts = record[1];
        r.wins = record[2];
        r.seconds = record[3];
        r.thirds = record[4];
        r.prize = record[5];
        QCOMPARE(MemorialLine(r), line);
    }

    void archiveOwnHorseAppendsItsLine_data() {
        QTest::addColumn<QString>("ownFile");
        QTest::addColumn<QByteArray>("memorialBefore");
        QTest::newRow("memorial missing") << "DEFAULT.UMA" << QByteArray();
        QTest::newRow("after earlier horses")
            << "DEFAULT.UMA" << Sjis("\"シンマ 0戦0勝 (0,0,0,0) ￥0\"\r\n");
        // The own horse must be found under a lower-case name too.
        QTest::newRow("own horse file in lower case") << "default.uma" << QByteArray();
    }
    void archiveOwnHorseAppendsItsLine() {
        QFETCH(QString, ownFile);
        QFETCH(QByteArray, memorialBefore);
        WriteBytes(f().folder.filePath(ownFile), kOwnHorse);
        if (!memorialBefore.isEmpty()) {
            WriteBytes(f().folder.filePath("MEMORIAL.DAT"), memorialBefore);
        }
        ArchiveOwnHorse(*f().game);
        // With no memorial before, the expected content is just the new line, so one comparison
        // serves the new and the existing file.
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")), memorialBefore + kOwnHorseLine);
        // The own horse is only read; buying replaces it afterwards.
        QCOMPARE(ReadBytes(f().folder.filePath(ownFile)), kOwnHorse);
    }

    void archiveWithoutOwnHorseFails() {
        try {
            // A missing horse is reported by an exception, so reaching the next line is already a
            // failure.
            ArchiveOwnHorse(*f().game);
            QFAIL("archiving without DEFAULT.UMA did not fail");
        } catch (const FileError& e) {
            QVERIFY2(e.text().startsWith(QStringLiteral("DEFAULT.UMA: ")), qPrintable(e.text()));
        }
        // The horse has to be read before the memorial is opened for writing, or a failed archive
        // would leave an empty file behind.
        QVERIFY(!QFileInfo::exists(f().folder.filePath("MEMORIAL.DAT")));
    }

    void clearWinnersLeavesTheHeading() {
        // One entry has quotes and one has none: clearing drops both, whatever their form, and
        // keeps the file's lower-case name.
        WriteBytes(f().folder.filePath("katiuma.dat"),
                   Sjis("\"3.ライフサワー\"\r\n1.アオゾラ\r\n"));
        ClearWinners(*f().game);
        QCOMPARE(ReadBytes(f().folder.filePath("katiuma.dat")), Sjis("\"枠　馬名\"\r\n"));
        QCOMPARE(f().folder.entryList(QDir::Files), QStringList{"katiuma.dat"});
    }

    void removeMemorialEntryRewritesTheRest_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("remaining");
        const QStringList all{"A 1戦0勝 (0,0,0,1) ￥0", "B 2戦1勝 (1,0,0,1) ￥1,000",
                              "C 3戦0勝 (0,0,0,3) ￥0"};
        // Rows count from 0, so row 1 takes out B and leaves A and C in their old order.
        QTest::newRow("first") << 0 << QStringList{all[1], all[2]};
        QTest::newRow("middle") << 1 << QStringList{all[0], all[2]};
        QTest::newRow("last") << 2 << QStringList{all[0], all[1]};
    }
    void removeMemorialEntryRewritesTheRest() {
        QFETCH(int, row);
        QFETCH(QStringList, remaining);
        const QStringList all{"A 1戦0勝 (0,0,0,1) ￥0", "B 2戦1勝 (1,0,0,1) ￥1,000",
                              "C 3戦0勝 (0,0,0,3) ￥0"};
        // The list passed below must match the file, as the rows refer to it.
        WriteHistory(*f().game, HistoryFile::Memorial, all);
        // The result is the shortened list, and the file is rewritten to match it; both are
        // checked so that they cannot drift apart.
        QCOMPARE(RemoveMemorialEntry(*f().game, all, row), remaining);
        QByteArray expected;
        for (const QString& entry : remaining) {
            // Builds the bytes by hand, quotes and line break included, so the check does not rest
            // on WriteHistory itself.
            expected += Sjis(("\"" + entry + "\"\r\n").toUtf8().constData());
        }
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")), expected);
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestRecords)
#include "test_records.moc"
