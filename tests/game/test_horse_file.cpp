// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/file_names.h"
#include "game/files/horse_file.h"
#include "game/files/record_text.h"
#include "game/files/text_rules.h"
#include "game/words/captions.h"
#include "game/words/file_words.h"
#include "tests/support/disk_refusal.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace gallopa;
using gallopa::test::ReadBytes;
using gallopa::test::Sjis;
using gallopa::test::WriteBytes;

namespace {
// Tests how a horse record is written to a file, read back and listed, and how its counters and
// figures are worked out. A record is seven quoted lines in Shift JIS, with an eighth for the
// prize of the player's own horse. The tests go through WriteUmaFile and ReadUmaFile, or write raw
// bytes to play a file edited by hand, and compare either the record or the exact bytes. A second
// group fills the folder with odd entries and checks that ListHorseFiles, reading and writing take
// regular files only. Every test starts from the new folder that init sets.
const QString kFigures = QStringLiteral("123953005260868882371741481443718814514958130139141");

// The comma in the name is there to show that quoting keeps it in one field. The prize is left
// alone, so a test that needs one sets it. The 12 starts less 3, 2 and 1 leave 6 others.
UmaRecord sampleHorse() {
    UmaRecord r;
    r.name = QStringLiteral("ハヤテ,ノカゼ");
    r.figures = kFigures;
    r.comment = QStringLiteral("逃げタイプ");
    r.wins = 3;
    r.seconds = 2;
    r.thirds = 1;
    r.starts = 12;
    return r;
}

// The horse list as it was first written, through QDir and a QFileInfo a file: the
// yardstick that the one-pass listing must agree with.
QStringList FolderListingAsItWas(const QDir& folder) {
    QStringList names;
    // QDir::Files also lets through links that lead to files, hence the IsRegularFile check below.
    // Names with a leading dot are left out, since QDir::Hidden is not asked for.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Readable, QDir::NoSort);
    for (const QString& e : entries) {
        if (e.endsWith(QStringLiteral(".HOR"), Qt::CaseInsensitive) && e.size() > 4 &&
            IsRegularFile(folder.filePath(e)) &&
            QFileInfo(folder.filePath(e)).size() <= kMaxGameFileBytes) {
            names.append(e);
        }
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // Names that differ only in case compare equal at first, and the second comparison
        // decides: "E.hor" comes before "e.HOR". Without it their order would hang on how the disk
        // lists them.
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}
} // namespace

class TestHorseFile : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and each data row, so no files carry over from one row
    // to the next.
    void init() { folder_ = gallopa::test::FreshGameFolder(); }

    void roundTripKeepsCommasAndBytes() {
        const QString path = folder_.filePath("HAYATE.HOR");
        QVERIFY(WriteUmaFile(path, sampleHorse(), WithPrize::No).ok());
        // Comparing bytes rather than text pins the encoding, the quotes around numbers too, and
        // the CR LF at the end of the last line.
        QCOMPARE(ReadBytes(path),
                 Sjis("\"ハヤテ,ノカゼ\"\r\n\"123953005260868882371741481443718814514958130139141\""
                      "\r\n\"逃げタイプ\"\r\n\"3\"\r\n\"2\"\r\n\"1\"\r\n\"12\"\r\n"));
        QCOMPARE(*ReadUmaFile(path, WithPrize::No), sampleHorse());
    }

    void ownHorseHasEightLines() {
        const QString path = folder_.filePath("DEFAULT.UMA");
        UmaRecord r = sampleHorse();
        r.prize = 1400000;
        QVERIFY(WriteUmaFile(path, r, WithPrize::Yes).ok());
        // The prize adds one line at the end; the seven before it are the same as for any other
        // horse.
        QCOMPARE(ReadBytes(path).count("\r\n"), 8);
        QCOMPARE(ReadUmaFile(path, WithPrize::Yes)->prize, 1400000);
    }

