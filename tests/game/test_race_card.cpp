// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/cards.h"
#include "game/rules/race_cycle.h"
#include "tests/support/game_fixture.h"

#include <QCoreApplication>

using namespace gallopa;
using namespace gallopa::test;

namespace {
// The draws of one normal card: six distinct files, the own frame, six condition rolls.
void scriptNormalCard(GameFixture& f, int files, std::array<int, 6> picks, int ownFrame,
                      std::array<int, 6> rolls) {
    // Picks count from 0 within the files and must be distinct: a repeated one is drawn again,
    // which would shift every later value of the script. The three groups are pushed in the order
    // the card draws them.
    for (int p : picks) {
        f.random.pushWhole(0, files - 1, p);
    }
    // Frames count from 1 but the draw from 0, so frame 4 is pushed as 3.
    f.random.pushWhole(0, 5, ownFrame - 1);
    // The last roll, that of frame 6, also decides the course: odd keeps the standard one, even
    // sets up the 1600 one.
    for (int d : rolls) {
        f.random.pushWhole(0, 9, d);
    }
}

// The frames stand 480 apart, from 6840 for frame 1 down to 6840 + 480 * 5 = 9240 for frame 6.
void expectStandardStart(const Game& game) {
    for (int k = 1; k <= 6; ++k) {
        QCOMPARE(game.race().runner(k).left, 3720);
        QCOMPARE(game.race().runner(k).top, 6840 + 480 * (k - 1));
    }
}
} // namespace

