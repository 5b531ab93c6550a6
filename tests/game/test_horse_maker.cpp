// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/random_source.h"
#include "game/model/game_model.h"
#include "game/rules/horse_maker.h"
#include "game/words/box_words.h"
#include "game/words/captions.h"
#include "tests/support/disk_refusal.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace gallopa;
using namespace gallopa::test;

Q_DECLARE_METATYPE(gallopa::RunningType)

namespace {
// Values stand in the order in which the horse file stores them. Their digit counts differ (5,
// then 4, then 3 or 2), so a change here needs the same change in kFigureLine.
const Figures kFigures{12340, 3000, 2600, 7000, 250, 180, 145, 145,
                       45,    190,  145,  145,  45,  150, 140, 200};
// The sixteen numbers of kFigures run together without separators: 12340, 3000, 2600 and 7000 open
// the line as 12340300026007000. With 51 digits, two quote marks and the line end it is 55 bytes
// long.
const QByteArray kFigureLine = "\"123403000260070002501801451454519014514545150140200\"\r\n";

// Expected memorial entry for the horse in kOwnHorse. The four counts in brackets add up to the
// starts: 3 + 2 + 1 + 6 = 12. In Shift-JIS the line takes 40 bytes, a size the disk refusal test
// at the end builds on.
const QByteArray kOwnHorseLine = Sjis("\"ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000\"\r\n");

// Builds an expected file line: the value between quote marks, closed by CR LF, in Shift-JIS.
// Nothing is escaped, so a comma in the value stays as it is.
QByteArray quoted(const QString& value) {
    return Sjis(("\"" + value + "\"\r\n").toUtf8().constData());
}

} // namespace

// Slots compare whole folder listings and exact box counts without clearing anything first, so a
// row depends on the base class for an empty folder and an empty box record. A slot that needs a
// file or a certain purse sets it up itself.
class TestHorseMaker : public gallopa::test::FreshGameEachTest {
    Q_OBJECT
private slots:
    void typeNamesAndPrices_data() {
        QTest::addColumn<RunningType>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("price");
        // Prices do not follow the order of the rows: 40000, 20000, 30000, 100000. The purchase
        // test below subtracts the same amounts from its purse, so a new price has to be entered
        // there as well.
        QTest::newRow("逃げ") << RunningType::Nige << "逃げタイプ" << qint64(40000);
        QTest::newRow("普通") << RunningType::Futsuu << "普通タイプ" << qint64(20000);
        QTest::newRow("追い込み") << RunningType::Oikomi << "追い込みタイプ" << qint64(30000);
        QTest::newRow("不特定") << RunningType::Futokutei << "不特定タイプ" << qint64(100000);
    }
    void typeNamesAndPrices() {
        QFETCH(RunningType, type);
        QFETCH(QString, name);
        QFETCH(qint64, price);
        QCOMPARE(RunningTypeName(type), name);
        QCOMPARE(PurchasePrice(type), price);
    }