    void handTypedLinesReadTheSame() {
        const QString path = folder_.filePath("HAND.HOR");
        // None of the fields is quoted here, and the reader must still give the same record. The
        // name has no comma, since unquoted it would split the field.
        WriteBytes(path, Sjis("ハヤテ\r\n123953005260868882371741481443718814514958130139141\r\n"
                              "逃げタイプ\r\n3\r\n2\r\n1\r\n12\r\n"));
        UmaRecord expected = sampleHorse();
        expected.name = QStringLiteral("ハヤテ");
        QCOMPARE(*ReadUmaFile(path, WithPrize::No), expected);
    }

    void unquotedCommaShiftsLaterFields() {
        const QString path = folder_.filePath("HAND.HOR");
        // The comma cuts the name in two and pushes each later field back by one: the figures
        // become "ノカゼ", the real figures land in the comment, "メモ" in the wins, and the starts get
        // the third 0. The 5 is never reached.
        WriteBytes(path, Sjis("ハヤテ,ノカゼ\r\n" + QByteArray(kFigures.toLatin1()) +
                              "\r\nメモ\r\n0\r\n0\r\n0\r\n5\r\n"));
        const UmaRecord r = *ReadUmaFile(path, WithPrize::No);
        QCOMPARE(r.name, QStringLiteral("ハヤテ"));
        QCOMPARE(r.figures, QStringLiteral("ノカゼ"));
        QCOMPARE(r.starts, 0);
    }

