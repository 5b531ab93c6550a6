// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The race engine, row by row and race by race. Expected positions are worked out by
// hand from the rule tables (single steps) or by an independent walk through the same
// tables (whole races); none is computed here from the engine's own code.

#include "engine/race_engine.h"
#include "engine/random_source.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QList>
#include <QTest>

#include <cmath>

using namespace gallopa;
using namespace gallopa::race;

namespace {

// Every step size differs from every other, so a wrong row shows as a wrong position.
constexpr Params kDistinct{12300, 3000, 2500, 7000, 211, 173, 141, 147,
                           37,    191,  143,  149,  53,  163, 181, 200};

// A closer with P2 and P3 at the top of their ranges (追い込みタイプ).
constexpr Params kLateCloser{12300, 3000, 2640, 7840, 150, 170, 145, 145,
                             40,    210,  140,  150,  30,  180, 250, 200};

// Where a runner stands and which way it looks.
struct Spot {
    // A smaller Top lies higher up the course and a larger Left lies further right. On the
    // standard course the first bend lowers Top and the second raises it; the home straight
    // changes Left alone.
    int top = 0;
    int left = 0;
    // The rows below expect 0 from the start through the second bend down to 6120, 1 from the
    // first C9 or G4 step, 2 from the step that reaches the post at 10065, and 0 again when the
    // run-out ends at 13240.
    int runState = 0;
    Facing facing = Facing::Right;
    // QCOMPARE needs an equality operator. The defaulted one compares all four fields, so a step
    // with the right position but a wrong RunState or Facing still fails.
    friend bool operator==(const Spot&, const Spot&) = default;
};

// Qt Test finds this overload by argument-dependent lookup, so it has to sit in the same namespace
// as Spot. Without it a failed comparison could not print the two positions.
char* toString(const Spot& s) {
    // Qt Test releases the text with delete[], which is why the result is a qstrdup copy and not a
    // pointer into the temporary QByteArray.
    return qstrdup(QByteArray("top ") + QByteArray::number(s.top) + " left " +
                   QByteArray::number(s.left) + " state " + QByteArray::number(s.runState) +
                   (s.facing == Facing::Left ? " L" : " R"));
}

// Takes a snapshot by value, so it can be compared after later ticks have moved the runner. It
// leaves out running, finished and out, which the tests check separately.
Spot SpotOf(const Runner& r) {
    return {r.top, r.left, r.runState, r.facing};
}

constexpr Facing R = Facing::Right;
constexpr Facing L = Facing::Left;

// A QList can be compared with the data columns and searched with contains(). An entry of 0 is a
// place nobody has taken.
QList<int> PlacesOf(const Race& race) {
    return {race.places()[0], race.places()[1], race.places()[2]};
}

// Runs start() with the given marks for all six frames and the given StartOrderTable row.
void StartScripted(Race& race, const QList<int>& dash, const QList<int>& spurt, int row) {
    // The values are used up in the order they are pushed, so this order has to match the draws of
    // start(): six dash marks, six spurt marks, then one row from 0 to 11. That is 13 draws, and
    // both lists need six entries, frame 1 first.
    ScriptedRandom random;
    for (int d : dash) {
        random.pushWhole(kDashMarkLo, kDashMarkHi, d);
    }
    for (int s : spurt) {
        random.pushWhole(kSpurtMarkLo, kSpurtMarkHi, s);
    }
    random.pushWhole(0, 11, row);
    race.start(random);
}

// Gives all six frames the same marks, so that differences between them come from lanes,
// parameters or the start order and not from the draw.
void StartScripted(Race& race, int dash, int spurt, int row) {
    StartScripted(race, QList<int>(6, dash), QList<int>(6, spurt), row);
}

// Replaces the whole parameter set of each runner. A test that wants one odd value has to change
// it after this call, or it is overwritten. Runners are numbered from 1 to 6, not from 0.
void SetParams(Race& race, const Params& p) {
    for (int k = 1; k <= 6; ++k) {
        race.runner(k).p = p;
    }
}

// Ticks until the end is armed, for at most `limit` periods; returns the period that
// armed it, or 0.
int TickUntilArmed(Race& race, Course course, int limit) {
    // Periods count from 1, which leaves 0 free to mean that the limit ran out. The loop returns
    // on the first report, so runners may still be in their run-out when it does; a caller that
    // needs them to stop has to go on ticking.
    for (int period = 1; period <= limit; ++period) {
        if (race.tick(course).endArmed) {
            return period;
        }
    }
    return 0;
}

} // namespace

// These have to stand at global scope, outside the unnamed namespace, because the macro
// specialises a Qt template. addColumn and QFETCH need the registration to carry these types
// through the data tables.
Q_DECLARE_METATYPE(Spot)
Q_DECLARE_METATYPE(Course)
Q_DECLARE_METATYPE(Facing)
Q_DECLARE_METATYPE(PostCheck)

class TestRaceEngine : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test
    // itself: it fills the table for the slot of the same name, which then runs once for each row.
    void oneStep_data();
    void oneStep();
    void postCheckTakesFirstFreePlace_data();
    void postCheckTakesFirstFreePlace();
    void laneDrift_data();
    void laneDrift();
    void driftEndsAtTheRail_data();
    void driftEndsAtTheRail();
    void startDrawsMarksThenRow_data();
    void startDrawsMarksThenRow();
    void tieAtThePostGoesToStartOrder_data();
    void tieAtThePostGoesToStartOrder();
    void fourthFinisherArmsTheEnd();
    void facingTurns_data();
    void facingTurns();
    void spurtMark_data();
    void spurtMark();
    void placesHoldFrameNumbers_data();
    void placesHoldFrameNumbers();
    void raceAlwaysEnds_data();
    void raceAlwaysEnds();
    void cardAndSettlementReset();
    void changesBetweenPeriodsTakeEffect_data();
    void changesBetweenPeriodsTakeEffect();
};

