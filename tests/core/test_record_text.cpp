/*
 * Checks the quoted Shift-JIS record files from bytes to values and back. The parse rows decode
 * bytes and split them into values without touching the disk; the other tests mostly write or
 * append in the folder from init() and compare the exact bytes or the values read again. The
 * failure tests require a FileError and, where a file already existed, its old contents unchanged.
 */
#include "core/file_error.h"
#include "core/record_text.h"
#include "tests/support/disk_refusal.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QFile>

using namespace gallopa;
using gallopa::test::ReadBytes;
using gallopa::test::Sjis;
using gallopa::test::WriteBytes;

class TestRecordText : public QObject {
    Q_OBJECT
private slots:
    void init() { folder_ = gallopa::test::FreshGameFolder(); }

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
        // Whatever stands between a closing quote and the next comma or line end is dropped.
        QTest::newRow("text after quote skipped")
            << QByteArray("\"a\" junk,b\r\n") << QStringList{"a", "b"};
        // A blank line gives no value, while a line holding just a pair of quotes gives an empty
        // one, so writers must quote empty values to keep later ones in position.
        QTest::newRow("blank lines hold nothing")
            << QByteArray("\r\n\"a\"\r\n\r\n\"b\"") << QStringList{"a", "b"};
        QTest::newRow("empty quoted value")
            << QByteArray("\"\"\r\n\"x\"\r\n") << QStringList{"", "x"};
        // The comma announces another value, so the line end right after it yields an empty one.
        QTest::newRow("trailing comma") << QByteArray("a,\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("LF and CR line ends")
            << QByteArray("\"a\"\n\"b\"\r\"c\"") << QStringList{"a", "b", "c"};
        // Line ends inside quotes belong to the value, so a missing closing quote swallows the
        // following lines.
        QTest::newRow("unclosed quote runs to the end")
            << QByteArray("\"a\r\nb") << QStringList{"a\r\nb"};
        QTest::newRow("spaces before quote") << QByteArray("   \" x \"\r\n") << QStringList{" x "};
    }
    void parse() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, values);
        QCOMPARE(ParseRecordValues(DecodeShiftJis(bytes)), values);
    }

    void writesQuotedShiftJisWithCrLf() {
        const QString path = folder_.filePath("X.DAT");
        WriteRecordFile(path, {"3.ライフ,サワー", "枠　馬名", ""});
        QCOMPARE(ReadBytes(path), Sjis("\"3.ライフ,サワー\"\r\n\"枠　馬名\"\r\n\"\"\r\n"));
        QCOMPARE(ReadRecordFile(path), (QStringList{"3.ライフ,サワー", "枠　馬名", ""}));
    }

    void invalidBytesDecodeToReplacement() {
        // The literal is split because "A" is a hex digit and would join the \xff escape. The five
        // bytes are one two-byte character, an invalid byte, "A", and a lead byte with nothing
        // after it; each bad byte becomes one U+FFFD and the "A" survives.
        const QString text = DecodeShiftJis(QByteArray("\x82\xa0\xff"
                                                       "A\x82",
                                                       5));
        QCOMPARE(text, QString::fromUtf8("あ\uFFFDA\uFFFD"));
    }

    void refusesTextShiftJisCannotHold() {
        const QString path = folder_.filePath("X.DAT");
        WriteBytes(path, "\"old\"\r\n");
        // The first character has a Shift-JIS code and the second has none; one such character
        // refuses the whole write.
        QVERIFY_THROWS_EXCEPTION(FileError, WriteRecordFile(path, {QString::fromUtf8("馬😀")}));
        QCOMPARE(ReadBytes(path), QByteArray("\"old\"\r\n"));
        QVERIFY(!CanEncodeShiftJis(QString::fromUtf8("😀")));
        QVERIFY(CanEncodeShiftJis(QString::fromUtf8("￥1,400,000 枠　馬名")));
    }

    void missingFileIsAnErrorWithThePlatformText() {
        try {
            ReadRecordFile(folder_.filePath("NONE.DAT"));
            QFAIL("no error");
        } catch (const FileError& e) {
            // The message begins with the bare file name, without its folder, and some reason must
            // follow it.
            QVERIFY(e.text().startsWith("NONE.DAT: "));
            QVERIFY(e.text().size() > QStringLiteral("NONE.DAT: ").size());
        }
    }

    void appendCreatesAndAddsOneLine() {
        const QString path = folder_.filePath("KATIUMA.DAT");
        AppendRecordLine(path, "3.ライフサワー");
        AppendRecordLine(path, "5.ハヤテ");
        QCOMPARE(ReadBytes(path), Sjis("\"3.ライフサワー\"\r\n\"5.ハヤテ\"\r\n"));
    }

    void appendAfterAMissingLastLineEnd() {
        const QString path = folder_.filePath("KATIUMA.DAT");
        WriteBytes(path, Sjis("\"枠　馬名\""));
        // The append has to supply the missing line end first. Otherwise the new value would
        // follow a closing quote on the same line, where the parser skips it.
        AppendRecordLine(path, "1.ハヤテ");
        QCOMPARE(ReadRecordFile(path), (QStringList{"枠　馬名", "1.ハヤテ"}));
    }

    void failedWriteKeepsTheOldFile() {
        const QString path = folder_.filePath("A.HOR");
        WriteBytes(path, "\"old\"\r\n");
        {
            // The inner block ends the refusal before the checks below touch the disk.
            gallopa::test::DiskRefusal refusal;
            QVERIFY_THROWS_EXCEPTION(FileError,
                                     WriteRecordFile(path, {"a much longer new content"}));
        }
        QCOMPARE(ReadBytes(path), QByteArray("\"old\"\r\n"));
        // No half-written or temporary file may stay beside the old one.
        QCOMPARE(folder_.entryList(QDir::Files), QStringList{"A.HOR"});
    }

    void refusedAppendKeepsWholeLines() {
        const QString path = folder_.filePath("KATIUMA.DAT");
        WriteBytes(path, "\"1\"\r\n");
        {
            gallopa::test::DiskRefusal refusal;
            QVERIFY_THROWS_EXCEPTION(FileError, AppendRecordLine(path, "3.a long winner name"));
        }
        // A refused append must leave no part of the new line behind, or the next read would
        // return a broken value.
        QCOMPARE(ReadBytes(path), QByteArray("\"1\"\r\n"));
    }

private:
    QDir folder_;
};

GALLOPA_TEST_MAIN(QCoreApplication, TestRecordText)
#include "test_record_text.moc"
