// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/odds.h"
#include "game/files/text_rules.h"
#include "tests/support/game_fixture.h"

#include <QCoreApplication>

using namespace gallopa;
using namespace gallopa::test;

namespace {
// The printed tie-order table: favourite -> order for second, and the orders for third
// by the second (0 where the second cannot be the favourite).
struct TieRow {
    // The frames other than the favourite, in the order they are tried when sums tie for second.
    // It is 2 to 6 with the favourite's place taken by 1: favourite 4 gives 2, 3, 1, 5, 6.
    std::array<int, 5> second;
    // Indexed by the second's frame less one. The orders follow no single ascending rule: for
    // favourite 1, second 4 gives 2, 3, 5, 6 but second 5 gives 3, 4, 2, 6. That is why they are
    // spelled out.
    std::array<std::array<int, 4>, 6> third;
};
// Indexed by the favourite's frame less one. The empty braces fill a row with zeros where second
// and favourite would be the same frame.
const std::array<TieRow, 6> kPrinted{{
    {{2, 3, 4, 5, 6}, {{{}, {3, 4, 5, 6}, {2, 4, 5, 6}, {2, 3, 5, 6}, {3, 4, 2, 6}, {3, 4, 5, 2}}}},
    {{1, 3, 4, 5, 6}, {{{3, 4, 5, 6}, {}, {1, 4, 5, 6}, {1, 3, 5, 6}, {3, 4, 1, 6}, {3, 4, 5, 1}}}},
    {{2, 1, 4, 5, 6}, {{{2, 4, 5, 6}, {1, 4, 5, 6}, {}, {2, 1, 5, 6}, {1, 4, 2, 6}, {1, 4, 5, 2}}}},
    {{2, 3, 1, 5, 6}, {{{2, 3, 5, 6}, {3, 1, 5, 6}, {2, 1, 5, 6}, {}, {3, 1, 2, 6}, {3, 1, 5, 2}}}},
    {{2, 3, 4, 1, 6}, {{{3, 4, 2, 6}, {3, 4, 1, 6}, {2, 4, 1, 6}, {2, 3, 1, 6}, {}, {3, 4, 1, 2}}}},
    {{2, 3, 4, 5, 1}, {{{3, 4, 5, 2}, {3, 4, 5, 1}, {2, 4, 5, 1}, {2, 3, 5, 1}, {3, 4, 2, 1}, {}}}},
}};

RaceCard cardWithSums(const std::array<int, 6>& sums) {
    RaceCard card;
    for (int k = 1; k <= 6; ++k) {
        // Frames count from 1 and the array from 0. The ability sum is the one field set, which is
        // enough for ComputeOdds to rank the frames.
        card.frame(k).abilitySum = sums[static_cast<std::size_t>(k - 1)];
    }
    return card;
}
} // namespace

// Follows the odds from the tie orders through the ranking and the bands to the finished board.
// Odds are whole numbers of tenths throughout, 51 meaning 5.1, so sums are exact and only
// TenthsToText brings in a decimal point. Scripted random numbers fix single results, and a long
// run of drawn races checks the limits.
class TestOdds : public QObject {
    Q_OBJECT
private slots:
    void tieOrdersMatchThePrintedTable() {
        for (int f = 1; f <= 6; ++f) {
            const TieRow& row = kPrinted[static_cast<std::size_t>(f - 1)];
            QCOMPARE(SecondTieOrder(f), row.second);
            for (int s = 1; s <= 6; ++s) {
                if (s != f) {
                    QCOMPARE(ThirdTieOrder(f, s), row.third[static_cast<std::size_t>(s - 1)]);
                }
            }
        }
    }

    void ranking_data() {
        QTest::addColumn<QList<int>>("sums");
        QTest::addColumn<QList<int>>("ranks"); // favourite, second, third
        QTest::newRow("six equal") << QList<int>{7, 7, 7, 7, 7, 7} << QList<int>{1, 2, 3};
        // Frames 2 and 3 tie at 50 and the lower one is favourite, the other second. Frames 4 and
        // 5 tie at 20 for third; the order for favourite 2 and second 3 is 1, 4, 5, 6, so 4 comes
        // first.
        QTest::newRow("10 50 50 20 20 5")
            << QList<int>{10, 50, 50, 20, 20, 5} << QList<int>{2, 3, 4};
        QTest::newRow("5 9 7 9 30 1") << QList<int>{5, 9, 7, 9, 30, 1} << QList<int>{5, 2, 4};
        // With favourite 6 the order for second is 2, 3, 4, 5, 1, so frame 1 comes last among
        // equals and 2 is taken.
        QTest::newRow("favourite last") << QList<int>{1, 1, 1, 1, 1, 9} << QList<int>{6, 2, 3};
        QTest::newRow("favourite 4, rest tied")
            << QList<int>{3, 3, 3, 9, 3, 3} << QList<int>{4, 2, 3};
        // All sums are below zero, so a search that starts from a best value of 0 would find no
        // favourite.
        QTest::newRow("negative sums") << QList<int>{-5, -1, -9, -3, -2, -8} << QList<int>{2, 5, 4};
    }
    void ranking() {
        QFETCH(QList<int>, sums);
        QFETCH(QList<int>, ranks);
        std::array<int, 6> s{};
        std::copy(sums.begin(), sums.end(), s.begin());
        const Ranking r = RankFrames(s);
        QCOMPARE((QList<int>{r.favourite, r.second, r.third}), ranks);
    }