    void shortOrMissingFileIsAnError_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("withPrize");
        // A null QByteArray stands for no file at all, which the test tells from content by
        // isNull.
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("six of seven")
            << QByteArray("\"a\"\r\n\"b\"\r\n\"c\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n") << false;
        // Seven lines make a whole record without a prize, so this row fails only because the
        // prize is asked for.
        QTest::newRow("seven of eight")
            << QByteArray("\"a\"\r\n\"b\"\r\n\"c\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n")
            << true;
    }
    void shortOrMissingFileIsAnError() {
        QFETCH(QByteArray, content);
        QFETCH(bool, withPrize);
        const QString path = folder_.filePath("X.HOR");
        if (!content.isNull()) {
            WriteBytes(path, content);
        }
        const FileResult<UmaRecord> r =
            ReadUmaFile(path, withPrize ? WithPrize::Yes : WithPrize::No);
        QVERIFY2(!r.ok(), "a short record was taken as whole");
        // The message names the file alone, without its folder.
        QVERIFY(FileProblemText(r.problem()).startsWith("X.HOR: "));
    }

    void splitFigures_data() {
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QList<int>>("p");
        // The string is cut at widths of 5, 4, 4, 4, then 3, 3, 3, 3, 2, 3, 3, 3, 2, 3, 3, 3,
        // which makes 51 digits. So 12395 is followed by 3005, 2608, 6888, 237 and so on.
        QTest::newRow("whole") << kFigures
                               << QList<int>{12395, 3005, 2608, 6888, 237, 174, 148, 144,
                                             37,    188,  145,  149,  58,  130, 139, 141};
        // These 17 digits fill just the first four figures; each figure past the end of the string
        // is 0.
        QTest::newRow("short string")
            << QStringLiteral("12240296025406840")
            << QList<int>{12240, 2960, 2540, 6840, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // A piece that is no number becomes 0 but keeps its width, so 2960 still falls on the
        // second figure.
        QTest::newRow("not numbers")
            << QStringLiteral("abcde2960")
            << QList<int>{0, 2960, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    void splitFigures() {
        QFETCH(QString, figures);
        QFETCH(QList<int>, p);
        const Figures got = SplitFigures(figures);
        QCOMPARE(QList<int>(got.begin(), got.end()), p);
    }

    void joinFiguresInverts() {
        const Figures p = SplitFigures(kFigures);
        QCOMPARE(JoinFigures(p), kFigures);
        // The sum is 1171: the tenth figure, 188, counts twice, the ninth and thirteenth, 37 and
        // 58, are taken away, and the first five and last two do not count.
        QCOMPARE(UmaAbilitySum(p), 2 * 188 + 174 + 148 + 144 + 145 + 149 + 130 - 37 - 58);
    }

    void infoLine_data() {
        QTest::addColumn<QStringList>("counters"); // wins, seconds, thirds, starts
        QTest::addColumn<QString>("line");
        QTest::newRow("new horse") << QStringList{"0", "0", "0", "0"} << "(0,0,0,0) 逃げタイプ";
        // The fourth number shown is not the starts but what is left of them after the placings:
        // 12 - 3 - 2 - 1 = 6.
        QTest::newRow("career") << QStringList{"3", "2", "1", "12"} << "(3,2,1,6) 逃げタイプ";
        // "x" and the empty text count as 0, so the others are 5 - 0 - 2 - 0 = 3.
        QTest::newRow("not numbers count 0")
            << QStringList{"x", "2", "", "5"} << "(0,2,0,3) 逃げタイプ";
    }
    void infoLine() {
        QFETCH(QStringList, counters);
        QFETCH(QString, line);
        UmaRecord r;
        r.comment = QStringLiteral("逃げタイプ");
        r.wins = CounterFromText(counters[0]);
        r.seconds = CounterFromText(counters[1]);
        r.thirds = CounterFromText(counters[2]);
        r.starts = CounterFromText(counters[3]);
        QCOMPARE(UmaInfoLine(r), line);
    }

    void startLimit_data() {
        QTest::addColumn<QString>("starts");
        QTest::addColumn<bool>("mayStart");
        QTest::newRow("19") << "19" << true;
        QTest::newRow("20") << "20" << false;
        // Exactly 20 starts bar the horse; a count beyond that passes, so the rule is an equality
        // and not an upper bound.
        QTest::newRow("above 20 by hand") << "21" << true;
        QTest::newRow("not a number") << "x" << true;
    }
    void startLimit() {
        QFETCH(QString, starts);
        QFETCH(bool, mayStart);
        UmaRecord r;
        r.starts = CounterFromText(starts);
        QCOMPARE(CheckOwnHorseCanStart(r), mayStart);
    }

    // A counter is its text's leading number as the file gives it, and goes back as
    // plain digits once raised.
    void raiseCounter() {
        // Takes the path of a counter in play: text to number, a bounded addition, and back to
        // text.
        auto raised = [](const QString& counter, qint64 by = 1) {
            return NumberToText(AddBounded(CounterFromText(counter), by));
        };
        QCOMPARE(raised("19"), QStringLiteral("20"));
        // The leading space is skipped and does not come back in the result.
        QCOMPARE(raised(" 7"), QStringLiteral("8"));
        QCOMPARE(raised("x"), QStringLiteral("1"));
        QCOMPARE(raised("100", 400000), QStringLiteral("400100"));
        // A counter edited beyond what the game holds stays at the limit, never wraps.
        QCOMPARE(raised("99999999999999999999"), QStringLiteral("999999999999999"));
        // The counter is already at the limit of fifteen nines, so adding a million leaves it as
        // it is.
        QCOMPARE(raised("999999999999999", 1000000), QStringLiteral("999999999999999"));
    }

    void othersOfHandEditedCounters() {
        UmaRecord r;
        // Starts at the upper limit less three hugely negative placings would go far past the
        // bound if taken at face value. The others must still come out as kMaxWhole, and the card
        // line must show that same number.
        r.starts = CounterFromText(QStringLiteral("99999999999999999999"));
        r.wins = CounterFromText(QStringLiteral("-99999999999999999999"));
        r.seconds = CounterFromText(QStringLiteral("-99999999999999999999"));
        r.thirds = CounterFromText(QStringLiteral("-99999999999999999999"));
        QCOMPARE(UmaOthers(r), kMaxWhole);
        QVERIFY(UmaInfoLine(r).contains(QStringLiteral(",999999999999999) ")));
    }

    // The figure a rival's card line computes stays within the bound the counters keep,
    // and is never below 0: a count is never negative.
    void othersStayWithinTheBound_data() {
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("wins");
        QTest::addColumn<qint64>("others");
        QTest::addColumn<QString>("line");
        QTest::newRow("below") << "-999999999999999"
                               << "2" << qint64(0) << "(2,0,0,0) ";
        // The wins of -1 show as 0, and taking them away must not lift the others above the limit.
        QTest::newRow("above") << "999999999999999"
                               << "-1" << kMaxWhole << "(0,0,0,999999999999999) ";
        QTest::newRow("inside") << "12"
                                << "3" << qint64(9) << "(3,0,0,9) ";
        // 2 - 5 would be -3, so the others are held at 0 while the wins are still shown as 5.
        QTest::newRow("more wins than starts") << "2"
                                               << "5" << qint64(0) << "(5,0,0,0) ";
    }
    void othersStayWithinTheBound() {
        QFETCH(QString, starts);
        QFETCH(QString, wins);
        QFETCH(qint64, others);
        QFETCH(QString, line);
        UmaRecord r;
        r.starts = CounterFromText(starts);
        r.wins = CounterFromText(wins);
        QCOMPARE(UmaOthers(r), others);
        // The horse has no comment, so only the part up to the space after the bracket is
        // compared.
        QVERIFY(UmaInfoLine(r).startsWith(line));
    }

    // A horse file edited by hand to a negative count shows 0 on the card, and its prize
    // is never below 0 either.
    void countsAreNeverNegative() {
        WriteBytes(folder_.filePath("MINUS.HOR"),
                   FormatRecordLines({"ハヤテ", kFigures, "逃げタイプ", "-3", "2", "-1", "-12"}));
        const UmaRecord r = *ReadUmaFile(folder_.filePath("MINUS.HOR"), WithPrize::No);
        // The -3 and -1 show as 0, the 2 stays, and the others, which would come out negative, are
        // 0 as well.
        QCOMPARE(UmaInfoLine(r), QStringLiteral("(0,2,0,0) 逃げタイプ"));
        WriteBytes(
            folder_.filePath("DEFAULT.UMA"),
            FormatRecordLines({"ハヤテ", kFigures, "逃げタイプ", "1", "0", "0", "-4", "-500"}));
        const UmaRecord own = *ReadUmaFile(folder_.filePath("DEFAULT.UMA"), WithPrize::Yes);
        // Here the record itself is checked, not the card line: -4 and -500 are already 0 once the
        // file is read.
        QCOMPARE(own.starts, qint64(0));
        QCOMPARE(own.prize, qint64(0));
    }

    void ownHorseNameIgnoresCase() {
        // With no such file the path has the upper-case name; an existing file in another case is
        // used instead, so a disk that tells case apart does not end up with two own horses.
        QCOMPARE(OwnHorsePath(folder_), folder_.filePath("DEFAULT.UMA"));
        WriteBytes(folder_.filePath("default.uma"), "\"x\"\r\n");
        QCOMPARE(OwnHorsePath(folder_), folder_.filePath("default.uma"));
    }

    void horseListIgnoresCase() {
        // The files are empty, as the list goes by name, kind and size and does not ask for a
        // valid record. "d.HORSE" must fall out because .HOR has to end the name.
        for (const char* f : {"b.hor", "A.HOR", "c.Hor", "x.txt", "d.HORSE", "DEFAULT.UMA"}) {
            WriteBytes(folder_.filePath(f), "");
        }
        QCOMPARE(ListHorseFiles(folder_), (QStringList{"A.HOR", "b.hor", "c.Hor"}));
    }

    // A file too large to be read as a horse is not listed, so no card draws it only to
    // refuse it.
    void horseListLeavesOutFilesTooLargeToRead() {
        QVERIFY(WriteUmaFile(folder_.filePath("BIG.HOR"), sampleHorse(), WithPrize::No).ok());
        QVERIFY(WriteUmaFile(folder_.filePath("EDGE.HOR"), sampleHorse(), WithPrize::No).ok());
        QVERIFY(QFile::resize(folder_.filePath("BIG.HOR"), kMaxGameFileBytes + 1)); // sparse
        // A file of exactly the limit is still listed, so the bound is inclusive; BIG.HOR is one
        // byte over it.
        QVERIFY(QFile::resize(folder_.filePath("EDGE.HOR"), kMaxGameFileBytes));
        QCOMPARE(ListHorseFiles(folder_), QStringList{"EDGE.HOR"});
    }

    // Links (even to a horse file), pipes, devices and folders are no horses of the
    // folder: the list skips them, so no race card reads or writes them.
    void horseListHasOnlyRegularFiles() {
        const QString outside = gallopa::test::SandboxRoot() + "/outside/FAR.HOR";
        WriteBytes(outside, "");
        QVERIFY(WriteUmaFile(outside, sampleHorse(), WithPrize::No).ok());
        QVERIFY(WriteUmaFile(folder_.filePath("REAL.HOR"), sampleHorse(), WithPrize::No).ok());
        // The target is a complete horse file, so being a link is the only reason to leave this
        // entry out. The same holds for NEAR.HOR, which stays within the folder.
        QVERIFY(QFile::link(outside, folder_.filePath("LINK.HOR")));
        QVERIFY(QFile::link(folder_.filePath("REAL.HOR"), folder_.filePath("NEAR.HOR")));
        QVERIFY(QFile::link(folder_.filePath("NONE.HOR"), folder_.filePath("DANGLING.HOR")));
        QVERIFY(QFile::link("/dev/zero", folder_.filePath("ZERO.HOR")));
        // Opening a pipe for reading waits for a writer, and there is none: a list that plainly
        // opened its entries would hang here.
        QCOMPARE(::mkfifo(QFile::encodeName(folder_.filePath("PIPE.HOR")).constData(), 0644), 0);
        QVERIFY(folder_.mkdir("DIR.HOR"));
        QCOMPARE(ListHorseFiles(folder_), QStringList{"REAL.HOR"});
    }

    // The folder holds every kind of entry a player's folder can: the list is what the
    // folder listing through QDir and a look at each file gave before the list was read
    // in one pass, and what a card may draw: readable regular horse files of our size.
    void horseListChoosesWhatTheFolderListingChose_data() {
        QTest::addColumn<int>("moreHorses");
        QTest::newRow("a player's folder") << 0;
        // Enough horses that the looks at them are shared among threads.
        QTest::newRow("a breeder's folder") << 3000;
    }
    void horseListChoosesWhatTheFolderListingChose() {
        QFETCH(int, moreHorses);
        for (int i = 0; i < moreHorses; ++i) {
            // Names run from M0000.HOR to M2999.HOR. No other listed horse begins with M, which
            // lets the test take these out again below.
            WriteBytes(folder_.filePath(QStringLiteral("M%1.HOR").arg(i, 4, 10, QLatin1Char('0'))),
                       "");
        }
        const QString outside = gallopa::test::SandboxRoot() + "/outside/FAR.HOR";
        WriteBytes(outside, "");
        // Among these, "e.HOR" and "E.hor" differ only in case and test the order of equal names;
        // "HOR" lacks the dot, ".HOR" has nothing before the ending, and ".hidden.HOR" is a hidden
        // file.
        for (const char* f :
             {"A.HOR", "b.hor", "c.Hor", "e.HOR", "E.hor", "x.HOR.bak", "d.HORSE", "HOR", "x.txt",
              ".HOR", ".hidden.HOR", "DEFAULT.UMA", "EDGE.HOR", "BIG.HOR"}) {
            WriteBytes(folder_.filePath(f), "");
        }
        QVERIFY(WriteUmaFile(folder_.filePath("ハヤテ.HOR"), sampleHorse(), WithPrize::No).ok());
        QVERIFY(WriteUmaFile(folder_.filePath("ＷＩＤＥ.hor"), sampleHorse(), WithPrize::No).ok());
        QVERIFY(QFile::resize(folder_.filePath("EDGE.HOR"), kMaxGameFileBytes));
        QVERIFY(QFile::resize(folder_.filePath("BIG.HOR"), kMaxGameFileBytes + 1));
        WriteBytes(folder_.filePath("LOCKED.HOR"), "");
        // An empty set of permissions takes away all access, the owner's included.
        QVERIFY(QFile::setPermissions(folder_.filePath("LOCKED.HOR"), QFileDevice::Permissions()));
        QVERIFY(QFile::link(outside, folder_.filePath("FARLINK.HOR")));
        QVERIFY(QFile::link(folder_.filePath("A.HOR"), folder_.filePath("NEAR.HOR")));
        QVERIFY(QFile::link(folder_.filePath("NONE.HOR"), folder_.filePath("DANGLING.HOR")));
        // A link can be made before its target, and SUB.HOR follows below. Neither the folder nor
        // the link to it may be listed.
        QVERIFY(QFile::link(folder_.filePath("SUB.HOR"), folder_.filePath("DIRLINK.HOR")));
        QVERIFY(QFile::link("/dev/null", folder_.filePath("NULL.HOR")));
        QVERIFY(folder_.mkdir("SUB.HOR"));
        QCOMPARE(::mkfifo(QFile::encodeName(folder_.filePath("PIPE.HOR")).constData(), 0644), 0);
        // A name that is no UTF-8 cannot be opened by the name the game would give it.
        const QByteArray stray = QFile::encodeName(folder_.path()) + "/\xff\xfe.HOR";
        // The POSIX call takes the raw bytes, which a QString name could not carry through. O_EXCL
        // makes sure that the file is new.
        const int fd = ::open(stray.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        // Neither that name nor a file without permissions would let the folder go.
        const auto tidy = qScopeGuard([&] {
            ::unlink(stray.constData());
            // The guard runs on every way out, including the early return of a failed check.
            QFile::setPermissions(folder_.filePath("LOCKED.HOR"), QFileDevice::WriteOwner);
        });

        // Root reads a file whatever its mode; anyone else cannot read LOCKED.HOR.
        QFile locked(folder_.filePath("LOCKED.HOR"));
        // Trying to open the file asks the system directly whether this process may read it, and
        // the expected list follows the answer.
        const bool lockedReadable = locked.open(QIODevice::ReadOnly);
        QStringList expected{"A.HOR", "b.hor", "c.Hor", "E.hor", "e.HOR", "EDGE.HOR"};
        if (lockedReadable) {
            expected.append("LOCKED.HOR");
        }
        // These come last because their characters have higher code values than the Latin letters,
        // with the full-width letters above the katakana.
        expected += QStringList{"ハヤテ.HOR", "ＷＩＤＥ.hor"};
        const QStringList listed = ListHorseFiles(folder_);
        QCOMPARE(listed.size(), expected.size() + moreHorses);
        QStringList named = listed;
        // With the numbered horses gone, the special names can be compared one by one and in
        // order, whichever row is running. The total above has already accounted for the numbered
        // ones.
        named.removeIf([](const QString& n) { return n.startsWith(QLatin1Char('M')); });
        QCOMPARE(named, expected);
        // The whole list, numbered horses included, must match the yardstick in order too, so
        // sharing the work among threads may not shuffle it.
        QCOMPARE(listed, FolderListingAsItWas(folder_));
    }

    void horseThroughALinkIsNeitherReadNorWritten() {
        const QString outside = gallopa::test::SandboxRoot() + "/outside/DIARY.TXT";
        WriteBytes(outside, "the player's own file\n");
        const QString link = folder_.filePath("DEFAULT.UMA");
        QVERIFY(QFile::link(outside, link));
        const QString refusal =
            QStringLiteral("DEFAULT.UMA: 通常のファイルではありません（シンボリックリンク）。"
                           "ゲームのファイルとして使えません");
        // OwnHorsePath still finds the link by its name; the refusal comes from the read, and from
        // the write below with the same words.
        const FileResult<UmaRecord> read = ReadUmaFile(OwnHorsePath(folder_), WithPrize::Yes);
        QVERIFY2(!read.ok(), "a link was read as the own horse");
        QCOMPARE(FileProblemText(read.problem()), refusal);
        const FileOutcome written =
            WriteUmaFile(OwnHorsePath(folder_), sampleHorse(), WithPrize::Yes);
        QVERIFY2(!written.ok(), "a horse was written through a link");
        QCOMPARE(FileProblemText(written.problem()), refusal);
        QCOMPARE(ReadBytes(outside), QByteArray("the player's own file\n"));
        // Saving by putting a new file in place of the old would spare the target but replace the
        // link, so the link itself is checked as well.
        QVERIFY(QFileInfo(link).isSymLink());
    }

    void ownHorsePipeDoesNotHoldTheGame() {
        QCOMPARE(::mkfifo(QFile::encodeName(folder_.filePath("default.uma")).constData(), 0644), 0);
        // Nothing ever writes to this pipe, so a plain blocking open would never return. That the
        // read comes back at all is half of the test.
        const FileResult<UmaRecord> read = ReadUmaFile(OwnHorsePath(folder_), WithPrize::Yes);
        QVERIFY2(!read.ok(), "a pipe was read as the own horse");
        QCOMPARE(FileProblemText(read.problem()),
                 QStringLiteral("default.uma: 通常のファイルではありません（名前付きパイプ）。"
                                "ゲームのファイルとして使えません"));
    }

    void horseFileTooLargeIsRefused() {
        const QString path = folder_.filePath("BIG.HOR");
        QVERIFY(WriteUmaFile(path, sampleHorse(), WithPrize::No).ok());
        // The file still begins with a valid horse, so its size, one byte over 64 MiB, is the only
        // ground for the refusal.
        QVERIFY(QFile::resize(path, 64 * 1024 * 1024 + 1));
        const FileResult<UmaRecord> read = ReadUmaFile(path, WithPrize::No);
        QVERIFY2(!read.ok(), "a 64 MiB horse file was read");
        QCOMPARE(FileProblemText(read.problem()),
                 QStringLiteral("BIG.HOR: ファイルが大きすぎます（64 MiB まで）"));
    }

    void refusedWriteLeavesTheOldFile() {
        const QString path = folder_.filePath("HAYATE.HOR");
        QVERIFY(WriteUmaFile(path, sampleHorse(), WithPrize::No).ok());
        const QByteArray before = ReadBytes(path);
        UmaRecord raised = sampleHorse();
        // The new record differs from the saved one, so a write that slipped through would show in
        // the bytes.
        raised.starts = 13;
        {
            // The refusal lasts as long as this object, and the inner block ends it before the old
            // file is read back.
            gallopa::test::DiskRefusal refusal;
            QVERIFY(!WriteUmaFile(path, raised, WithPrize::No).ok());
        }
        QCOMPARE(ReadBytes(path), before);
        // Root may write to a folder whatever its mode, so this part would prove nothing there.
        if (geteuid() != 0) {
            // Only the folder loses its write permission, while the file keeps its own. The write
            // must fail all the same, so it depends on making an entry in the folder and not on
            // overwriting the file in place.
            QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::ExeOwner);
            QVERIFY(!WriteUmaFile(path, raised, WithPrize::No).ok());
            // Write permission comes back so that the folder can be emptied later.
            QFile::setPermissions(folder_.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QCOMPARE(ReadBytes(path), before);
        }
    }

private:
    QDir folder_;
};

GALLOPA_TEST_MAIN(QCoreApplication, TestHorseFile)
#include "test_horse_file.moc"
