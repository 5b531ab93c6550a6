// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The race analysis: its chances are the chances of the races the game runs, whatever
// the number of threads, and it can be watched and stopped while it works.

#include "engine/race_analysis.h"
#include "engine/race_engine.h"
#include "engine/random_source.h"
#include "tests/support/random_field.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>
#include <tuple>

using namespace gallopa;
using namespace gallopa::race;

namespace {

using Field = std::array<Params, 6>;

// A 普通 horse of middling figures, no condition of the day, that dashes and spurts: where
// its marks lie matters.
constexpr Params kMiddling{12390, 2960, 2490, 7340, 200, 170, 145, 145,
                           50,    198,  145,  145,  50,  170, 190, 200};

// Six horses as the editor makes them, of any running type, with the condition of the
// day applied.
Field EditorField(std::uint64_t seed) {
    ScriptedRandom random(seed);
    return gallopa::test::DrawRandomField(random);
}

// Horses that crawl along the home straight (P13 of `slowest` to `slowest` + 2): the
// ones with a late spurt mark run out of steps before the post, so races end with a
// place or more left empty.
Field CrawlingField(int slowest) {
    Field field;
    for (std::size_t k = 0; k < 6; ++k) {
        field[k] = kMiddling;
        field[k][13] = slowest + static_cast<int>(k) / 2;
    }
    return field;
}

AnalysisCounts Analyse(const Field& field, Course course, std::uint64_t races, std::uint64_t seed,
                       unsigned threads = 0) {
    RaceAnalysis analysis({field, course, races, seed});
    analysis.run(threads);
    return analysis.counts();
}

// The plainest way to learn the same chances: race after race through the engine's own
// start and tick, drawing from the game's kind of source.
struct PlainTally {
    int races = 0;
    std::array<int, 7> wins{};                  // by frame
    std::array<std::array<int, 7>, 7> firsts{}; // [first][second]
};

PlainTally PlainLoop(const Field& field, Course course, int races, std::uint64_t seed) {
    ScriptedRandom random(seed);
    PlainTally tally;
    for (int n = 0; n < races; ++n) {
        Race race;
        race.placeAtStandardStart();
        if (course == Course::Course1600) {
            race.placeAtCourse1600Start();
        }
        for (int k = 1; k <= 6; ++k) {
            race.runner(k).p = field[static_cast<std::size_t>(k - 1)];
        }
        race.start(random);
        while (!race.tick(course).endArmed) {
        }
        const auto [first, second, third] = race.places().frames;
        ++tally.races;
        ++tally.wins[static_cast<std::size_t>(first)];
        ++tally.firsts[static_cast<std::size_t>(first)][static_cast<std::size_t>(second)];
    }
    return tally;
}

// Two measured chances agree when they differ by at most four standard errors of their
// difference (from the pooled chance).
bool Agree(std::uint64_t count1, std::uint64_t races1, std::uint64_t count2, std::uint64_t races2) {
    const double p1 = Chance(count1, races1);
    const double p2 = Chance(count2, races2);
    const double pooled = Chance(count1 + count2, races1 + races2);
    const double se =
        std::sqrt(pooled * (1.0 - pooled) *
                  (1.0 / static_cast<double>(races1) + 1.0 / static_cast<double>(races2)));
    return std::abs(p1 - p2) <= 4.0 * se;
}

// The chance of each period in which one runner passes the post (0: never), over every
// dash and spurt mark it can draw. A runner's way round the course depends on nothing
// but its own figures, lane and marks, and it looks at its dash mark only before the
// home straight and at its spurt mark only on it; so the marks are swept in turn, and a
// run of mark values that no position on the way lies between takes the same way.
std::map<int, double> PassingPeriods(const Params& p, Course course, int frame) {
    Race start;
    start.placeAtStandardStart();
    if (course == Course::Course1600) {
        start.placeAtCourse1600Start();
    }
    Runner base = start.runner(frame);
    base.p = p;
    base.running = true;

    // One step by the engine's rows, and whether it left the runner where it was
    // (which puts it out of the race).
    const auto step = [&](Runner& r) {
        const Runner before = r;
        Places places;
        course == Course::Standard ? StepStandardCourse(r, frame, places)
                                   : StepCourse1600(r, frame, places);
        ++r.steps;
        return r.left == before.left && r.top == before.top && r.runState == before.runState;
    };
    // The last mark value, from `mark` on, that takes the same way as `mark`.
    const auto lastAlike = [](int mark, int hi, const std::vector<int>& lefts) {
        int next = hi + 1;
        for (const int l : lefts) {
            if (l >= mark && l < next) {
                next = l;
            }
        }
        return std::min(hi, std::max(mark, next - 1));
    };

    // To the home straight, for every dash mark.
    std::map<std::tuple<int, int, int>, double> atHome; // (steps, left, top) -> chance
    const double dashSpan = kDashMarkHi - kDashMarkLo + 1;
    for (int dash = kDashMarkLo; dash <= kDashMarkHi;) {
        Runner r = base;
        r.dashMarkX = dash;
        std::vector<int> lefts;
        bool out = false;
        while (r.runState == 0 && !out) {
            lefts.push_back(r.left);
            out = step(r) || r.steps >= kMaxStepsToPost;
        }
        const int last = lastAlike(dash, kDashMarkHi, lefts);
        if (!out) {
            atHome[{r.steps, r.left, r.top}] += (last - dash + 1) / dashSpan;
        }
        dash = last + 1;
    }

    // From there to the post, for every spurt mark.
    std::map<int, double> periods;
    double passing = 0;
    const double spurtSpan = kSpurtMarkHi - kSpurtMarkLo + 1;
    for (const auto& [home, chance] : atHome) {
        for (int spurt = kSpurtMarkLo; spurt <= kSpurtMarkHi;) {
            Runner r = base;
            std::tie(r.steps, r.left, r.top) = home;
            r.runState = 1;
            r.spurtMarkX = spurt;
            std::vector<int> lefts;
            bool out = false;
            while (!r.finished && !out) {
                lefts.push_back(r.left);
                out = step(r) || (!r.finished && r.steps >= kMaxStepsToPost);
            }
            const int last = lastAlike(spurt, kSpurtMarkHi, lefts);
            if (r.finished) {
                const double share = chance * (last - spurt + 1) / spurtSpan;
                periods[r.steps] += share;
                passing += share;
            }
            spurt = last + 1;
        }
    }
    periods[0] = std::max(0.0, 1.0 - passing);
    return periods;
}

// Each frame's win chance when the marks are drawn at random and a tie at the post goes
// to the runner started earlier in the start-order row; and the chance that the first
// past the post had company in its period.
struct TieBreakChances {
    std::array<double, 6> wins{};
    double tiedWin = 0;
};

TieBreakChances WinChancesByStartOrder(const Field& field, Course course) {
    std::array<std::map<int, double>, 6> periods;
    std::vector<int> all;
    for (int k = 1; k <= 6; ++k) {
        periods[static_cast<std::size_t>(k - 1)] =
            PassingPeriods(field[static_cast<std::size_t>(k - 1)], course, k);
        for (const auto& [t, chance] : periods[static_cast<std::size_t>(k - 1)]) {
            all.push_back(t);
        }
    }
    const auto at = [&](int k, int t) {
        const auto& m = periods[static_cast<std::size_t>(k - 1)];
        const auto it = m.find(t);
        return it == m.end() ? 0.0 : it->second;
    };
    // The runner passes after period t, or never.
    const auto later = [&](int k, int t) {
        double chance = at(k, 0);
        for (const auto& [u, c] : periods[static_cast<std::size_t>(k - 1)]) {
            chance += u > t ? c : 0.0;
        }
        return chance;
    };
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());