// The rows come mostly in pairs on the two sides of a limit, so that both a shifted limit and a
// changed comparison (at or beyond) show. Each expected position is the start plus or minus two
// entries of kDistinct: in C1, Top falls by P6 and Left grows by P7.
void TestRaceEngine::oneStep_data() {
    QTest::addColumn<Course>("course");
    QTest::addColumn<int>("frame");
    QTest::addColumn<Spot>("before");
    QTest::addColumn<Spot>("after");
    QTest::addColumn<bool>("running");
    QTest::addColumn<PostCheck>("post");

    // Marks for every row: DashMarkX 6000, SpurtMarkX 8000.
    const Course S = Course::Standard;
    const Course M = Course::Course1600;
    const PostCheck none = PostCheck::NotPassed;

    // StepStandardCourse, opening rows.
    QTest::newRow("A1 frame 1 on the rail at its dash mark")
        << S << 1 << Spot{6840, 6000, 0, R} << Spot{6840, 6211, 0, R} << true << none;
    // The dash mark belongs to the dash. At 6000 the step is P4, 6000 + 211 = 6211; at 6001 it is
    // P5, 6001 + 173 = 6174.
    QTest::newRow("A2 frame 1 one past its dash mark")
        << S << 1 << Spot{6840, 6001, 0, R} << Spot{6840, 6174, 0, R} << true << none;
    QTest::newRow("A2 frame 1 at P0 stays on the straight")
        << S << 1 << Spot{6840, 12300, 0, R} << Spot{6840, 12473, 0, R} << true << none;
    // P0 itself still belongs to the straight, so the bend starts at 12301: Top 6840 - 141 = 6699
    // and Left 12301 + 147 = 12448.
    QTest::newRow("C1 frame 1 one past P0")
        << S << 1 << Spot{6840, 12301, 0, R} << Spot{6699, 12448, 0, R} << true << none;
    // Outer frames drift towards the rail while they run, by an amount that depends on the frame
    // and on whether it dashes. Frame 2 loses 10 of Top per dash step here; frame 4 in the next
    // row loses 20 per step after its dash.
    QTest::newRow("B1 frame 2 at 6940 dashing")
        << S << 2 << Spot{6940, 6000, 0, R} << Spot{6930, 6211, 0, R} << true << none;
    QTest::newRow("B2 frame 4 at 6940 after its dash")
        << S << 4 << Spot{6940, 6001, 0, R} << Spot{6920, 6174, 0, R} << true << none;
    // Drift and dash both end once Top is less than 6940. Left 5000 is still short of the dash
    // mark 6000, yet the step is P5: 5000 + 173 = 5173 and not 5211.
    QTest::newRow("B3 frame 2 above 6940 no longer dashes")
        << S << 2 << Spot{6939, 5000, 0, R} << Spot{6939, 5173, 0, R} << true << none;
    QTest::newRow("B3 frame 6 at P0 stays on the straight")
        << S << 6 << Spot{6850, 12300, 0, R} << Spot{6850, 12473, 0, R} << true << none;
    // When no row holds, the step function changes nothing and leaves running set. Taking such a
    // runner out is seen in the tests that go through Race::tick.
    QTest::newRow("frame 3 above the home rail before P0: no row")
        << S << 3 << Spot{6839, 9000, 0, R} << Spot{6839, 9000, 0, R} << true << none;

    // StepStandardCourse, the first bend and the back straight.
    QTest::newRow("C1 at 6120") << S << 3 << Spot{6120, 12400, 0, R} << Spot{5979, 12547, 0, R}
                                << true << none;
    // The bend changes its pair of steps at 6120. At 6120 Top falls by P6 and Left grows by P7; at
    // 6119 Top falls by P7 and Left grows by P8, which gives 6119 - 147 = 5972 and 12400 + 37 =
    // 12437.
    QTest::newRow("C2 one above 6120")
        << S << 3 << Spot{6119, 12400, 0, R} << Spot{5972, 12437, 0, R} << true << none;
    QTest::newRow("C2 at 5040") << S << 3 << Spot{5040, 12400, 0, R} << Spot{4893, 12437, 0, R}
                                << true << none;
    // Same step sizes as C2, but Left now shrinks: 12400 - 37 = 12363. This sign change is also
    // where the runner starts to face left.
    QTest::newRow("C3 one above 5040 turns left")
        << S << 3 << Spot{5039, 12400, 0, R} << Spot{4892, 12363, 0, L} << true << none;
    QTest::newRow("C3 at 4080") << S << 3 << Spot{4080, 12400, 0, R} << Spot{3933, 12363, 0, L}
                                << true << none;
    QTest::newRow("C4 above 4080 at 11400")
        << S << 3 << Spot{4079, 11400, 0, L} << Spot{3938, 11253, 0, L} << true << none;
    QTest::newRow("C4 at P1 right of 11400")
        << S << 3 << Spot{3000, 11500, 0, L} << Spot{2859, 11353, 0, L} << true << none;
    // A gap between two rows: C4 needs Left 11400 or more and C5 needs Top at P1 or less. Top 3001
    // with Left 11399 misses each by one, so the runner stays where it is.
    QTest::newRow("left of 11400 below P1: no row")
        << S << 3 << Spot{3001, 11399, 0, L} << Spot{3001, 11399, 0, L} << true << none;
    QTest::newRow("C5 at P1 left of 11400")
        << S << 3 << Spot{3000, 11399, 0, L} << Spot{3000, 11208, 0, L} << true << none;
    // P2 is the last Left that counts as the bend. From 2501 the runner takes one more P9 step,
    // 2501 - 191 = 2310, and so may enter the bend well to the left of P2.
    QTest::newRow("C5 one right of P2")
        << S << 3 << Spot{2900, 2501, 0, L} << Spot{2900, 2310, 0, L} << true << none;

    // StepStandardCourse, the second bend.
    QTest::newRow("C6 at P2 turns into the bend")
        << S << 3 << Spot{2900, 2500, 0, L} << Spot{3043, 2351, 0, L} << true << none;
    QTest::newRow("C6 at 4080") << S << 3 << Spot{4080, 2400, 0, L} << Spot{4223, 2251, 0, L}
                                << true << none;
    // The second bend mirrors the first with its own parameters. Up to Top 4080 the steps are P10
    // down and P11 left; from 4081 they are P11 down and P12 left: 4081 + 149 = 4230 and 2400 - 53
    // = 2347.
    QTest::newRow("C7 one below 4080")
        << S << 3 << Spot{4081, 2400, 0, L} << Spot{4230, 2347, 0, L} << true << none;
    QTest::newRow("C7 at 5040") << S << 3 << Spot{5040, 2400, 0, L} << Spot{5189, 2347, 0, L}
                                << true << none;
    // From Top 5041 on, P12 is added to Left instead of taken from it, 2400 + 53 = 2453, and the
    // runner turns to face right.
    QTest::newRow("C8 one below 5040 turns right")
        << S << 3 << Spot{5041, 2400, 0, L} << Spot{5190, 2453, 0, R} << true << none;
    QTest::newRow("C8 at 6120") << S << 3 << Spot{6120, 2400, 0, L} << Spot{6269, 2453, 0, R}
                                << true << none;
    // The position is the same as in the G1 row with RunState 1 further down, but the result
    // differs: here Left still falls by P11, 2400 - 149 = 2251.
    QTest::newRow("C6 takes any RunState")
        << S << 3 << Spot{4000, 2400, 1, L} << Spot{4143, 2251, 1, L} << true << none;
    // This step sets RunState to 1 while the runner is still in the bend, so RunState 1 alone does
    // not mean that it is on the home straight. Left 3480 is the last that C9 accepts.
    QTest::newRow("C9 one below 6120 at 3480 enters the home straight")
        << S << 3 << Spot{6121, 3480, 0, R} << Spot{6264, 3629, 1, R} << true << none;
    QTest::newRow("C9 at P3 left of 3480")
        << S << 3 << Spot{7000, 3400, 1, R} << Spot{7143, 3549, 1, R} << true << none;
    // C9 ends at Left 3480 and the home straight begins at Top P3. A runner at 3481 with Top 6999
    // is past the one and short of the other, so it stands still.
    QTest::newRow("right of 3480 short of P3: no row")
        << S << 3 << Spot{6999, 3481, 1, R} << Spot{6999, 3481, 1, R} << true << none;

    // StepStandardCourse, the home straight and the run-out.
    QTest::newRow("C10 one short of the spurt mark")
        << S << 3 << Spot{7000, 7999, 1, R} << Spot{7000, 8162, 1, R} << true << none;
    // The spurt mark belongs to the spurt, unlike the dash mark, which ends the dash only once it
    // is passed: 7999 + 163 = 8162 with P13, but 8000 + 181 = 8181 with P14.
    QTest::newRow("C11 at the spurt mark")
        << S << 3 << Spot{7000, 8000, 1, R} << Spot{7000, 8181, 1, R} << true << none;
    QTest::newRow("C11 reaches the post exactly")
        << S << 3 << Spot{7000, 9884, 1, R} << Spot{7000, 10065, 2, R} << true << PostCheck::Placed;
    // The post is tested on Left after the move: 9884 + 181 = 10065 passes and 9883 + 181 = 10064
    // does not, so the runner needs another period.
    QTest::newRow("C11 one short of the post")
        << S << 3 << Spot{7000, 9883, 1, R} << Spot{7000, 10064, 1, R} << true << none;
    // The run-out end is tested on Left before the move. From 13239 a full P14 step is still made,
    // to 13420, and the runner stops in the period after that.
    QTest::newRow("C12 one short of the run-out end")
        << S << 3 << Spot{7000, 13239, 2, R} << Spot{7000, 13420, 2, R} << true << none;
    // The stopping step moves nobody. It clears running and puts RunState back to 0.
    QTest::newRow("C13 at the run-out end stops")
        << S << 3 << Spot{7000, 13240, 2, R} << Spot{7000, 13240, 0, R} << false << none;

    // StepCourse1600, opening rows.
    QTest::newRow("E1 frame 1 on the rail at its dash mark")
        << M << 1 << Spot{3360, 6000, 0, L} << Spot{3360, 5789, 0, L} << true << none;
    // The 1600M course is run to the left, so the dash lasts while Left is at or above the mark.
    // After it the step is P9, the step of the back straight, and not P5: 5999 - 191 = 5808.
    QTest::newRow("E2 frame 1 one left of its dash mark")
        << M << 1 << Spot{3360, 5999, 0, L} << Spot{3360, 5808, 0, L} << true << none;
    QTest::newRow("E2 frame 1 one right of P2")
        << M << 1 << Spot{3360, 2501, 0, L} << Spot{3360, 2310, 0, L} << true << none;
    QTest::newRow("G1 frame 1 at P2")
        << M << 1 << Spot{3360, 2500, 0, L} << Spot{3503, 2351, 0, L} << true << none;
    // Here the drift raises Top, because the outer lanes lie above the back rail. It ends once Top
    // is greater than 3240, and the dash of an outer frame ends with it, as the F3 row shows.
    QTest::newRow("F1 frame 2 at 3240 dashing")
        << M << 2 << Spot{3240, 6000, 0, L} << Spot{3250, 5789, 0, L} << true << none;
    QTest::newRow("F2 frame 5 at 3240 after its dash")
        << M << 5 << Spot{3240, 5999, 0, L} << Spot{3270, 5808, 0, L} << true << none;
    QTest::newRow("F3 frame 2 below 3240 no longer dashes")
        << M << 2 << Spot{3241, 7000, 0, L} << Spot{3241, 6809, 0, L} << true << none;
    // The rail band ends at 3360. One below it, a frame still to the right of P2 matches neither
    // the straight nor the bend and keeps its place.
    QTest::newRow("frame 2 below the back rail right of P2: no row")
        << M << 2 << Spot{3361, 7000, 0, L} << Spot{3361, 7000, 0, L} << true << none;

    // StepCourse1600, the second bend, the home straight and the run-out.
    QTest::newRow("G1 at 4080") << M << 3 << Spot{4080, 2400, 0, L} << Spot{4223, 2251, 0, L}
                                << true << none;
    QTest::newRow("G2 one below 4080")
        << M << 3 << Spot{4081, 2400, 0, L} << Spot{4230, 2347, 0, L} << true << none;
    QTest::newRow("G3 one below 5040 turns right")
        << M << 3 << Spot{5041, 2400, 0, L} << Spot{5190, 2453, 0, R} << true << none;
    QTest::newRow("G3 at 6120") << M << 3 << Spot{6120, 2400, 0, L} << Spot{6269, 2453, 0, R}
                                << true << none;
    // With RunState 1 the runner counts as being on its way out of the bend even at Top 4000: Left
    // grows by P11, 2400 + 149 = 2549. Facing is not touched by this row, so it stays left.
    QTest::newRow("G1 needs RunState 0: G4 instead")
        << M << 3 << Spot{4000, 2400, 1, L} << Spot{4143, 2549, 1, L} << true << none;
    QTest::newRow("G4 one below 6120 at 3480")
        << M << 3 << Spot{6121, 3480, 0, R} << Spot{6264, 3629, 1, R} << true << none;
    QTest::newRow("1600M right of 3480 short of P3: no row")
        << M << 3 << Spot{6999, 3481, 1, R} << Spot{6999, 3481, 1, R} << true << none;
    QTest::newRow("G5 one short of the spurt mark")
        << M << 3 << Spot{7000, 7999, 1, R} << Spot{7000, 8162, 1, R} << true << none;
    QTest::newRow("G6 at the spurt mark")
        << M << 3 << Spot{7000, 8000, 1, R} << Spot{7000, 8181, 1, R} << true << none;
    QTest::newRow("G6 reaches the post exactly")
        << M << 3 << Spot{7000, 9884, 1, R} << Spot{7000, 10065, 2, R} << true << PostCheck::Placed;
    QTest::newRow("G6 one short of the post")
        << M << 3 << Spot{7000, 9883, 1, R} << Spot{7000, 10064, 1, R} << true << none;
    QTest::newRow("G7 one short of the run-out end")
        << M << 3 << Spot{7000, 13239, 2, R} << Spot{7000, 13420, 2, R} << true << none;
    QTest::newRow("G8 at the run-out end stops")
        << M << 3 << Spot{7000, 13240, 2, R} << Spot{7000, 13240, 0, R} << false << none;
}

