// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// gallopa-analyse as a terminal meets it: its answers, the figures in each format, the
// refusals with their exit status, and the odds survey over a folder it leaves untouched.

#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Runs the built gallopa-analyse program as a child process and checks its exit status and both
// output streams. Run starts it and hands back an Answer; RunJson adds six starter horses and
// parses a JSON report. The report tests compare formats, seeds and thread counts through those
// helpers, so they rely on one seed giving the same figures in separate runs. The refusal tests
// expect status 2 and fixed wording, and the survey test works on a copy of the starter folder. An
// Answer left at its defaults has exit code -1, which no test expects.
struct Answer {
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits up to five minutes for the program to end. A program that can't start, runs over time or
// crashes gives a default Answer, so the caller's exit code check fails. The folder, when given,
// becomes the child's working directory, against which it resolves relative names.
Answer Run(const QStringList& arguments, const QString& folder = QString()) {
    QProcess tool;
    if (!folder.isEmpty()) {
        tool.setWorkingDirectory(folder);
    }
    tool.start(QStringLiteral(GALLOPA_ANALYSE), arguments);
    if (!tool.waitForFinished(300'000) || tool.exitStatus() != QProcess::NormalExit) {
        // The second wait lets the killed process end before the QProcess object is destroyed.
        tool.kill();
        tool.waitForFinished();
        return {};
    }
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

const QString kStarter = QStringLiteral(GALLOPA_STARTER_FOLDER);

// Six of the starter horses, by path, and their names as the files give them.
QStringList SixHorses() {
    QStringList paths;
    for (const char* name : {"AOZORA", "KOHAKU", "MINAMO", "MOMIJI", "SAKURA", "YUKINO"}) {
        paths.append(kStarter + QStringLiteral("/%1.HOR").arg(QLatin1String(name)));
    }
    return paths;
}
const QStringList kSixNames{"アオゾラダッシュ", "コハクノユメ", "ミナモノヒカリ",
                            "モミジガリ",       "サクラフブキ", "ユキノハナビ"};

// A run that fails gives an empty object, from which each figure reads as zero or an empty array.
// Tests that only compare two reports must therefore check that one isn't empty.
QJsonObject RunJson(const QStringList& extra) {
    const Answer a = Run(SixHorses() + QStringList{"--format", "json"} + extra);
    return a.exitCode == 0 ? QJsonDocument::fromJson(a.out.toUtf8()).object() : QJsonObject{};
}

// Joins name and contents of each file in name order, so two calls compare equal only if no listed
// file was added, removed, renamed or rewritten in a way that alters the joined bytes. The fixed
// sorting keeps the directory's own order out of the result.
QByteArray FolderBytes(const QDir& folder) {
    QByteArray all;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        all += name.toUtf8() + gallopa::test::ReadBytes(folder.filePath(name));
    }
    return all;
}

} // namespace

class TestGallopaAnalyse : public QObject {
    Q_OBJECT

private slots:
    // Each start is a prefix of the expected output. The version row includes the line end, so
    // extra text after the version number fails.
    void answers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("start");
        QTest::newRow("--help") << QStringList{"--help"}
                                << QStringLiteral("Usage: gallopa-analyse [OPTION]...");
        QTest::newRow("-h") << QStringList{"-h"} << QStringLiteral("Usage: gallopa-analyse");
        QTest::newRow("--version")
            << QStringList{"--version"} << QStringLiteral("gallopa-analyse " GALLOPA_VERSION "\n");
    }
    void answers() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, start);
        const Answer a = Run(arguments);
        QCOMPARE(a.exitCode, 0);
        QVERIFY2(a.out.startsWith(start), qPrintable(a.out));
        QCOMPARE(a.err, QString());
    }

    // The chances add up to one less the races that left the place empty, and every
    // horse is named by its file.
    void json() {
        // The values asked for here differ from one another, and the report has to repeat the
        // races and the course as it understood them.
        const QJsonObject root = RunJson({"--races", "20000", "--seed", "5", "--course", "1600"});
        QCOMPARE(root.value("races").toInteger(), 20000);
        QCOMPARE(root.value("course").toString(), QStringLiteral("1600"));
        const QJsonArray frames = root.value("frames").toArray();
        QCOMPARE(frames.size(), 6);
        double wins = 0;
        QStringList names;
        for (const QJsonValue& f : frames) {
            wins += f.toObject().value("winChance").toDouble();
            names.append(f.toObject().value("name").toString());
            // No conditions were passed, so the key must be present with a JSON null. A missing
            // key reads as undefined, for which isNull() is false.
            QVERIFY(f.toObject().value("condition").isNull());
        }
        QCOMPARE(names, kSixNames);
        // With 20 of 20,000 races lacking a winner, noWinner would be 0.001 and the six chances
        // would have to sum to 0.999. The tolerance only absorbs rounding in the floating-point
        // sum.
        QVERIFY(std::abs(wins - (1 - root.value("noWinner").toDouble())) < 1e-9);
        const QJsonArray pairs = root.value("pairs").toArray();
        // Six frames make 6 × 5 / 2 = 15 unordered pairs, listed from 1-2 to 5-6.
        QCOMPARE(pairs.size(), 15);
        QCOMPARE(pairs.first().toObject().value("frames").toArray(), (QJsonArray{1, 2}));
        QCOMPARE(pairs.last().toObject().value("frames").toArray(), (QJsonArray{5, 6}));
        double pairSum = 0;
        for (const QJsonValue& p : pairs) {
            pairSum += p.toObject().value("chance").toDouble();
        }
        // The same balance for pairs: a race contributes to one pair unless fewer than two places
        // were filled.
        QVERIFY(std::abs(pairSum - (1 - root.value("fewerThanTwo").toDouble())) < 1e-9);
    }

    // One seed, one answer, on one thread or on four; the conditions of the day change it.
    void seedAndConditions() {
        const QStringList common{"--races", "12288", "--seed", "11"};
        QJsonObject one = RunJson(common + QStringList{"--threads", "1"});
        QJsonObject four = RunJson(common + QStringList{"--threads", "4"});
        // Without this check two failed runs would both be empty and the comparisons below would
        // pass.
        QVERIFY(!one.isEmpty());
        // Compared exactly, with no tolerance: the thread count may not alter even the last digit
        // of a figure.
        QCOMPARE(one.value("frames"), four.value("frames"));
        QCOMPARE(one.value("pairs"), four.value("pairs"));
        // The conditions are one comma-separated argument in frame order, so the first belongs to
        // frame 1, which is element 0 below. The seed and races stay as before, leaving the
        // conditions as the sole reason for different figures.
        const QJsonObject tuned =
            RunJson(common + QStringList{"--conditions",
                                         "絶好調,イレ込み,変化なし,変化なし,変化なし,変化なし"});
        QCOMPARE(tuned.value("frames").toArray()[0].toObject().value("condition").toString(),
                 QStringLiteral("絶好調"));
        QVERIFY(tuned.value("frames") != one.value("frames"));
    }

    void tableAndCsv() {
        const Answer table = Run(SixHorses() + QStringList{"--races", "5000", "--seed", "2"});
        QCOMPARE(table.exitCode, 0);
        QVERIFY2(table.out.startsWith(QStringLiteral("5,000 races on the standard course, seed 2")),
                 qPrintable(table.out));
        for (const QString& name : kSixNames) {
            QVERIFY2(table.out.contains(name), qPrintable(name));
        }
        // The leading line end ties the match to the start of a row, so the digits can't be found
        // inside some other figure.
        QVERIFY(table.out.contains(QStringLiteral("\n 1-2  ")));
        QVERIFY(table.out.contains(QStringLiteral("\n 5-6  ")));
        const Answer csv =
            Run(SixHorses() + QStringList{"--races", "5000", "--seed", "2", "--format", "csv"});
        QCOMPARE(csv.exitCode, 0);
        // Skipping empty parts drops the piece after the final line end, so last() is the last row
        // of figures.
        const QStringList lines = csv.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.first(),
                 QStringLiteral("ticket,frames,name,condition,file,count,chance,fair_odds,"
                                "first_three_chance,board_odds,expected_return,best,course,"
                                "races,seed"));
        // The two commas after the name enclose an empty condition column, as none were given.
        QVERIFY2(lines[1].startsWith(QStringLiteral("win,1,\"アオゾラダッシュ\",,")),
                 qPrintable(lines[1]));
        QVERIFY2(lines.last().startsWith(QStringLiteral("quinella,5-6,,,")),
                 qPrintable(lines.last()));
    }

    // The CSV holds every figure of the table and of the JSON for the same seed, and on
    // every line the course, the races and the seed that make it again.
    void csvHoldsTheWholeReport() {
        // The CSV and the JSON come from two separate runs. Their figures can be compared only
        // because the seed and the number of races are the same.
        const QStringList common = SixHorses() + QStringList{"--races", "5000", "--seed", "2"};
        const Answer csv = Run(common + QStringList{"--format", "csv"});
        const QJsonObject json = RunJson({"--races", "5000", "--seed", "2"});
        QCOMPARE(csv.exitCode, 0);
        const QStringList lines = csv.out.split(u'\n', Qt::SkipEmptyParts);
        // A header, six win rows and fifteen quinella rows, 22 lines in all.
        QCOMPARE(lines.size(), 1 + 6 + 15);
        const QJsonArray frames = json.value("frames").toArray();
        for (int k = 1; k <= 6; ++k) {
            const QJsonObject f = frames[k - 1].toObject();
            // The whole row is rebuilt from the JSON: chances with six decimals, fair odds with
            // three, or "-" where the JSON has null. The four commas after the first-three chance
            // leave board_odds, expected_return and best empty before the course.
            QCOMPARE(lines[k],
                     QStringLiteral("win,%1,\"%2\",,\"%3\",%4,%5,%6,%7,,,,standard,5000,2")
                         .arg(k)
                         .arg(kSixNames[k - 1], SixHorses()[k - 1])
                         .arg(f.value("wins").toInteger())
                         .arg(QString::number(f.value("winChance").toDouble(), 'f', 6),
                              f.value("fairOdds").isNull()
                                  ? QStringLiteral("-")
                                  : QString::number(f.value("fairOdds").toDouble(), 'f', 3),
                              QString::number(f.value("firstThreeChance").toDouble(), 'f', 6)));
        }
        // A pair has no name, condition or file, so three empty columns stand between its frames
        // and its count.
        const QJsonObject lastPair = json.value("pairs").toArray().last().toObject();
        QVERIFY2(
            lines.last().startsWith(
                QStringLiteral("quinella,5-6,,,,%1,").arg(lastPair.value("count").toInteger())),
            qPrintable(lines.last()));
        QVERIFY2(lines.last().endsWith(QStringLiteral(",standard,5000,2")),
                 qPrintable(lines.last()));
    }

    // Every number as the shortest text that reads back as it. A survey of 4 cards of
    // 5,000 races: every mean chance is a whole number of 1/20,000ths, every mean odds of
    // 1/40ths, every return of 1/200,000ths, and reads so ("0.1118", not
    // "0.11179999999999998").
    void jsonNumbersShortest() {
        const Answer a = Run({"--odds-survey", kStarter, "--cards", "4", "--races", "5000",
                              "--seed", "3", "--format", "json"});
        QCOMPARE(a.exitCode, 0);
        const QJsonObject root = QJsonDocument::fromJson(a.out.toUtf8()).object();
        // Finds the whole number of units nearest the parsed value, divides it back and looks for
        // the shortest text of that quotient. For 0.1118 with 20,000 units that is 2,236, and
        // 2,236 / 20,000 is written "0.1118". The search runs on the raw output, because the
        // parsed number no longer shows how it was written.
        const auto expectWritten = [&](const QString& key, double value, double units) {
            const double whole = std::round(value * units);
            // The value must lie on the grid of units first, or the rounding would produce the
            // text of a different number.
            QVERIFY2(std::abs(value * units - whole) < 1e-6, qPrintable(key));
            const QString shortest =
                QString::number(whole / units, 'g', QLocale::FloatingPointShortest);
            QVERIFY2(a.out.contains(QStringLiteral("\"%1\": %2").arg(key, shortest)),
                     qPrintable(key + QStringLiteral(": ") + shortest));
        };
        int rows = 0;
        for (const char* ticket : {"win", "quinella"}) {
            for (const QJsonValue& v : root.value(QLatin1String(ticket)).toArray()) {
                const QJsonObject row = v.toObject();
                // The units follow from the run: 4 cards × 5,000 races give 20,000 for a chance.
                // Odds in tenths averaged over 4 cards give 40, and a chance multiplied by such
                // odds gives 20,000 × 10 = 200,000.
                expectWritten(QStringLiteral("meanChance"), row.value("meanChance").toDouble(),
                              20000);
                expectWritten(QStringLiteral("meanOdds"), row.value("meanOdds").toDouble(), 40);
                expectWritten(QStringLiteral("returnToPlayer"),
                              row.value("returnToPlayer").toDouble(), 200000);
                ++rows;
            }
        }
        // Guards against empty arrays, with which the loops would check nothing and still pass.
        QCOMPARE(rows, 6 + 15);
        // The grid for this figure is six times finer than for a single row's return.
        expectWritten(QStringLiteral("winAllTickets"), root.value("winAllTickets").toDouble(),
                      6 * 200000);
    }

    // Each message is the text that must follow the program's name, given only as far as it needs
    // to be recognised. The rows change one thing at a time in an otherwise valid command line,
    // apart from "nothing".
    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QStringList six = SixHorses();
        QTest::newRow("nothing") << QStringList{} << "six horse files are needed";
        QTest::newRow("five files")
            << six.mid(1) << "six horse files are needed, one a frame, not 5";
        QTest::newRow("unknown option") << six + QStringList{"--fast"} << "unknown option '--fast'";
        QTest::newRow("course") << six + QStringList{"--course", "2000"}
                                << "--course is standard or 1600, not '2000'";
        QTest::newRow("no races") << six + QStringList{"--races", "0"} << "--races wants";
        // The joined form with "=" is used here, so this row also covers that way of giving a
        // value.
        QTest::newRow("format") << six + QStringList{"--format=xml"} << "--format is table";
        QTest::newRow("condition")
            << six + QStringList{"--conditions", "絶好調"} << "--conditions wants six conditions";
        // The option has to come last, since a following argument could be taken as its value.
        QTest::newRow("no value") << six + QStringList{"--threads"}
                                  << "option '--threads' needs a value";
        QTest::newRow("survey with files")
            << six + QStringList{"--odds-survey", kStarter} << "--odds-survey takes a folder";
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Answer a = Run(arguments);
        // Status 2 goes with a message on the error stream that ends in the help hint, and with
        // nothing on standard output, so a script reading the output gets no partial report.
        QCOMPARE(a.exitCode, 2);
        QVERIFY2(a.err.startsWith(QStringLiteral("gallopa-analyse: ") + message),
                 qPrintable(a.err));
        QVERIFY(
            a.err.endsWith(QStringLiteral("Try 'gallopa-analyse --help' for more information.\n")));
        QCOMPARE(a.out, QString());
    }

    // A horse file that is missing or short is named in the refusal.
    void unreadableHorse_data() {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        // One quoted value and a line end: a readable file that stops before the horse is
        // complete.
        QTest::newRow("short") << QByteArray("\"ウマ\"\r\n");
    }
    void unreadableHorse() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("BROKEN.HOR"));
        if (!bytes.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QStringList arguments = SixHorses();
        // Only frame 4 is replaced; the other five horses are good, so the refusal can come from
        // this file alone.
        arguments[3] = path;
        const Answer a = Run(arguments);
        QCOMPARE(a.exitCode, 2);
        QVERIFY2(a.err.startsWith(QStringLiteral("gallopa-analyse: %1: ").arg(path)),
                 qPrintable(a.err));
        // Exactly one line: a bad file doesn't bring the help hint that a bad command line does.
        QCOMPARE(a.err.count(u'\n'), 1);
    }

    // Every refusal of a file is one English line with the system's own words.
    void fileReasonsInEnglish_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // "dir": a folder under the name
        QTest::addColumn<bool>("survey");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "AOZORA.HOR" << QByteArray() << false
                                 << "No such file or directory";
        QTest::newRow("a folder") << "AOZORA.HOR" << QByteArray("dir") << false << "Is a directory";
        QTest::newRow("short") << "AOZORA.HOR" << QByteArray("\"ウマ\"\r\n") << false
                               << "not a horse file: 1 of the 7 values a horse needs";
        QTest::newRow("no survey folder")
            << "NOWHERE" << QByteArray() << true << "No such file or directory";
        QTest::newRow("survey of a file")
            << "AOZORA.HOR" << QByteArray("x") << true << "Not a directory";
    }
    // The name is passed without a folder and the program is started inside the temporary one, so
    // the message can be compared whole, with no temporary path in it.
    void fileReasonsInEnglish() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, survey);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Three set-ups share the column: "dir" makes a folder, empty bytes leave the name absent,
        // and other bytes become the file's contents.
        if (bytes == "dir") {
            QVERIFY(QDir(dir.path()).mkdir(name));
        } else if (!bytes.isEmpty()) {
            gallopa::test::WriteBytes(dir.filePath(name), bytes);
        }
        QStringList arguments = SixHorses();
        arguments[0] = name;
        if (survey) {
            // A survey takes the name in place of the six horses, since files and a survey folder
            // together are refused for another reason.
            arguments = QStringList{"--odds-survey", name};
        }
        const Answer a = Run(arguments, dir.path());
        QCOMPARE(a.exitCode, 2);
        QCOMPARE(a.err, QStringLiteral("gallopa-analyse: %1: %2\n").arg(name, reason));
    }

    // The survey draws its cards from the folder's files and writes none of them.
    void oddsSurvey() {
        QTemporaryDir dir;
        // The survey is given a copy, so the shared starter files stay out of its reach whatever
        // it does.
        for (const QString& name : QDir(kStarter).entryList({"*.HOR"}, QDir::Files)) {
            QVERIFY(QFile::copy(QDir(kStarter).filePath(name), dir.filePath(name)));
        }
        const QByteArray before = FolderBytes(QDir(dir.path()));
        const Answer a = Run({"--odds-survey", dir.path(), "--cards", "4", "--races", "4096",
                              "--seed", "3", "--format", "json"});
        QCOMPARE(a.exitCode, 0);
        const QJsonObject root = QJsonDocument::fromJson(a.out.toUtf8()).object();
        QCOMPARE(root.value("cards").toInteger(), 4);
        // The number of .HOR files in the starter folder; adding or removing a starter horse means
        // changing it here.
        QCOMPARE(root.value("horseFiles").toInt(), 14);
        const QJsonArray win = root.value("win").toArray();
        const QJsonArray quinella = root.value("quinella").toArray();
        QCOMPARE(win.size(), 6);
        QCOMPARE(quinella.size(), 15);
        double chances = 0;
        for (qsizetype r = 0; r < win.size(); ++r) {
            chances += win[r].toObject().value("meanChance").toDouble();
            if (r > 0) {
                // Rows run from the lowest mean odds to the highest. Neighbours may tie, so
                // equality passes here, while the first and last quinella rows must really differ.
                QVERIFY(win[r].toObject().value("meanOdds").toDouble() >=
                        win[r - 1].toObject().value("meanOdds").toDouble());
            }
        }
        // Races without a winner can pull the sum below 1, but it can't exceed 1 beyond rounding.
        // The lower bound catches chances that are missing or close to zero.
        QVERIFY(chances <= 1 + 1e-9 && chances > 0.5);
        QVERIFY(quinella.last().toObject().value("meanOdds").toDouble() >
                quinella.first().toObject().value("meanOdds").toDouble());
        QCOMPARE(FolderBytes(QDir(dir.path())), before);

        // Without --format the survey prints its table, and without --seed it must still succeed,
        // so only fixed wording is checked.
        const Answer table = Run({"--odds-survey", dir.path(), "--cards", "2", "--races", "100"});
        QCOMPARE(table.exitCode, 0);
        QVERIFY2(table.out.contains(QStringLiteral("return to the player")), qPrintable(table.out));

        // A folder with a single horse can't fill a card of six frames, and the refusal has to say
        // how many it found.
        QTemporaryDir few;
        QVERIFY(QFile::copy(QDir(kStarter).filePath("AOZORA.HOR"), few.filePath("AOZORA.HOR")));
        const Answer refused = Run({"--odds-survey", few.path()});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("1 horse files, a card needs six")),
                 qPrintable(refused.err));
    }
};

// A core application is enough, as the tests only start processes and handle files. The moc output
// is included below because the Q_OBJECT class is defined in a source file.
GALLOPA_TEST_MAIN(QCoreApplication, TestGallopaAnalyse)
#include "test_gallopa_analyse.moc"
