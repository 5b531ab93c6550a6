// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Thousands of races with horses as the editor makes them and the condition of the
// day applied: what must hold for every one of them, whatever the draws.

#include "engine/race_engine.h"
#include "engine/random_source.h"
#include "tests/support/random_field.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QList>
#include <QTest>

#include <algorithm>
#include <climits>

using namespace gallopa;
using namespace gallopa::race;

Q_DECLARE_METATYPE(Course)

class TestRaceSimulation : public QObject {
    Q_OBJECT

private slots:
    void everyRaceEnds_data();
    void everyRaceEnds();
    void racesRunAsTheyAlwaysHave_data();
    void racesRunAsTheyAlwaysHave();
};

void TestRaceSimulation::everyRaceEnds_data() {
    QTest::addColumn<Course>("course");
    QTest::addColumn<int>("races");
    QTest::addColumn<int>("fewestSteps");
    QTest::addColumn<int>("mostSteps");

    QTest::newRow("standard") << Course::Standard << 5000 << 150 << 260;
    QTest::newRow("1600M") << Course::Course1600 << 5000 << 75 << 160;
}

void TestRaceSimulation::everyRaceEnds() {
    QFETCH(Course, course);
    QFETCH(int, races);
    QFETCH(int, fewestSteps);
    QFETCH(int, mostSteps);

    ScriptedRandom random(course == Course::Standard ? 1001 : 1600);
    int minSteps = INT_MAX;
    int maxSteps = 0;
    int latestArming = 0;
    int outRunners = 0;
    int outAtStepLimit = 0;
    int racesWithEmptyPlaces = 0;

    for (int n = 0; n < races; ++n) {
        Race race;
        gallopa::test::StartRandomField(random, race, course);
        const auto& order = kStartOrderTable[static_cast<std::size_t>(race.startOrderRow())];

        // Finishers in the order they passed: period, then place in the start order.
        QList<int> finishOrder;
        std::array<int, 7> leftBefore{};
        std::array<bool, 7> finishedBefore{};
        int armedAt = 0;
        for (int period = 1; period <= 2 * kMaxStepsToPost && race.anyRunning(); ++period) {
            for (int k = 1; k <= 6; ++k) {
                leftBefore[static_cast<std::size_t>(k)] = race.runner(k).left;
                finishedBefore[static_cast<std::size_t>(k)] = race.runner(k).finished;
            }
            const TickResult result = race.tick(course);
            if (result.endArmed && armedAt == 0) {
                armedAt = period;
            }
            for (const std::uint8_t k : order) {
                const Runner& r = race.runner(k);
                if (!r.finished || finishedBefore[k]) {
                    continue;
                }
                finishOrder.append(k);
                // It passed in a step that began at or beyond its spurt mark.
                QVERIFY2(leftBefore[k] >= r.spurtMarkX, qPrintable(QString::number(n)));
                QVERIFY2(
                    r.steps >= fewestSteps && r.steps <= mostSteps,
                    qPrintable(
                        QStringLiteral("race %1 frame %2: %3 steps").arg(n).arg(k).arg(r.steps)));
                minSteps = std::min(minSteps, r.steps);
                maxSteps = std::max(maxSteps, r.steps);
            }
        }

        QVERIFY2(armedAt > 0 && armedAt <= kMaxStepsToPost, qPrintable(QString::number(n)));
        QVERIFY(!race.anyRunning());
        latestArming = std::max(latestArming, armedAt);

        int outs = 0;
        for (int k = 1; k <= 6; ++k) {
            const Runner& r = race.runner(k);
            QVERIFY(r.out != r.finished); // every runner either finished or went out
            if (r.out) {
                ++outs;
                outAtStepLimit += r.steps >= kMaxStepsToPost ? 1 : 0;
            }
        }
        outRunners += outs;
        QCOMPARE(finishOrder.size(), 6 - outs);

        // The first three past the post hold the places, in that order; nobody else does.
        const QList<int> places{race.places()[0], race.places()[1], race.places()[2]};
        QList<int> expected = finishOrder.mid(0, 3);
        while (expected.size() < 3) {
            expected.append(0);
        }
        QCOMPARE(places, expected);
        if (places.contains(0)) {
            ++racesWithEmptyPlaces;
        }
    }

    qInfo("%d races: steps to the post %d..%d, latest arming in period %d, %d of %d runners "
          "out (%d at the step limit), %d races with an empty place",
          races, minSteps, maxSteps, latestArming, outRunners, 6 * races, outAtStepLimit,
          racesWithEmptyPlaces);
    // Going out is the rare exception that keeps a race from hanging, not a way to lose.
    QVERIFY(outRunners * 1000 <= 6 * races);
}

namespace {

// FNV-1a over whole numbers: a fingerprint of everything a race showed.
struct Fingerprint {
    std::uint64_t value = 14695981039346656037ull;
    void add(long long n) {
        for (int byte = 0; byte < 8; ++byte) {
            value ^= static_cast<std::uint64_t>(n >> (8 * byte)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
};

} // namespace

void TestRaceSimulation::racesRunAsTheyAlwaysHave_data() {
    QTest::addColumn<Course>("course");
    QTest::addColumn<bool>("broken");
    QTest::addColumn<quint64>("fingerprint");

    // Recorded from the engine before its tick was rewritten for speed; any change to
    // a place, a step, a position or a report of any period shows here.
    QTest::newRow("standard") << Course::Standard << false << quint64{1883141004915634137ull};
    QTest::newRow("1600M") << Course::Course1600 << false << quint64{15197048305069384443ull};
    // Hand-made horse files with a figure of 0 or below: runners that stand still, rock
    // about their spurt marks or run off, and races that end with places empty.
    QTest::newRow("standard, broken figures")
        << Course::Standard << true << quint64{1647688641284465530ull};
    QTest::newRow("1600M, broken figures")
        << Course::Course1600 << true << quint64{15749855048412172578ull};
}

void TestRaceSimulation::racesRunAsTheyAlwaysHave() {
    QFETCH(Course, course);
    QFETCH(bool, broken);
    QFETCH(quint64, fingerprint);

    ScriptedRandom random(broken ? 77 : 2027);
    Fingerprint print;
    for (int n = 0; n < 2000; ++n) {
        Race race;
        gallopa::test::StartRandomField(random, race, course);
        if (broken) {
            for (int k = 1; k <= 6; ++k) {
                if (random.drawWhole(0, 2) == 0) {
                    const auto figure = static_cast<std::size_t>(random.drawWhole(0, 14));
                    race.runner(k).p[figure] = random.drawWhole(-20, 0);
                }
            }
        }
        print.add(race.startOrderRow());
        for (int period = 0; period < 2 * kMaxStepsToPost && race.anyRunning(); ++period) {
            const TickResult result = race.tick(course);
            print.add(result.endArmed);
            print.add(result.placedMask);
            print.add(result.facingMask);
            print.add(race.endArmed());
        }
        for (const int frame : race.places()) {
            print.add(frame);
        }
        for (int k = 1; k <= 6; ++k) {
            const Runner& r = race.runner(k);
            for (const long long v : {r.left, r.top, r.runState, r.steps}) {
                print.add(v);
            }
            print.add(static_cast<int>(r.facing));
            print.add(r.out);
            print.add(r.finished);
            print.add(r.running);
        }
    }
    qInfo("fingerprint %llu", static_cast<unsigned long long>(print.value));
    QCOMPARE(quint64{print.value}, fingerprint);
}

GALLOPA_TEST_MAIN(QCoreApplication, TestRaceSimulation)
#include "test_race_simulation.moc"