// Calls the step function directly, without a Race, so that one table row is tested apart from the
// start order, the arming of the end and the rules for going out.
void TestRaceEngine::oneStep() {
    QFETCH(Course, course);
    QFETCH(int, frame);
    QFETCH(Spot, before);
    QFETCH(Spot, after);
    QFETCH(bool, running);
    QFETCH(PostCheck, post);

    // The marks are fixed at 6000 and 8000, which all rows of the table rely on. finished is not
    // set here, so the check at the end also relies on a new Runner starting unfinished.
    Runner r;
    r.p = kDistinct;
    r.dashMarkX = 6000;
    r.spurtMarkX = 8000;
    r.top = before.top;
    r.left = before.left;
    r.runState = before.runState;
    r.facing = before.facing;
    r.running = true;
    Places places;

    // The frame number is passed beside the runner because the opening rows and the drift depend
    // on it, and because it is what goes into the places.
    const PostCheck got = course == Course::Standard ? StepStandardCourse(r, frame, places)
                                                     : StepCourse1600(r, frame, places);
    QCOMPARE(SpotOf(r), after);
    QCOMPARE(r.running, running);
    QCOMPARE(got, post);
    // The places start empty, so a runner that passes must take the first one and a runner that
    // does not must leave all three at 0.
    const int first = post == PostCheck::Placed ? frame : 0;
    // The inner parentheses are needed: QCOMPARE is a macro, and without them the commas in the
    // braces would be read as separating its arguments.
    QCOMPARE(places.frames, (std::array<int, 3>{first, 0, 0}));
    QCOMPARE(r.finished, post == PostCheck::Placed);
}