    // Rows hold the typed name, the resulting file name and the refusal text. One of the last two
    // is empty in a row: a refused name yields no file name, an accepted one no text.
    void fileNameCheck_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("refusal");
        const QString bad = QStringLiteral("ファイル名が正しくありません。");
        const QString tooLong = QStringLiteral("ファイル名が長すぎます。");
        // The limit of 8 counts the base name without its suffix, so 8 characters pass here while
        // the 9 of the next row are too long.
        QTest::newRow("8 characters get the suffix") << "ABCDEFGH"
                                                     << "ABCDEFGH.HOR"
                                                     << "";
        QTest::newRow("9 characters") << "ABCDEFGHI"
                                      << "" << tooLong;
        QTest::newRow("8 + .HOR as typed") << "ABCDEFGH.HOR"
                                           << "ABCDEFGH.HOR"
                                           << "";
        QTest::newRow("8 + .hor as typed") << "abcdefgh.hor"
                                           << "abcdefgh.hor"
                                           << "";
        // Taking off .hor leaves ABCDEFGHI with 9 characters, one over the limit, so a typed
        // suffix does not make room for a longer base name.
        QTest::newRow("13 characters with .hor") << "ABCDEFGHI.hor"
                                                 << "" << tooLong;
        QTest::newRow("13 characters with .HOR") << "ABCDEFGHI.HOR"
                                                 << "" << tooLong;
        // A suffix is recognised in capitals or in small letters, not in a mix. Ab.Hor is
        // therefore a base name of 6 characters and gets .HOR added.
        QTest::newRow("mixed-case suffix is a base name") << "Ab.Hor"
                                                          << "Ab.Hor.HOR"
                                                          << "";
        // Since .Hor is no suffix, its four characters count too: 5 + 4 = 9, one more than
        // allowed.
        QTest::newRow("mixed-case suffix, 9 characters") << "ABCDE.Hor"
                                                         << "" << tooLong;
        QTest::newRow("one letter") << "A"
                                    << "A.HOR"
                                    << "";
        QTest::newRow("characters, not bytes") << "馬馬馬馬馬馬馬馬"
                                               << "馬馬馬馬馬馬馬馬.HOR"
                                               << "";
        // The horse takes two UTF-16 units, so eight of them make a QString size of 16. Counting
        // by QString::size() would refuse this name; the limit has to count code points.
        QTest::newRow("a character beyond the basic plane counts once") << "🐎🐎🐎🐎🐎🐎🐎🐎.hor"
                                                                        << "🐎🐎🐎🐎🐎🐎🐎🐎.hor"
                                                                        << "";
        QTest::newRow("9 kanji") << "馬馬馬馬馬馬馬馬馬"
                                 << "" << tooLong;
        QTest::newRow("kanji with suffix") << "馬馬馬馬馬馬馬馬.HOR"
                                           << "馬馬馬馬馬馬馬馬.HOR"
                                           << "";
        QTest::newRow("empty") << ""
                               << "" << bad;
        // With the suffix taken off, the base name is empty, so this gets the same refusal as an
        // empty entry.
        QTest::newRow("the start text alone") << ".HOR"
                                              << "" << bad;
        QTest::newRow("suffix alone in small letters") << ".hor"
                                                       << "" << bad;
        // A name starting with "." is a hidden file no horse list shows.
        QTest::newRow("hidden base name") << ".ABC"
                                          << "" << bad;
        QTest::newRow("hidden name with suffix") << ".ABC.HOR"
                                                 << "" << bad;
        QTest::newRow("hidden name with small suffix") << ".abc.hor"
                                                       << "" << bad;
        QTest::newRow("the folder above") << ".."
                                          << "" << bad;
        QTest::newRow("the folder itself") << "."
                                           << "" << bad;
        QTest::newRow("space inside") << "AB CD"
                                      << "" << bad;
        // The space after .HOR keeps the suffix from matching, which leaves 9 characters. The
        // expected text is still the one for a wrong name, so the character check has to win over
        // the length check.
        QTest::newRow("trailing space") << "ABCD.HOR "
                                        << "" << bad;
        QTest::newRow("only spaces") << "   "
                                     << "" << bad;
        // Each character is tried in the middle of a bare name and right before a typed suffix, so
        // that handling the suffix cannot let it slip through. The typed names stay under 8
        // characters, which rules out the length refusal.
        for (const char* c : {";", ">", ",", "+", "|", "/", "\\", ":"}) {
            const QString typed = QStringLiteral("AB%1CD").arg(QString::fromLatin1(c));
            QTest::addRow("forbidden %s", c) << typed << "" << bad;
            QTest::addRow("forbidden %s before the suffix", c)
                << QStringLiteral("AB%1.HOR").arg(QString::fromLatin1(c)) << "" << bad;
        }
    }
    // Compares the three parts of the result with one another as well: an empty refusal text must
    // go together with accepted() and with a file name.
    void fileNameCheck() {
        QFETCH(QString, typed);
        QFETCH(QString, fileName);
        QFETCH(QString, refusal);
        const FileNameCheck check = CheckHorseFileName(typed);
        QCOMPARE(check.fileName, fileName);
        // An absent refusal is turned into an empty string, because the optional may be read only
        // when it holds a value.
        QCOMPARE(check.refusal ? HorseRefusalText(*check.refusal) : QString(), refusal);
        QCOMPARE(check.accepted(), refusal.isEmpty());
    }

    // A created horse has seven lines: name, figures, comment and four zero counts. The name
    // contains a comma to show that it is stored inside its quotes unchanged, and HAYATE without a
    // suffix ends up as HAYATE.HOR.
    void createWritesSevenLines() {
        QVERIFY(ConfirmCreate(
            *f().game, {RunningType::Oikomi, kFigures, "ハヤテ,ノカゼ", "HAYATE", "最後に来る"}));
        QVERIFY(f().prompter.boxes.isEmpty());
        QCOMPARE(ReadBytes(f().folder.filePath("HAYATE.HOR")),
                 quoted("ハヤテ,ノカゼ") + kFigureLine + quoted("最後に来る") +
                     "\"0\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n");
        // The next race card can draw the new horse at once.
        QCOMPARE(f().game->horseFiles(), QStringList{"HAYATE.HOR"});
    }

    // The info line expected for a new horse consists of its four zero counts and the stored
    // comment, which here is the type name.
    void emptyCommentStoresTypeName_data() {
        QTest::addColumn<RunningType>("type");
        QTest::addColumn<QString>("infoLine");
        QTest::newRow("逃げ") << RunningType::Nige << "(0,0,0,0) 逃げタイプ";
        QTest::newRow("普通") << RunningType::Futsuu << "(0,0,0,0) 普通タイプ";
        QTest::newRow("追い込み") << RunningType::Oikomi << "(0,0,0,0) 追い込みタイプ";
        QTest::newRow("不特定") << RunningType::Futokutei << "(0,0,0,0) 不特定タイプ";
    }
    void emptyCommentStoresTypeName() {
        QFETCH(RunningType, type);
        QFETCH(QString, infoLine);
        // The file name is typed with its suffix this time, and the file must still be SINMA.HOR,
        // not SINMA.HOR.HOR.
        QVERIFY(ConfirmCreate(*f().game, {type, kFigures, "シンマ", "SINMA.HOR", ""}));
        const QString path = f().folder.filePath("SINMA.HOR");
        QCOMPARE(ReadBytes(path), quoted("シンマ") + kFigureLine + quoted(RunningTypeName(type)) +
                                      "\"0\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n");
        // Reads the file back through the game's own reader, so the written form is checked
        // against what the race side shows. A .HOR file has no prize line, hence WithPrize::No.
        QCOMPARE(UmaInfoLine(*ReadUmaFile(path, WithPrize::No)), infoLine);
    }

    // Empty means no characters at all. Three spaces pass as a horse name, and a comment of two
    // spaces is stored as typed instead of giving way to the type name.
    void nameOfSpacesIsAccepted() {
        QVERIFY(ConfirmCreate(*f().game, {RunningType::Nige, kFigures, "   ", "SPACES", "  "}));
        QVERIFY(f().prompter.boxes.isEmpty());
        const QByteArray bytes = ReadBytes(f().folder.filePath("SPACES.HOR"));
        QVERIFY(bytes.startsWith("\"   \"\r\n"));
        QCOMPARE(ReadUmaFile(f().folder.filePath("SPACES.HOR"), WithPrize::No)->comment, "  ");
    }

    // Names are matched without regard to case after the suffix is added: aBC becomes aBC.HOR and
    // meets Abc.HOR. On a file system that tells case apart, a plain write would leave two horses
    // beside each other.
    void createReplacesAnExistingHorse_data() {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("typed");
        QTest::newRow("same name") << "ABC.HOR"
                                   << "ABC.HOR";
        QTest::newRow("base name only") << "ABC.HOR"
                                        << "ABC";
        QTest::newRow("other case") << "abc.hor"
                                    << "ABC.HOR";
        QTest::newRow("other case, base name") << "Abc.HOR"
                                               << "aBC";
    }
    void createReplacesAnExistingHorse() {
        QFETCH(QString, existing);
        QFETCH(QString, typed);
        // The old horse has another name, other figures and the counts 5, 4, 3 and 19, so a
        // leftover from it would show in the byte comparison below.
        WriteBytes(
            f().folder.filePath(existing),
            Sjis("\"フルウマ\"\r\n\"123953005260868882371741481443718814514958130139141\"\r\n"
                 "\"古い\"\r\n\"5\"\r\n\"4\"\r\n\"3\"\r\n\"19\"\r\n"));
        // The old file was written past the game, so the list must be read again before it can
        // contain that horse.
        f().game->refreshHorseFiles();
        QVERIFY(
            ConfirmCreate(*f().game, {RunningType::Nige, kFigures, "アタラシ", typed, "新しい"}));
        // One entry under its old spelling proves that the horse was replaced in place. Hidden
        // files are listed too, so that a temporary file left behind would fail the test.
        QCOMPARE(f().folder.entryList(QDir::Files | QDir::Hidden), QStringList{existing});
        QCOMPARE(ReadBytes(f().folder.filePath(existing)),
                 quoted("アタラシ") + kFigureLine + quoted("新しい") +
                     "\"0\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n");
        QCOMPARE(f().game->horseFiles(), QStringList{existing});
    }

    // Columns are the horse name, file name, comment and the one box text expected. Apart from the
    // row that tests the order of checks, a row has a single fault, so its text shows which check
    // answered.
    void createRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("box");
        QTest::newRow("empty name") << ""
                                    << "NEW"
                                    << "c"
                                    << "馬の名前が記述されていません";
        // Both the horse name and the file name are wrong here. The single box must speak of the
        // horse name, which fixes the order of the two checks.
        QTest::newRow("empty name before a bad file name") << ""
                                                           << "A B"
                                                           << "c"
                                                           << "馬の名前が記述されていません";
        // Values are stored between quote marks without escaping, so a quote inside the name would
        // end the field early when the file is read.
        QTest::newRow("quote in the name") << "ハヤ\"テ"
                                           << "NEW"
                                           << "c"
                                           << "馬の名前に使えない文字があります（\"）";
        QTest::newRow("name beyond Shift-JIS") << "ハヤテ🐎"
                                               << "NEW"
                                               << "c"
                                               << "馬の名前に Shift-JIS で表せない文字があります";
        QTest::newRow("quote in the comment") << "ハヤテ"
                                              << "NEW"
                                              << "\"速い\""
                                              << "コメントに使えない文字があります（\"）";
        QTest::newRow("comment beyond Shift-JIS")
            << "ハヤテ"
            << "NEW"
            << "한국"
            << "コメントに Shift-JIS で表せない文字があります";
        // A line end is a control character too but has a text of its own, so it must be looked
        // for before the general control character check. Stored in the file, it would break the
        // one-line-per-value layout.
        QTest::newRow("line end pasted into the name") << "ハヤ\nテ"
                                                       << "NEW"
                                                       << "c"
                                                       << "馬の名前に改行は使えません";
        QTest::newRow("line end pasted into the comment") << "ハヤテ"
                                                          << "NEW"
                                                          << "速い\r\n馬"
                                                          << "コメントに改行は使えません";
        QTest::newRow("tab in the name") << "ハヤ\tテ"
                                         << "NEW"
                                         << "c"
                                         << "馬の名前に制御文字は使えません";
        // The length 4 is given because fromUtf16 would otherwise stop at the NUL, and the row
        // would test the harmless name ハヤ.
        QTest::newRow("NUL in the name") << QString::fromUtf16(u"ハヤ\0テ", 4) << "NEW"
                                         << "c"
                                         << "馬の名前に制御文字は使えません";
        QTest::newRow("escape in the comment") << "ハヤテ"
                                               << "NEW"
                                               << "速い\x1b[31m"
                                               << "コメントに制御文字は使えません";
        QTest::newRow("tab in the file name") << "ハヤテ"
                                              << "A\tB"
                                              << ""
                                              << "ファイル名が正しくありません。";
        QTest::newRow("DEL in the file name") << "ハヤテ"
                                              << "AB\x7f"
                                              << ""
                                              << "ファイル名が正しくありません。";
        QTest::newRow("bad file name") << "ハヤテ"
                                       << "A B"
                                       << ""
                                       << "ファイル名が正しくありません。";
        QTest::newRow("start text") << "ハヤテ"
                                    << ".HOR"
                                    << ""
                                    << "ファイル名が正しくありません。";
        QTest::newRow("long file name") << "ハヤテ"
                                        << "ABCDEFGHI"
                                        << ""
                                        << "ファイル名が長すぎます。";
    }
    // A refusal shows exactly one warning, makes ConfirmCreate return false, and leaves both the
    // folder and the game's horse list empty.
    void createRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QFETCH(QString, comment);
        QFETCH(QString, box);
        QVERIFY(!ConfirmCreate(*f().game, {RunningType::Nige, kFigures, name, fileName, comment}));
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(f().prompter.boxes[0].text, box);
        QCOMPARE(f().prompter.boxes[0].icon, BoxIcon::Exclamation);
        QCOMPARE(f().folder.entryList(QDir::Files | QDir::Hidden), QStringList{});
        QCOMPARE(f().game->horseFiles(), QStringList{});
    }

    // When the write fails, the box names the file with its suffix added, and no partial or hidden
    // file stays in the folder.
    void createFileErrorIsShown() {
        {
            // The inner block ends the refusal's lifetime right after the call, so the checks
            // below run without it.
            gallopa::test::DiskRefusal refusal;
            QVERIFY(
                !ConfirmCreate(*f().game, {RunningType::Nige, kFigures, "ハヤテ", "HAYATE", ""}));
        }
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(f().prompter.boxes[0].icon, BoxIcon::Exclamation);
        QVERIFY2(f().prompter.boxes[0].text.startsWith("HAYATE.HOR: "),
                 qPrintable(f().prompter.boxes[0].text));
        // After the file name and colon there must be a reason as well; the bare prefix would tell
        // the player nothing.
        QVERIFY(f().prompter.boxes[0].text.size() > QStringLiteral("HAYATE.HOR: ").size());
        QCOMPARE(f().folder.entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    // The purse starts at 150000 and purseAfter is what the price leaves: 150000 - 40000 = 110000
    // for 逃げ, and 150000 - 100000 = 50000 for 不特定.
    void purchaseRetiresWritesAndCharges_data() {
        QTest::addColumn<RunningType>("type");
        QTest::addColumn<QString>("ownFile");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("storedComment");
        QTest::addColumn<qint64>("purseAfter");
        QTest::newRow("逃げ") << RunningType::Nige << "DEFAULT.UMA"
                              << ""
                              << "逃げタイプ" << qint64(110000);
        QTest::newRow("普通") << RunningType::Futsuu << "DEFAULT.UMA"
                              << "堅実"
                              << "堅実" << qint64(130000);
        QTest::newRow("追い込み") << RunningType::Oikomi << "DEFAULT.UMA"
                                  << ""
                                  << "追い込みタイプ" << qint64(120000);
        // The own horse's file may already exist in small letters. The purchase asks for
        // DEFAULT.UMA and has to write into default.uma.
        QTest::newRow("不特定, own file in lower case") << RunningType::Futokutei << "default.uma"
                                                        << ""
                                                        << "不特定タイプ" << qint64(50000);
    }
    // A purchase does three things together: it records the old horse in MEMORIAL.DAT, writes the
    // new one over the own horse's file, and takes the price from the purse.
    void purchaseRetiresWritesAndCharges() {
        QFETCH(RunningType, type);
        QFETCH(QString, ownFile);
        QFETCH(QString, comment);
        QFETCH(QString, storedComment);
        QFETCH(qint64, purseAfter);
        WriteBytes(f().folder.filePath(ownFile), kOwnHorse);
        f().game->setPurse(150000);
        QVERIFY(ConfirmPurchase(*f().game, {type, kFigures, "アタラシ", "DEFAULT.UMA", comment}));
        QVERIFY(f().prompter.boxes.isEmpty());
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")), kOwnHorseLine);
        // An own horse's file has five zero lines after the comment, one more than a .HOR file,
        // which makes eight lines in all.
        QCOMPARE(ReadBytes(f().folder.filePath(ownFile)),
                 quoted("アタラシ") + kFigureLine + quoted(storedComment) +
                     "\"0\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n");
        // QDir name filters ignore case unless told otherwise, so *.UMA finds default.uma as well
        // and would also reveal a second file in capitals.
        QCOMPARE(f().folder.entryList({"*.UMA"}, QDir::Files), QStringList{ownFile});
        QCOMPARE(f().game->purse(), purseAfter);
    }

    // Without an old horse to retire the purchase fails as a whole: no new DEFAULT.UMA, no
    // memorial and no charge. The purse of 50000 covers the price of 40000, so lack of money is
    // not the cause.
    void purchaseWithoutOwnHorseChangesNothing() {
        f().game->setPurse(50000);
        QVERIFY(!ConfirmPurchase(*f().game, {RunningType::Nige, kFigures, "アタラシ", "", ""}));
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(f().prompter.boxes[0].icon, BoxIcon::Exclamation);
        QVERIFY2(f().prompter.boxes[0].text.startsWith("DEFAULT.UMA: "),
                 qPrintable(f().prompter.boxes[0].text));
        QCOMPARE(f().folder.entryList(QDir::Files), QStringList{});
        QCOMPARE(f().game->purse(), qint64(50000));
    }

    // Text faults are found before the old horse is touched. Otherwise a purchase refused for a
    // bad name could already have recorded the retirement.
    void purchaseRefusalsComeBeforeTheMemorial_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("box");
        QTest::newRow("empty name") << ""
                                    << ""
                                    << "馬の名前が記述されていません";
        QTest::newRow("quote in the name") << "\""
                                           << ""
                                           << "馬の名前に使えない文字があります（\"）";
        QTest::newRow("comment beyond Shift-JIS")
            << "アタラシ"
            << "🐎"
            << "コメントに Shift-JIS で表せない文字があります";
        QTest::newRow("tab in the name") << "アタ\tラシ"
                                         << ""
                                         << "馬の名前に制御文字は使えません";
    }
    void purchaseRefusalsComeBeforeTheMemorial() {
        QFETCH(QString, name);
        QFETCH(QString, comment);
        QFETCH(QString, box);
        WriteBytes(f().folder.filePath("DEFAULT.UMA"), kOwnHorse);
        f().game->setPurse(50000);
        QVERIFY(!ConfirmPurchase(*f().game,
                                 {RunningType::Nige, kFigures, name, "DEFAULT.UMA", comment}));
        QCOMPARE(f().prompter.texts(), QStringList{box});
        // The listing holds just the old file, so no MEMORIAL.DAT was started; the next line shows
        // that the old horse's bytes are unchanged.
        QCOMPARE(f().folder.entryList(QDir::Files), QStringList{"DEFAULT.UMA"});
        QCOMPARE(ReadBytes(f().folder.filePath("DEFAULT.UMA")), kOwnHorse);
        QCOMPARE(f().game->purse(), qint64(50000));
    }

    // An editor confirmed while the own horse's card stands buys nothing: the new horse
    // would take the start, place and prize of the one that runs.
    void purchaseWaitsForTheOwnHorseRace_data() {
        QTest::addColumn<RaceMode>("mode");
        QTest::newRow("normal race") << RaceMode::NormalRace;
        QTest::newRow("special race") << RaceMode::SpecialRace;
    }
    // Sets the mode directly instead of building a race card, since the refusal depends on the
    // mode. Name, figures and purse are in order, which leaves the race as the one reason to
    // refuse.
    void purchaseWaitsForTheOwnHorseRace() {
        QFETCH(RaceMode, mode);
        WriteBytes(f().folder.filePath("DEFAULT.UMA"), kOwnHorse);
        f().game->setPurse(50000);
        f().game->setMode(mode);
        QVERIFY(!ConfirmPurchase(*f().game,
                                 {RunningType::Nige, kFigures, "アタラシ", "DEFAULT.UMA", ""}));
        QCOMPARE(f().prompter.texts(),
                 QStringList{QStringLiteral("自分の馬のレースが終わるまで購入できません")});
        QCOMPARE(f().folder.entryList(QDir::Files), QStringList{"DEFAULT.UMA"});
        QCOMPARE(ReadBytes(f().folder.filePath("DEFAULT.UMA")), kOwnHorse);
        QCOMPARE(f().game->purse(), qint64(50000));
    }

    // Makes the second write of a purchase fail after the first one had room, to show that the
    // memorial, the own horse and the purse stay as they were.
    void purchaseNotChargedWhenTheNewHorseIsNotWritten() {
        WriteBytes(f().folder.filePath("DEFAULT.UMA"), kOwnHorse);
        f().game->setPurse(50000);
        {
            // Room for the memorial line, not for the new eight-line own horse.
            // The memorial line fits; the new DEFAULT.UMA after it does not.
            gallopa::test::DiskRefusal limit(static_cast<rlim_t>(kOwnHorseLine.size()));
            // The limit equals the 40 bytes of the memorial line. The new horse cannot fit, as its
            // figure line alone needs 55 bytes.
            QVERIFY(!ConfirmPurchase(*f().game, {RunningType::Nige, kFigures, "アタラシ", "", ""}));
        }
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QVERIFY2(f().prompter.boxes[0].text.startsWith("DEFAULT.UMA: "),
                 qPrintable(f().prompter.boxes[0].text));
        QCOMPARE(f().game->purse(), qint64(50000));
        QCOMPARE(ReadBytes(f().folder.filePath("DEFAULT.UMA")), kOwnHorse);
        // No retirement line in the memorial either: the purchase is one change, made
        // whole or not at all, so buying again records the old horse once.
        QCOMPARE(f().folder.entryList(QDir::Files | QDir::Hidden), QStringList{"DEFAULT.UMA"});
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output is included below, after
// the class. A new slot is picked up by moc and needs no entry here.
GALLOPA_TEST_MAIN(QCoreApplication, TestHorseMaker)
#include "test_horse_maker.moc"