    TieBreakChances result;
    for (const int t : all) {
        if (t == 0) {
            continue;
        }
        for (const auto& order : kStartOrderTable) {
            for (std::size_t i = 0; i < order.size(); ++i) {
                double chance = at(order[i], t) / kStartOrderTable.size();
                for (std::size_t j = 0; j < order.size(); ++j) {
                    if (j != i) {
                        chance *= later(order[j], t) + (j > i ? at(order[j], t) : 0.0);
                    }
                }
                result.wins[order[i] - 1u] += chance;
            }
        }
        double alone = 0;
        double atLeastOne = 1;
        double none = 1;
        for (int k = 1; k <= 6; ++k) {
            double others = at(k, t);
            for (int j = 1; j <= 6; ++j) {
                others *= j == k ? 1.0 : later(j, t);
            }
            alone += others;
            atLeastOne *= later(k, t) + at(k, t);
            none *= later(k, t);
        }
        result.tiedWin += atLeastOne - none - alone;
    }
    return result;
}

} // namespace

Q_DECLARE_METATYPE(Course)
Q_DECLARE_METATYPE(Field)

class TestRaceAnalysis : public QObject {
    Q_OBJECT

private slots:
    void countsOneRace_data();
    void countsOneRace();
    void figuresForTheBoard();
    void figuresOfACount();
    void bestTickets_data();
    void bestTickets();
    void agreesWithPlainLoop_data();
    void agreesWithPlainLoop();
    void chancesAddUpToTheFinishedShare_data();
    void chancesAddUpToTheFinishedShare();
    void sameSeedSameCountsOnAnyThreads();
    void identicalHorsesFollowStartOrder_data();
    void identicalHorsesFollowStartOrder();
    void watchedAndCancelled();
    void finishingIsToldOnce();
};