void TestRaceEngine::postCheckTakesFirstFreePlace_data() {
    QTest::addColumn<QList<int>>("placesBefore");
    QTest::addColumn<QList<int>>("placesAfter");
    QTest::addColumn<PostCheck>("post");
    QTest::addColumn<int>("passedWithPlacesTaken");

    QTest::newRow("first place free")
        << QList<int>{0, 0, 0} << QList<int>{4, 0, 0} << PostCheck::Placed << 0;
    QTest::newRow("second place free")
        << QList<int>{2, 0, 0} << QList<int>{2, 4, 0} << PostCheck::Placed << 0;
    QTest::newRow("third place free")
        << QList<int>{2, 6, 0} << QList<int>{2, 6, 4} << PostCheck::Placed << 0;
    QTest::newRow("all places taken")
        << QList<int>{2, 6, 1} << QList<int>{2, 6, 1} << PostCheck::AllPlacesTaken << 1;
}

void TestRaceEngine::postCheckTakesFirstFreePlace() {
    QFETCH(QList<int>, placesBefore);
    QFETCH(QList<int>, placesAfter);
    QFETCH(PostCheck, post);
    QFETCH(int, passedWithPlacesTaken);

    // C11 and G6 have to treat the post alike, so each row runs on both courses with a new runner
    // and new places.
    for (const Course course : {Course::Standard, Course::Course1600}) {
        Runner r;
        r.p = kDistinct;
        r.spurtMarkX = 8000;
        r.top = 7000;
        // 9884 is one P14 step short of the post, 9884 + 181 = 10065, so a single call decides the
        // placing.
        r.left = 9884;
        r.runState = 1;
        r.running = true;
        Places places;
        // The places hold three entries and the copy does not check the length, so a row must not
        // give more than three.
        std::copy(placesBefore.begin(), placesBefore.end(), places.frames.begin());

        const PostCheck got = course == Course::Standard ? StepStandardCourse(r, 4, places)
                                                         : StepCourse1600(r, 4, places);
        QCOMPARE(got, post);
        QCOMPARE(QList<int>(places.frames.begin(), places.frames.end()), placesAfter);
        // Counts a finisher who found no place free. It stays at 0 while a place is left, even
        // when the third and last is taken.
        QCOMPARE(places.passedWithPlacesTaken, passedWithPlacesTaken);
        QCOMPARE(r.runState, 2); // placed or not, it is past the post
        QCOMPARE(r.left, 10065);
        QVERIFY(r.running);
    }
}

// Standard starting lanes are 480 apart, from 6840 to 9240. One dash step takes 0, 10, 20, 40, 50
// and 60 off frames 1 to 6; one later step takes 0, 5, 10, 20, 30 and 40. On the 1600M course the
// same amounts are added, starting from 3360, 2880 and so on up to 960.
void TestRaceEngine::laneDrift_data() {
    QTest::addColumn<Course>("course");
    QTest::addColumn<bool>("pastDashMark");
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<int>("left");

    // Frame 1 starts on the rail boundary (A1 / E1 include it) and dashes at once.
    QTest::newRow("standard, first tick from the start")
        << Course::Standard << false << QList<int>{6840, 7310, 7780, 8240, 8710, 9180} << 3931;
    QTest::newRow("standard, past the dash mark")
        << Course::Standard << true << QList<int>{6840, 7315, 7790, 8260, 8730, 9200} << 6174;
    QTest::newRow("1600M, first tick from the start")
        << Course::Course1600 << false << QList<int>{3360, 2890, 2420, 1960, 1490, 1020} << 11429;
    QTest::newRow("1600M, past the dash mark")
        << Course::Course1600 << true << QList<int>{3360, 2885, 2410, 1940, 1470, 1000} << 5808;
}

void TestRaceEngine::laneDrift() {
    QFETCH(Course, course);
    QFETCH(bool, pastDashMark);
    QFETCH(QList<int>, tops);
    QFETCH(int, left);

    Race race;
    // The 1600M set-up is laid over the standard one, here and in the other tests: the standard
    // call empties the places, and the second call then moves the runners and turns them left.
    race.placeAtStandardStart();
    if (course == Course::Course1600) {
        race.placeAtCourse1600Start();
    }
    SetParams(race, kDistinct);
    StartScripted(race, 6000, 8000, 0);
    if (pastDashMark) {
        for (int k = 1; k <= 6; ++k) {
            // One past the mark in the running direction: to the right of 6000 on the standard
            // course, to the left of it at 1600M. Top is left at the starting lane, so the
            // expected drift is that of a single step.
            race.runner(k).left = course == Course::Standard ? 6001 : 5999;
        }
    }
    race.tick(course);
    for (int k = 1; k <= 6; ++k) {
        QCOMPARE(race.runner(k).top, tops[k - 1]);
        QCOMPARE(race.runner(k).left, left);
    }
}

