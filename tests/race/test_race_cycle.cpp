/*
 * Plays the ordinary race from the card to the settlement through the same button functions the
 * window calls, then checks the controls, the horse files and the message boxes. The race button
 * draws a card when the game is idle and starts the race once a card stands; on the 1600M course
 * the course button makes the start. From there the race timer and the ending timer carry the race
 * to its settlement, which makes the game idle again. Random draws come from the fixture's queue,
 * so a test that scripts them must fill it before the press that uses them, in the exact order of
 * use.
 */
#include "betting/settlement.h"
#include "core/odds.h"
#include "race/race_cycle.h"
#include "roster/records.h"
#include "tests/support/game_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

using namespace gallopa;
using gallopa::test::GameFixture;
using gallopa::test::MakeHorse;
using gallopa::test::ReadBytes;

namespace {
// The draws of one ordinary card: six distinct file picks, the twelve odds draws, the
// six condition rolls.
void scriptOrdinaryCard(GameFixture& f, int files, std::array<int, 6> picks,
                        std::array<int, 6> rolls) {
    // Picks are positions in the file list counted from 0, so pick 2 is HORSE03.HOR. The upper end
    // must match the number of horse files in the folder, or the queued value would land on
    // another file.
    for (int p : picks) {
        f.random.pushWhole(0, files - 1, p);
    }
    // No test looks at the exact odds, so a middle value will do, but the count matters: the
    // condition rolls are next in the queue.
    for (int i = 0; i < 12; ++i) {
        f.random.push(0.5);
    }
    for (int d : rolls) {
        f.random.pushWhole(0, 9, d);
    }
}

// The two sets differ only in the sixth roll, whose parity picks the course: 9 is odd and keeps
// the standard course, 0 is even and sets up the 1600M one.
constexpr std::array<int, 6> kOddRolls{5, 5, 5, 5, 5, 9};
constexpr std::array<int, 6> kEvenRolls{5, 5, 5, 5, 5, 0};

// Runs the race the window would run: the race timer, then tmrEnding, at test speed.
bool runToSettlement(Game& game, int timeoutMs = 20000) {
    // Call this only after the start. Before a card is drawn the caption is already idle, and the
    // wait would succeed at once without any race.
    game.setRaceSpeed(0);
    game.endingTimer().setInterval(20);
    // The wait runs the event loop, without which neither timer would fire. It returns false if
    // the caption is not idle again within the time limit.
    return QTest::qWaitFor([&] { return game.controls().raceCaption == kModeIdle; }, timeoutMs);
}
} // namespace