    // The odds are a whole part times ten plus a digit from 1 to 9. The favourite's whole part
    // runs from 1 to 2, which gives 11 to 29; the rest run from 5 to 40, which gives 51 to 409.
    void bandEnds_data() {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::newRow("favourite") << 0 << 11 << 29;
        QTest::newRow("second") << 1 << 11 << 39;
        QTest::newRow("third") << 2 << 31 << 159;
        QTest::newRow("the rest") << 3 << 51 << 409;
    }
    void bandEnds() {
        QFETCH(int, rank);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        ScriptedRandom random;
        // Each DrawWinOdds takes two numbers, the whole part and then the digit. The first pair
        // gives both their lowest values and the second pair both their highest.
        random.push(0.0);
        random.push(0.0);
        random.push(0.9999999);
        random.push(0.9999999);
        const OddsBand band = BandForRank(rank);
        QCOMPARE(DrawWinOdds(random, band), lowest);
        QCOMPARE(DrawWinOdds(random, band), highest);
    }

    void computeOddsFillsWinOddsAndBoard() {
        gallopa::test::GameFixture f;
        // Sums 10 50 50 20 20 5: favourite 2, second 3, third 4, the rest 1, 5, 6.
        const RaceCard card = cardWithSums({10, 50, 50, 20, 20, 5});
        // Frames 1..6 in turn: whole part, then digit.
        const std::array<std::pair<int, int>, 6> draws{
            {{5, 1}, {1, 5}, {2, 5}, {12, 3}, {38, 7}, {40, 9}}};
        // The rank of each frame in frame order, counted from 0 for the favourite; the three
        // frames outside the first places share rank 3.
        const std::array<int, 6> rank{3, 0, 1, 2, 3, 3};
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const OddsBand band = BandForRank(rank[i]);
            // The numbers are queued frame by frame in the order ComputeOdds draws them. Changing
            // that order here or there would put them in the wrong frame's odds.
            f.random.pushWhole(band.lo, band.hi, draws[i].first);
            f.random.pushWhole(1, 9, draws[i].second);
        }
        const Odds odds = ComputeOdds(f.random, card);
        QCOMPARE(odds.winOf(1), 51);
        QCOMPARE(odds.winOf(4), 123);
        // A pair's odds are the sum of its two frames' win odds: 15 + 25 = 40 tenths, printed
        // without a decimal part.
        QCOMPARE(TenthsToText(odds.pairOf(2, 3)), QStringLiteral("4"));    // 1.5 + 2.5
        QCOMPARE(TenthsToText(odds.pairOf(1, 4)), QStringLiteral("17.4")); // 5.1 + 12.3
        QCOMPARE(TenthsToText(odds.pairOf(5, 6)), QStringLiteral("79.6")); // 38.7 + 40.9
        QCOMPARE(TenthsToText(odds.pairOf(1, 2)), QStringLiteral("6.6"));
        for (int tenths : odds.pairs) {
            QVERIFY(tenths > 0);
        }
    }

    void everyPairLiesInItsRange() {
        gallopa::test::GameFixture f;
        for (int race = 0; race < 2000; ++race) {
            std::array<int, 6> sums{};
            for (int& s : sums) {
                s = f.random.drawWhole(900, 1100);
            }
            const Odds odds = ComputeOdds(f.random, cardWithSums(sums));
            for (int tenths : odds.pairs) {
                const QString caption = TenthsToText(tenths);
                // The lowest pair is favourite and second at 11 each, 22 together; the highest is
                // two of the rest at 409 each, 818 together.
                QVERIFY2(tenths >= 22 && tenths <= 818, qPrintable(caption));
                QCOMPARE(caption.contains(u'.'), tenths % 10 != 0);
            }
            for (int tenths : odds.win) {
                QVERIFY(tenths % 10 != 0); // the digit is never 0
            }
        }
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestOdds)
#include "test_odds.moc"