void TestRaceEngine::driftEndsAtTheRail_data() {
    QTest::addColumn<Course>("course");
    QTest::addColumn<int>("dashMark");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<QList<int>>("lefts");

    // Just before the first runner turns into its bend. On the standard course the
    // outer lanes close up on 6840 without reaching it; on the 1600M course frames 2, 4,
    // 5 and 6 reach the rail band during their dash and go on at P9 from there.
    QTest::newRow("standard") << Course::Standard << 8240 << 62
                              << QList<int>{6840, 6935, 6930, 6920, 6910, 6900}
                              << QList<int>{12400, 12400, 12400, 12400, 12400, 12400};
    QTest::newRow("1600M") << Course::Course1600 << 5240 << 64
                           << QList<int>{3360, 3250, 3260, 3280, 3290, 3300}
                           << QList<int>{2460, 2580, 2460, 2640, 2580, 2540};
}

void TestRaceEngine::driftEndsAtTheRail() {
    QFETCH(Course, course);
    QFETCH(int, dashMark);
    QFETCH(int, ticks);
    QFETCH(QList<int>, tops);
    QFETCH(QList<int>, lefts);

    // Round step sizes make the walk easy to follow. Frame 1 on the standard course dashes 31
    // times, 3720 + 31 x 150 = 8370, then takes 31 steps of 130 to reach 12400, which makes the 62
    // ticks.
    Params p = kDistinct;
    p[4] = 150;
    p[5] = 130;
    p[9] = 130;
    Race race;
    race.placeAtStandardStart();
    if (course == Course::Course1600) {
        race.placeAtCourse1600Start();
    }
    SetParams(race, p);
    StartScripted(race, dashMark, 8000, 0);
    for (int i = 0; i < ticks; ++i) {
        race.tick(course);
    }
    // An outer lane may overshoot the limit by part of a drift step. Standard frame 2 reaches 7010
    // after its dash, drifts by 5 down to 6940, drifts once more because 6940 is included, and
    // stays at 6935. At 1600M frame 2 gets to 3250 in 37 dash steps and then runs 27 steps of 130:
    // 6090 - 3510 = 2580.
    for (int k = 1; k <= 6; ++k) {
        QCOMPARE(race.runner(k).top, tops[k - 1]);
        QCOMPARE(race.runner(k).left, lefts[k - 1]);
    }
}

void TestRaceEngine::startDrawsMarksThenRow_data() {
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QList<int>>("dashMarks");
    QTest::addColumn<QList<int>>("spurtMarks");
    QTest::addColumn<int>("row");

    // The largest double below 1, the top of a draw from 0 up to but not including 1. It must give
    // the upper bound itself, 8240, 9240 or row 11, and not one more.
    const double top = std::nextafter(1.0, 0.0);
    QTest::newRow("lowest draws") << QList<double>(13, 0.0) << QList<int>(6, 5240)
                                  << QList<int>(6, 3840) << 0;
    QTest::newRow("highest draws")
        << QList<double>(13, top) << QList<int>(6, 8240) << QList<int>(6, 9240) << 11;

    // Six different values for each kind of mark, so that a swap between frames, or between dash
    // and spurt marks, shows. The bounds are written out as numbers, so a change to the engine's
    // range constants makes this test fail.
    const QList<int> dash{5240, 5999, 6500, 7000, 7777, 8240};
    const QList<int> spurt{9240, 3840, 5000, 6000, 7000, 8000};
    QList<double> draws;
    for (int d : dash) {
        draws << ScriptedRandom::valueFor(5240, 8240, d);
    }
    for (int s : spurt) {
        draws << ScriptedRandom::valueFor(3840, 9240, s);
    }
    draws << ScriptedRandom::valueFor(0, 11, 7);
    QTest::newRow("dash marks of frames 1 to 6, then spurt marks, then the row")
        << draws << dash << spurt << 7;
}

void TestRaceEngine::startDrawsMarksThenRow() {
    QFETCH(QList<double>, draws);
    QFETCH(QList<int>, dashMarks);
    QFETCH(QList<int>, spurtMarks);
    QFETCH(int, row);

    Race race;
    race.placeAtStandardStart();
    // Frame 3 is turned by hand to show that start() leaves Facing as it finds it.
    race.runner(3).facing = Facing::Left;
    ScriptedRandom random;
    for (double r : draws) {
        random.push(r);
    }
    race.start(random);

    QCOMPARE(random.reseedCount(), 1);
    // Nothing may be left over: start() takes exactly the 13 values supplied.
    QCOMPARE(random.pending(), std::size_t{0});
    QCOMPARE(race.startOrderRow(), row);
    for (int k = 1; k <= 6; ++k) {
        const Runner& r = race.runner(k);
        QCOMPARE(r.dashMarkX, dashMarks[k - 1]);
        QCOMPARE(r.spurtMarkX, spurtMarks[k - 1]);
        QVERIFY(r.running);
        // The start does not move anyone.
        QCOMPARE(r.left, 3720);
        QCOMPARE(r.top, 6840 + 480 * (k - 1));
        QCOMPARE(r.facing, k == 3 ? Facing::Left : Facing::Right);
    }
    QVERIFY(race.anyRunning());
}

// Frames 2 and 5 reach the post in the same period, so the one that comes first in the row gets
// the better place. In row 3 the order 6, 3, 5, 2, 4, 1 has frame 5 before frame 2, which gives 5,
// 2.
void TestRaceEngine::tieAtThePostGoesToStartOrder_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("places");

    QTest::newRow("row 0: 1, 2, 3, 4, 6, 5") << 0 << QList<int>{2, 5, 0};
    QTest::newRow("row 3: 6, 3, 5, 2, 4, 1") << 3 << QList<int>{5, 2, 0};
    QTest::newRow("row 6: 5, 4, 2, 3, 6, 1") << 6 << QList<int>{5, 2, 0};
    QTest::newRow("row 7: 2, 3, 4, 6, 1, 5") << 7 << QList<int>{2, 5, 0};
}

void TestRaceEngine::tieAtThePostGoesToStartOrder() {
    QFETCH(int, row);
    QFETCH(QList<int>, places);

    Race race;
    race.placeAtStandardStart();
    SetParams(race, kDistinct);
    StartScripted(race, 6000, 8000, row);
    for (int k = 1; k <= 6; ++k) {
        Runner& r = race.runner(k);
        r.top = 7000;
        r.runState = 1;
        // From 5000 the other four are far short of the post after one step, so the third place
        // stays empty.
        r.left = (k == 2 || k == 5) ? 9884 : 5000;
    }
    const TickResult result = race.tick(Course::Standard);
    QCOMPARE(PlacesOf(race), places);
    // Bit k - 1 stands for frame k: bits 1 and 4 are frames 2 and 5.
    QCOMPARE(result.placedMask, std::uint8_t{0b010010});
    QVERIFY(!result.endArmed);
}

