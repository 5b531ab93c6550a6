// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/profile_file.h"
#include "game/files/record_text.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <QRandomGenerator>
#include <sys/stat.h>

#include <vector>

using namespace gallopa;
using gallopa::test::ReadBytes;
using gallopa::test::WriteBytes;

namespace {

// The encodings a settings file may come in, with the byte order mark that tells them.
const QStringList kEncodings{"Shift-JIS", "UTF-8", "UTF-16LE", "UTF-16BE"};

// Fixture text is written with visible stand-ins: ␀ for NUL and ␚ for the 0x1A control.
QString Controls(QString text) {
    // The real controls are put in after the text has become a QString. QString::fromUtf16 without
    // a length stops at the first NUL, so one written in the fixture literals would cut them
    // short.
    text.replace(QChar(0x2400), QChar(0));
    text.replace(QChar(0x241A), QChar(0x1A));
    return text;
}

// Encodes text without a byte order mark. It goes one UTF-16 unit at a time, so the text must hold
// no surrogate pairs; kana, kanji and full-width letters are all single units.
QByteArray Units(const QString& text, const QString& encoding) {
    QByteArray bytes;
    for (const QChar c : text) {
        if (encoding == "Shift-JIS") {
            // Characters below 0x80 are copied as one byte, so NUL, 0x1A and line ends reach the
            // file exactly as given without going through the encoder.
            bytes +=
                c.unicode() < 0x80 ? QByteArray(1, char(c.unicode())) : EncodeShiftJis(QString(c));
        } else if (encoding == "UTF-8") {
            bytes += QString(c).toUtf8();
        } else {
            const char hi = char(c.unicode() >> 8);
            const char lo = char(c.unicode() & 0xFF);
            bytes += encoding == "UTF-16LE" ? lo : hi;
            bytes += encoding == "UTF-16LE" ? hi : lo;
        }
    }
    return bytes;
}

QByteArray Mark(const QString& encoding) {
    if (encoding == "UTF-8") {
        return "\xEF\xBB\xBF";
    }
    if (encoding == "UTF-16LE") {
        return "\xFF\xFE";
    }
    if (encoding == "UTF-16BE") {
        return "\xFE\xFF";
    }
    // Shift-JIS has no mark, so its files start with the text itself.
    return {};
}

// The whole file as an editor saving `text` in `encoding` would write it.
QByteArray FileBytes(const QString& text, const QString& encoding) {
    // Controls runs before the encoding, so that a NUL becomes one whole code unit: two zero bytes
    // in UTF-16 and a single one elsewhere.
    return Mark(encoding) + Units(Controls(text), encoding);
}

// One line as bytes, with its line end kept apart so that a change of either shows. The end is
// empty for a last line that stops at the end of the file.
struct RawLine {
    QByteArray text;
    QByteArray end;
    bool operator==(const RawLine&) const = default;
};

// The file's lines in its own code units, for comparing a file before and after a write.
std::vector<RawLine> SplitLines(const QByteArray& file, const QString& encoding) {
    const qsizetype w = encoding.startsWith("UTF-16") ? 2 : 1;
    const QByteArray cr = Units("\r", encoding);
    const QByteArray lf = Units("\n", encoding);
    std::vector<RawLine> lines;
    // The mark belongs to no line. The file is taken to begin with it, as the files made by
    // FileBytes do.
    qsizetype start = Mark(encoding).size();
    qsizetype i = start;
    // start is where the current line begins and i the unit being looked at. For A, CR, LF, B this
    // gives A with CR LF and then B with no end. A file that closes with a line end yields no
    // empty line after it.
    while (start < file.size()) {
        // Stepping by whole units keeps a byte 0x0A that is half of a UTF-16 character from
        // passing for a line end. A torn last unit matches neither CR nor LF and stays in the
        // text.
        const QByteArray unit = file.mid(i, w);
        if (i >= file.size() || unit == cr || unit == lf) {
            qsizetype endWidth = i >= file.size() ? 0 : w;
            // CR and LF together are one line end. A lone CR or a lone LF counts as well.
            if (unit == cr && file.mid(i + w, w) == lf) {
                endWidth = 2 * w;
            }
            lines.push_back({file.mid(start, i - start), file.mid(i, endWidth)});
            start = i = i + endWidth;
        } else {
            i += w;
        }
    }
    return lines;
}

} // namespace