class TestRaceCycle : public QObject {
    Q_OBJECT
private slots:
    void ordinaryCardRaisesEveryStart() {
        GameFixture f;
        f.writeHorses(6);
        // Eleven starts less 3, 2 and 1 placings leave 5, the last number of the info line checked
        // below.
        UmaRecord raced = MakeHorse("ウマ3", "11");
        raced.wins = "3";
        raced.seconds = "2";
        raced.thirds = "1";
        // Written after writeHorses so that it replaces the plain HORSE03.HOR; the other way round
        // the record would be lost.
        WriteUmaFile(f.path("HORSE03.HOR"), raced, WithPrize::No);
        // A bet left from an earlier race, which drawing a card must clear.
        f.game->tickets()[1] = {QStringLiteral("1-2"), QStringLiteral("200")};
        scriptOrdinaryCard(f, 6, {2, 0, 5, 1, 4, 3}, kOddRolls);
        QSignalSpy end(f.game.get(), &Game::programEndRequested);

        PressRaceButton(*f.game);

        QVERIFY(f.prompter.boxes.isEmpty());
        const TurfControls& c = f.game->controls();
        // Pick by pick: 2 is ウマ3, 0 is ウマ1, 5 is ウマ6, and so on, which shows that frames are
        // filled in the order of the draws.
        QCOMPARE(c.names,
                 (std::array<QString, 6>{"ウマ3", "ウマ1", "ウマ6", "ウマ2", "ウマ5", "ウマ4"}));
        // The info line is the record as read, before this start.
        QCOMPARE(c.infos[0], QStringLiteral("(3,2,1,5) 普通タイプ"));
        QCOMPARE(c.infos[1], QStringLiteral("(0,0,0,0) 普通タイプ"));
        QCOMPARE(ReadUmaFile(f.path("HORSE03.HOR"), WithPrize::No).starts, QStringLiteral("12"));
        for (int i = 1; i <= 6; ++i) {
            const QString file =
                f.path(QStringLiteral("HORSE%1.HOR").arg(i, 2, 10, QLatin1Char('0')));
            const QByteArray bytes = ReadBytes(file);
            // Without a prize the number of starts is the last line of a horse file, so the end of
            // the bytes shows both the new count and the closing line break.
            QVERIFY2(bytes.endsWith(i == 3 ? "\"12\"\r\n" : "\"1\"\r\n"), bytes.constData());
        }
        QVERIFY(c.frameButtonsEnabled);
        QCOMPARE(c.raceCaption, kModeBetting);
        QVERIFY(!c.specialEntryEnabled);
        // The odd sixth roll leaves the race button as the one that starts the race.
        QVERIFY(c.raceVisible && !c.courseVisible);
        QVERIFY(c.startLineVisible && c.cardDetailsVisible);
        QVERIFY(f.game->tickets()[1].isFree());
        for (const QString& odds : f.game->oddsBoard()) {
            QVERIFY(!odds.isEmpty());
        }
        QCOMPARE(f.game->card().frame(1).fileName, QStringLiteral("HORSE03.HOR"));
        QCOMPARE(end.size(), 0);
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    void evenRollSetsUpThe1600Course() {
        GameFixture f;
        // Eight files widen the pick range to 0 to 7, so the card must cope with more files than
        // frames.
        f.writeHorses(8);
        scriptOrdinaryCard(f, 8, {0, 1, 2, 3, 4, 5}, kEvenRolls);
        PressRaceButton(*f.game);
        const TurfControls& c = f.game->controls();
        // The race button is hidden as well as disabled here, so the start can come only from the
        // course button.
        QVERIFY(!c.raceVisible && !c.raceEnabled);
        QVERIFY(c.courseVisible);
        QCOMPARE(c.courseCaption, QStringLiteral("発走"));
        QVERIFY(c.startLine2Visible && !c.startLineVisible);
        QCOMPARE(f.game->race().runner(1).left, 11640);
        QCOMPARE(f.game->race().runner(1).facing, race::Facing::Left);
    }

    void drawRepeatsAnIndexAlreadyTaken() {
        GameFixture f;
        f.writeHorses(7);
        // Frame 2 first draws frame 1's file again and must draw once more.
        for (int p : {3, 3, 0, 1, 2, 4, 5}) {
            f.random.pushWhole(0, 6, p);
        }
        PressRaceButton(*f.game);
        QCOMPARE(f.game->controls().names[1], QStringLiteral("ウマ1"));
        // Index 6 is never drawn, so the seventh horse must not be charged a start.
        QCOMPARE(ReadUmaFile(f.path("HORSE07.HOR"), WithPrize::No).starts, QStringLiteral("0"));
    }

    void tooFewFilesRefuseTheCard_data() {
        QTest::addColumn<int>("files");
        QTest::newRow("none") << 0;
        // Five is the largest count that is still too small. Six different picks cannot come from
        // five files, so drawing again on a repeat would never end; the count has to be checked
        // before the first draw.
        QTest::newRow("five") << 5;
    }
    void tooFewFilesRefuseTheCard() {
        QFETCH(int, files);
        GameFixture f;
        f.writeHorses(files);
        const auto before = f.snapshot();
        PressRaceButton(*f.game);
        QCOMPARE(f.prompter.boxes.size(), 1);
        QCOMPARE(f.prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(f.prompter.boxes[0].text, QStringLiteral("ファイルがありません"));
        QCOMPARE(f.prompter.boxes[0].icon, BoxIcon::Exclamation);
        // A refused card must not have raised the starts of any horse.
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(f.game->controls().raceCaption, kModeIdle);
        QVERIFY(!f.game->controls().frameButtonsEnabled);
        QVERIFY(f.game->controls().specialEntryEnabled);
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    void unreadableHorseFileEndsTheProgram() {
        GameFixture f;
        f.writeHorses(6);
        // Two lines are too few for a horse record, so reading the file fails while the card is
        // being built.
        gallopa::test::WriteBytes(f.path("HORSE01.HOR"), "\"too\"\r\n\"short\"\r\n");
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kOddRolls);
        QSignalSpy end(f.game.get(), &Game::programEndRequested);
        PressRaceButton(*f.game);
        QCOMPARE(f.prompter.boxes.size(), 1);
        QCOMPARE(f.prompter.boxes[0].title, QStringLiteral("警告"));
        QVERIFY(f.prompter.boxes[0].text.startsWith(QStringLiteral("HORSE01.HOR: ")));
        QVERIFY(f.prompter.boxes[0].text.endsWith(QStringLiteral("\rプログラムを強制終了します")));
        QCOMPARE(end.size(), 1);
        // The signal carries the exit status, 1 for a failure. As the end is only requested, the
        // test can go on and look at it.
        QCOMPARE(end.at(0).at(0).toInt(), 1);
    }

    void standardStartClosesBetting() {
        GameFixture f;
        f.writeHorses(6);
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kOddRolls);
        PressRaceButton(*f.game);
        // Created between the two presses, so it counts just what the start sends out.
        QSignalSpy closed(f.game.get(), &Game::bettingClosed);
        PressRaceButton(*f.game);
        const TurfControls& c = f.game->controls();
        QCOMPARE(closed.size(), 1);
        QVERIFY(!c.frameButtonsEnabled && !c.cardDetailsVisible && !c.startLineVisible);
        QVERIFY(!c.specialEntryEnabled && !c.raceEnabled);
        // The test does not run the event loop after the press, so the timer is active but has not
        // moved the runners yet.
        QVERIFY(f.game->raceTimer().isActive());
        // The runners start where the card put them.
        QCOMPARE(f.game->race().runner(4).top, 8280);
        for (int k = 1; k <= 6; ++k) {
            QVERIFY(f.game->race().runner(k).running);
            // Each runner races with the figures of the card frame of the same number; both count
            // from 1.
            QCOMPARE(f.game->race().runner(k).p, f.game->card().frame(k).params);
        }
    }

    void course1600StartShowsTheRaceButtonDisabled() {
        GameFixture f;
        f.writeHorses(6);
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kEvenRolls);
        PressRaceButton(*f.game);
        PressCourseButton(*f.game);
        const TurfControls& c = f.game->controls();
        QVERIFY(!c.courseVisible && !c.startLine2Visible);
        QVERIFY(c.raceVisible && !c.raceEnabled);
        QVERIFY(!c.frameButtonsEnabled && !c.specialEntryEnabled);
        QVERIFY(f.game->race().runner(1).running);
    }