void TestRaceEngine::fourthFinisherArmsTheEnd() {
    Race race;
    race.placeAtStandardStart();
    SetParams(race, kDistinct);
    StartScripted(race, 6000, 8000, 0);
    // All six past their spurt marks, one P14 step apart: they pass one per period
    // in the order 3, 1, 6, 2, 5, 4.
    const std::array<int, 6> rank{2, 4, 1, 6, 5, 3}; // rank of frames 1..6
    for (int k = 1; k <= 6; ++k) {
        Runner& r = race.runner(k);
        r.top = 7000;
        r.runState = 1;
        // Frame 3 with rank 1 starts at 9884 and frame 4 with rank 6 at 9884 - 5 x 181 = 8979.
        // That is still beyond the spurt mark 8000, so each step is P14 and each runner lands
        // exactly on 10065 in the period of its rank.
        r.left = 9884 - 181 * (rank[static_cast<std::size_t>(k - 1)] - 1);
    }

    struct Period {
        QList<int> places;
        std::uint8_t placedMask;
        bool endArmed;
        int frameToPass;
    };
    const std::array<Period, 6> expected{{
        {{3, 0, 0}, 0b000100, false, 3},
        {{3, 1, 0}, 0b000001, false, 1},
        {{3, 1, 6}, 0b100000, false, 6},
        {{3, 1, 6}, 0, true, 2}, // the fourth arms the end
        {{3, 1, 6}, 0, true, 5}, // the fifth and sixth report it again, take no place
        {{3, 1, 6}, 0, true, 4},
    }};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TickResult result = race.tick(Course::Standard);
        QCOMPARE(PlacesOf(race), expected[i].places);
        QCOMPARE(result.placedMask, expected[i].placedMask);
        QCOMPARE(result.endArmed, expected[i].endArmed);
        const Runner& passed = race.runner(expected[i].frameToPass);
        QCOMPARE(passed.runState, 2);
        QVERIFY(passed.finished);
        QVERIFY(passed.running); // into the run-out, placed or not
        // The result of a tick tells what happened in that period, while the race keeps the state:
        // it is armed from the fourth period on.
        QCOMPARE(race.endArmed(), i >= 3);
    }
}

// The first turn by hand: frame 1 dashes 11 times to 6041, takes 37 steps of P5 to 12442, then 6
// of C1 and 7 of C2. That is 61 periods and leaves it at Top 4965, Left 13583, so C3 turns it in
// period 62.
void TestRaceEngine::facingTurns_data() {
    QTest::addColumn<Course>("course");
    QTest::addColumn<Facing>("facingAtStart");
    // Each turn of frame 1: the period, the new facing (0 right, 1 left), and where the
    // runner stood when it turned (Top, Left before the move).
    QTest::addColumn<QList<QList<int>>>("turns");

    QTest::newRow("standard, facing right at the start: C3 then C8")
        << Course::Standard << Facing::Right
        << QList<QList<int>>{{62, 1, 4965, 13583}, {143, 0, 5136, 800}};
    QTest::newRow("standard, still facing left from the last race: C8 only")
        << Course::Standard << Facing::Left << QList<QList<int>>{{143, 0, 5136, 800}};
    QTest::newRow("1600M, set up facing left: G3")
        << Course::Course1600 << Facing::Right << QList<QList<int>>{{59, 0, 5112, 1102}};
}

void TestRaceEngine::facingTurns() {
    QFETCH(Course, course);
    QFETCH(Facing, facingAtStart);
    QFETCH(QList<QList<int>>, turns);

    Race race;
    // Facing is set before the set-up because the standard set-up keeps it. Only so can a runner
    // begin a standard race facing left, in which case C3 changes nothing and no turn is reported.
    for (int k = 1; k <= 6; ++k) {
        race.runner(k).facing = facingAtStart;
    }
    race.placeAtStandardStart();
    if (course == Course::Course1600) {
        race.placeAtCourse1600Start();
    }
    QCOMPARE(race.runner(1).facing, course == Course::Course1600 ? Facing::Left : facingAtStart);
    SetParams(race, kDistinct);
    StartScripted(race, 6000, 8000, 0);

    QList<QList<int>> seen;
    for (int period = 1; period <= 400 && race.runner(1).running; ++period) {
        // A copy, because tick() changes the runner in place; a reference would show the new state
        // on both sides of the comparison.
        const Runner before = race.runner(1);
        const TickResult result = race.tick(course);
        const Runner& after = race.runner(1);
        // Bit 0 stands for frame 1. It must be set in exactly the periods in which Facing really
        // changes, not whenever a turning row runs.
        QCOMPARE(bool(result.facingMask & 1u), after.facing != before.facing);
        if (after.facing != before.facing) {
            seen.append({period, after.facing == Facing::Left ? 1 : 0, before.top, before.left});
        }
    }
    QCOMPARE(seen, turns);
}

// The step counts follow from the first Left. At 1600M with mark 3840, nine P13 steps from 2367
// give 3834, still short, so a tenth leads to 3997. From there 33 steps of P14 give 9970 and the
// 34th passes the post.
void TestRaceEngine::spurtMark_data() {
    QTest::addColumn<Course>("course");
    QTest::addColumn<int>("p11");
    QTest::addColumn<int>("p3");
    QTest::addColumn<int>("spurtMark");
    QTest::addColumn<int>("firstHomeLeft");
    QTest::addColumn<int>("p13Steps");
    QTest::addColumn<int>("p14Steps");

    // A runner leaves the second bend at a Left of 3480 + P11 at most, so with the
    // editor's ranges even a mark of 3840 costs a few P13 steps; a horse file with a
    // long P11 comes out beyond it and spurts from its first home-straight tick.
    QTest::newRow("standard, mark 3840")
        << Course::Standard << 149 << 7000 << 3840 << 2065 << 11 << 35;
    QTest::newRow("standard, mark 9240")
        << Course::Standard << 149 << 7000 << 9240 << 2065 << 45 << 4;
    QTest::newRow("1600M, mark 3840")
        << Course::Course1600 << 149 << 7000 << 3840 << 2367 << 10 << 34;
    QTest::newRow("1600M, P11 400 comes out beyond mark 3840")
        << Course::Course1600 << 400 << 7648 << 3840 << 3861 << 0 << 35;
}

