// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The last race shown again: the same field at every change the window was shown, the
// same places, on both courses and with the course changed in the middle of the race;
// nothing of the game touched, not even a draw; kept across a restart.

#include "game/files/replay_file.h"
#include "game/rules/commentary.h"
#include "game/rules/race_cycle.h"
#include "game/rules/race_replay.h"
#include "game/rules/settlement.h"
#include "game/words/commentary_words.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_speaker.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QSignalSpy>
#include <QTimer>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// What the window shows of the field at one change of it.
struct Shown {
    std::array<std::array<int, 4>, 6> runners{}; // left, top, facing, run state
    std::array<int, 3> places{};
    race::Course course = race::Course::Standard;
    bool operator==(const Shown&) const = default;
};

Shown shownOf(const Game& game) {
    Shown s;
    for (int k = 1; k <= 6; ++k) {
        const race::Runner& r = game.race().runner(k);
        s.runners[static_cast<std::size_t>(k - 1)] = {r.left, r.top, static_cast<int>(r.facing),
                                                      r.runState};
    }
    s.places = game.places().frames;
    s.course = game.course();
    return s;
}

// Every change of the field while `phases` stand.
class FieldLog : public QObject {
public:
    FieldLog(Game& game, std::initializer_list<RacePhase> phases) : game_(game), phases_(phases) {
        connect(&game, &Game::runnersMoved, this, [this] {
            if (std::find(phases_.begin(), phases_.end(), game_.phase()) != phases_.end()) {
                shown.push_back(shownOf(game_));
            }
        });
    }
    std::vector<Shown> shown;

private:
    Game& game_;
    std::vector<RacePhase> phases_;
};

enum class Course { Standard, Course1600, ChangedInRace };

// Draws ordinary cards until one stands on the course the race is to start on.
void drawCardOn(GameFixture& f, race::Course course) {
    for (int tries = 0; tries < 200; ++tries) {
        PressRaceButton(*f.game);
        if (f.game->mode() == RaceMode::Betting && f.game->course() == course) {
            return;
        }
        SettleRace(*f.game);
    }
    QFAIL("no card on that course");
}

// A whole race as the window runs it, ticked by hand: started, run to its end and
// settled. With `changeInRace`, once frame 1 has stopped the post is right-clicked, the
// field set up on the 1600M course and started there.
void runRace(GameFixture& f, Course course) {
    drawCardOn(f, course == Course::Course1600 ? race::Course::Course1600 : race::Course::Standard);
    if (course == Course::Course1600) {
        PressCourseButton(*f.game);
    } else {
        PressRaceButton(*f.game);
    }
    for (int tick = 0; tick < 5000 && f.game->raceClockRunning(); ++tick) {
        StepRace(*f.game);
        if (course == Course::ChangedInRace && f.game->phase() == RacePhase::Running &&
            f.game->course() == race::Course::Standard && !f.game->race().runner(1).running) {
            PressFinishingPost(*f.game, true);
            PressCourseButton(*f.game); // 1600M: the set-up, while the others run on
            StepRace(*f.game);
            StepRace(*f.game);
            PressCourseButton(*f.game); // 発走
        }
    }
    QVERIFY(!f.game->raceClockRunning());
    SettleRace(*f.game);
    QCOMPARE(f.game->phase(), RacePhase::Settled);
}

// The replay shown at a race speed of 1 ms, to its end.
std::vector<Shown> replay(GameFixture& f, const RaceReplay& kept, bool slow = false) {
    f.game->setRaceSpeed(1);
    RaceReplayer replayer(*f.game);
    replayer.setSlowFinish(slow);
    FieldLog log(*f.game, {RacePhase::Replaying});
    QSignalSpy finished(&replayer, &RaceReplayer::finished);
    if (!replayer.play(kept)) {
        qWarning("the replay did not start");
        return {};
    }
    if (!finished.wait(30000)) {
        qWarning("the replay did not end");
    }
    return log.shown;
}

QMap<QString, QByteArray> filesUnder(const QString& root) {
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, ReadBytes(path));
    }
    return files;
}

} // namespace