void TestRaceAnalysis::countsOneRace_data() {
    QTest::addColumn<QList<int>>("places");
    QTest::addColumn<int>("pairSlot");
    QTest::addColumn<QList<int>>("emptyPlaces"); // no winner, fewer than two, than three

    QTest::newRow("all three places") << QList<int>{3, 5, 1} << 10 << QList<int>{0, 0, 0};
    QTest::newRow("third place empty") << QList<int>{6, 2, 0} << 8 << QList<int>{0, 0, 1};
    QTest::newRow("only a winner") << QList<int>{4, 0, 0} << -1 << QList<int>{0, 1, 1};
    QTest::newRow("nobody past the post") << QList<int>{0, 0, 0} << -1 << QList<int>{1, 1, 1};
}

void TestRaceAnalysis::countsOneRace() {
    QFETCH(QList<int>, places);
    QFETCH(int, pairSlot);
    QFETCH(QList<int>, emptyPlaces);

    AnalysisCounts counts;
    counts.addRace({places[0], places[1], places[2]});
    QCOMPARE(counts.races, std::uint64_t{1});
    for (int k = 1; k <= 6; ++k) {
        const auto f = static_cast<std::size_t>(k - 1);
        QCOMPARE(counts.wins[f], std::uint64_t{places[0] == k});
        QCOMPARE(counts.seconds[f], std::uint64_t{places[1] == k});
        QCOMPARE(counts.thirds[f], std::uint64_t{places[2] == k});
        QCOMPARE(counts.inFirstThree(k), std::uint64_t{places.contains(k)});
    }
    for (int slot = 0; slot < 15; ++slot) {
        QCOMPARE(counts.pairs[static_cast<std::size_t>(slot)], std::uint64_t{slot == pairSlot});
    }
    const bool full = emptyPlaces[2] == 0;
    QCOMPARE(counts.trio(1, 3, 5), std::uint64_t{full && (places == QList<int>{3, 5, 1})});
    if (full) {
        QCOMPARE(counts.trifecta[static_cast<std::size_t>(places[0] - 1)][static_cast<std::size_t>(
                     places[1] - 1)][static_cast<std::size_t>(places[2] - 1)],
                 std::uint64_t{1});
        QCOMPARE(counts.trio(places[2], places[0], places[1]), std::uint64_t{1});
    }
    QCOMPARE((QList<std::uint64_t>{counts.noWinner, counts.fewerThanTwo, counts.fewerThanThree}),
             (QList<std::uint64_t>{std::uint64_t(emptyPlaces[0]), std::uint64_t(emptyPlaces[1]),
                                   std::uint64_t(emptyPlaces[2])}));
}