void TestRaceEngine::spurtMark() {
    QFETCH(Course, course);
    QFETCH(int, p11);
    QFETCH(int, p3);
    QFETCH(int, spurtMark);
    QFETCH(int, firstHomeLeft);
    QFETCH(int, p13Steps);
    QFETCH(int, p14Steps);

    Params p = kDistinct;
    p[11] = p11;
    p[3] = p3;
    Race race;
    race.placeAtStandardStart();
    if (course == Course::Course1600) {
        race.placeAtCourse1600Start();
    }
    SetParams(race, p);
    StartScripted(race, 6000, spurtMark, 0);

    // Frame 1's steps along the home straight, up to and including the post.
    QList<int> homeSteps;
    int homeLeft = 0;
    for (int period = 1; period <= 400 && !race.runner(1).finished; ++period) {
        const Runner before = race.runner(1);
        race.tick(course);
        const Runner& after = race.runner(1);
        // RunState is already 1 in the last part of the bend, but those steps change Top. An
        // unchanged Top picks out the home straight. The state is taken before the move, so the
        // step that reaches the post counts too.
        if (before.runState == 1 && after.top == before.top) {
            if (homeSteps.isEmpty()) {
                homeLeft = before.left;
            }
            homeSteps.append(after.left - before.left);
        }
    }
    QVERIFY(race.runner(1).finished);
    QCOMPARE(homeLeft, firstHomeLeft);
    QCOMPARE(homeSteps.count(163), p13Steps);
    QCOMPARE(homeSteps.count(181), p14Steps);
    // Leaves no room for a step of another size.
    QCOMPARE(homeSteps.size(), p13Steps + p14Steps);
    if (p13Steps > 0) {
        QCOMPARE(homeSteps.front(), 163); // P13 first, never after the spurt began
        // The first P14 step stands right after as many steps as there are P13 steps. Together
        // with the counts this proves one block of P13 followed by one block of P14.
        QCOMPARE(homeSteps.indexOf(181), p13Steps);
    }
}

void TestRaceEngine::placesHoldFrameNumbers_data() {
    QTest::addColumn<Course>("course");
    QTest::addColumn<QList<int>>("places");

    QTest::newRow("standard") << Course::Standard << QList<int>{5, 1, 4};
    QTest::newRow("1600M") << Course::Course1600 << QList<int>{5, 1, 2};
}

// The places must hold frame numbers, not indices from 0 or positions in the start order. Frame 5
// is made faster on the home straight alone, so that it wins and the first place differs from the
// order of equal runners.
void TestRaceEngine::placesHoldFrameNumbers() {
    QFETCH(Course, course);
    QFETCH(QList<int>, places);

    Race race;
    race.placeAtStandardStart();
    if (course == Course::Course1600) {
        race.placeAtCourse1600Start();
    }
    SetParams(race, kDistinct);
    race.runner(5).p[13] = 200;
    race.runner(5).p[14] = 300;
    StartScripted(race, 6000, 8000, 0);
    QVERIFY(TickUntilArmed(race, course, 400) > 0);

    QCOMPARE(PlacesOf(race), places);
    QCOMPARE(PlaceText(race.places()[0], "ライフサワー"), std::string("5.ライフサワー"));
    // The third place is frame 4 on the standard course and frame 2 at 1600M, so the expected text
    // depends on the row.
    QCOMPARE(PlaceText(race.places()[2], "X"), std::string(places[2] == 4 ? "4.X" : "2.X"));
}

void TestRaceEngine::raceAlwaysEnds_data() {
    QTest::addColumn<Course>("course");
    QTest::addColumn<bool>("lateCloser");
    // Parameter changes: {frame (0 = all six), parameter index, value}.
    QTest::addColumn<QList<QList<int>>>("changes");
    // Runners that go out: {frame, Left, Top} where they stop.
    QTest::addColumn<QList<QList<int>>>("outs");
    // Places keep 0 where too few runners finish; those who go out do not fill them.
    QTest::addColumn<QList<int>>("places");
    QTest::addColumn<int>("armedPeriod");

    // Frame 1 leaves the bend at Left 3510, past 3480, with Top 7830, ten short of its P3 of 7840.
    // That is the gap between the bend and the home straight, where no row holds.
    QTest::newRow("1600M, leaves the bend right of 3480 above P3")
        << Course::Course1600 << true << QList<QList<int>>{} << QList<QList<int>>{{1, 3510, 7830}}
        << QList<int>{4, 2, 3} << 120;
    // Frame 4 reaches 8074, beyond its spurt mark 8000, and from then on steps by P14, which is 0.
    // A step that changes nothing puts it out; the other five finish.
    QTest::newRow("standard, P14 of 0 stands at its spurt mark")
        << Course::Standard << false << QList<QList<int>>{{4, 14, 0}}
        << QList<QList<int>>{{4, 8074, 7009}} << QList<int>{1, 6, 5} << 206;
    // The three come out of the bend short of their spurt marks and cannot move, so they go out
    // there. With three finishers there is no fourth to arm the end, and it is armed when nobody
    // is left to wait for.
    QTest::newRow("standard, three runners with P13 of 0: the last finisher arms the end")
        << Course::Standard << false << QList<QList<int>>{{1, 13, 0}, {2, 13, 0}, {3, 13, 0}}
        << QList<QList<int>>{{1, 2065, 7037}, {2, 2021, 7081}, {3, 2052, 7127}}
        << QList<int>{4, 6, 5} << 205;
    // All dash 27 times, 11640 - 27 x 211 = 5943, and then stop moving left. The outer frames
    // still drift and stay in the race while Top changes. Frame 3 drifts longest, 31 steps of 10
    // from 2940 to 3250, so period 58 is its last move and period 59 puts it out.
    QTest::newRow("1600M, P9 of 0 for all: every place stays empty")
        << Course::Course1600 << false << QList<QList<int>>{{0, 9, 0}}
        << QList<QList<int>>{{1, 5943, 3360}, {2, 5943, 3245}, {3, 5943, 3250},
                             {4, 5943, 3260}, {5, 5943, 3270}, {6, 5943, 3260}}
        << QList<int>{0, 0, 0} << 59;
    // The condition of the day can take a hand-made P14 below 0: the runner then
    // rocks about its spurt mark for ever.
    QTest::newRow("standard, P14 below 0 never reaches the post")
        << Course::Standard << false << QList<QList<int>>{{6, 14, -10}}
        << QList<QList<int>>{{6, 8145, 7009}} << QList<int>{1, 4, 5} << 206;
    // P6 of 0 keeps the whole field running right along the bottom of the first bend.
    QTest::newRow("standard, P6 of 0 for all runs off to the right")
        << Course::Standard << false << QList<QList<int>>{{0, 6, 0}}
        << QList<QList<int>>{{1, 152386, 6840}, {2, 152386, 7025}, {3, 152386, 7210},
                             {4, 152386, 7100}, {5, 152386, 7100}, {6, 152386, 7100}}
        << QList<int>{0, 0, 0} << kMaxStepsToPost;
}

