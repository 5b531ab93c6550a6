// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/record_text.h"
#include "game/words/file_words.h"
#include "tests/game/killed_append.h"
#include "tests/support/disk_refusal.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace gallopa;
using gallopa::test::ReadBytes;
using gallopa::test::Sjis;
using gallopa::test::WriteBytes;

namespace {
// Calls the function and gives the "警告" text of the problem it reports, or a null string.
template <typename F> QString fileErrorOf(F&& f) {
    // The callable runs once, and its result needs just ok() and problem(), so a FileOutcome and a
    // FileResult both fit. An operation that wrongly succeeds gives the null string, which matches
    // no expected reason.
    const auto done = f();
    return done.ok() ? QString() : FileProblemText(done.problem());
}

// Picks which of the three record calls a refusal row makes, and tells nullDevice whether the
// device will be written to.
enum class Op { Read, Write, Append };

// A null device of the test's own, so that a faulty write replaces nothing of the
// system's; where none can be made (not root), the system's own, for reading only.
QString nullDevice(const QString& path, Op op) {
    // mknod fails with EEXIST where something already stands. The "link to a device" rows use one
    // path outside the game folder for all three operations, so a node left by an earlier row must
    // go first.
    QFile::remove(path);
    // On Linux, major 1 and minor 3 is the null device. Making a device node takes a privilege an
    // ordinary user lacks, hence the fallback below.
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        return path;
    }
    // An empty string tells the caller to skip the row.
    return op == Op::Read ? QStringLiteral("/dev/null") : QString();
}

} // namespace
// Lets Op travel through addColumn and QFETCH. The macro has to stand outside any namespace and
// before the first use of the type in a data table.
Q_DECLARE_METATYPE(Op)

