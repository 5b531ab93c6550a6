// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/model/game_model.h"
#include "game/rules/horse_maker.h"
#include "game/rules/race_cycle.h"
#include "game/rules/tokubetu_card.h"
#include "tests/support/game_fixture.h"

#include <QCoreApplication>

using namespace gallopa;
using namespace gallopa::test;

namespace {
const QStringList kTypes{"逃げタイプ", "普通タイプ", "追い込みタイプ"};

// Own frame, then every rival parameter at the bottom of its range, then the rolls.
void scriptSpecialCard(GameFixture& f, int ownFrame, std::array<int, 6> rolls) {
    // The draws are queued in the order the card uses them, and the own frame comes first because
    // the rivals depend on it. The value queued here makes a draw from 1 to 6 give ownFrame.
    f.random.pushWhole(1, 6, ownFrame);
    // Five rivals take fifteen draws each, 75 in all; figure 15 stays 0 and takes none. One draw
    // too many or too few here would shift the six rolls behind it onto the wrong frames.
    for (int i = 0; i < 5 * 15; ++i) {
        f.random.push(0.0);
    }
    // One condition roll for each frame, 1 to 6. The sixth also chooses the course: odd gives the
    // standard one, even the 1600M one.
    for (int d : rolls) {
        f.random.pushWhole(0, 9, d);
    }
}
} // namespace

class TestTokubetuCard : public QObject {
    Q_OBJECT
private slots:
    void lineups_data() {
        QTest::addColumn<int>("own");
        QTest::addColumn<QStringList>("rivals"); // name/type/profile, frames 1..6 without own
        // The middle number is the running type: 0 is 逃げ, 1 is 普通, 2 is 追い込み. The whole line-up
        // hangs on the own frame, and the same name can come with another profile: ライフサワー runs
        // with A here but with H when the own frame is 3.
        QTest::newRow("1") << 1
                           << QStringList{"ライフサワー/0/A", "シンポリアドルフ/1/B",
                                          "メグロバーマー/0/A", "メグロマッグイーン/1/C",
                                          "スーパーホース/2/D"};
        QTest::newRow("2") << 2
                           << QStringList{"ドウカイテイヨー/0/E", "メグロライヤン/2/F",
                                          "メグロマッグイーン/1/G", "ミポノブルポン/0/H",
                                          "アグリギャップ/1/G"};
        QTest::newRow("3") << 3
                           << QStringList{"スーパーホース/2/F", "アグリギャップ/1/G",
                                          "ミポノブルポン/0/H", "ザンシン/1/B", "ライフサワー/0/H"};
        QTest::newRow("4") << 4
                           << QStringList{"サワラパクチンオー/0/H", "ミポノブルポン/0/E",
                                          "アグリギャップ/1/G", "メグロマッグイーン/1/G",
                                          "スーパーホース/2/F"};
        QTest::newRow("5") << 5
                           << QStringList{"スーハークリック/0/H", "イワリナン/1/G",
                                          "メスタージービー/2/I", "ライフサワー/0/H",
                                          "ナタリプライアン/1/G"};
        QTest::newRow("6") << 6
                           << QStringList{"ライフサワー/0/H", "ナースフロイト/1/G",
                                          "スーハークリック/0/H", "メグロマッグイーン/1/G",
                                          "スーパーホース/2/I"};
    }
    void lineups() {
        QFETCH(int, own);
        QFETCH(QStringList, rivals);
        QStringList got;
        for (int k = 1; k <= 6; ++k) {
            // The own frame has no rival, so the entries behind it move up by one: with own frame
            // 3, the third entry is frame 4.
            if (k != own) {
                const Rival r = RivalFor(own, k);
                got << QStringLiteral("%1/%2/%3")
                           .arg(r.name)
                           .arg(static_cast<int>(r.type))
                           .arg(QChar::fromLatin1(r.profile));
            }
        }
        QCOMPARE(got, rivals);
    }

    void rivalFiguresStayInTheirRanges() {
        ScriptedRandom random;
        for (int i = 0; i < 2000; ++i) {
            const int own = 1 + i % 6;
            // The frame offset grows by one after each six values of i, so 36 rounds meet all 36
            // pairs. For i = 0 the pair is own 1, frame 2; for i = 30 to 35 both are equal and
            // skipped. Each of the 30 real pairs is thus drawn at least 55 times.
            const int frame = 1 + (own + i / 6) % 6;
            if (frame == own) {
                continue;
            }
            const Rival r = RivalFor(own, frame);
            const auto p = DrawRivalFigures(random, r);
            // These limits hold for every rival; the running type and the profile narrow some of
            // them further below.
            QVERIFY(p[0] >= 12240 && p[0] <= 12640);
            QVERIFY(p[3] >= 6840 && p[3] <= 7840);
            QVERIFY(p[8] >= 30 && p[8] <= 50);
            QVERIFY(p[12] >= 30 && p[12] <= 50);
            QVERIFY(p[6] >= 140 && p[6] <= 150);
            QVERIFY(p[14] >= 140 && p[14] <= 300);
            QCOMPARE(p[15], 0);
            if (r.type == RunningType::Nige) {
                QVERIFY(p[0] <= 12440 && p[1] >= 2960 && p[2] >= 2540 && p[3] <= 7240);
            }
            if (r.profile == 'A') {
                QVERIFY(p[4] >= 250 && p[9] <= 200 && p[14] <= 150);
            }
        }
    }

