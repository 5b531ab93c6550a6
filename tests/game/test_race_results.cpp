// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The player's record: its figures checked against what the settlement itself paid over
// a scripted series of races, bank moves and a restart; its file against damaged lines,
// a file too long to read whole, and kills in the middle of an append.

#include "game/files/game_folder.h"
#include "game/files/record_text.h"
#include "game/files/results_file.h"
#include "game/rules/menu_rules.h"
#include "game/rules/race_cycle.h"
#include "game/rules/race_results.h"
#include "game/rules/settlement.h"
#include "game/rules/tickets.h"
#include "tests/game/killed_append.h"
#include "tests/support/game_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QThread>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// What the settlement itself did, box by box, as the player saw it.
struct Expected {
    std::vector<qint64> purses;
    std::array<TicketFigures, 2> tickets{};
    qint64 best = 0;
    qint64 ownStarts = 0;
    std::array<qint64, 3> ownPlaces{};
    qint64 ownPrizes = 0;
};

void runToTheEnd(GameFixture& f) {
    if (f.game->course() == race::Course::Course1600) {
        PressCourseButton(*f.game);
    } else {
        PressRaceButton(*f.game);
    }
    for (int tick = 0; tick < 5000 && f.game->raceClockRunning(); ++tick) {
        StepRace(*f.game);
    }
}

// A betting race with three tickets on the two favourites; `expected` takes what the
// settlement paid for them.
void bettingRace(GameFixture& f, Expected& expected) {
    PressRaceButton(*f.game);
    QCOMPARE(f.game->mode(), RaceMode::Betting);
    std::array<int, 6> frames{1, 2, 3, 4, 5, 6};
    std::sort(frames.begin(), frames.end(),
              [&](int a, int b) { return f.game->odds().winOf(a) < f.game->odds().winOf(b); });
    const std::array<std::pair<Selection, int>, 3> bets{
        {{Selection::Win(frames[0]), 2},
         {Selection::Win(frames[1]), 1},
         {Selection::Pair(frames[0], frames[1]), 3}}};
    for (const auto& [selection, clicks] : bets) {
        PendingTicket pending = OpenPendingTicket(*f.game);
        for (int c = 0; c < clicks; ++c) {
            QVERIFY(ClickTicketButton(*f.game, pending, selection));
        }
        QVERIFY(CommitTicket(*f.game, pending));
        TicketFigures& t = expected.tickets[selection.isPair() ? 1 : 0];
        t.bought += 1;
        t.staked += clicks * kStakeStep;
    }
    runToTheEnd(f);
    f.prompter.clear();
    if (f.game->countdown() == 1) {
        f.prompter.answer(Answer::Cancel); // the own horse's offer after the fourth race
    }
    SettleRace(*f.game);
    for (const ScriptedPrompter::Box& box : f.prompter.boxes) {
        if (box.title != QStringLiteral("換金")) {
            continue;
        }
        const qint64 paid = box.text.section(u'\r', -1).toLongLong();
        TicketFigures& t = expected.tickets[box.text.startsWith(QStringLiteral("連複")) ? 1 : 0];
        t.hits += 1;
        t.returned += paid;
        expected.best = std::max(expected.best, paid);
    }
    expected.purses.push_back(f.game->purse());
}

// The own horse's normal race from the entry prompt.
void ownHorseRace(GameFixture& f, Expected& expected) {
    f.prompter.answer(Answer::No);
    RunEntryPrompt(*f.game);
    QCOMPARE(f.game->mode(), RaceMode::NormalRace);
    runToTheEnd(f);
    const int own = f.game->card().ownFrame;
    const qint64 before = f.game->purse();
    for (std::size_t i = 0; i < 3; ++i) {
        if (f.game->places()[i] == own) {
            expected.ownPlaces[i] += 1;
        }
    }
    SettleRace(*f.game);
    expected.ownStarts += 1;
    expected.ownPrizes += f.game->purse() - before;
    expected.purses.push_back(f.game->purse());
}

QString resultsPath() {
    return SandboxRoot() + QStringLiteral("/data/gallopa/") + QLatin1String(kResultsFileName);
}

} // namespace