void TestRaceAnalysis::figuresForTheBoard() {
    // The board's order of pairs, both ways round.
    QCOMPARE(PairSlot(1, 2), 0);
    QCOMPARE(PairSlot(6, 1), 4);
    QCOMPARE(PairSlot(2, 3), 5);
    QCOMPARE(PairSlot(5, 3), 10);
    QCOMPARE(PairSlot(5, 6), 14);
    for (int slot = 0; slot < 15; ++slot) {
        const auto [a, b] = PairFrames(slot);
        QVERIFY(a < b);
        QCOMPARE(PairSlot(a, b), slot);
    }

    QCOMPARE(Chance(1, 4), 0.25);
    QCOMPARE(Chance(0, 0), 0.0);
    QCOMPARE(FairOdds(0.25), 4.0);
    QVERIFY(std::isinf(FairOdds(0.0)));
    // A 4.1 ticket that wins a quarter of the time returns 102.5 coins per 100.
    QCOMPARE(ExpectedReturn(41, 0.25), 102.5);
    QCOMPARE(ExpectedReturn(123, 0.0), 0.0);
    QCOMPARE(StandardError(0.5, 10000), 0.005);
}

// The game's board: pair odds are the sum of the two win odds.
BoardOdds Board(const QList<int>& win) {
    BoardOdds board;
    for (int k = 1; k <= 6; ++k) {
        board.win[static_cast<std::size_t>(k - 1)] = win[k - 1];
    }
    for (int slot = 0; slot < kPairCount; ++slot) {
        const auto [a, b] = PairFrames(slot);
        board.pairs[static_cast<std::size_t>(slot)] = win[a - 1] + win[b - 1];
    }
    return board;
}

AnalysisCounts CountsOf(const QList<QList<int>>& races) {
    AnalysisCounts counts;
    for (const QList<int>& p : races) {
        counts.addRace({p[0], p[1], p[2]});
    }
    return counts;
}

void TestRaceAnalysis::figuresOfACount() {
    const AnalysisCounts counts = CountsOf({{3, 5, 1}, {3, 5, 1}, {3, 5, 2}, {6, 2, 0}, {0, 0, 0}});
    const AnalysisSetup setup{{}, Course::Course1600, 5, 77};
    const AnalysisFigures plain = FiguresOf(setup, counts, 4);
    QCOMPARE(plain.course, Course::Course1600);
    QCOMPARE(plain.races, std::uint64_t{5});
    QCOMPARE(plain.seed, std::uint64_t{77});
    QCOMPARE(plain.threads, 4u);
    const FrameFigures& third = plain.frames[2];
    QCOMPARE(third.frame, 3);
    QCOMPARE(third.wins, std::uint64_t{3});
    QCOMPARE(third.winChance, 0.6);
    QCOMPARE(third.fairOdds, 1 / 0.6);
    QCOMPARE(third.firstThreeChance, 0.6);
    QVERIFY(!third.boardOdds && !third.expectedReturn);
    QCOMPARE(plain.frames[1].firstThreeChance, 0.4); // second once, third once
    QVERIFY(std::isinf(plain.frames[3].fairOdds));
    const PairFigures& threeFive = plain.pairs[static_cast<std::size_t>(PairSlot(3, 5))];
    QCOMPARE(threeFive.frames, (std::array<int, 2>{3, 5}));
    QCOMPARE(threeFive.count, std::uint64_t{3});
    QCOMPARE(threeFive.chance, 0.6);
    QCOMPARE(plain.pairs[static_cast<std::size_t>(PairSlot(2, 6))].count, std::uint64_t{1});
    QCOMPARE(
        (std::array<std::uint64_t, 3>{plain.noWinner, plain.fewerThanTwo, plain.fewerThanThree}),
        (std::array<std::uint64_t, 3>{1, 1, 2}));

    const AnalysisFigures boarded = FiguresOf(setup, counts, 4, Board({20, 30, 41, 50, 60, 70}));
    QCOMPARE(boarded.frames[2].boardOdds, std::optional<int>(41));
    QCOMPARE(*boarded.frames[2].expectedReturn, 246.0); // 4.1 × 100 × 0.6
    QCOMPARE(boarded.pairs[static_cast<std::size_t>(PairSlot(3, 5))].boardOdds,
             std::optional<int>(101));
    QCOMPARE(*boarded.pairs[static_cast<std::size_t>(PairSlot(1, 2))].expectedReturn, 0.0);
}