class TestRecordText : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so rows share
    // no files. Several tests compare the folder's whole listing and rely on it starting empty.
    void init() { folder_ = gallopa::test::FreshGameFolder(); }

    // Each row pairs the raw bytes of a file with the values read from it. The result is one flat
    // list: where a line ended is not kept.
    void parse_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("quoted lines")
            << Sjis("\"ハヤテ\"\r\n\"0\"\r\n") << QStringList{"ハヤテ", "0"};
        QTest::newRow("comma inside quotes")
            << Sjis("\"a, b\"\r\n\"c\"\r\n") << QStringList{"a, b", "c"};
        QTest::newRow("unquoted trimmed")
            << QByteArray("  hello  \r\n7\r\n") << QStringList{"hello", "7"};
        QTest::newRow("unquoted comma splits")
            << QByteArray("a,b\r\nc\r\n") << QStringList{"a", "b", "c"};
        // After a closing quote everything up to the next comma or line end is dropped, so " junk"
        // vanishes and b is still read.
        QTest::newRow("text after quote skipped")
            << QByteArray("\"a\" junk,b\r\n") << QStringList{"a", "b"};
        // A blank line gives no value at all, unlike the quoted empty value in the next row, which
        // counts as one. The last value needs no line end.
        QTest::newRow("blank lines hold nothing")
            << QByteArray("\r\n\"a\"\r\n\r\n\"b\"") << QStringList{"a", "b"};
        QTest::newRow("empty quoted value")
            << QByteArray("\"\"\r\n\"x\"\r\n") << QStringList{"", "x"};
        // A comma promises one more value on its line, so "a," gives a and an empty value before
        // b.
        QTest::newRow("trailing comma") << QByteArray("a,\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("LF and CR line ends")
            << QByteArray("\"a\"\n\"b\"\r\"c\"") << QStringList{"a", "b", "c"};
        // A line end closes an open quote. That keeps a torn record from swallowing the records
        // after it.
        QTest::newRow("unclosed quote ends at its line end")
            << QByteArray("\"a\r\nb") << QStringList{"a", "b"};
        // The comma still belongs to the open quote, so this is one value and not two.
        QTest::newRow("unclosed quote at the very end")
            << QByteArray("\"a,b") << QStringList{"a,b"};
        QTest::newRow("torn line keeps the whole one after it")
            << Sjis("\"1.ハヤテ\"\r\n\"3.ライ\r\n\"5.ノカゼ\"\r\n")
            << QStringList{"1.ハヤテ", "3.ライ", "5.ノカゼ"};
        QTest::newRow("torn line before an LF line")
            << QByteArray("\"a\n\"b\"\n") << QStringList{"a", "b"};
        // Spaces outside the quotes are dropped, those inside are part of the value.
        QTest::newRow("spaces before quote") << QByteArray("   \" x \"\r\n") << QStringList{" x "};
    }
    void parse() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, values);
        QCOMPARE(ParseRecordValues(DecodeShiftJis(bytes)), values);
    }

    void writesQuotedShiftJisWithCrLf() {
        const QString path = folder_.filePath("X.DAT");
        // The values hold what could upset a round trip: a comma, a full-width space and an empty
        // string. The empty one is written as a pair of quotes, so the list read back has the same
        // length.
        QVERIFY(WriteRecordFile(path, {"3.ライフ,サワー", "枠　馬名", ""}).ok());
        QCOMPARE(ReadBytes(path), Sjis("\"3.ライフ,サワー\"\r\n\"枠　馬名\"\r\n\"\"\r\n"));
        QCOMPARE(*ReadRecordFile(path), (QStringList{"3.ライフ,サワー", "枠　馬名", ""}));
    }

    void invalidBytesDecodeToReplacement() {
        // The five bytes are 82 A0, FF, 41 and 82: one whole character, an invalid byte, an A, and
        // a lead byte with nothing after it. The literal is split because "\xffA" would be read as
        // one longer hex escape.
        const QString text = DecodeShiftJis(QByteArray("\x82\xa0\xff"
                                                       "A\x82",
                                                       5));
        QCOMPARE(text, QString::fromUtf8("あ\uFFFDA\uFFFD"));
    }

    void refusesTextShiftJisCannotHold() {
        const QString path = folder_.filePath("X.DAT");
        WriteBytes(path, "\"old\"\r\n");
        // One character outside Shift-JIS refuses the whole value, although 馬 before it could be
        // encoded, and the file keeps its old bytes.
        QVERIFY(!WriteRecordFile(path, {QString::fromUtf8("馬😀")}).ok());
        QCOMPARE(ReadBytes(path), QByteArray("\"old\"\r\n"));
        QVERIFY(!CanEncodeShiftJis(QString::fromUtf8("😀")));
        QVERIFY(CanEncodeShiftJis(QString::fromUtf8("￥1,400,000 枠　馬名")));
    }

    void missingFileIsAnErrorWithThePlatformText() {
        const FileResult<QStringList> read = ReadRecordFile(folder_.filePath("NONE.DAT"));
        QVERIFY2(!read.ok(), "no error");
        const QString text = FileProblemText(read.problem());
        // The message starts with the bare file name, without its folder. The reason itself is not
        // compared here; the next check just asks that some text follows the name.
        QVERIFY(text.startsWith("NONE.DAT: "));
        QVERIFY(text.size() > QStringLiteral("NONE.DAT: ").size());
    }

    void appendCreatesAndAddsOneLine() {
        const QString path = folder_.filePath("KATIUMA.DAT");
        QVERIFY(AppendRecordLine(path, "3.ライフサワー").ok());
        QVERIFY(AppendRecordLine(path, "5.ハヤテ").ok());
        QCOMPARE(ReadBytes(path), Sjis("\"3.ライフサワー\"\r\n\"5.ハヤテ\"\r\n"));
    }

    void appendAfterAMissingLastLineEnd() {
        const QString path = folder_.filePath("KATIUMA.DAT");
        // The file ends on a closing quote with no line end. If the new line were put straight
        // after it, the reader would skip it as text after a quote and the winner would be lost,
        // so the append must first supply the line end.
        WriteBytes(path, Sjis("\"枠　馬名\""));
        QVERIFY(AppendRecordLine(path, "1.ハヤテ").ok());
        QCOMPARE(*ReadRecordFile(path), (QStringList{"枠　馬名", "1.ハヤテ"}));
    }

    void failedWriteKeepsTheOldFile() {
        const QString path = folder_.filePath("A.HOR");
        WriteBytes(path, "\"old\"\r\n");
        {
            // The inner block confines the refusal to the write, so the checks after it run with
            // the disk working normally again.
            gallopa::test::DiskRefusal refusal;
            QVERIFY(!WriteRecordFile(path, {"a much longer new content"}).ok());
        }
        QCOMPARE(ReadBytes(path), QByteArray("\"old\"\r\n"));
        // The listing also shows that the failed write left no other visible file beside the old
        // one.
        QCOMPARE(folder_.entryList(QDir::Files), QStringList{"A.HOR"});
    }

    void refusedAppendKeepsWholeLines() {
        const QString path = folder_.filePath("KATIUMA.DAT");
        WriteBytes(path, "\"1\"\r\n");
        {
            gallopa::test::DiskRefusal refusal;
            QVERIFY(!AppendRecordLine(path, "3.a long winner name").ok());
        }
        // Equal bytes mean that not even the first part of the refused line stays at the end of
        // the file.
        QCOMPARE(ReadBytes(path), QByteArray("\"1\"\r\n"));
    }

    // The control bytes the converter would swap come back as themselves, wherever an
    // undecodable byte stands in the same text.
    void controlBytesPassThrough() {
        // The length of 9 is given by hand: 1A, space, A, 1C, the pair 82 A0, 7F, space and FF.
        // Only the last byte cannot be decoded.
        const QByteArray bytes("\x1A A\x1C\x82\xA0\x7F \xFF", 9);
        const QString text = DecodeShiftJis(bytes);
        QCOMPARE(text, QString::fromUtf8("\x1A A\x1Cあ\x7F \uFFFD"));
        // The replacement character no longer tells which byte it stood for, so it is left off the
        // text, and FF off the bytes, before the way back is compared.
        QCOMPARE(EncodeShiftJis(text.chopped(1)), bytes.chopped(1));
        const QString path = folder_.filePath("KATIUMA.DAT");
        QVERIFY(AppendRecordLine(path, QString::fromUtf8("3.\x7Fハヤテ\x1A")).ok());
        QCOMPARE(ReadBytes(path), "\"3.\x7F" + Sjis("ハヤテ") + "\x1A\"\r\n");
        QCOMPARE(*ReadRecordFile(path), QStringList{QString::fromUtf8("3.\x7Fハヤテ\x1A")});
    }

    // A value the text form cannot give back as written is refused, the file untouched.
    // Every byte below 0x80 is itself, whether the text is all ASCII (read without the
    // converter) or holds Shift-JIS beside it (read through it), and writes back as itself.
    void asciiIsItselfWithOrWithoutShiftJis() {
        // Holds 00 to 7F, so NUL, line ends and the double quote are in it. This tests the codec
        // alone, as the record writer refuses some of these. Bytes 5C and 7E are worth watching:
        // some Shift-JIS tables turn them into a yen sign and an overline.
        QByteArray ascii;
        for (int b = 0; b < 0x80; ++b) {
            ascii.append(static_cast<char>(b));
        }
        const QString asText = QString::fromLatin1(ascii);
        QCOMPARE(DecodeShiftJis(ascii), asText);
        // The ASCII bytes stand once before and once after the Japanese text, so neither order may
        // change them.
        QCOMPARE(DecodeShiftJis(ascii + Sjis("ハヤテ")), asText + QStringLiteral("ハヤテ"));
        QCOMPARE(DecodeShiftJis(Sjis("ハヤテ") + ascii), QStringLiteral("ハヤテ") + asText);
        QCOMPARE(EncodeShiftJis(asText), ascii);
        QCOMPARE(EncodeShiftJis(asText + QStringLiteral("ハヤテ")), ascii + Sjis("ハヤテ"));
        QVERIFY(CanEncodeShiftJis(asText));
    }

    // Besides line ends, the rows cover a double quote, which would end the value early when read
    // back, and text Shift-JIS cannot hold. Each cause has its own wording.
    void refusesAValueWithALineEnd_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason");
        QTest::newRow("LF") << "1.ハヤテ\n5.ノカゼ"
                            << "改行を含む値は書けません";
        QTest::newRow("CR") << "a\rb"
                            << "改行を含む値は書けません";
        QTest::newRow("a double quote") << "3.ハヤ\"テ"
                                        << "\" を含む値は書けません";
        // 0xD83D is the first half of a pair with no second half after it, so it is no character
        // at all and is refused as unencodable.
        QTest::newRow("half a surrogate pair") << QString(QChar(0xD83D)) + "馬"
                                               << "Shift-JIS で表せない文字があります";
    }
    void refusesAValueWithALineEnd() {
        QFETCH(QString, value);
        QFETCH(QString, reason);
        const QString path = folder_.filePath("KATIUMA.DAT");
        WriteBytes(path, "\"old\"\r\n");
        const QString refusal = "KATIUMA.DAT: " + reason;
        // The good value "x" comes first: one bad value must refuse the whole list before anything
        // of the file is replaced.
        QCOMPARE(fileErrorOf([&] { return WriteRecordFile(path, {"x", value}); }), refusal);
        QCOMPARE(fileErrorOf([&] { return AppendRecordLine(path, value); }), refusal);
        QCOMPARE(ReadBytes(path), QByteArray("\"old\"\r\n"));
    }

    void oneEncoderGivesTheBytesOfEach() {
        QStringList values{"", "3.ライフ,サワー", "枠　馬名", "￥1,400,000", "ABC 123"};
        // A long run of values shows that the shared encoder carries nothing over from one value
        // to the next. For example i = 7 gives "2.ハヤテ7".
        for (int i = 0; i < 2000; ++i) {
            values.append(QStringLiteral("%1.ハヤテ%2").arg(i % 6 + 1).arg(i));
        }
        QByteArray each;
        for (const QString& v : values) {
            each += '"' + EncodeShiftJis(v) + "\"\r\n";
        }
        bool encodable = false;
        QCOMPARE(FormatRecordLines(values, &encodable), each);
        QVERIFY(encodable);
        // The flag was left true above, so the call has to set it to false itself, and the good
        // "b" after the bad value must not turn it back.
        FormatRecordLines({"a", QString::fromUtf8("馬😀"), "b"}, &encodable);
        QVERIFY(!encodable);
        // The flag pointer may be left out, and no values give no bytes, not even a line end.
        QCOMPARE(FormatRecordLines({}), QByteArray());
    }

    // A crash in the middle of an append leaves the file cut at any byte of the new
    // line. The next append and every read afterwards must still give each whole
    // record, the cut one too once its closing quote was on the disk.
    void appendAfterACutAppendKeepsEveryWholeRecord_data() {
        // `before` is the file as it stood ahead of the cut append, and `values` is what it holds
        // when read.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("heading and a winner") << Sjis("\"枠　馬名\"\r\n\"3.ライフサワー\"\r\n")
                                              << QStringList{"枠　馬名", "3.ライフサワー"};
        QTest::newRow("memorial line with commas")
            << Sjis("\"ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000\"\r\n")
            << QStringList{"ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000"};
        // Lines ending in a bare LF must stay as they are; the append adds its own line with CR LF
        // and does not rewrite the older ones.
        QTest::newRow("kept by hand with LF")
            << QByteArray("1.A\n2.B\n") << QStringList{"1.A", "2.B"};
    }
    void appendAfterACutAppendKeepsEveryWholeRecord() {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, values);
        const QString path = folder_.filePath("KATIUMA.DAT");
        const QString cutValue = QStringLiteral("5.ハヤテ,ノカゼ");
        const QString nextValue = QStringLiteral("1.ライフサワー");
        // The line is 19 bytes: 15 for the value, two quotes, CR and LF. The loop tries each cut
        // from 0 to 19, among them k = 4, which splits the two bytes of ハ.
        const QByteArray cutLine = FormatRecordLines({cutValue});
        for (qsizetype k = 0; k <= cutLine.size(); ++k) {
            WriteBytes(path, before + cutLine.left(k));
            QVERIFY(AppendRecordLine(path, nextValue).ok());
            // The cut value is whole once its closing quote is in the file.
            const bool cutValueWhole = k >= cutLine.size() - 2;
            // With 19 bytes the closing quote is in the file from k = 17 on. Up to k = 16 the cut
            // value is dropped and just the next one follows the earlier values.
            const QStringList expected = values + (cutValueWhole ? QStringList{cutValue, nextValue}
                                                                 : QStringList{nextValue});
            const QStringList got = *ReadRecordFile(path);
            QVERIFY2(
                got == expected,
                qPrintable(QStringLiteral("cut after %1 bytes: %2").arg(k).arg(got.join('|'))));
            // A whole value gets the missing part of its line end: CR LF at k = 17, LF alone at k
            // = 18. A torn one is removed down to its opening quote, and `before` keeps its bytes
            // in both cases.
            QCOMPARE(ReadBytes(path), before + (cutValueWhole ? cutLine : QByteArray()) +
                                          FormatRecordLines({nextValue}));
        }
    }

    // The append looks at the last line only when it has no line end. An open quote there marks it
    // as torn and it is cut back to the previous line end; otherwise it is kept and its line end
    // completed.
    void appendRepairsOnlyATornTail_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("torn quoted line is cut")
            << QByteArray("\"a\"\r\n\"b") << QByteArray("\"a\"\r\n\"x\"\r\n");
        // The whole torn line goes, including the c that was complete before the comma.
        QTest::newRow("torn after a comma is cut")
            << QByteArray("\"a\"\nc,\"b") << QByteArray("\"a\"\n\"x\"\r\n");
        QTest::newRow("torn first line is cut") << QByteArray("\"b") << QByteArray("\"x\"\r\n");
        // Only the LF is added, since a second CR would leave an extra line end in the file.
        QTest::newRow("cut between CR and LF")
            << QByteArray("\"a\"\r") << QByteArray("\"a\"\r\n\"x\"\r\n");
        QTest::newRow("quoted value without line end is kept")
            << QByteArray("\"a\"") << QByteArray("\"a\"\r\n\"x\"\r\n");
        // Without quotes nothing shows whether the value was cut short, so it is kept.
        QTest::newRow("unquoted value without line end is kept")
            << QByteArray("\"a\"\r\n1.A") << QByteArray("\"a\"\r\n1.A\r\n\"x\"\r\n");
        // The line end was written, so the line counts as finished even though its quote never
        // closed.
        QTest::newRow("open quote on a whole line is kept")
            << QByteArray("\"a\r\n") << QByteArray("\"a\r\n\"x\"\r\n");
    }
    void appendRepairsOnlyATornTail() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const QString path = folder_.filePath("KATIUMA.DAT");
        WriteBytes(path, before);
        QVERIFY(AppendRecordLine(path, "x").ok());
        QCOMPARE(ReadBytes(path), after);
    }

    // A child appends records, each line reaching the file a few bytes at a time (see
    // write_trickle.cpp), and is killed, in every other round while a line is half written: what is
    // left holds every record in order, at most the last one cut short, and the next append leaves
    // only whole records.
    void killedAppenderLeavesOnlyWholeRecords() {
        // `kept` carries the records from round to round, so each kill hits a file that already
        // survived the earlier ones.
        const QString path = folder_.filePath("KATIUMA.DAT");
        QStringList kept;
        int tornKills = 0;
        for (int round = 0; round < 12; ++round) {
            // The round number goes to the child and also to KilledAppendValue below, which lets
            // the test work out the expected records without hearing from the killed process.
            QVERIFY(gallopa::test::KillAppendChild(
                QStringLiteral(GALLOPA_APPEND_CHILD), {path, QString::number(round)},
                QStringLiteral(GALLOPA_WRITE_TRICKLE), path, 4000, round % 2 == 0));

            // The file: the records kept so far, this round's whole lines in order, and
            // perhaps the start of one more.
            const QByteArray bytes = ReadBytes(path);
            // Records of earlier rounds must be untouched, byte for byte, before this round's
            // lines are looked at.
            QVERIFY(bytes.startsWith(FormatRecordLines(kept)));
            qsizetype pos = FormatRecordLines(kept).size();
            QStringList whole = kept;
            for (int i = 0;; ++i) {
                const QString value = gallopa::test::KilledAppendValue(round, i);
                const QByteArray line = FormatRecordLines({value});
                // Takes this round's lines off the file one by one. The loop leaves at the first
                // record that is not there with its full line end.
                if (bytes.mid(pos).startsWith(line)) {
                    whole.append(value);
                    pos += line.size();
                    continue;
                }
                const QByteArray rest = bytes.mid(pos);
                // What remains must be the start of the next expected line. An empty rest passes
                // too: the kill then fell between two lines.
                QVERIFY2(line.startsWith(rest),
                         qPrintable(QStringLiteral("round %1, record %2").arg(round).arg(i)));
                tornKills += rest.isEmpty() ? 0 : 1;
                // What a reader sees: every whole record, and the cut one as far as it
                // got, never run together with anything.
                const QStringList read = *ReadRecordFile(path);
                // A torn line adds exactly one value for the reader, even if just its opening
                // quote arrived, which reads as an empty value.
                QCOMPARE(read.mid(0, whole.size()), whole);
                QCOMPARE(read.size(), whole.size() + (rest.isEmpty() ? 0 : 1));
                // The two bytes are CR and LF. This comes after the read check, whose count still
                // takes the cut value as the extra one; from here on the next append is expected
                // to keep it.
                if (rest.size() >= line.size() - 2) {
                    whole.append(value); // the closing quote is there: the value is whole
                }
                break;
            }

            const QString marker = QStringLiteral("%1.ノカゼ").arg(round);
            // This append has to repair the tail the kill left. Afterwards the file must equal the
            // formatted list exactly, with nothing of a torn line in between.
            QVERIFY(AppendRecordLine(path, marker).ok());
            whole.append(marker);
            QCOMPARE(*ReadRecordFile(path), whole);
            QCOMPARE(ReadBytes(path), FormatRecordLines(whole));
            kept = whole;
        }
        // Else the kills never caught a line half written and proved nothing.
        QVERIFY(tornKills > 0);
    }

    void refusesWhatIsNoRegularFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Op>("op");
        // Six kinds with three operations each make 18 rows. The kind's text is more than a label:
        // the test branches on it and matches its beginning and end further down.
        const QStringList kinds{"link to a file", "dangling link", "link to a device",
                                "pipe",           "folder",        "device"};
        for (const QString& kind : kinds) {
            QTest::addRow("read %s", qPrintable(kind)) << kind << Op::Read;
            QTest::addRow("write %s", qPrintable(kind)) << kind << Op::Write;
            QTest::addRow("append %s", qPrintable(kind)) << kind << Op::Append;
        }
    }
    void refusesWhatIsNoRegularFile() {
        QFETCH(QString, kind);
        QFETCH(Op, op);
        // The target of the plain link lies outside the game folder. Its bytes are compared at the
        // end, so a write or append that followed the link would show.
        const QString outside = gallopa::test::SandboxRoot() + "/outside/KEEP.DAT";
        WriteBytes(outside, "\"keep\"\r\n");
        QString path = folder_.filePath("KATIUMA.DAT");
        QString what;
        if (kind == "link to a file") {
            QVERIFY(QFile::link(outside, path));
            what = "シンボリックリンク";
        } else if (kind == "dangling link") {
            // Opening such a link for writing would normally create its target, which is why
            // NOWHERE.DAT must still be missing at the end.
            QVERIFY(QFile::link(folder_.filePath("NOWHERE.DAT"), path));
            what = "シンボリックリンク";
        } else if (kind == "link to a device") {
            // The device is made outside the game folder, so the folder's listing holds just the
            // link.
            const QString device = nullDevice(outside + ".NULL", op);
            if (device.isEmpty()) {
                QSKIP("no device can be made here (needs root)");
            }
            QVERIFY(QFile::link(device, path));
            what = "シンボリックリンク";
        } else if (kind == "pipe") {
            // A plain open of a pipe for reading waits until someone writes to it, so a reader
            // that did not check the kind first would hang here instead of failing.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
            what = "名前付きパイプ";
        } else if (kind == "folder") {
            QVERIFY(folder_.mkdir("KATIUMA.DAT"));
            what = "フォルダ";
        } else {
            // The path itself may change to /dev/null here, and the later checks allow for that.
            path = nullDevice(path, op);
            if (path.isEmpty()) {
                QSKIP("no device can be made here (needs root)");
            }
            what = "デバイス";
        }
        // The return type is spelled out because reading gives a result that also carries values,
        // and outcome() reduces it to the type the other two calls return.
        const QString text = fileErrorOf([&]() -> FileOutcome {
            switch (op) {
            case Op::Read:
                return ReadRecordFile(path).outcome();
            case Op::Write:
                return WriteRecordFile(path, {"1.ハヤテ"});
            case Op::Append:
                break;
            }
            return AppendRecordLine(path, "1.ハヤテ");
        });
        // For the three link kinds the message names the link, not what it points to. The file
        // name comes from the path used, so reading /dev/null is reported under "null".
        QCOMPARE(text, QStringLiteral("%1: 通常のファイルではありません（%2）。"
                                      "ゲームのファイルとして使えません")
                           .arg(QFileInfo(path).fileName(), what));
        QCOMPARE(ReadBytes(outside), QByteArray("\"keep\"\r\n"));
        QVERIFY(!QFileInfo::exists(folder_.filePath("NOWHERE.DAT")));
        // With the system's device nothing was put in the game folder, so there is no entry to
        // look for.
        if (path != "/dev/null") {
            // QDir leaves out pipes, devices and dangling links unless QDir::System is given. The
            // single entry also shows that no temporary file was left.
            QCOMPARE(folder_.entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                       QDir::NoDotAndDotDot),
                     QStringList{"KATIUMA.DAT"});
            // The refused call must not have replaced the link by a regular file, nor the other
            // kinds by a link.
            QCOMPARE(QFileInfo(path).isSymLink(),
                     kind.startsWith("link") || kind == "dangling link");
        }
        // Matches both "device" and "link to a device"; stat follows the link, so in either case
        // the device itself is examined.
        if (kind.endsWith("device")) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
            QVERIFY(S_ISCHR(st.st_mode)); // not replaced by a file
        }
    }

    void refusesAFileTooLargeToBeOurs() {
        const QString path = folder_.filePath("KATIUMA.DAT");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // One byte past the limit. The grown file reads as zero bytes with no line end, which
            // matters for the append below.
            QVERIFY(f.resize(kMaxGameFileBytes + 1)); // sparse: no disk is filled
        }
        QCOMPARE(fileErrorOf([&] { return ReadRecordFile(path); }),
                 QStringLiteral("KATIUMA.DAT: ファイルが大きすぎます（64 MiB まで）"));
        // A history too large to show still takes the next winner: a race never ends
        // on it, and clearing the history makes it small again.
        QVERIFY(AppendRecordLine(path, "1.ハヤテ").ok());
        // The last line has no line end and no open quote, so it is kept and gets CR LF first.
        // Those 2 bytes and the 12 of the new line, which are two quotes, 8 for the value, CR and
        // LF, make the 14 compared.
        QCOMPARE(ReadBytes(path).right(14), QByteArray("\r\n") + FormatRecordLines({"1.ハヤテ"}));
    }

    void systemReasonsInJapanese_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("full disk") << ENOSPC << "デバイスに空き容量がありません";
        QTest::newRow("quota") << EDQUOT << "ディスクの使用量の制限を超えています";
        QTest::newRow("no access") << EACCES << "アクセスが許可されていません";
        QTest::newRow("read-only") << EROFS << "読み出し専用のファイルシステムです";
        QTest::newRow("missing") << ENOENT << "ファイルまたはフォルダが見つかりません";
        QTest::newRow("folder") << EISDIR << "フォルダです";
        QTest::newRow("input/output") << EIO << "入出力エラーが起きました";
        QTest::newRow("name too long") << ENAMETOOLONG << "ファイル名が長すぎます";
    }
    void systemReasonsInJapanese() {
        QFETCH(int, error);
        QFETCH(QString, text);
        QCOMPARE(SystemErrorText(error), text);
        // The folder part "dir/" is dropped: the player's message names just the file.
        QCOMPARE(FileProblemText(FileProblem::System("dir/KATIUMA.DAT", FileAction::Append, error)),
                 "KATIUMA.DAT: " + text);
    }

    // The command line says the same reasons in its own words, naming the path it was
    // given and what it was doing.
    void reasonsInEnglish_data() {
        // The two enums travel as plain int, a type Qt already knows, so they need no metatype
        // declaration as Op does.
        QTest::addColumn<int>("action"); // FileAction
        QTest::addColumn<int>("fault");  // FileFault
        QTest::addColumn<QString>("text");
        QTest::newRow("missing horse") << int(FileAction::Read) << int(FileFault::System)
                                       << "cannot read dir/A.HOR: No such file or directory";
        QTest::newRow("a link") << int(FileAction::Write) << int(FileFault::NotRegular)
                                << "cannot write dir/A.HOR: it is a symbolic link, not a game file";
        QTest::newRow("short record")
            << int(FileAction::Read) << int(FileFault::ShortRecord)
            << "cannot read dir/A.HOR: not a horse file: 6 of the 7 values a horse "
               "needs";
        QTest::newRow("too large") << int(FileAction::Append) << int(FileFault::TooLarge)
                                   << "cannot append to dir/A.HOR: larger than a game file "
                                      "can be (64 MiB)";
    }
    void reasonsInEnglish() {
        QFETCH(int, action);
        QFETCH(int, fault);
        QFETCH(QString, text);
        // Every detail is filled in for all rows, and the fault decides which are used: the short
        // record takes 6 and 7, the link its kind, the system fault ENOENT. The path keeps its
        // folder here.
        FileProblem p = FileProblem::Of("dir/A.HOR", FileAction(action), FileFault(fault));
        p.error = ENOENT;
        p.entry = EntryKind::SymLink;
        p.needed = 7;
        p.found = 6;
        QCOMPARE(EnglishFileProblemText(p), text);
    }

    void refusedWriteNamesTheSystemsReason() {
        const QString horse = folder_.filePath("A.HOR");
        const QString history = folder_.filePath("KATIUMA.DAT");
        // The history must be written before the refusal begins, which then lasts to the end of
        // the test.
        WriteBytes(history, "\"1\"\r\n");
        gallopa::test::DiskRefusal refusal;
        // This is the system's reason for a file that may not grow. It differs from the game's own
        // limit, whose message adds the 64 MiB.
        QCOMPARE(fileErrorOf([&] { return WriteRecordFile(horse, {"a much longer new content"}); }),
                 QStringLiteral("A.HOR: ファイルが大きすぎます"));
        QCOMPARE(fileErrorOf([&] { return AppendRecordLine(history, "3.a long winner name"); }),
                 QStringLiteral("KATIUMA.DAT: ファイルが大きすぎます"));
        // A read after two refused writes must give its own reason and not repeat theirs.
        QCOMPARE(fileErrorOf([&] { return ReadRecordFile(folder_.filePath("NONE.DAT")); }),
                 QStringLiteral("NONE.DAT: ファイルまたはフォルダが見つかりません"));
    }

    // A disk of four pages, filled: the box names the full disk, and nothing of the
    // failed write stays behind.
    void fullDiskNamesItsReason() {
        const QString disk = gallopa::test::SandboxRoot() + "/small-disk";
        QDir().mkpath(disk);
        // The order matters: the process first gets a mount namespace of its own, then its mounts
        // are made private so that nothing spreads to the system's, and only then is the small
        // disk mounted. The first step that fails ends the chain and the test is skipped.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=16k") != 0) {
            QSKIP("no small disk can be mounted here (needs root)");
        }
        const QString history = disk + "/KATIUMA.DAT";
        // 4092 letters, two quotes, CR and LF fill 4096 bytes exactly. With room left in the last
        // page, a short append would still fit on the full disk and the test would show nothing.
        const QByteArray page = FormatRecordLines({QString(4092, u'A')}); // one whole page
        QCOMPARE(page.size(), 4096);
        WriteBytes(history, page);
        {
            QFile filler(disk + "/FILLER");
            // Unbuffered, so a full disk shows at once in what write returns; a buffered file
            // would accept bytes the disk has no room for. The loop ends at the first short or
            // failed write.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            while (filler.write(QByteArray(4096, 'x')) == 4096) {
            }
        }
        const QString full = QStringLiteral("デバイスに空き容量がありません");
        QCOMPARE(fileErrorOf([&] { return AppendRecordLine(history, "3.ライフサワー"); }),
                 "KATIUMA.DAT: " + full);
        QCOMPARE(ReadBytes(history), page);
        // The line takes 5004 bytes, more than a page. A new name can still be made on a full
        // tmpfs and it is the data that fails, so the listing below must show that no empty A.HOR
        // or hidden temporary file stays.
        QCOMPARE(
            fileErrorOf([&] { return WriteRecordFile(disk + "/A.HOR", {QString(5000, u'B')}); }),
            "A.HOR: " + full);
        QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"FILLER", "KATIUMA.DAT"}));
        ::umount(QFile::encodeName(disk).constData());
    }

    // A game folder on a disk mounted read-only: every file still reads, every write is
    // refused with the system's reason, and every file keeps its bytes.
    void readOnlyFolderNamesItsReason() {
        const QString disk = gallopa::test::SandboxRoot() + "/read-only-disk";
        QDir().mkpath(disk);
        const QByteArray where = QFile::encodeName(disk);
        // Same order as for the full disk: own namespace, private mounts, then the new disk, which
        // must be writable at first so the files can be put on it.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0) {
            QSKIP("no disk can be mounted here (needs root)");
        }
        const QByteArray winners = FormatRecordLines({"枠　馬名", "3.ライフサワー"});
        const QByteArray horse = FormatRecordLines({"ハヤテ", "1", "2"});
        WriteBytes(disk + "/KATIUMA.DAT", winners);
        WriteBytes(disk + "/A.HOR", horse);
        // A remount changes the flags of the disk already there and keeps its files, so both must
        // be written before this line.
        QVERIFY(::mount("tmpfs", where.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0);
        const QString readOnly = QStringLiteral("読み出し専用のファイルシステムです");
        // Reading must ask for no write access, or it would fail here as well.
        QCOMPARE(*ReadRecordFile(disk + "/KATIUMA.DAT"),
                 (QStringList{"枠　馬名", "3.ライフサワー"}));
        QCOMPARE(fileErrorOf([&] { return AppendRecordLine(disk + "/KATIUMA.DAT", "1.アオゾラ"); }),
                 "KATIUMA.DAT: " + readOnly);
        // The new list differs from the stored one in its last value, so a write that got through
        // would show in the bytes compared below.
        QCOMPARE(fileErrorOf([&] {
                     return WriteRecordFile(disk + "/A.HOR", {"ハヤテ", "1", "3"});
                 }),
                 "A.HOR: " + readOnly);
        QCOMPARE(ReadBytes(disk + "/KATIUMA.DAT"), winners);
        QCOMPARE(ReadBytes(disk + "/A.HOR"), horse);
        QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"A.HOR", "KATIUMA.DAT"}));
        ::umount(where.constData());
    }

private:
    // Set again by init() for each row. A QDir is just a path: it holds nothing open and removes
    // nothing when it goes.
    QDir folder_;
};

// The tests use no windows, so a QCoreApplication is enough. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
GALLOPA_TEST_MAIN(QCoreApplication, TestRecordText)
#include "test_record_text.moc"