class TestRaceReplay : public QObject {
    Q_OBJECT
private slots:
    void showsTheRaceAsItRan_data() {
        QTest::addColumn<Course>("course");
        QTest::newRow("standard course") << Course::Standard;
        QTest::newRow("1600M course") << Course::Course1600;
        QTest::newRow("course changed in the race") << Course::ChangedInRace;
    }
    void showsTheRaceAsItRan() {
        QFETCH(Course, course);
        GameFixture f;
        f.copyStarterFiles();
        RaceRecorder recorder(*f.game, ReplayFilePath(f.folder));
        QSignalSpy kept(&recorder, &RaceRecorder::replayKept);
        // The commentary tells the race shown again as it told the race.
        RecordingSpeaker speaker;
        f.game->setSpeaker(&speaker);
        auto commentary = std::make_unique<RaceCommentary>(*f.game);
        QStringList told;
        connect(f.game.get(), &Game::phaseChanged, commentary.get(), [&](RacePhase phase) {
            if (phase == RacePhase::Settling) {
                told = speaker.said.mid(speaker.said.indexOf(StartUtterance()));
            }
        });
        std::vector<Shown> ran;
        {
            FieldLog log(*f.game, {RacePhase::Running, RacePhase::CourseOfferedInRace});
            runRace(f, course);
            ran = log.shown;
        }
        QVERIFY(told.size() >= 4); // the start, a leader or more, the three places
        QCOMPARE(kept.count(), 1);
        QVERIFY(kept.front().front().toBool());
        QVERIFY(recorder.lastReplay());
        const RaceReplay& race = *recorder.lastReplay();
        if (course == Course::ChangedInRace) {
            QCOMPARE(race.starts.size(), std::size_t{2});
            QCOMPARE(ran.front().course, race::Course::Standard);
            QCOMPARE(ran.back().course, race::Course::Course1600);
        }
        QVERIFY(ran.size() > 100);
        const Shown settled = shownOf(*f.game);
        QCOMPARE(settled.places, ran.back().places);
        QVERIFY(settled.places[2] != 0);

        speaker.said.clear();
        const std::vector<Shown> shownAgain = replay(f, race);
        QCOMPARE(speaker.said, told);
        QCOMPARE(shownAgain.size(), ran.size());
        for (std::size_t i = 0; i < ran.size(); ++i) {
            if (!(shownAgain[i] == ran[i])) {
                QFAIL(qPrintable(QStringLiteral("the field differs at change %1").arg(i)));
            }
        }
        // And the window is back where it was.
        QCOMPARE(shownOf(*f.game), settled);
        QCOMPARE(f.game->phase(), RacePhase::Settled);

        // The file holds the same race, and after a restart it is shown the same.
        const ReplayFile file = ReadReplayFile(recorder.path());
        QCOMPARE(file.read, ReplayRead::Read);
        QVERIFY(*file.replay == race);
        f.game->setSpeaker(nullptr);
        commentary.reset();
        f.restart();
        RaceRecorder again(*f.game, ReplayFilePath(f.folder));
        QVERIFY(again.hasReplay());
        QVERIFY(!again.lastReplay());
        QVERIFY(replay(f, *file.replay) == ran);
        QCOMPARE(f.game->phase(), RacePhase::NoCard);
    }