// The tests draw cards into a game made by the fixture and compare captions, purse and horse
// files. Where exact horses or conditions matter, the draws are scripted first, in the order the
// rules take them. The other tests check what holds for any draw.
class TestRaceCard : public QObject {
    Q_OBJECT
private slots:
    void conditions_data() {
        QTest::addColumn<int>("roll");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("effect"); // P4, P5, P9, P13, P14
        QTest::newRow("0") << 0 << "絶好調" << QList<int>{15, 10, 10, 15, 20};
        QTest::newRow("1") << 1 << "イレ込み" << QList<int>{-10, -5, 0, -15, -20};
        // Rolls 2, 3 and 8 share this name, and 5 and 9 share 変化なし, which gives the chances of 0.3
        // and 0.2 in the last test.
        QTest::newRow("2") << 2 << "まずまず" << QList<int>{0, 0, 5, 0, 0};
        QTest::newRow("3") << 3 << "まずまず" << QList<int>{0, 0, 5, 0, 0};
        QTest::newRow("4") << 4 << "好気配" << QList<int>{10, 5, 5, 10, 10};
        QTest::newRow("5") << 5 << "変化なし" << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("6") << 6 << "元気ない" << QList<int>{-10, -5, 0, -10, -10};
        // The same effect as roll 6; the caption alone tells the two apart.
        QTest::newRow("7") << 7 << "馬体太め" << QList<int>{-10, -5, 0, -10, -10};
        QTest::newRow("8") << 8 << "まずまず" << QList<int>{0, 0, 5, 0, 0};
        QTest::newRow("9") << 9 << "変化なし" << QList<int>{0, 0, 0, 0, 0};
    }
    void conditions() {
        QFETCH(int, roll);
        QFETCH(QString, name);
        QFETCH(QList<int>, effect);
        GameFixture f;
        RaceCard card;
        for (int k = 1; k <= 6; ++k) {
            SetEntrant(card.frame(k), MakeHorse("ウマ"));
            // One roll for each frame, all alike, so the value returned by DrawConditions is the
            // same whichever frame it is taken from.
            f.random.pushWhole(0, 9, roll);
        }
        const int abilityBefore = card.frame(3).abilitySum;
        QCOMPARE(DrawConditions(f.random, card), roll);
        ApplyConditions(card);
        // The conditions are applied to a local card; the captions read the game's card, so it has
        // to be handed over before they are compared.
        f.game->setCard(card);
        const Figures loaded = SplitFigures(gallopa::test::kSampleFigures);
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(StateCaptions(*f.game)[static_cast<std::size_t>(k - 1)], name);
            const Figures& p = f.game->card().frame(k).params;
            for (std::size_t i = 0; i < p.size(); ++i) {
                // Position of this parameter in the effect list, or -1 when conditions leave it
                // alone. With roll 0, P9 is at position 2 and gains 10, while P6 must equal the
                // loaded figure.
                const auto column = QList<std::size_t>{4, 5, 9, 13, 14}.indexOf(i);
                QCOMPARE(p[i], loaded[i] + (column >= 0 ? effect[column] : 0));
            }
        }
        // The ability sum stays as it was loaded, although parameters of the horse have changed.
        QCOMPARE(f.game->card().frame(3).abilitySum, abilityBefore);
    }

    void setUpCourse1600MovesTheField() {
        GameFixture f;
        SetUpCourse1600(*f.game);
        const TurfButtons& c = TurfButtonsNow(*f.game);
        for (int k = 1; k <= 6; ++k) {
            // On this course the field starts from the right and runs left, and the frames are
            // stacked upwards: frame 1 at 3360, frame 6 at 3360 - 2400 = 960.
            QCOMPARE(f.game->race().runner(k).left, 11640);
            QCOMPARE(f.game->race().runner(k).top, 3360 - 480 * (k - 1));
            QCOMPARE(f.game->race().runner(k).facing, race::Facing::Left);
        }
        // The course button takes the place of the race button, which is both hidden and disabled,
        // and the second start line replaces the first.
        QVERIFY(c.startLine2Shown && !c.startLineShown);
        QVERIFY(!c.raceShown && !c.raceEnabled);
        QVERIFY(c.courseShown);
        QCOMPARE(CourseCaption(*f.game), QStringLiteral("発走"));
    }

    void normalCardWithNineteenStarts() {
        GameFixture f;
        f.writeHorses(6);
        // 19 is the highest count of starts that still gets in; the test with 20 is refused.
        f.writeOwnHorse(MakeHorse("マイホース", 19));
        const auto before = f.snapshot();
        f.game->setMode(RaceMode::NormalRace);
        // A ticket and a place left from an earlier race, which the new card must clear.
        f.game->addTicket({Selection::Win(1), 100});
        f.game->fillPlace(0, 1);
        // The picks give ウマ6, ウマ1, ウマ4, ウマ2, ウマ5, ウマ3. The own horse then takes frame 4, so ウマ2
        // drops out of the card.
        scriptNormalCard(f, 6, {5, 0, 3, 1, 4, 2}, 4, {1, 1, 1, 1, 1, 3});
        QVERIFY(MakeNormalRaceCard(*f.game).ok());

        // The fee is 2000 of the 10000 at the start; the ticket added above took nothing from the
        // purse.
        QCOMPARE(f.game->purse(), qint64(8000));
        QVERIFY(f.prompter.boxes.isEmpty());
        // Every file read and written back unchanged, the own horse's too.
        QCOMPARE(f.snapshot(), before);
        const TurfButtons& c = TurfButtonsNow(*f.game);
        QCOMPARE(NameCaptions(*f.game), (std::array<QString, 6>{"ウマ6", "ウマ1", "ウマ4",
                                                                "マイホース", "ウマ5", "ウマ3"}));
        // The fourth number is the starts that brought no place: 19 - 0 - 0 - 0 = 19.
        QCOMPARE(InfoCaptions(*f.game)[3], QStringLiteral("(0,0,0,19) 普通タイプ"));
        QCOMPARE(InfoCaptions(*f.game)[0], QStringLiteral("(0,0,0,0) 普通タイプ"));
        QCOMPARE(f.game->card().ownFrame, 4);
        // The own horse is not one of the numbered horse files, so it has no index among them.
        QVERIFY(!f.game->card().frame(4).fileIndex);
        QCOMPARE(PlaceCaptions(*f.game), (std::array<QString, 3>{}));
        QVERIFY(f.game->tickets()[0].isFree());
        QVERIFY(!c.frameButtonsEnabled); // no tickets are sold for this race
        QCOMPARE(RaceCaption(*f.game), kModeNormal);
        QVERIFY(c.startLineShown);
        expectStandardStart(*f.game);
        QCOMPARE(StateCaptions(*f.game)[5], QStringLiteral("まずまず"));
        // Frame 2 rolled 1, イレ込み, which takes 10 from P4.
        QCOMPARE(f.game->card().frame(2).params[4],
                 SplitFigures(gallopa::test::kSampleFigures)[4] - 10);
        // Back at 0 when each busy state that was entered has been left again.
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    void evenRollOfFrameSixGoesTo1600() {
        GameFixture f;
        f.writeHorses(6);
        f.writeOwnHorse(MakeHorse("マイホース"));
        // The last roll is 8, so the even number sends this card to the other course; frame 6 then
        // stands at 960.
        scriptNormalCard(f, 6, {0, 1, 2, 3, 4, 5}, 1, {5, 5, 5, 5, 5, 8});
        QVERIFY(MakeNormalRaceCard(*f.game).ok());
        QCOMPARE(CourseCaption(*f.game), QStringLiteral("発走"));
        QCOMPARE(f.game->race().runner(6).top, 960);
    }

    void twentyStartsIsRefusedBeforeAnyCharge() {
        GameFixture f;
        f.writeHorses(6);
        f.writeOwnHorse(MakeHorse("マイホース", 20));
        const auto before = f.snapshot();
        f.game->setMode(RaceMode::NormalRace);
        // The refusal is a normal outcome told in a box, not an error: the result is ok and the
        // purse is untouched.
        QVERIFY(MakeNormalRaceCard(*f.game).ok());
        QCOMPARE(f.game->purse(), qint64(10000));
        QCOMPARE(f.prompter.boxes.size(), 1);
        QCOMPARE(f.prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(f.prompter.boxes[0].text, QStringLiteral("マイホースはもう出走できません"));
        QCOMPARE(f.prompter.boxes[0].icon, BoxIcon::Exclamation);
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    void purseOfExactlyTheFeeEndsAtZero() {
        GameFixture f;
        f.writeHorses(6);
        f.writeOwnHorse(MakeHorse("マイホース"));
        // Equal to the fee, the smallest purse that pays it in full: 2000 - 2000 = 0.
        f.game->setPurse(2000);
        QVERIFY(MakeNormalRaceCard(*f.game).ok());
        QCOMPARE(f.game->purse(), qint64(0));
    }

    void tooFewHorseFiles_data() {
        QTest::addColumn<int>("files");
        QTest::newRow("none") << 0;
        // Five files and the own horse would fill six frames, but six files are picked before the
        // own horse replaces one, so five are still too few.
        QTest::newRow("five") << 5;
    }
    void tooFewHorseFiles() {
        QFETCH(int, files);
        GameFixture f;
        f.writeHorses(files);
        f.writeOwnHorse(MakeHorse("マイホース"));
        const auto before = f.snapshot();
        f.game->setMode(RaceMode::NormalRace);
        QVERIFY(MakeNormalRaceCard(*f.game).ok());
        QCOMPARE(f.prompter.texts(), QStringList{"ファイルがありません"});
        QCOMPARE(f.game->purse(), qint64(8000)); // the fee is already taken
        // No horse file may change, though the fee was paid before the files were counted.
        QCOMPARE(f.snapshot(), before);
        // The card stopped half-way: it must not be raced.
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    // A rival's file that cannot be read is left out of the normal race too: the card is
    // drawn from the others, and nothing ends the game.
    void damagedRivalFileIsLeftOut() {
        GameFixture f;
        f.writeHorses(7);
        f.writeOwnHorse(MakeHorse("マイホース"));
        // Overwrites a whole file made by writeHorses, so it must come after it. Three of the
        // seven values are left.
        WriteBytes(f.path("HORSE07.HOR"), "\"a\"\r\n\"b\"\r\n\"c\"\r\n");
        // Index 6 of seven files is HORSE07.HOR. Once it is left out, the pool is six files, hence
        // the 6 in the script below.
        f.random.pushWhole(0, 6, 6);
        scriptNormalCard(f, 6, {0, 1, 2, 3, 4, 5}, 3, {5, 5, 5, 5, 5, 9});
        f.game->setMode(RaceMode::NormalRace);
        QVERIFY(MakeNormalRaceCard(*f.game).ok());
        QCOMPARE(f.prompter.texts(),
                 QStringList{"HORSE07.HOR: 馬のデータが足りません（7 項目のうち 3 項目）"
                             "\rこの馬は出走させず、ほかの馬を選びます"});
        QCOMPARE(RaceCaption(*f.game), kModeNormal);
        QCOMPARE(NameCaptions(*f.game), (std::array<QString, 6>{"ウマ1", "ウマ2", "マイホース",
                                                                "ウマ4", "ウマ5", "ウマ6"}));
        // The fee is taken once, however often a file has to be drawn again.
        QCOMPARE(f.game->purse(), qint64(8000));
    }

    void missingOwnHorseStopsTheCardUncharged() {
        GameFixture f;
        f.writeHorses(6);
        // Unlike a refusal this is an error result, and it comes before the fee is taken.
        QVERIFY(!MakeNormalRaceCard(*f.game).ok());
        QCOMPARE(f.game->purse(), qint64(10000));
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    void courseAndConditionsFollowTheirChances() {
        // The ordinary card, many times over, with one fixed seed.
        GameFixture f;
        f.writeHorses(6);
        std::map<QString, int> seen;
        int course1600 = 0;
        const int cards = 600;
        for (int i = 0; i < cards; ++i) {
            f.game->setMode(RaceMode::Idle);
            // Without this a 1600 course left by the card before could be counted again for the
            // next one.
            f.game->setCourse(race::Course::Standard);
            DrawOrdinaryRaceCard(*f.game);
            course1600 += CourseCaption(*f.game) == QStringLiteral("発走") ? 1 : 0;
            for (const QString& s : StateCaptions(*f.game)) {
                ++seen[s];
            }
        }
        // Five of the ten rolls are even, so about 300 of the 600 cards are expected; between 258
        // and 342 pass.
        QVERIFY2(course1600 > cards * 0.43 && course1600 < cards * 0.57,
                 qPrintable(QString::number(course1600)));
        const std::map<QString, double> chance{
            {"絶好調", 0.1},   {"イレ込み", 0.1}, {"まずまず", 0.3}, {"好気配", 0.1},
            {"変化なし", 0.2}, {"元気ない", 0.1}, {"馬体太め", 0.1}};
        for (const auto& [name, p] : chance) {
            // Each card has six captions, 3600 in all. For まずまず 1080 are expected, and a deviation
            // below 90 passes.
            const double share = seen[name] / (6.0 * cards);
            QVERIFY2(std::abs(share - p) < 0.025, qPrintable(name + QString::number(share)));
        }
        // A name that was never drawn enters the map above with 0 and fails its share, so this
        // check is left to catch a caption outside the table.
        QCOMPARE(seen.size(), chance.size());
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestRaceCard)
#include "test_race_card.moc"