    void hiddenCourseOffer_data() {
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("frame1Running");
        QTest::addColumn<bool>("offered");
        // The offer needs all three at once: a card, a right click and frame 1 standing still.
        // Each of the other rows breaks exactly one of them.
        QTest::newRow("right click on a drawn card") << true << true << false << true;
        QTest::newRow("left click") << true << false << false << false;
        QTest::newRow("no card yet") << false << true << false << false;
        QTest::newRow("frame 1 running") << true << true << true << false;
    }
    void hiddenCourseOffer() {
        QFETCH(bool, drawn);
        QFETCH(bool, right);
        QFETCH(bool, frame1Running);
        QFETCH(bool, offered);
        GameFixture f;
        f.writeHorses(6);
        if (drawn) {
            scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kOddRolls);
            PressRaceButton(*f.game);
        }
        // Set by hand, so the row tests this one flag without starting a race and its timer.
        f.game->race().runner(1).running = frame1Running;
        PressFinishingPost(*f.game, right);
        QCOMPARE(f.game->controls().courseVisible, offered);
        // One of the two buttons is on show at any time, never both.
        QCOMPARE(f.game->controls().raceVisible, !offered);
        QCOMPARE(f.game->controls().courseCaption, kCourseIdle);
    }

    void offeredCourseSetsUpThenStarts() {
        GameFixture f;
        f.writeHorses(6);
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kOddRolls);
        PressRaceButton(*f.game);
        PressFinishingPost(*f.game, true);
        PressCourseButton(*f.game); // "1600M": the set-up
        QCOMPARE(f.game->controls().courseCaption, QStringLiteral("発走"));
        // The card was first laid out for the standard course; the set-up has to move the runners
        // to their 1600M places before the start.
        QCOMPARE(f.game->race().runner(3).top, 2400);
        QVERIFY(!f.game->controls().raceEnabled);
        QCOMPARE(f.prompter.busyDepth, 0);
        PressCourseButton(*f.game); // "発走": the start
        QVERIFY(f.game->raceTimer().isActive());
    }

    // Frame 1 stopped behind the post, the race not yet settled: the post click swaps the
    // buttons, and the settlement must leave the window idle all the same.
    void postClickDuringARaceLeavesTheWindowIdleAfterSettling() {
        GameFixture f;
        f.writeHorses(6);
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kOddRolls);
        PressRaceButton(*f.game);
        PressRaceButton(*f.game);
        // Only frame 1 is stopped, since the post click looks at that runner alone; the others
        // still count as running.
        f.game->race().runner(1).running = false;
        PressFinishingPost(*f.game, true);
        QVERIFY(f.game->controls().courseVisible);

        // Called directly in place of the timers, so the settlement meets the swapped buttons just
        // as the click left them.
        SettleRace(*f.game);

        const TurfControls& c = f.game->controls();
        QVERIFY(c.raceVisible && c.raceEnabled && !c.courseVisible);
        QCOMPARE(c.raceCaption, kModeIdle);
        QCOMPARE(c.courseCaption, kCourseIdle);
        // The first card used up its draws, so a second set is queued. The press must draw a card
        // again, which proves that the cycle can restart.
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kOddRolls);
        PressRaceButton(*f.game);
        QCOMPARE(f.game->controls().raceCaption, kModeBetting);
    }

    void aBettingRaceRunsToItsSettlement_data() {
        QTest::addColumn<bool>("course1600");
        QTest::newRow("standard course") << false;
        QTest::newRow("1600M course") << true;
    }
    void aBettingRaceRunsToItsSettlement() {
        QFETCH(bool, course1600);
        const auto rolls = course1600 ? kEvenRolls : kOddRolls;
        GameFixture f;
        f.writeHorses(6);
        // With the heading already in the file, the winner has to be added behind it and not
        // written over it.
        gallopa::test::WriteBytes(f.path("KATIUMA.DAT"), gallopa::test::Sjis("\"枠　馬名\"\r\n"));
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, rolls);
        PressRaceButton(*f.game);
        // Counts how often the ending timer fires; a second time would settle the same race twice.
        QSignalSpy ended(&f.game->endingTimer(), &QTimer::timeout);
        QCOMPARE(f.game->controls().courseVisible, course1600);
        if (course1600) {
            PressCourseButton(*f.game);
        } else {
            PressRaceButton(*f.game);
        }
        QVERIFY(runToSettlement(*f.game));
        QCOMPARE(ended.size(), 1);

        // No ticket was bought, yet the payout box is shown once.
        QCOMPARE(f.prompter.boxes.size(), 1);
        QCOMPARE(f.prompter.boxes[0].title, QStringLiteral("払戻"));
        const auto& places = f.game->controls().places;
        QSet<QChar> frames;
        for (const QString& p : places) {
            QCOMPARE(p.mid(1, 1), QStringLiteral("."));
            // A place reads as frame, dot, name, such as "3.ウマ3". One character is enough for the
            // frame because there are only six.
            const int frame = p.left(1).toInt();
            QCOMPARE(p.mid(2), f.game->card().frame(frame).record.name);
            frames.insert(p[0]);
        }
        // Three different frames: no horse may take two places.
        QCOMPARE(frames.size(), 3);
        const QStringList winners = ReadHistory(*f.game, HistoryFile::Winners);
        QCOMPARE(winners, (QStringList{"枠　馬名", places[0]}));
        const Entrant& winner = f.game->card().frame(places[0].left(1).toInt());
        // The fixture's horses begin without a win, so 1 means that the settlement wrote to the
        // winner's file exactly once.
        QCOMPARE(ReadUmaFile(f.path(winner.fileName), WithPrize::No).wins, QStringLiteral("1"));
        const TurfControls& c = f.game->controls();
        QVERIFY(c.raceEnabled && c.raceVisible && c.specialEntryEnabled);
        QCOMPARE(c.courseCaption, kCourseIdle);
        QCOMPARE(c.countdown, 3);
        // Both timers must be at rest, or a late tick would reach a game that is already idle.
        QVERIFY(!f.game->raceTimer().isActive() && !f.game->endingTimer().isActive());
    }

    void speedChangeAppliesFromTheNextTick() {
        GameFixture f;
        f.writeHorses(6);
        // Nothing is scripted, since any card and either set of odds will do for a check of the
        // timer.
        PressRaceButton(*f.game);
        PressRaceButton(*f.game);
        f.game->setRaceSpeed(350);
        QCOMPARE(f.game->raceTimer().interval(), 350);
        QVERIFY(f.game->raceTimer().isActive());
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestRaceCycle)
#include "test_race_cycle.moc"