void TestRaceAnalysis::bestTickets_data() {
    QTest::addColumn<QList<QList<int>>>("races");
    QTest::addColumn<QList<int>>("winOdds"); // empty: no board; pair odds are their sums
    QTest::addColumn<int>("frame");          // 0: none
    QTest::addColumn<QString>("pair");       // empty: none

    const QList<int> board{20, 30, 41, 50, 60, 70};
    // Frame 6 wins 40 % at 7.0 (280 per 100), frame 1 60 % at 2.0 (120).
    QTest::newRow("the return, not the chance")
        << QList<QList<int>>{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {6, 5, 4}, {6, 5, 4}} << board << 6
        << "5-6";
    QTest::newRow("equals: the first on the board")
        << QList<QList<int>>{{2, 3, 4}, {1, 3, 4}} << QList<int>{30, 30, 41, 50, 60, 70} << 1
        << "1-3";
    QTest::newRow("no race counted") << QList<QList<int>>{} << board << 0 << "";
    QTest::newRow("no board") << QList<QList<int>>{{1, 2, 3}} << QList<int>{} << 0 << "";
}

void TestRaceAnalysis::bestTickets() {
    QFETCH(QList<QList<int>>, races);
    QFETCH(QList<int>, winOdds);
    QFETCH(int, frame);
    QFETCH(QString, pair);

    const std::optional<BoardOdds> odds =
        winOdds.isEmpty() ? std::nullopt : std::optional<BoardOdds>(Board(winOdds));
    const BestTickets best = BestTicketsOf(FiguresOf({}, CountsOf(races), 1, odds));
    QCOMPARE(best.frame.value_or(0), frame);
    QString bestPair;
    if (best.pairSlot) {
        const auto [a, b] = PairFrames(*best.pairSlot);
        bestPair = QStringLiteral("%1-%2").arg(a).arg(b);
    }
    QCOMPARE(bestPair, pair);
}

void TestRaceAnalysis::agreesWithPlainLoop_data() {
    QTest::addColumn<Course>("course");
    QTest::addColumn<quint64>("fieldSeed");

    // Fields in which every frame wins now and then.
    QTest::newRow("standard") << Course::Standard << quint64{93};
    QTest::newRow("1600M") << Course::Course1600 << quint64{244};
}

