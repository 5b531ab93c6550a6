// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/menu_rules.h"
#include "game/files/records.h"
#include "game/rules/odds.h"
#include "game/rules/race_cycle.h"
#include "game/rules/settlement.h"
#include "tests/support/disk_refusal.h"
#include "tests/support/game_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

using namespace gallopa;
using namespace gallopa::test;

namespace {
// The draws of one ordinary card: six distinct file picks, the twelve odds draws, the
// six condition rolls.
void scriptOrdinaryCard(GameFixture& f, int files, std::array<int, 6> picks,
                        std::array<int, 6> rolls) {
    // Indexes from 0 into the files still in the draw. They must be distinct, as a repeat makes
    // the card draw again and moves the rest of the script.
    for (int p : picks) {
        f.random.pushWhole(0, files - 1, p);
    }
    // The odds are drawn between the horses and the conditions. Without these values they would
    // use up the rolls meant for the conditions.
    for (int i = 0; i < 12; ++i) {
        f.random.push(0.5);
    }
    for (int d : rolls) {
        f.random.pushWhole(0, 9, d);
    }
}

// The last roll decides the course: 9 is odd and keeps the standard one, 0 is even and sets up the
// 1600 one. Rolls 5 and 9 both mean 変化なし, so with the odd set no parameter of the card is altered.
constexpr std::array<int, 6> kOddRolls{5, 5, 5, 5, 5, 9};
constexpr std::array<int, 6> kEvenRolls{5, 5, 5, 5, 5, 0};

// Runs the race the window would run: the race timer, then tmrEnding, at test speed.
bool runToSettlement(GameFixture& f) {
    // The caller must have started the race already. Speed 0 and the short ending interval shorten
    // the waiting, not the course of the race.
    f.game->setRaceSpeed(0);
    f.clock->endingTimer().setInterval(20);
    // The spy is in place before the event loop runs, so the settlement cannot be missed; the
    // timers fire during wait().
    QSignalSpy settled(f.clock.get(), &RaceClock::raceSettled);
    return settled.wait(20000) && RaceCaption(*f.game) == kModeIdle;
}

// Ticks the running race by hand until frame 1 has stopped.
void runUntilFrameOneStops(Game& game) {
    // The limit ends the loop even if frame 1 never stops. No events are handled here, so the race
    // timer cannot tick or settle the race in between.
    for (int tick = 0; tick < 2000 && game.race().runner(1).running; ++tick) {
        StepRace(game);
    }
    QVERIFY(!game.race().runner(1).running);
}
} // namespace