void TestRaceEngine::raceAlwaysEnds() {
    QFETCH(Course, course);
    QFETCH(bool, lateCloser);
    QFETCH(QList<QList<int>>, changes);
    QFETCH(QList<QList<int>>, outs);
    QFETCH(QList<int>, places);
    QFETCH(int, armedPeriod);

    Race race;
    race.placeAtStandardStart();
    if (course == Course::Course1600) {
        race.placeAtCourse1600Start();
    }
    SetParams(race, lateCloser ? kLateCloser : kDistinct);
    for (const QList<int>& c : changes) {
        for (int k = 1; k <= 6; ++k) {
            if (c[0] == 0 || c[0] == k) {
                // Changes one entry after the common set is in place; entry c[1] is the index of
                // the parameter, so 14 is P14.
                race.runner(k).p[static_cast<std::size_t>(c[1])] = c[2];
            }
        }
    }
    StartScripted(race, 6000, 8000, 0);

    // The limit is twice kMaxStepsToPost, so an end that comes late fails with its real period
    // instead of 0. In the P6 row each runner makes 48 steps on the straight and 952 in the bend,
    // 12442 + 952 x 147 = 152386, before the step limit ends its race.
    QCOMPARE(TickUntilArmed(race, course, 2 * kMaxStepsToPost), armedPeriod);
    QCOMPARE(PlacesOf(race), places);
    for (int period = 0; period < 2 * kMaxStepsToPost && race.anyRunning(); ++period) {
        race.tick(course); // let the placed runners finish their run-out
    }
    QVERIFY(!race.anyRunning());

    QList<QList<int>> seenOut;
    // Each runner must end in one of two ways: out, with no place and not finished, or finished
    // and past the run-out end. Going through the frames in order is why the outs column lists
    // them by ascending frame.
    for (int k = 1; k <= 6; ++k) {
        const Runner& r = race.runner(k);
        if (r.out) {
            seenOut.append({k, r.left, r.top});
            QVERIFY(!r.finished);
            QVERIFY(!PlacesOf(race).contains(k));
        } else {
            QVERIFY(r.finished);
            QVERIFY(r.left >= kRunOutEndX);
            QCOMPARE(r.runState, 0); // C13 / G8
        }
    }
    QCOMPARE(seenOut, outs);
}

void TestRaceEngine::cardAndSettlementReset() {
    Race race;
    race.placeAtStandardStart();
    race.placeAtCourse1600Start();
    SetParams(race, kDistinct);
    StartScripted(race, 6000, 8000, 0);
    QVERIFY(TickUntilArmed(race, Course::Course1600, 400) > 0);
    QCOMPARE(PlacesOf(race), (QList<int>{1, 2, 4}));

    // The settlement: every timer stops, nobody moves any more.
    race.resetRunStates();
    QVERIFY(!race.anyRunning());
    // Kept as a copy, so that the comparison after the tick is with the old position.
    const Runner stopped = race.runner(3);
    race.tick(Course::Course1600);
    QCOMPARE(SpotOf(race.runner(3)), SpotOf(stopped));

    // A 1600M set-up on its own keeps the places; a card empties them.
    race.runner(6).facing = Facing::Right;
    race.placeAtCourse1600Start();
    QCOMPARE(PlacesOf(race), (QList<int>{1, 2, 4}));
    QCOMPARE(race.runner(6).facing, Facing::Left);
    // The sixth 1600M lane: 3360 - 5 x 480 = 960.
    QCOMPARE(race.runner(6).top, 960);
    QCOMPARE(race.runner(6).left, 11640);

    // Frame 2 is given a Facing and a RunState that differ from the others. The standard set-up
    // must put RunState back to 0 but leave Facing alone, so frame 2 alone is expected to face
    // right; the rest still face left from the 1600M set-up.
    race.runner(2).facing = Facing::Right;
    race.runner(2).runState = 1;
    race.placeAtStandardStart();
    QCOMPARE(PlacesOf(race), (QList<int>{0, 0, 0}));
    for (int k = 1; k <= 6; ++k) {
        QCOMPARE(SpotOf(race.runner(k)),
                 (Spot{6840 + 480 * (k - 1), 3720, 0, k == 2 ? Facing::Right : Facing::Left}));
        QVERIFY(!race.runner(k).running);
    }

    // A new start clears what the last race left on the runners.
    StartScripted(race, 6000, 8000, 0);
    // Stops the runners straight after the start. The tick that follows must then leave frame 1 at
    // its starting Left of 3720.
    race.stopAll();
    QVERIFY(!race.anyRunning());
    race.tick(Course::Standard);
    QCOMPARE(race.runner(1).left, 3720);
    StartScripted(race, 6000, 8000, 0);
    for (int k = 1; k <= 6; ++k) {
        QVERIFY(!race.runner(k).finished);
        QVERIFY(!race.runner(k).out);
        QCOMPARE(race.runner(k).steps, 0);
    }
    QVERIFY(!race.endArmed());
    race.tick(Course::Standard);
    // 3720 + 211: the stopped race can be started again without a new set-up, and the parameters
    // given at the top have lasted through the set-ups and starts.
    QCOMPARE(race.runner(1).left, 3931);
}

void TestRaceEngine::changesBetweenPeriodsTakeEffect_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<Spot>("after");
    QTest::addColumn<bool>("out");

    // Frame 1 has dashed twice on the standard course (A1: Left 3720 + 2 x 211 = 4142)
    // when something changes; its next step follows the change.
    QTest::newRow("a smaller dash step: A1 with P4 100") << "P4" << Spot{6840, 4242, 0, R} << false;
    QTest::newRow("a dash mark behind it: A2 with P5 173")
        << "DashMarkX" << Spot{6840, 4315, 0, R} << false;
    QTest::newRow("the 1600M course: no row holds there, out")
        << "course" << Spot{6840, 4142, 0, R} << true;
}

// The engine has to read parameters, marks and course anew in each period. A value remembered from
// the start would give 4142 + 211 = 4353 in all three rows.
void TestRaceEngine::changesBetweenPeriodsTakeEffect() {
    QFETCH(QString, change);
    QFETCH(Spot, after);
    QFETCH(bool, out);

    Race race;
    race.placeAtStandardStart();
    SetParams(race, kDistinct);
    StartScripted(race, 6000, 8000, 0);
    race.tick(Course::Standard);
    race.tick(Course::Standard);
    QCOMPARE(race.runner(1).left, 4142);

    Course course = Course::Standard;
    if (change == "P4") {
        race.runner(1).p[4] = 100;
    } else if (change == "DashMarkX") {
        // Less than the current Left of 4142, so the dash is over at once. It is set directly
        // because start() draws no mark below 5240.
        race.runner(1).dashMarkX = 4000;
    } else {
        // Frame 1 stands at Top 6840, far below the 1600M back rail at 3360 and to the right of
        // P2. It keeps its position and goes out in this same period.
        course = Course::Course1600;
    }
    race.tick(course);
    QCOMPARE(SpotOf(race.runner(1)), after);
    QCOMPARE(race.runner(1).out, out);
}

// The .moc include that follows has to stay after the class: the class uses Q_OBJECT inside a
// .cpp, so its meta-object code is built into this same source.
GALLOPA_TEST_MAIN(QCoreApplication, TestRaceEngine)
#include "test_race_engine.moc"