void TestRaceAnalysis::agreesWithPlainLoop() {
    QFETCH(Course, course);
    QFETCH(quint64, fieldSeed);

    const Field field = EditorField(fieldSeed);
    const AnalysisCounts counts = Analyse(field, course, 64'000, 2026);
    const PlainTally plain = PlainLoop(field, course, 12'000, 7);
    QCOMPARE(counts.races, std::uint64_t{64'000});
    const auto plainRaces = static_cast<std::uint64_t>(plain.races);

    int framesThatWin = 0;
    for (int k = 1; k <= 6; ++k) {
        const std::uint64_t wins = counts.wins[static_cast<std::size_t>(k - 1)];
        const auto plainWins = static_cast<std::uint64_t>(plain.wins[static_cast<std::size_t>(k)]);
        qInfo("frame %d: %.4f here, %.4f in the plain loop", k, Chance(wins, counts.races),
              Chance(plainWins, plainRaces));
        QVERIFY2(Agree(wins, counts.races, plainWins, plainRaces), qPrintable(QString::number(k)));
        framesThatWin += Chance(wins, counts.races) > 0.02 ? 1 : 0;
    }
    // Chances worth comparing: the field is open.
    QVERIFY(framesThatWin == 6);
    for (int slot = 0; slot < 15; ++slot) {
        const auto [a, b] = PairFrames(slot);
        const auto plainPairs =
            static_cast<std::uint64_t>(plain.firsts[static_cast<std::size_t>(a)][std::size_t(b)] +
                                       plain.firsts[static_cast<std::size_t>(b)][std::size_t(a)]);
        QVERIFY2(Agree(counts.pairs[static_cast<std::size_t>(slot)], counts.races, plainPairs,
                       plainRaces),
                 qPrintable(QStringLiteral("%1-%2").arg(a).arg(b)));
    }
}

void TestRaceAnalysis::chancesAddUpToTheFinishedShare_data() {
    QTest::addColumn<Field>("field");
    QTest::addColumn<Course>("course");
    QTest::addColumn<bool>("placesLeftEmpty");

    QTest::newRow("editor horses, standard") << EditorField(5) << Course::Standard << false;
    QTest::newRow("editor horses, 1600M") << EditorField(6) << Course::Course1600 << false;
    QTest::newRow("crawlers, standard") << CrawlingField(3) << Course::Standard << true;
    QTest::newRow("crawlers, 1600M") << CrawlingField(2) << Course::Course1600 << true;
}

void TestRaceAnalysis::chancesAddUpToTheFinishedShare() {
    QFETCH(Field, field);
    QFETCH(Course, course);
    QFETCH(bool, placesLeftEmpty);

    const AnalysisCounts counts = Analyse(field, course, 2000, 99);
    QCOMPARE(counts.races, std::uint64_t{2000});
    const double races = static_cast<double>(counts.races);
    if (placesLeftEmpty) {
        QVERIFY(counts.noWinner > 0);
        QVERIFY(counts.fewerThanTwo > counts.noWinner);
        QVERIFY(counts.fewerThanThree > counts.fewerThanTwo);
        QVERIFY(counts.fewerThanThree < counts.races);
    } else {
        QCOMPARE(counts.fewerThanThree, std::uint64_t{0});
    }

    double winChances = 0;
    double inFirstThree = 0;
    for (int k = 1; k <= 6; ++k) {
        winChances += Chance(counts.wins[static_cast<std::size_t>(k - 1)], counts.races);
        inFirstThree += Chance(counts.inFirstThree(k), counts.races);
    }
    double pairChances = 0;
    for (const std::uint64_t n : counts.pairs) {
        pairChances += Chance(n, counts.races);
    }
    double trioChances = 0;
    for (int a = 1; a <= 4; ++a) {
        for (int b = a + 1; b <= 5; ++b) {
            for (int c = b + 1; c <= 6; ++c) {
                trioChances += Chance(counts.trio(a, b, c), counts.races);
            }
        }
    }
    const double noWinner = static_cast<double>(counts.noWinner) / races;
    const double fewerThanTwo = static_cast<double>(counts.fewerThanTwo) / races;
    const double fewerThanThree = static_cast<double>(counts.fewerThanThree) / races;
    QVERIFY(std::abs(winChances - (1.0 - noWinner)) < 1e-9);
    QVERIFY(std::abs(pairChances - (1.0 - fewerThanTwo)) < 1e-9);
    QVERIFY(std::abs(trioChances - (1.0 - fewerThanThree)) < 1e-9);
    QVERIFY(std::abs(inFirstThree - (3.0 - noWinner - fewerThanTwo - fewerThanThree)) < 1e-9);
}

void TestRaceAnalysis::sameSeedSameCountsOnAnyThreads() {
    // Two whole chunks and a few races of a third.
    const std::uint64_t races = 2 * RaceAnalysis::kChunkRaces + 5;
    const Field field = EditorField(11);
    const AnalysisCounts one = Analyse(field, Course::Standard, races, 424242, 1);
    const AnalysisCounts eight = Analyse(field, Course::Standard, races, 424242, 8);
    QCOMPARE(one.races, races);
    QVERIFY(one == eight);
    QVERIFY(!(one == Analyse(field, Course::Standard, races, 424243, 8)));
    // Every chunk draws afresh: the first race of the third chunk is not the first
    // race of the first.
    QVERIFY(RaceAnalysis::ChunkSeed(424242, 0) != RaceAnalysis::ChunkSeed(424242, 2));
    QVERIFY(RaceAnalysis::ChunkSeed(424242, 1) != RaceAnalysis::ChunkSeed(424243, 1));
}

void TestRaceAnalysis::identicalHorsesFollowStartOrder_data() {
    QTest::addColumn<Course>("course");

    QTest::newRow("standard") << Course::Standard;
    QTest::newRow("1600M") << Course::Course1600;
}

void TestRaceAnalysis::identicalHorsesFollowStartOrder() {
    QFETCH(Course, course);

    Field field;
    field.fill(kMiddling);
    const TieBreakChances expected = WinChancesByStartOrder(field, course);
    const AnalysisCounts counts = Analyse(field, course, 100'000, 8);
    double sum = 0;
    for (int k = 1; k <= 6; ++k) {
        const auto f = static_cast<std::size_t>(k - 1);
        const double p = std::max(0.0, expected.wins[f]); // no rounding below 0
        const double measured = Chance(counts.wins[f], counts.races);
        qInfo("frame %d: %.6g by the start order, %.6g measured", k, p, measured);
        QVERIFY2(std::abs(measured - p) <= 4.0 * StandardError(p, counts.races) + 1e-12,
                 qPrintable(QString::number(k)));
        sum += p;
    }
    qInfo("the winner passed in company in %.4f of the races", expected.tiedWin);
    QVERIFY(std::abs(sum - 1.0) < 1e-9);
    // The tie-break decides a real share of the races, so the test would see it wrong.
    QVERIFY(expected.tiedWin > 0.01);
}

void TestRaceAnalysis::watchedAndCancelled() {
    RaceAnalysis analysis({EditorField(3), Course::Standard, 1'000'000'000, 1});
    QCOMPARE(analysis.racesDone(), std::uint64_t{0});
    QVERIFY(!analysis.finished());
    analysis.start(2);

    // The figures firm up chunk by chunk while the work runs.
    while (analysis.racesDone() < 2 * RaceAnalysis::kChunkRaces) {
        std::this_thread::yield();
    }
    const AnalysisCounts partial = analysis.counts();
    QVERIFY(partial.races >= 2 * RaceAnalysis::kChunkRaces);
    QCOMPARE(partial.races % RaceAnalysis::kChunkRaces, std::uint64_t{0});
    QVERIFY(!analysis.finished());
    QVERIFY(!analysis.waitFor(std::chrono::milliseconds(0)));

    analysis.cancel();
    QVERIFY(analysis.waitFor(std::chrono::minutes(1)));
    analysis.wait();
    QVERIFY(analysis.finished());
    QVERIFY(analysis.cancelled());
    const AnalysisCounts final = analysis.counts();
    QVERIFY(final.races >= partial.races);
    QCOMPARE(final.races, analysis.racesDone());
    QVERIFY(final.races < analysis.racesPlanned());
    std::uint64_t wins = 0;
    for (const std::uint64_t n : final.wins) {
        wins += n;
    }
    QCOMPARE(wins, final.races - final.noWinner);

    // Closing a window mid-way: the analysis goes away with its threads.
    {
        RaceAnalysis abandoned({EditorField(3), Course::Course1600, 1'000'000'000, 2});
        abandoned.start();
    }
}

// The one who waits hears of the end once, when every race is counted, from the thread
// that stopped last, however the threads fall; more threads than some finish with.
void TestRaceAnalysis::finishingIsToldOnce() {
    for (const unsigned threads : {1u, 3u, 8u}) {
        std::atomic<int> told{0};
        std::atomic<std::uint64_t> racesWhenTold{0};
        RaceAnalysis analysis(
            {EditorField(4), Course::Standard, 8 * RaceAnalysis::kChunkRaces + 5, 3});
        QVERIFY(!analysis.waitFor(std::chrono::milliseconds(0)));
        analysis.start(threads, [&] {
            ++told;
            racesWhenTold = analysis.racesDone();
        });
        QVERIFY(analysis.waitFor(std::chrono::minutes(1)));
        QVERIFY(analysis.finished());
        analysis.wait();
        QCOMPARE(told.load(), 1);
        QCOMPARE(racesWhenTold.load(), analysis.racesPlanned());
        QCOMPARE(analysis.counts().races, analysis.racesPlanned());
    }
}

GALLOPA_TEST_MAIN(QCoreApplication, TestRaceAnalysis)
#include "test_race_analysis.moc"