// The tests press the buttons as a player would, and the state of the game decides what a press
// does: the race button draws a card when idle and starts the race when betting is open. On the
// 1600 course the course button starts it instead. The timers or a direct call then settle the
// race, which brings the game back to idle for the next card.
class TestRaceCycle : public QObject {
    Q_OBJECT
private slots:
    void ordinaryCardRaisesEveryStart() {
        GameFixture f;
        f.writeHorses(6);
        // 11 starts with 3 + 2 + 1 placings leave 5 without a place, the last number of the info
        // line below.
        UmaRecord raced = MakeHorse("ウマ3", 11);
        raced.wins = 3;
        raced.seconds = 2;
        raced.thirds = 1;
        QVERIFY(WriteUmaFile(f.path("HORSE03.HOR"), raced, WithPrize::No).ok());
        // Tickets left over from before; a new card has to free both places.
        f.game->addTicket({Selection::Pair(1, 2), 200});
        f.game->addTicket({Selection::Pair(1, 2), 200});
        // Index 2 comes first, so HORSE03.HOR with its record runs in frame 1.
        scriptOrdinaryCard(f, 6, {2, 0, 5, 1, 4, 3}, kOddRolls);
        QSignalSpy end(f.game.get(), &Game::programEndRequested);

        PressRaceButton(*f.game);

        QVERIFY(f.prompter.boxes.isEmpty());
        const TurfButtons& c = TurfButtonsNow(*f.game);
        QCOMPARE(NameCaptions(*f.game),
                 (std::array<QString, 6>{"ウマ3", "ウマ1", "ウマ6", "ウマ2", "ウマ5", "ウマ4"}));
        // The info line is the record as read, before this start.
        QCOMPARE(InfoCaptions(*f.game)[0], QStringLiteral("(3,2,1,5) 普通タイプ"));
        QCOMPARE(InfoCaptions(*f.game)[1], QStringLiteral("(0,0,0,0) 普通タイプ"));
        // The file already counts this start, 11 + 1, while the caption above was made from the
        // record as it was read.
        QCOMPARE(ReadUmaFile(f.path("HORSE03.HOR"), WithPrize::No)->starts, 12);
        for (int i = 1; i <= 6; ++i) {
            const QString file =
                f.path(QStringLiteral("HORSE%1.HOR").arg(i, 2, 10, QLatin1Char('0')));
            const QByteArray bytes = ReadBytes(file);
            // The starts are the last value of a horse file, so its end shows the new count: 12
            // for the raced horse, 1 for the others.
            QVERIFY2(bytes.endsWith(i == 3 ? "\"12\"\r\n" : "\"1\"\r\n"), bytes.constData());
        }
        QVERIFY(c.frameButtonsEnabled);
        QCOMPARE(RaceCaption(*f.game), kModeBetting);
        // Special entry is closed from the moment a card is open for betting.
        QVERIFY(!MenuStateNow(*f.game).specialEntryEnabled);
        QVERIFY(c.raceShown && !c.courseShown);
        QVERIFY(c.startLineShown && c.cardDetailsShown);
        QVERIFY(f.game->tickets()[1].isFree());
        for (int odds : f.game->odds().pairs) {
            QVERIFY(odds > 0);
        }
        QCOMPARE(f.game->card().frame(1).fileName, QStringLiteral("HORSE03.HOR"));
        QCOMPARE(end.size(), 0);
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    void evenRollSetsUpThe1600Course() {
        GameFixture f;
        f.writeHorses(8);
        // Eight files for six frames: each pick is drawn from 0 to 7 and two files stay out.
        scriptOrdinaryCard(f, 8, {0, 1, 2, 3, 4, 5}, kEvenRolls);
        PressRaceButton(*f.game);
        const TurfButtons& c = TurfButtonsNow(*f.game);
        QVERIFY(!c.raceShown && !c.raceEnabled);
        QVERIFY(c.courseShown);
        QCOMPARE(CourseCaption(*f.game), QStringLiteral("発走"));
        QVERIFY(c.startLine2Shown && !c.startLineShown);
        QCOMPARE(f.game->race().runner(1).left, 11640);
        QCOMPARE(f.game->race().runner(1).facing, race::Facing::Left);
    }

    void drawRepeatsAnIndexAlreadyTaken() {
        GameFixture f;
        f.writeHorses(7);
        // Frame 2 first draws frame 1's file again and must draw once more.
        for (int p : {3, 3, 0, 1, 2, 4, 5}) {
            // Seven values for six frames: 3 for frame 1, 3 again and refused, then 0 for frame 2,
            // so ウマ1 runs there. Odds and conditions are not scripted, as nothing below depends on
            // them.
            f.random.pushWhole(0, 6, p);
        }
        PressRaceButton(*f.game);
        QCOMPARE(NameCaptions(*f.game)[1], QStringLiteral("ウマ1"));
        // Index 6 was never picked, and a horse outside the card gets no start.
        QCOMPARE(ReadUmaFile(f.path("HORSE07.HOR"), WithPrize::No)->starts, 0);
    }

    void tooFewFilesRefuseTheCard_data() {
        QTest::addColumn<int>("files");
        QTest::newRow("none") << 0;
        // One file short of a full card, to show that a partly filled card is refused as well.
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
        // The refusal comes before any start is written.
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
        QVERIFY(!TurfButtonsNow(*f.game).frameButtonsEnabled);
        QVERIFY(MenuStateNow(*f.game).specialEntryEnabled);
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    // A horse file that cannot be written back keeps the forced end.
    void unwritableHorseFileEndsTheProgram() {
        GameFixture f;
        f.writeHorses(6);
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kOddRolls);
        QSignalSpy end(f.game.get(), &Game::programEndRequested);
        {
            // Writes are refused as long as this object lives, so the inner scope holds the press
            // alone.
            gallopa::test::DiskRefusal fullDisk;
            PressRaceButton(*f.game);
        }
        QCOMPARE(f.prompter.boxes.size(), 1);
        QCOMPARE(f.prompter.boxes[0].title, QStringLiteral("警告"));
        // Frame 1 runs HORSE01.HOR, the first file to be written back, and the box names it. A
        // single box shows that the card stops at the first failure.
        QVERIFY(f.prompter.boxes[0].text.startsWith(QStringLiteral("HORSE01.HOR: ")));
        QVERIFY(f.prompter.boxes[0].text.endsWith(QStringLiteral("\rプログラムを強制終了します")));
        QCOMPARE(end.size(), 1);
        // The signal carries 1, the value that stands for a forced end in the purse tests too.
        QCOMPARE(end.at(0).at(0).toInt(), 1);
    }

    // A damaged horse file drawn for a card is left out with one box naming it, and
    // another is drawn: the game goes on, with the coins in hand.
    void damagedHorseFileIsLeftOutOfTheDraw_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The reason counts the values that were found, out of the seven a horse file needs.
        QTest::newRow("empty") << QByteArray() << "馬のデータが足りません（7 項目のうち 0 項目）";
        QTest::newRow("three values") << QByteArray("\"a\"\r\n\"b\"\r\n\"c\"\r\n")
                                      << "馬のデータが足りません（7 項目のうち 3 項目）";
        // All seven values are there, so the count passes and the name is what fails: 0x81 begins
        // a two-byte character in Shift-JIS, and a space cannot be its second byte.
        QTest::newRow("name not Shift-JIS")
            << QByteArray("\"\x81 \"\r\n\"123953005260868882371741481443718814514958130139141\"\r\n"
                          "\"c\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n")
            << "Shift-JIS として読めない文字があります";
    }
    void damagedHorseFileIsLeftOutOfTheDraw() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        GameFixture f;
        f.writeHorses(7);
        gallopa::test::WriteBytes(f.path("HORSE01.HOR"), bytes);
        f.game->setPurse(100000);
        // Frame 1 draws HORSE01 first; the draw goes on over the six files left.
        f.random.pushWhole(0, 6, 0);
        // Without HORSE01.HOR the indexes move down by one: 0 is now HORSE02.HOR, and the card
        // runs from ウマ2 to ウマ7.
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kOddRolls);
        QSignalSpy end(f.game.get(), &Game::programEndRequested);
        PressRaceButton(*f.game);
        QCOMPARE(f.prompter.texts(), QStringList{"HORSE01.HOR: " + reason +
                                                 "\rこの馬は出走させず、ほかの馬を選びます"});
        QCOMPARE(f.prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(end.size(), 0);
        QCOMPARE(RaceCaption(*f.game), kModeBetting);
        QCOMPARE(NameCaptions(*f.game),
                 (std::array<QString, 6>{"ウマ2", "ウマ3", "ウマ4", "ウマ5", "ウマ6", "ウマ7"}));
        QVERIFY(TurfButtonsNow(*f.game).frameButtonsEnabled);
        QCOMPARE(f.game->purse(), qint64(100000));
        // The damaged file is left byte for byte as it was found, not repaired or rewritten.
        QCOMPARE(gallopa::test::ReadBytes(f.path("HORSE01.HOR")), bytes);
        // The six horses that did get in have one start each, so the draw that was repeated
        // counted nothing twice.
        for (int i = 2; i <= 7; ++i) {
            QCOMPARE(ReadUmaFile(f.path(QStringLiteral("HORSE%1.HOR").arg(i, 2, 10, QChar(u'0'))),
                                 WithPrize::No)
                         ->starts,
                     1);
        }
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    // With fewer than six readable files left the card is the "no files" one: nothing
    // written, no start counted, the race button idle.
    void tooFewReadableFilesRefuseTheCard() {
        GameFixture f;
        f.writeHorses(6);
        gallopa::test::WriteBytes(f.path("HORSE04.HOR"), "\"short\"\r\n");
        const auto before = f.snapshot();
        // Index 0 is readable; index 3 is the damaged HORSE04.HOR. That leaves five files for six
        // frames, so the card ends after these two draws.
        f.random.pushWhole(0, 5, 0);
        f.random.pushWhole(0, 5, 3);
        QSignalSpy end(f.game.get(), &Game::programEndRequested);
        PressRaceButton(*f.game);
        // The order matters: first the box about the file, then the one that refuses the card.
        QCOMPARE(f.prompter.texts(),
                 (QStringList{"HORSE04.HOR: 馬のデータが足りません（7 項目のうち 1 項目）"
                              "\rこの馬は出走させず、ほかの馬を選びます",
                              "ファイルがありません"}));
        QCOMPARE(end.size(), 0);
        // HORSE01.HOR had been drawn already and still has no new start, so starts may not be
        // written before all six horses are known.
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
        QVERIFY(!TurfButtonsNow(*f.game).frameButtonsEnabled);
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    // A write that fails half-way through the card takes back the starts it counted:
    // the card was never drawn.
    void failedWriteCountsNoStart() {
        GameFixture f;
        f.writeHorses(6);
        // The long comment makes this file bigger than the others, so a size limit can stop it and
        // let them through.
        UmaRecord longer = MakeHorse("ウマ3");
        longer.comment = QStringLiteral("とても長いコメントで、ほかの馬のファイルより大きい");
        QVERIFY(WriteUmaFile(f.path("HORSE03.HOR"), longer, WithPrize::No).ok());
        const auto before = f.snapshot();
        // Drawn in file order, so HORSE01.HOR and HORSE02.HOR come before the one that fails.
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kOddRolls);
        QSignalSpy end(f.game.get(), &Game::programEndRequested);
        {
            // Room for the small files, not for HORSE03.HOR.
            gallopa::test::DiskRefusal limit(
                static_cast<rlim_t>(gallopa::test::ReadBytes(f.path("HORSE01.HOR")).size()));
            // The small files keep their size when "0" turns into "1", so they fit within the
            // limit, and so does putting them back.
            PressRaceButton(*f.game);
        }
        QCOMPARE(f.prompter.boxes.size(), 1);
        QVERIFY(f.prompter.boxes[0].text.startsWith(QStringLiteral("HORSE03.HOR: ")));
        QCOMPARE(end.size(), 1);
        // Equal to the state before the press: the starts already written for the first two horses
        // have been taken out again.
        QCOMPARE(f.snapshot(), before);
    }

    void standardStartClosesBetting() {
        GameFixture f;
        f.writeHorses(6);
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kOddRolls);
        PressRaceButton(*f.game);
        // Made after the card was drawn, so the one signal expected below belongs to the second
        // press, the start.
        QSignalSpy closed(f.game.get(), &Game::bettingClosed);
        PressRaceButton(*f.game);
        const TurfButtons& c = TurfButtonsNow(*f.game);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!c.frameButtonsEnabled && !c.cardDetailsShown && !c.startLineShown);
        QVERIFY(!MenuStateNow(*f.game).specialEntryEnabled && !c.raceEnabled);
        QVERIFY(f.game->raceClockRunning());
        // The runners start where the card put them.
        QCOMPARE(f.game->race().runner(4).top, 8280);
        for (int k = 1; k <= 6; ++k) {
            QVERIFY(f.game->race().runner(k).running);
            // The runners take the parameters of the card with the conditions already applied, not
            // the figures of the file.
            QCOMPARE(f.game->race().runner(k).p, f.game->card().frame(k).params);
        }
    }

    void course1600StartShowsTheRaceButtonDisabled() {
        GameFixture f;
        f.writeHorses(6);
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kEvenRolls);
        PressRaceButton(*f.game);
        // The card is set up for 1600 by the even roll, so one press of the course button starts
        // the race.
        PressCourseButton(*f.game);
        const TurfButtons& c = TurfButtonsNow(*f.game);
        QVERIFY(!c.courseShown && !c.startLine2Shown);
        // The race button comes back into view at the start but cannot be pressed while the field
        // is running.
        QVERIFY(c.raceShown && !c.raceEnabled);
        QVERIFY(!c.frameButtonsEnabled && !MenuStateNow(*f.game).specialEntryEnabled);
        QVERIFY(f.game->race().runner(1).running);
    }

    void hiddenCourseOffer_data() {
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("frame1Running");
        QTest::addColumn<bool>("offered");
        // The offer needs all three: a drawn card, the right button and frame 1 at rest. Each of
        // the other rows breaks one of them.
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
        if (frame1Running) {
            // The second press starts the race, which sets frame 1 running; it needs the card
            // drawn above.
            PressRaceButton(*f.game);
        }
        PressFinishingPost(*f.game, right);
        QCOMPARE(TurfButtonsNow(*f.game).courseShown, offered);
        QCOMPARE(TurfButtonsNow(*f.game).raceShown, !offered);
        // The offer swaps the buttons but sets nothing up yet, so the caption stays the idle one,
        // which the next press of the course button depends on.
        QCOMPARE(CourseCaption(*f.game), kCourseIdle);
    }

    void offeredCourseSetsUpThenStarts() {
        GameFixture f;
        f.writeHorses(6);
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kOddRolls);
        PressRaceButton(*f.game);
        PressFinishingPost(*f.game, true);
        // One button, two steps, told apart by its caption: this press moves the field, for frame
        // 3 to 3360 - 960 = 2400, and the next one starts the race.
        PressCourseButton(*f.game); // "1600M": the set-up
        QCOMPARE(CourseCaption(*f.game), QStringLiteral("発走"));
        QCOMPARE(f.game->race().runner(3).top, 2400);
        QVERIFY(!TurfButtonsNow(*f.game).raceEnabled);
        QCOMPARE(f.prompter.busyDepth, 0);
        PressCourseButton(*f.game); // "発走": the start
        QVERIFY(f.game->raceClockRunning());
    }

    // Frame 1 stopped behind the post, the race not yet settled: the post click swaps the
    // buttons, and the settlement must leave the window idle all the same.
    void postClickDuringARaceLeavesTheWindowIdleAfterSettling() {
        GameFixture f;
        f.writeHorses(6);
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kOddRolls);
        PressRaceButton(*f.game);
        PressRaceButton(*f.game);
        // While frame 1 runs the post ignores the click, so the race has to get this far before
        // the buttons can be swapped.
        runUntilFrameOneStops(*f.game);
        PressFinishingPost(*f.game, true);
        QVERIFY(TurfButtonsNow(*f.game).courseShown);

        // Called directly instead of waiting for the ending timer, so the state left by the click
        // is what gets settled.
        SettleRace(*f.game);

        const TurfButtons& c = TurfButtonsNow(*f.game);
        QVERIFY(c.raceShown && c.raceEnabled && !c.courseShown);
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
        QCOMPARE(CourseCaption(*f.game), kCourseIdle);
        // A further card proves that the race button works again and is not just drawn as enabled.
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, kOddRolls);
        PressRaceButton(*f.game);
        QCOMPARE(RaceCaption(*f.game), kModeBetting);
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
        // The list of winners starts with its heading line alone, so the race must add exactly one
        // line to it.
        gallopa::test::WriteBytes(f.path("KATIUMA.DAT"), gallopa::test::Sjis("\"枠　馬名\"\r\n"));
        scriptOrdinaryCard(f, 6, {0, 1, 2, 3, 4, 5}, rolls);
        PressRaceButton(*f.game);
        // Counts the ending timer from before the start: it has to fire once for a race, or the
        // race would be settled twice.
        QSignalSpy ended(&f.clock->endingTimer(), &QTimer::timeout);
        QCOMPARE(TurfButtonsNow(*f.game).courseShown, course1600);
        if (course1600) {
            PressCourseButton(*f.game);
        } else {
            PressRaceButton(*f.game);
        }
        // Both courses end in the same way, so from here on the checks do not depend on the row.
        QVERIFY(runToSettlement(f));
        QCOMPARE(ended.size(), 1);

        // The payout box appears although no ticket was bought.
        QCOMPARE(f.prompter.boxes.size(), 1);
        QCOMPARE(f.prompter.boxes[0].title, QStringLiteral("払戻"));
        const auto& places = PlaceCaptions(*f.game);
        QSet<QChar> frames;
        for (const QString& p : places) {
            // A place caption is the frame number, a point and the name of the horse, as in
            // "3.ウマ3"; the checks below take it apart by position.
            QCOMPARE(p.mid(1, 1), QStringLiteral("."));
            const int frame = p.left(1).toInt();
            QCOMPARE(p.mid(2), f.game->card().frame(frame).record.name);
            frames.insert(p[0]);
        }
        // A set drops duplicates, so three entries mean three different frames.
        QCOMPARE(frames.size(), 3);
        const QStringList winners = *ReadHistory(f.folder, HistoryFile::Winners);
        QCOMPARE(winners, (QStringList{"枠　馬名", places[0]}));
        const Entrant& winner = f.game->card().frame(places[0].left(1).toInt());
        // The winner's file went from 0 wins to 1, found through the frame number in the first
        // place caption.
        QCOMPARE(ReadUmaFile(f.path(winner.fileName), WithPrize::No)->wins, 1);
        const TurfButtons& c = TurfButtonsNow(*f.game);
        QVERIFY(c.raceEnabled && c.raceShown && MenuStateNow(*f.game).specialEntryEnabled);
        QCOMPARE(CourseCaption(*f.game), kCourseIdle);
        QCOMPARE(f.game->countdown(), 3);
        // Neither timer may stay active, or it would run into the next card.
        QVERIFY(!f.game->raceClockRunning() && !f.game->endingArmed());
    }

    void speedChangeAppliesFromTheNextTick() {
        GameFixture f;
        f.writeHorses(6);
        PressRaceButton(*f.game);
        PressRaceButton(*f.game);
        f.game->setRaceSpeed(350);
        // The timer of the running race takes the new interval directly; no restart is needed and
        // the race goes on.
        QCOMPARE(f.clock->raceTimer().interval(), 350);
        QVERIFY(f.game->raceClockRunning());
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestRaceCycle)
#include "test_race_cycle.moc"