class TestRaceResults : public QObject {
    Q_OBJECT
private slots:
    void init() { QFile::remove(resultsPath()); }

    // The record's figures are what the settlement paid, race after race, across a
    // deposit, a withdrawal and a restart.
    void figuresOfAScriptedSeries() {
        GameFixture f;
        f.copyStarterFiles();
        QCOMPARE(ResultsFilePath(), resultsPath());
        auto keeper = std::make_unique<ResultsKeeper>(*f.game, ResultsFilePath());
        QSignalSpy appended(keeper.get(), &ResultsKeeper::appended);
        Expected expected;
        std::vector<ResultsKind> kinds;
        for (int race = 0; race < 5; ++race) {
            bettingRace(f, expected);
            kinds.push_back(ResultsKind::BettingRace);
        }
        DepositFromMenu(*f.game);
        expected.purses.push_back(0);
        kinds.push_back(ResultsKind::Deposit);
        WithdrawFromMenu(*f.game);
        expected.purses.push_back(f.game->purse());
        kinds.push_back(ResultsKind::Withdrawal);
        ownHorseRace(f, expected);
        kinds.push_back(ResultsKind::NormalRace);
        keeper.reset();
        f.restart();
        keeper = std::make_unique<ResultsKeeper>(*f.game, ResultsFilePath());
        for (int race = 0; race < 3; ++race) {
            bettingRace(f, expected);
            kinds.push_back(ResultsKind::BettingRace);
        }
        QVERIFY(expected.tickets[0].hits + expected.tickets[1].hits > 0);

        const ResultsRead read = Must(ReadResults(ResultsFilePath()));
        QCOMPARE(read.skipped, 0);
        QVERIFY(!read.cut);
        const ResultsSummary s = SummarizeResults(read.entries);
        QCOMPARE(s.purse.size(), expected.purses.size());
        for (std::size_t i = 0; i < s.purse.size(); ++i) {
            QCOMPARE(s.purse[i].purse, expected.purses[i]);
            QCOMPARE(s.purse[i].kind, kinds[i]);
            QCOMPARE(s.purse[i].newRun, i == 0 || i == 8);
        }
        QCOMPARE(s.races, qint64(9));
        QVERIFY(s.tickets[0] == expected.tickets[0]);
        QVERIFY(s.tickets[1] == expected.tickets[1]);
        QCOMPARE(s.tickets[0].bought, qint64(16));
        QCOMPARE(s.tickets[1].staked, qint64(8 * 300));
        QVERIFY(s.bestPayout);
        QCOMPARE(s.bestPayout->paid, expected.best);
        QCOMPARE(s.ownHorses.size(), std::size_t{1});
        QCOMPARE(s.ownHorses[0].starts, expected.ownStarts);
        QVERIFY(s.ownHorses[0].places == expected.ownPlaces);
        QCOMPARE(s.ownHorses[0].prizes, expected.ownPrizes);
        QVERIFY(!s.ownHorses[0].name.isEmpty());
    }

    void entryRoundTrip() {
        const ResultsEntry bet = KilledResultsEntry(3, 2);
        const ResultsEntry own = KilledResultsEntry(3, 4);
        for (const ResultsEntry& e : {bet, own}) {
            const std::optional<ResultsEntry> back = ParseResultsEntry(FormatResultsEntry(e));
            QVERIFY(back);
            QVERIFY(*back == e);
        }
        QCOMPARE(FormatResultsEntry(bet),
                 QStringLiteral("betting run=3 at=2 purse=10200 ticket=W3:100:650 "
                                "ticket=P2-5:200:0 ticket=P1-6:200:0"));
    }