// Checks that settings are read leniently and written sparingly. The read tests compare one value
// from a given file; the write tests compare the whole file byte for byte, as a write may touch
// one key and must keep the rest. Fixture text is turned into each encoding by FileBytes, so most
// rules are tried four times. The random test then joins odd lines and uses SplitLines to find
// which lines a write changed.
class TestProfileFile : public QObject {
    Q_OBJECT
private slots:
    // Qt runs this before each test function and again for each of its data rows, so every row
    // starts in a fresh folder.
    void init() { path_ = gallopa::test::FreshGameFolder().filePath("Gallopa2.INI"); }

    void read_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("money");
        QTest::newRow("no file") << QByteArray() << "10000";
        QTest::newRow("plain") << QByteArray("[Gallopa2]\r\nMoney=500\r\n") << "500";
        QTest::newRow("other case") << QByteArray("[gallopa2]\r\nmONEY = 77 \r\n") << "77";
        // A key that is there with nothing after the equals sign gives an empty value and not the
        // fallback.
        QTest::newRow("empty value") << QByteArray("[Gallopa2]\r\nMoney=\r\n") << "";
        QTest::newRow("key missing") << QByteArray("[Gallopa2]\r\nTime=500\r\n") << "10000";
        // A key above the first header belongs to no section, and one under another header does
        // not count either.
        QTest::newRow("section missing")
            << QByteArray("Money=5\r\n[Other]\r\nMoney=6\r\n") << "10000";
        QTest::newRow("first duplicate wins")
            << QByteArray("[Gallopa2]\r\nMoney=1\r\nMoney=2\r\n") << "1";
        QTest::newRow("comment skipped")
            << QByteArray("[Gallopa2]\r\n;Money=9\r\nMoney=3\r\n") << "3";
        QTest::newRow("quotes stripped") << QByteArray("[Gallopa2]\nMoney=\"42\"\n") << "42";
        QTest::newRow("LF and BOM") << QByteArray("\xEF\xBB\xBF[Gallopa2]\nMoney=8\n") << "8";
        QTest::newRow("blank lines") << QByteArray("\r\n\r\n[Gallopa2]\r\n\r\nMoney=4\r\n") << "4";
        QTest::newRow("spaced section") << QByteArray("[ Gallopa2 ]\r\nMoney=12\r\n") << "12";
        // A value is cut to 254 characters.
        QTest::newRow("long value cut")
            << QByteArray("[Gallopa2]\r\nMoney=" + QByteArray(300, '9') + "\r\n")
            << QString(254, u'9');
        // The extra byte becomes part of the key's name instead of being trimmed, so Money is not
        // found.
        QTest::newRow("undecodable byte is no blank")
            << QByteArray("[Gallopa2]\r\nMoney\x80=5\r\n") << "10000";
        QTest::newRow("DEL is no blank") << QByteArray("[Gallopa2]\r\nMoney\x7F=5\r\n") << "10000";
        QTest::newRow("lead byte before the end of file control")
            << QByteArray("[Gallopa2]\r\nMoney=5\x83\x1A\r\n") << QString::fromUtf8("5\uFFFD");
        // The literal is split because a hex escape takes in every hex digit that follows: \x7F6
        // would be read as one escape.
        QTest::newRow("control bytes in a value") << QByteArray("[Gallopa2]\r\nMoney=5\x1C\x7F"
                                                                "6\r\n")
                                                  << QString::fromUtf8("5\x1C\x7F"
                                                                       "6");
        // The length is given because the bytes hold NULs, at which a plain C string would end: 19
        // characters of two bytes make 38. The digits are written as \x32 and \x35 because a digit
        // straight after \0 would join that octal escape.
        QTest::newRow("UTF-16 without its mark is 8-bit text")
            << QByteArray("[\0G\0a\0l\0l\0o\0p\0a\0\x32\0]\0\r\0\n\0M\0o\0n\0e\0y\0=\0\x35\0", 38)
            << "10000";
    }
    void read() {
        QFETCH(QByteArray, content);
        QFETCH(QString, money);
        // The null array of the first row means that no file is written, so the read has to fall
        // back to the default.
        if (!content.isNull()) {
            WriteBytes(path_, content);
        }
        QCOMPARE(ProfileFile(path_).read("Gallopa2", "Money", "10000"), money);
    }

    // Each file as saved in every encoding the game reads.
    void readEncoded_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        struct Row {
            const char* name;
            const char16_t* text;
            const char16_t* section;
            const char16_t* key;
            const char16_t* value;
        };
        // In Shift-JIS the second byte of ゾ is 0x5D, the closing bracket, that of ー is 0x5B, the
        // opening one, and those of 表 and ソ are 0x5C, the backslash. As a header runs to its last
        // closing bracket, a search by bytes would take the one inside ゾ. A real bracket in a
        // comment does count: [Gallopa2] ;x] names a section other than Gallopa2, and the read
        // falls back to 10000.
        const Row rows[] = {
            {"plain", u"[Gallopa2]\r\nMoney=500\r\n", u"Gallopa2", u"Money", u"500"},
            {"names ignore case", u"[gALLOPA2]\nmoney = 7 \n", u"Gallopa2", u"Money", u"7"},
            {"first duplicate wins", u"[Gallopa2]\rMoney=1\r[Gallopa2]\rMoney=2\rMoney=3\r",
             u"Gallopa2", u"Money", u"1"},
            {"comment skipped", u"[Gallopa2]\r\n; Money=9\r\nMoney=3", u"Gallopa2", u"Money", u"3"},
            {"quotes stripped", u"[Gallopa2]\r\nMoney = ' 42 ' \r\n", u"Gallopa2", u"Money",
             u" 42 "},
            {"Japanese names and value", u"[ゾーン]\r\n表示=ゾ表ソ\r\n", u"ゾーン", u"表示",
             u"ゾ表ソ"},
            // A double-byte character whose second byte is a bracket is no bracket.
            {"bracket inside a character after the header", u"[Gallopa2] ;ゾ\r\nMoney=5\r\n",
             u"Gallopa2", u"Money", u"5"},
            {"unclosed header with a bracket inside a character",
             u"[Gallopa2]\r\n[ゾ\r\nMoney=5\r\n", u"Gallopa2", u"Money", u"5"},
            {"section named with brackets inside characters", u"[ゾーン]\r\nMoney=6\r\n", u"ゾーン",
             u"Money", u"6"},
            {"header ends at its last bracket", u"[Gall]opa2] ;x\r\nMoney=6\r\n", u"Gall]opa2",
             u"Money", u"6"},
            {"comment holding a bracket after the header", u"[Gallopa2] ;x]\r\nMoney=6\r\n",
             u"Gallopa2", u"Money", u"10000"},
            {"end of file control is blank", u"␚[Gallopa2]␚\r\n␚Money␚=␚\"42\"␚\r\n␚", u"Gallopa2",
             u"Money", u"42"},
            {"end of file control inside a value is kept", u"[Gallopa2]\r\nMoney=4␚2\r\n",
             u"Gallopa2", u"Money", u"4␚2"},
            {"line without equals is an empty key", u"[Gallopa2]\r\n Money \r\nMoney=5\r\n",
             u"Gallopa2", u"Money", u""},
            {"line without equals outside the section", u"Money\r\n[Gallopa2]\r\n", u"Gallopa2",
             u"Money", u"10000"},
            {"key name ends at NUL", u"[Gallopa2]\r\nMoney␀old=5\r\n", u"Gallopa2", u"Money", u"5"},
            {"NUL after the key name and blanks", u"[Gallopa2]\r\nMoney ␀=5\r\n", u"Gallopa2",
             u"Money", u"5"},
            {"NUL first leaves no key", u"[Gallopa2]\r\n␀Money=5\r\n", u"Gallopa2", u"Money",
             u"10000"},
            {"full-width letters are other names", u"[Gallopa2]\r\nＭｏｎｅｙ=8\r\n", u"Gallopa2",
             u"Money", u"10000"},
        };
        for (const QString& encoding : kEncodings) {
            for (const Row& row : rows) {
                // The expected value goes through Controls too, since one row keeps a 0x1A in the
                // middle of its value.
                QTest::addRow("%s: %s", qPrintable(encoding), row.name)
                    << FileBytes(QString::fromUtf16(row.text), encoding)
                    << QString::fromUtf16(row.section) << QString::fromUtf16(row.key)
                    << Controls(QString::fromUtf16(row.value));
            }
            // The limit counts characters and not bytes: 254 of these take 508 bytes in Shift-JIS
            // and 762 in UTF-8, and all 254 must come back whole.
            const QString zo(300, QChar(u'ゾ'));
            QTest::addRow("%s: long value cut", qPrintable(encoding))
                << FileBytes("[Gallopa2]\r\nMoney=" + zo + "\r\n", encoding) << "Gallopa2"
                << "Money" << zo.left(254);
        }
    }
    void readEncoded() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        WriteBytes(path_, content);
        QCOMPARE(ProfileFile(path_).read(section, key, "10000"), value);
    }

    void write_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("creates file and section")
            << QByteArray() << QByteArray("[Gallopa2]\r\nMoney=0\r\n");
        QTest::newRow("replaces only that key")
            << QByteArray("; mine\r\n[Gallopa2]\r\nTime=350\r\nmoney = 5 \r\n[X]\r\nMoney=1\r\n")
            << QByteArray("; mine\r\n[Gallopa2]\r\nTime=350\r\nMoney=0\r\n[X]\r\nMoney=1\r\n");
        // The new key goes after the last line of the section that is not blank, so the blank line
        // before the next header stays where it was.
        QTest::newRow("adds key after section content")
            << QByteArray("[Gallopa2]\r\nTime=500\r\n\r\n[X]\r\na=b\r\n")
            << QByteArray("[Gallopa2]\r\nTime=500\r\nMoney=0\r\n\r\n[X]\r\na=b\r\n");
        // The last line has no line end and gains one first, or the header would be joined to it.
        // New lines use the LF already found in the file.
        QTest::newRow("adds section at end, keeps LF")
            << QByteArray("[X]\na=b") << QByteArray("[X]\na=b\n[Gallopa2]\nMoney=0\n");
        // Reading takes the first of two equal keys, so that is the one to replace; changing the
        // second would have no effect on the next read.
        QTest::newRow("first of duplicate keys")
            << QByteArray("[Gallopa2]\r\nMoney=1\r\nMoney=2\r\n")
            << QByteArray("[Gallopa2]\r\nMoney=0\r\nMoney=2\r\n");
        QTest::newRow("keeps BOM") << QByteArray("\xEF\xBB\xBF[Gallopa2]\r\nMoney=3\r\n")
                                   << QByteArray("\xEF\xBB\xBF[Gallopa2]\r\nMoney=0\r\n");
        // Bytes that do not decode, or would not come back the same through a decoder,
        // are copied as they are.
        QTest::newRow("undecodable lines kept byte for byte")
            << QByteArray("\x80\xA0\xFD\xFF\x83\r\n[Gallopa2]\r\n\x85\x40=\x83\r\n"
                          "Money=5\r\n\x7F\x1C\x1A\r\n")
            << QByteArray("\x80\xA0\xFD\xFF\x83\r\n[Gallopa2]\r\n\x85\x40=\x83\r\n"
                          "Money=0\r\n\x7F\x1C\x1A\r\n");
        // The 11 bytes are the mark, four whole units and the low byte of a fifth. A zero byte
        // completes it, as otherwise all units added after it would be shifted by one byte.
        QTest::newRow("UTF-16LE torn last unit completed")
            << QByteArray("\xFF\xFE[\0X\0]\0\n\0A", 11)
            << QByteArray("\xFF\xFE[\0X\0]\0\n\0A\0\n\0[\0G\0a\0l\0l\0o\0p\0a\0\x32\0]\0\n\0"
                          "M\0o\0n\0e\0y\0=\0\x30\0\n\0",
                          52);
        // Here the torn byte is the high half, so the zero that completes it makes the unit
        // 0x4100. The bytes that were there stay as they were.
        QTest::newRow("UTF-16BE torn last unit completed")
            << QByteArray("\xFE\xFF\0[\0X\0]\0\n\x41", 11)
            << QByteArray("\xFE\xFF\0[\0X\0]\0\n\x41\0\0\n\0[\0G\0a\0l\0l\0o\0p\0a\0\x32\0]\0\n"
                          "\0M\0o\0n\0e\0y\0=\0\x30\0\n",
                          52);
    }
    void write() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        if (!before.isNull()) {
            WriteBytes(path_, before);
        }
        // The same row checks the returned result and then the file, so a write that reports
        // success must also have left exactly these bytes.
        QVERIFY(ProfileFile(path_).write("Gallopa2", "Money", "0").ok());
        QCOMPARE(ReadBytes(path_), after);
    }

    // Each file as saved in every encoding: the write comes back in the same one.
    void writeEncoded_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        struct Row {
            const char* name;
            const char16_t* before;
            const char16_t* value;
            const char16_t* after;
        };
        // The key's line is written anew as a whole, so its blanks, controls and letter case go,
        // while its line end stays. A header without its closing bracket is an ordinary line, and
        // the key is added below it in the same section. A new section takes over the line end
        // that the file uses, CR in one of the rows, and a file with only a mark gets CR LF.
        const Row rows[] = {
            {"only the mark", u"", u"0", u"[Gallopa2]\r\nMoney=0\r\n"},
            {"odd lines around the key kept",
             u"; ゾ]\r\n[Gallopa2] ;ゾ\r\nTime=350␚\r\n␚ money␚= 5\r\n[X]\r\nMoney=1\r\n", u"0",
             u"; ゾ]\r\n[Gallopa2] ;ゾ\r\nTime=350␚\r\nMoney=0\r\n[X]\r\nMoney=1\r\n"},
            {"line without equals replaced", u"[Gallopa2]\r\nMoney\r\nTime=1\r\n", u"0",
             u"[Gallopa2]\r\nMoney=0\r\nTime=1\r\n"},
            {"key ending at NUL replaced", u"[Gallopa2]\r\nMoney␀old=5\r\nTime=1\r\n", u"0",
             u"[Gallopa2]\r\nMoney=0\r\nTime=1\r\n"},
            {"unclosed header stays in the section", u"[Gallopa2]\r\n[ゾ\r\n\r\n[X]\r\n", u"0",
             u"[Gallopa2]\r\n[ゾ\r\nMoney=0\r\n\r\n[X]\r\n"},
            {"key added after an unended last line", u"[Gallopa2]\nTime=500", u"0",
             u"[Gallopa2]\nTime=500\nMoney=0\n"},
            {"section added with the file's line end", u"[X]\ra=ゾ", u"0",
             u"[X]\ra=ゾ\r[Gallopa2]\rMoney=0\r"},
            {"header ending at its last bracket is another section", u"[Gallopa2]x]\r\nMoney=5\r\n",
             u"0", u"[Gallopa2]x]\r\nMoney=5\r\n[Gallopa2]\r\nMoney=0\r\n"},
            {"value in the file's encoding", u"[Gallopa2]\r\nMoney=1\r\n", u"ゾ表",
             u"[Gallopa2]\r\nMoney=ゾ表\r\n"},
        };
        for (const QString& encoding : kEncodings) {
            for (const Row& row : rows) {
                QTest::addRow("%s: %s", qPrintable(encoding), row.name)
                    << FileBytes(QString::fromUtf16(row.before), encoding)
                    << QString::fromUtf16(row.value)
                    << FileBytes(QString::fromUtf16(row.after), encoding);
            }
        }
    }
    void writeEncoded() {
        QFETCH(QByteArray, before);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        WriteBytes(path_, before);
        QVERIFY(ProfileFile(path_).write("Gallopa2", "Money", value).ok());
        QCOMPARE(ReadBytes(path_), after);
        // Reading back shows that the value was written in the encoding which the next read will
        // detect.
        QCOMPARE(ProfileFile(path_).read("Gallopa2", "Money", "x"), value);
    }

    // Files pieced together from odd lines: a write changes that key's line alone (or adds
    // it, with its section when that is missing), and every other key reads as before.
    void writeChangesThatLineAlone_data() {
        QTest::addColumn<QString>("encoding");
        for (const QString& encoding : kEncodings) {
            QTest::newRow(qPrintable(encoding)) << encoding;
        }
    }
    // Tries 300 random files for each encoding. It notes what the other keys hold, writes Money,
    // reads them all again, and then compares the files line by line to find the changed part.
    // That part must be one replaced line, one added line, or a header and a line at the end.
    void writeChangesThatLineAlone() {
        QFETCH(QString, encoding);
        // Most pieces are near misses for the section or the key: other letter case, stray
        // brackets, controls around the name, a name cut by NUL, full-width letters. Joined at
        // random, they also give repeated sections and keys.
        const QStringList pieces{"[Gallopa2]",
                                 "[gallopa2] ;ゾ",
                                 "[Gallopa2]x]",
                                 "[X]",
                                 "[ゾーン]",
                                 "[ゾ",
                                 "[]",
                                 "Money=5",
                                 "money = \"7\" ",
                                 "␚Money␚=␚9",
                                 "Money",
                                 "Mon␀ey=3",
                                 "Money␀old=4",
                                 "Time=350",
                                 "; Money=1",
                                 "ゾ=表",
                                 "表示=ゾ]",
                                 "",
                                 "  ",
                                 "␚",
                                 "a=b",
                                 "=x",
                                 "Ｍｏｎｅｙ=8",
                                 "ソ[ゼ]=ゾ"};
        // Bytes that are broken or special as Shift-JIS. They are mixed into files of that
        // encoding alone, as they would upset the two-byte units of UTF-16.
        const QList<QByteArray> rawPieces{"\x83", "\x80\xFF", "\x85\x40=1", "Money\x83=2"};
        const QStringList ends{"\r\n", "\n", "\r"};
        const QStringList values{"0", "12345", "ゾ表"};
        // Keys that a write to Money must not disturb. Some exist only through odd pieces: Mon
        // comes from the name cut at NUL, and the section Gallopa2]x from the header that ends at
        // its last bracket.
        const QList<QPair<QString, QString>> others{
            {"Gallopa2", "Time"}, {"X", "Money"}, {"ゾーン", "Money"}, {"Gallopa2", "ゾ"},
            {"Gallopa2", "Mon"},  {"X", "表示"},  {"Gallopa2]x", "a"}};
        // The fixed seed gives the same files on every run, so a failure can be repeated. Adding
        // the encoding's index gives each encoding its own sequence.
        QRandomGenerator random(20240610u + static_cast<quint32>(kEncodings.indexOf(encoding)));
        const QByteArray crlf = Units("\r\n", encoding);

        for (int round = 0; round < 300; ++round) {
            QByteArray before = Mark(encoding);
            // From 0 to 8 lines, so a file with nothing but its mark, or with no bytes at all,
            // comes up too.
            const int lineCount = random.bounded(9);
            for (int k = 0; k < lineCount; ++k) {
                if (encoding == "Shift-JIS" && random.bounded(6) == 0) {
                    before += rawPieces[random.bounded(rawPieces.size())];
                } else {
                    before += Units(Controls(pieces[random.bounded(pieces.size())]), encoding);
                }
                // Each line before the last needs a line end to stay a line. The last one gets it
                // half the time, which covers files that stop in the middle of a line.
                if (k + 1 < lineCount || random.bounded(2) == 0) {
                    before += Units(ends[random.bounded(ends.size())], encoding);
                }
            }
            const QString value = values[random.bounded(values.size())];
            WriteBytes(path_, before);
            const ProfileFile file(path_);
            const bool hadKey = file.read("Gallopa2", "Money", "<none>") != "<none>";
            QList<QString> otherValues;
            for (const auto& [section, key] : others) {
                otherValues << file.read(section, key, "<none>");
            }

            QVERIFY(file.write("Gallopa2", "Money", value).ok());
            const QByteArray after = ReadBytes(path_);
            // The files are shown in hex, as control characters and broken bytes would not be
            // readable in a failure message.
            const QString context =
                QString("file %1 written with %2 gave %3")
                    .arg(QString(before.toHex(' ')), value, QString(after.toHex(' ')));
            QVERIFY2(after.startsWith(Mark(encoding)), qPrintable(context));
            // The same ProfileFile is used before and after the write, so its reads must follow
            // what the file now holds.
            QVERIFY2(file.read("Gallopa2", "Money", "<none>") == value, qPrintable(context));
            for (qsizetype k = 0; k < others.size(); ++k) {
                QVERIFY2(file.read(others[k].first, others[k].second, "<none>") == otherValues[k],
                         qPrintable(context));
            }

            std::vector<RawLine> a = SplitLines(before, encoding);
            const std::vector<RawLine> b = SplitLines(after, encoding);
            // New lines are expected to use the first line end found in the file, or CR LF when
            // there is none, even if later lines end differently.
            QByteArray eol = crlf;
            for (const RawLine& line : a) {
                if (!line.end.isEmpty()) {
                    eol = line.end;
                    break;
                }
            }
            const RawLine entry{Units("Money=" + value, encoding), eol};
            const RawLine header{Units("[Gallopa2]", encoding), eol};
            // A last line without a line end gains one (and, in UTF-16, its torn unit is
            // completed) when a line comes after it.
            if (!hadKey && !a.empty() && a.back().end.isEmpty() && !(b.back() == a.back())) {
                const qsizetype w = encoding.startsWith("UTF-16") ? 2 : 1;
                QVERIFY2(b.size() > a.size(), qPrintable(context));
                const RawLine& grown = b[a.size() - 1];
                // The old text must still be in front, with fewer bytes added than one unit has:
                // none in the 8-bit encodings and at most one in UTF-16.
                QVERIFY2(grown.end == eol && grown.text.startsWith(a.back().text) &&
                             grown.text.size() - a.back().text.size() < w &&
                             grown.text.size() % w == 0,
                         qPrintable(context));
                // Once checked, the grown line is put in place of the old one, so that the
                // comparison below does not count it as changed.
                a.back() = grown;
            }
            // Lines equal from the front and then from the back are set aside, and what is left
            // between them is the change. With Time, Money=5, [X] before and Time, Money=0, [X]
            // after, both counts are 1 and the middle line is left on each side.
            std::size_t prefix = 0;
            while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) {
                ++prefix;
            }
            std::size_t suffix = 0;
            // The prefix is taken off both sizes so that no line is counted from both ends.
            // Otherwise, when a line is added next to an equal one, the two runs would overlap and
            // the ranges below would be invalid.
            while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
                   a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
                ++suffix;
            }
            const std::vector<RawLine> removed(a.begin() + prefix, a.end() - suffix);
            const std::vector<RawLine> added(b.begin() + prefix, b.end() - suffix);
            if (hadKey) {
                QVERIFY2(removed.size() <= 1, qPrintable(context));
                QVERIFY2(added.size() == removed.size(), qPrintable(context));
                if (!removed.empty()) { // unless it held that value already
                    // A replaced line keeps its own line end, which may differ from the one used
                    // for new lines.
                    QVERIFY2(added[0].text == entry.text && added[0].end == removed[0].end,
                             qPrintable(context));
                }
            } else {
                QVERIFY2(removed.empty(), qPrintable(context));
                const bool keyAdded = added == std::vector<RawLine>{entry};
                // A new section has to stand at the very end. When the prefix covers all the old
                // lines, none of them comes after the new header.
                const bool sectionAdded =
                    added == std::vector<RawLine>{header, entry} && prefix == a.size();
                QVERIFY2(keyAdded || sectionAdded, qPrintable(context));
            }
        }
    }

    void createsMissingFolder() {
        // Neither of the two folders exists yet, so the write has to create both before it can
        // create the file.
        const QString nested = QFileInfo(path_).absolutePath() + "/deeper/config/Gallopa2.INI";
        QVERIFY(ProfileFile(nested).write("Gallopa2", "Time", "500").ok());
        QCOMPARE(ProfileFile(nested).read("Gallopa2", "Time", "x"), QStringLiteral("500"));
    }

    // A pipe under the settings file's name must not hold the game up, nor a link to a
    // device fill its memory: either reads as a missing file and is never written.
    void onlyARegularFileIsRead() {
        // Opening a pipe for reading normally waits until something opens it for writing, so a
        // plain open would hang the test here.
        QVERIFY(::mkfifo(QFile::encodeName(path_).constData(), 0600) == 0);
        QCOMPARE(ProfileFile(path_).read("Gallopa2", "Money", "10000"), QStringLiteral("10000"));
        QVERIFY(!ProfileFile(path_).write("Gallopa2", "Money", "0").ok());
        // The refused write must also not have put a regular file in the pipe's place.
        QVERIFY(QFileInfo(path_).exists() && !QFileInfo(path_).isFile());
        // The link below needs this name, and creating it fails while the pipe is still there.
        QFile::remove(path_);
        const QString big = QFileInfo(path_).absolutePath() + "/big.INI";
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Resizing gives the file its 64 MiB without writing any content. The link leads to a
        // regular file this time, so it has to be turned down for its size, for reading as well as
        // for writing.
        QVERIFY(file.resize(64 * 1024 * 1024));
        file.close();
        QVERIFY(QFile::link(big, path_));
        QCOMPARE(ProfileFile(path_).read("Gallopa2", "Money", "10000"), QStringLiteral("10000"));
        QVERIFY(!ProfileFile(path_).write("Gallopa2", "Money", "0").ok());
    }

    // A settings file kept among other dotfiles as a link is read and written through it.
    void linkToARegularFileIsFollowed() {
        const QString real = QFileInfo(path_).absolutePath() + "/dotfiles.INI";
        gallopa::test::WriteBytes(real, "[Gallopa2]\r\nMoney=777\r\n");
        QVERIFY(QFile::link(real, path_));
        QCOMPARE(ProfileFile(path_).read("Gallopa2", "Money", "x"), QStringLiteral("777"));
        QVERIFY(ProfileFile(path_).write("Gallopa2", "Money", "0").ok());
        // The new bytes belong in the file that the link points to. Putting a new file in place of
        // the link would cut it off from the real one, which would keep its 777.
        QVERIFY(QFileInfo(path_).isSymLink());
        QCOMPARE(gallopa::test::ReadBytes(real), QByteArray("[Gallopa2]\r\nMoney=0\r\n"));
    }

    void unwritableIsReported() {
        QDir().mkpath(path_); // a folder where the file should be
        // The failure comes back in the result, which is how a caller such as the deposit learns
        // that nothing was saved.
        QVERIFY(!ProfileFile(path_).write("Gallopa2", "Money", "0").ok());
    }

private:
    // Set by init to a name in the new folder. No file exists there until a test makes one.
    QString path_;
};

GALLOPA_TEST_MAIN(QCoreApplication, TestProfileFile)
#include "test_profile_file.moc"