    void buildsTheCardAgainstTheRivals() {
        GameFixture f;
        UmaRecord own = MakeHorse("マイホース", 5);
        // Five starts less two wins leave three unplaced, which gives the (2,0,0,3) in the
        // caption.
        own.wins = 2;
        f.writeOwnHorse(own);
        const auto before = f.snapshot();
        f.game->setPurse(5000);
        f.game->setMode(RaceMode::SpecialRace);
        // Tickets left from an earlier race, which the new card has to clear.
        for (int slot = 0; slot < 3; ++slot) {
            QVERIFY(f.game->addTicket({Selection::Win(1), 100}));
        }
        // Frame 2 rolls イレ込み, frame 6 an odd roll: the standard course.
        scriptSpecialCard(f, 1, {5, 1, 5, 5, 5, 3});
        QVERIFY(BuildSpecialRaceCard(*f.game).ok());

        QVERIFY(f.prompter.boxes.isEmpty());
        // The purse held exactly the fee of 5000, so paying down to zero is allowed.
        QCOMPARE(f.game->purse(), qint64(0));
        QCOMPARE(f.snapshot(), before); // DEFAULT.UMA read and written back unchanged
        const TurfButtons& c = TurfButtonsNow(*f.game);
        QCOMPARE(
            NameCaptions(*f.game),
            (std::array<QString, 6>{"マイホース", "ライフサワー", "シンポリアドルフ",
                                    "メグロバーマー", "メグロマッグイーン", "スーパーホース"}));
        QCOMPARE(InfoCaptions(*f.game),
                 (std::array<QString, 6>{"(2,0,0,3) 普通タイプ", "逃げタイプ", "普通タイプ",
                                         "逃げタイプ", "普通タイプ", "追い込みタイプ"}));
        // Captions count from 0 and frames from 1, so index 1 here and frame(2) below are the same
        // horse.
        QCOMPARE(StateCaptions(*f.game)[1], QStringLiteral("イレ込み"));
        const Figures& rival = f.game->card().frame(2).params; // ライフサワー, profile A
        // The zero draws put each figure at the bottom of its range, and イレ込み then takes its share
        // off. Figure 14 ends at 120, below the drawn range of 140 to 300, because that range
        // applies before the condition.
        QCOMPARE(rival[4], 250 - 10);
        QCOMPARE(rival[5], 170 - 5);
        QCOMPARE(rival[9], 190);
        QCOMPARE(rival[13], 150 - 15);
        QCOMPARE(rival[14], 140 - 20);
        QCOMPARE(rival[0], 12240);
        QCOMPARE(rival[8], 30);
        QCOMPARE(f.game->card().ownFrame, 1);
        // A rival is made up from the line-up table, so no horse file stands behind it.
        QVERIFY(!f.game->card().frame(2).fileIndex);
        QVERIFY(f.game->tickets()[2].isFree());
        QVERIFY(!c.frameButtonsEnabled);
        QCOMPARE(RaceCaption(*f.game), kModeSpecial);
        QCOMPARE(CourseCaption(*f.game), kCourseIdle);
        QCOMPARE(f.prompter.busyDepth, 0);
    }

    void evenLastRollRunsOnThe1600Course() {
        GameFixture f;
        f.writeOwnHorse(MakeHorse("マイホース"));
        // The own horse stands in frame 6 this time, yet the sixth roll still decides the course:
        // 6 is even.
        scriptSpecialCard(f, 6, {5, 5, 5, 5, 5, 6});
        QVERIFY(BuildSpecialRaceCard(*f.game).ok());
        QCOMPARE(CourseCaption(*f.game), QStringLiteral("発走"));
        QCOMPARE(f.game->race().runner(2).left, 11640);
    }

    void twentyStartsAreRefusedWithoutAFee() {
        GameFixture f;
        f.writeOwnHorse(MakeHorse("マイホース", 20));
        f.game->setMode(RaceMode::SpecialRace);
        // A refusal is a normal outcome told to the player in a box, so the result is still ok.
        // The mode set above must also fall back to idle.
        QVERIFY(BuildSpecialRaceCard(*f.game).ok());
        QCOMPARE(f.prompter.texts(), QStringList{"マイホースはもう出走できません"});
        QCOMPARE(f.game->purse(), qint64(10000));
        QCOMPARE(RaceCaption(*f.game), kModeIdle);
    }

    void missingOwnHorseChargesNothing() {
        GameFixture f;
        // Without an own horse the call fails before the fee is taken, and the busy state must be
        // undone on this path too.
        QVERIFY(!BuildSpecialRaceCard(*f.game).ok());
        QCOMPARE(f.game->purse(), qint64(10000));
        QCOMPARE(f.prompter.busyDepth, 0);
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestTokubetuCard)
#include "test_tokubetu_card.moc"