    // A damaged line is left out and the rest read; so is a line of another kind of
    // record, or one with a number past what the game holds.
    void damagedLinesAreSkipped() {
        const QString path = resultsPath();
        QVERIFY(AppendResults(path, KilledResultsEntry(0, 0)).ok());
        QVERIFY(AppendRecordLine(path, QStringLiteral("betting run=1 at=2")).ok());
        QVERIFY(AppendRecordLine(path, QStringLiteral("ライフサワー")).ok());
        QVERIFY(AppendRecordLine(path, QStringLiteral("betting run=1 at=2 purse=99999999999999999"))
                    .ok());
        QVERIFY(AppendRecordLine(path, QStringLiteral("betting run=1 at=2 purse=1 ticket=P5-2:1:1"))
                    .ok());
        QVERIFY(AppendResults(path, KilledResultsEntry(0, 1)).ok());
        const ResultsRead read = Must(ReadResults(path));
        QCOMPARE(read.skipped, 4);
        QCOMPARE(read.entries.size(), std::size_t{2});
        QVERIFY(read.entries[1] == KilledResultsEntry(0, 1));
    }

    // A record longer than the reader takes is read from its end, whole lines only.
    void aLongRecordIsReadFromItsEnd() {
        const QString path = resultsPath();
        QByteArray bytes;
        int count = 0;
        while (bytes.size() < kMaxResultsBytes + 5000) {
            bytes += FormatRecordLines({FormatResultsEntry(KilledResultsEntry(1, count++))});
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteBytes(path, bytes);
        const ResultsRead read = Must(ReadResults(path));
        QVERIFY(read.cut);
        QCOMPARE(read.skipped, 0);
        QVERIFY(read.entries.size() < static_cast<std::size_t>(count));
        QVERIFY(read.entries.back() == KilledResultsEntry(1, count - 1));
        QVERIFY(read.entries.front().at > 0);
    }

    // The data home's game folder is never made by the record alone: with no such
    // folder the first line makes it whole, as the first run does.
    void theDataFolderIsMadeWhole() {
        const QString folder = QFileInfo(resultsPath()).absolutePath();
        QDir(folder).removeRecursively();
        QVERIFY(AppendResults(resultsPath(), KilledResultsEntry(0, 0)).ok());
        QVERIFY(LooksLikeGameFolder(QDir(folder)));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/DEFAULT.UMA")));
        QCOMPARE(Must(ReadResults(resultsPath())).entries.size(), std::size_t{1});
        // Started afresh, the record is empty.
        QVERIFY(ClearResults(resultsPath()).ok());
        QCOMPARE(Must(ReadResults(resultsPath())).entries.size(), std::size_t{0});
        QCOMPARE(QFileInfo(resultsPath()).size(), qint64(0));
    }

    // A child appends lines trickling a few bytes at a time and is killed, every other
    // round in the middle of a line: what is read holds every whole line in order, and
    // the next append leaves only whole lines.
    void killedDuringAnAppend() {
        const QString path = resultsPath();
        std::vector<ResultsEntry> whole;
        for (int round = 0; round < 8; ++round) {
            QVERIFY(KillAppendChild(QStringLiteral(GALLOPA_APPEND_CHILD),
                                    {path, QString::number(round), QStringLiteral("results")},
                                    QStringLiteral(GALLOPA_WRITE_TRICKLE), path, 2000,
                                    round % 2 == 0));

            const ResultsRead read = Must(ReadResults(path));
            QCOMPARE(read.skipped, 0);
            QVERIFY(read.entries.size() > whole.size());
            for (std::size_t i = 0; i < whole.size(); ++i) {
                QVERIFY(read.entries[i] == whole[i]);
            }
            for (std::size_t i = whole.size(); i < read.entries.size(); ++i) {
                QVERIFY(read.entries[i] ==
                        KilledResultsEntry(round, static_cast<int>(i - whole.size())));
            }
            whole = read.entries;
        }
        // The next append cuts a torn line and leaves every line whole.
        QVERIFY(AppendResults(path, KilledResultsEntry(99, 0)).ok());
        const ResultsRead after = Must(ReadResults(path));
        QCOMPARE(after.entries.size(), whole.size() + 1);
        QVERIFY(ReadBytes(path).endsWith("\r\n"));
        QCOMPARE(ParseRecordValues(DecodeShiftJis(ReadBytes(path))).size(),
                 static_cast<qsizetype>(whole.size() + 1));
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestRaceResults)
#include "test_race_results.moc"