    // The replay changes no file, no coin, no ticket, no counter and no draw: the next
    // card is drawn exactly as it would have been.
    void touchesNothing() {
        GameFixture f;
        f.copyStarterFiles();
        RaceRecorder recorder(*f.game, ReplayFilePath(f.folder));
        f.game->addToPurse(-300);
        runRace(f, Course::Standard);
        QVERIFY(recorder.lastReplay());
        f.game->addTicket({Selection::Win(2), 100}); // what a settled window may still hold
        const QMap<QString, QByteArray> files = filesUnder(SandboxRoot());
        const qint64 purse = f.game->purse();
        const TicketHolder tickets = f.game->tickets();
        const int countdown = f.game->countdown();
        const RaceMode mode = f.game->mode();
        const QString firstName = f.game->card().frame(1).record.name;
        const ScriptedRandom untouched = f.random;
        QSignalSpy purseChanges(f.game.get(), &Game::purseChanged);
        QSignalSpy ticketChanges(f.game.get(), &Game::ticketsChanged);
        QSignalSpy countdownChanges(f.game.get(), &Game::countdownChanged);

        QVERIFY(!replay(f, *recorder.lastReplay()).empty());

        QCOMPARE(filesUnder(SandboxRoot()), files);
        QCOMPARE(f.game->purse(), purse);
        QVERIFY(f.game->tickets() == tickets);
        QCOMPARE(f.game->countdown(), countdown);
        QCOMPARE(f.game->mode(), mode);
        QCOMPARE(f.game->card().frame(1).record.name, firstName);
        QCOMPARE(purseChanges.count() + ticketChanges.count() + countdownChanges.count(), 0);
        ScriptedRandom expected = untouched;
        QCOMPARE(f.random.reseedCount(), expected.reseedCount());
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(f.random.next(), expected.next());
        }
    }

    // ゴール前スロー: from the last straight until the third place fills, the periods come
    // at a quarter of the race speed; before and after at the race speed.
    void slowFinishQuartersTheLastStraight() {
        GameFixture f;
        f.copyStarterFiles();
        RaceRecorder recorder(*f.game, ReplayFilePath(f.folder));
        runRace(f, Course::Standard);
        f.game->setRaceSpeed(2);
        RaceReplayer replayer(*f.game);
        replayer.setSlowFinish(true);
        auto* timer = replayer.findChild<QTimer*>(QStringLiteral("tmrReplay"));
        QVERIFY(timer);
        std::vector<std::pair<bool, int>> periods; // on the last straight, places open; interval
        connect(f.game.get(), &Game::runnersMoved, &replayer, [&] {
            if (f.game->phase() != RacePhase::Replaying) {
                return;
            }
            bool straight = false;
            for (int k = 1; k <= 6; ++k) {
                straight = straight || f.game->race().runner(k).runState >= 1 ||
                           f.game->race().runner(k).finished;
            }
            const bool slow = straight && f.game->places()[2] == 0;
            QMetaObject::invokeMethod(
                &replayer, [&, slow] { periods.emplace_back(slow, timer->interval()); },
                Qt::QueuedConnection);
        });
        QSignalSpy finished(&replayer, &RaceReplayer::finished);
        QVERIFY(replayer.play(*recorder.lastReplay()));
        QVERIFY(finished.wait(60000));
        int slowPeriods = 0;
        for (const auto& [slow, interval] : periods) {
            QCOMPARE(interval, slow ? 8 : 2);
            slowPeriods += slow ? 1 : 0;
        }
        QVERIFY(slowPeriods > 10);
        QVERIFY(slowPeriods < static_cast<int>(periods.size()) - 10);
    }

    // The race button stops a replay at once, and the window shows what it showed.
    void raceButtonStopsIt() {
        GameFixture f;
        f.copyStarterFiles();
        RaceRecorder recorder(*f.game, ReplayFilePath(f.folder));
        runRace(f, Course::Standard);
        const Shown settled = shownOf(*f.game);
        f.game->setRaceSpeed(5);
        RaceReplayer replayer(*f.game);
        QSignalSpy finished(&replayer, &RaceReplayer::finished);
        QVERIFY(replayer.play(*recorder.lastReplay()));
        QTest::qWait(100);
        QVERIFY(replayer.playing());
        QVERIFY(f.game->raceClockRunning());
        PressRaceButton(*f.game);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!replayer.playing());
        QCOMPARE(shownOf(*f.game), settled);
        QCOMPARE(f.game->phase(), RacePhase::Settled);
        QCOMPARE(f.game->mode(), RaceMode::Idle);
        // The button draws the next card again, as before.
        PressRaceButton(*f.game);
        QCOMPARE(f.game->mode(), RaceMode::Betting);
        // No replay while a card stands.
        QVERIFY(!RaceReplayer::CanReplayNow(*f.game));
        QVERIFY(!replayer.play(*recorder.lastReplay()));
    }

    // A race the recorder cannot follow to the letter is not kept: here a runner is put
    // somewhere else by hand in the middle of the race.
    void aRaceItCannotFollowIsNotKept() {
        GameFixture f;
        f.copyStarterFiles();
        RaceRecorder recorder(*f.game, ReplayFilePath(f.folder));
        QSignalSpy kept(&recorder, &RaceRecorder::replayKept);
        drawCardOn(f, race::Course::Standard);
        PressRaceButton(*f.game);
        for (int i = 0; i < 20; ++i) {
            StepRace(*f.game);
        }
        race::Race moved = f.game->race();
        moved.runner(4).left += 15;
        f.game->showField(moved);
        while (f.game->raceClockRunning()) {
            StepRace(*f.game);
        }
        SettleRace(*f.game);
        QCOMPARE(kept.count(), 0);
        QVERIFY(!recorder.hasReplay());
    }

    void fileRoundTrip() {
        RaceReplay r;
        r.names = {QStringLiteral("ハヤテ"), QStringLiteral("A B"),  QString(),
                   QStringLiteral("100%"),   QStringLiteral("ウマ"), QStringLiteral("ユキ")};
        ReplayStart s;
        for (int k = 0; k < 6; ++k) {
            s.runners[static_cast<std::size_t>(k)] = {
                3720, 6840 + 480 * k, 0, race::Facing::Left, {}, 5240 + k, 9240 - k};
            s.runners[static_cast<std::size_t>(k)].params[3] = -12;
        }
        s.places = {3, 5, 0};
        s.startOrderRow = 11;
        r.starts = {s, s};
        r.steps = {
            {ReplayStepKind::Start},      {ReplayStepKind::Periods, race::Course::Standard, 120},
            {ReplayStepKind::Course1600}, {ReplayStepKind::Halt},
            {ReplayStepKind::Start},      {ReplayStepKind::Periods, race::Course::Course1600, 7}};
        const QByteArray bytes = FormatReplay(r);
        const std::optional<RaceReplay> back = ParseReplay(bytes);
        QVERIFY(back);
        QVERIFY(*back == r);
        QCOMPARE(FormatReplay(*back), bytes);
    }

    // A damaged file is refused whole, never shown as another race.
    void damagedFilesAreRefused_data() {
        QTest::addColumn<int>("damage");
        QTest::newRow("a figure changed") << 0;
        QTest::newRow("cut short") << 1;
        QTest::newRow("a line doubled") << 2;
        QTest::newRow("empty") << 3;
        QTest::newRow("its check sum made again over a mark out of range") << 4;
    }
    void damagedFilesAreRefused() {
        QFETCH(int, damage);
        RaceReplay r;
        ReplayStart s;
        r.starts = {s};
        r.steps = {{ReplayStepKind::Start}, {ReplayStepKind::Periods, race::Course::Standard, 3}};
        QByteArray bytes = FormatReplay(r);
        QVERIFY(ParseReplay(bytes));
        const qsizetype runner = bytes.indexOf("runner ");
        switch (damage) {
        case 0:
            bytes[runner + 7] = '9';
            break;
        case 1:
            bytes.chop(10);
            break;
        case 2: {
            const qsizetype end = bytes.indexOf('\n', runner) + 1;
            bytes.insert(runner, bytes.mid(runner, end - runner));
            break;
        }
        case 3:
            bytes.clear();
            break;
        case 4: {
            QByteArray body = bytes.left(bytes.indexOf("sum "));
            body.replace("5240 3840", "5239 3840");
            bytes = body + "sum " +
                    QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex() + '\n';
            break;
        }
        }
        QVERIFY(!ParseReplay(bytes));
        const QString path = SandboxRoot() + QStringLiteral("/damaged-replay");
        WriteBytes(path, bytes);
        QCOMPARE(ReadReplayFile(path).read, ReplayRead::Damaged);
        QCOMPARE(ReadReplayFile(path + QStringLiteral("-none")).read, ReplayRead::Missing);
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestRaceReplay)
#include "test_race_replay.moc"
