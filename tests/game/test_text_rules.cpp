// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/text_rules.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>

using namespace gallopa;

// Pins down how text becomes numbers and numbers become text: lenient parsing, fixed-point tenths,
// sums held within kMaxWhole, printing and half-even rounding. Where slots come in pairs, the one
// ending in _data adds rows under named columns, and Qt Test runs its partner once per row, where
// QFETCH reads the cells back by column name and type. Both halves must therefore agree on names
// and types. No state passes between rows or slots.
class TestTextRules : public QObject {
    Q_OBJECT
private slots:
    void textToNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<qint64>("whole");
        QTest::newRow("plain") << "10000" << 10000.0 << qint64(10000);
        QTest::newRow("leading blanks") << "   42" << 42.0 << qint64(42);
        QTest::newRow("digits then letters") << "7x" << 7.0 << qint64(7);
        QTest::newRow("letters only") << "abc" << 0.0 << qint64(0);
        QTest::newRow("empty") << "" << 0.0 << qint64(0);
        QTest::newRow("negative") << "-150" << -150.0 << qint64(-150);
        QTest::newRow("plus sign") << "+25" << 25.0 << qint64(25);
        QTest::newRow("decimal") << "14.8" << 14.8 << qint64(14);
        // The whole part is cut toward zero, so -2.5 gives -2, where rounding down would give -3.
        QTest::newRow("negative decimal") << "-2.5" << -2.5 << qint64(-2);
        QTest::newRow("leading point") << ".5" << 0.5 << qint64(0);
        QTest::newRow("second point stops") << "1.2.3" << 1.2 << qint64(1);
        QTest::newRow("sign alone") << "-" << 0.0 << qint64(0);
        QTest::newRow("blank inside stops") << "12 34" << 12.0 << qint64(12);
        QTest::newRow("exponent is not read") << "1e5" << 1.0 << qint64(1);
        // The magnitude 9223372036854775808 is one more than the largest qint64, so building it as
        // a positive qint64 and negating afterwards would fail here.
        QTest::newRow("the most negative number is exact")
            << "-9223372036854775808" << -9223372036854775808.0
            << std::numeric_limits<qint64>::min();
        QTest::newRow("huge saturates")
            << "99999999999999999999999" << 1e23 << std::numeric_limits<qint64>::max();
    }
    void textToNumber() {
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(qint64, whole);
        QCOMPARE(TextToNumber(text), number);
        QCOMPARE(TextToWhole(text), whole);
    }

    void tenths_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("tenths");
        QTest::addColumn<QString>("back");
        QTest::newRow("odds") << "14.8" << qint64(148) << "14.8";
        QTest::newRow("whole") << "4" << qint64(40) << "4";
        QTest::newRow("one decimal") << "4.1" << qint64(41) << "4.1";
        QTest::newRow("trailing zero") << "7.0" << qint64(70) << "7";
        // 22.5 tenths becomes 23 although 22 is the even neighbour, so this is not the rule
        // RoundHalfEven follows.
        QTest::newRow("second decimal rounds") << "2.25" << qint64(23) << "2.3";
        QTest::newRow("empty") << "" << qint64(0) << "0";
        QTest::newRow("negative") << "-1.5" << qint64(-15) << "-1.5";
        // Rounding up at the 64-bit edge must not wrap round.
        QTest::newRow("edge rounds no further")
            << "922337203685477580.75" << std::numeric_limits<qint64>::max()
            << "922337203685477580.7";
        // The result is the smallest qint64, which has no positive counterpart, so printing it
        // back cannot rely on negating the tenths first.
        QTest::newRow("beyond saturates")
            << "-99999999999999999999.9" << std::numeric_limits<qint64>::min()
            << "-922337203685477580.8";
    }
    void tenths() {
        QFETCH(QString, text);
        QFETCH(qint64, tenths);
        QFETCH(QString, back);
        QCOMPARE(TextToTenths(text), tenths);
        QCOMPARE(TenthsToText(tenths), back);
    }

    void boundedWholes_data() {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<qint64>("sum");
        const qint64 top = kMaxWhole;
        const qint64 edge = std::numeric_limits<qint64>::max();
        QTest::newRow("plain") << qint64(10000) << qint64(-100) << qint64(9900);
        QTest::newRow("up to the limit") << top - 5 << qint64(5) << top;
        QTest::newRow("beyond the limit") << top << qint64(100) << top;
        QTest::newRow("below the limit") << -top << qint64(-100) << -top;
        QTest::newRow("64-bit edge up") << edge << edge << top;
        QTest::newRow("64-bit edge down") << -edge << -edge << -top;
        // The true sum, edge - 100, is still above the limit, so the answer is top. Limiting the
        // operands before adding them would give top - 100 instead.
        QTest::newRow("back from the edge") << edge << qint64(-100) << top;
    }
    void boundedWholes() {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(qint64, sum);
        QCOMPARE(AddBounded(a, b), sum);
    }

    void numbersFromFilesAreBounded() {
        QCOMPARE(TextToBoundedWhole(u"99999999999999999999"), kMaxWhole);
        // TextToWhole returns the smallest qint64 for this same text; the bounded form stops at
        // -kMaxWhole, as far from zero as the upper limit.
        QCOMPARE(TextToBoundedWhole(u"-9223372036854775808"), -kMaxWhole);
        QCOMPARE(TextToBoundedWhole(u"123"), qint64(123));
    }

    void numberToText_data() {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1400000.0 << "1400000";
        QTest::newRow("negative") << -150.0 << "-150";
        QTest::newRow("zero") << 0.0 << "0";
        // -0.0 compares equal to 0.0 but carries a sign that plain formatting would show as -0.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("one decimal") << 14.8 << "14.8";
        QTest::newRow("sum of tenths") << 1.1 + 2.2 << "3.3";
        QTest::newRow("sum to whole") << 1.5 + 2.5 << "4";
        QTest::newRow("large sum") << 40.9 + 38.7 << "79.6";
        QTest::newRow("small") << 0.001 << "0.001";
        QTest::newRow("no exponent") << 1e20 << "100000000000000000000";
        // Nine digits before the point leave six after it, and .123456789 rounds to .123457.
        QTest::newRow("15 digits") << 123456789.123456789 << "123456789.123457";
        // The product falls slightly under 410 in binary; at 15 significant digits it rounds to
        // 410, and the zeros after the point are dropped.
        QTest::newRow("binary noise") << 4.1 * 100 << "410";
    }
    void numberToText() {
        QFETCH(double, number);
        QFETCH(QString, text);
        QCOMPARE(NumberToText(number), text);
    }

    void wholeNumbersHaveNoSeparators() {
        QCOMPARE(NumberToText(qint64(-1234567)), QStringLiteral("-1234567"));
        QCOMPARE(NumberToText(20), QStringLiteral("20"));
    }

    void roundHalfEven_data() {
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        // Ties go to the even neighbour: 350.5 lies between 350 and 351 and gives 350, while
        // std::round would give 351.
        QTest::newRow("half down to even") << 350.5 << 350.0;
        QTest::newRow("half up to even") << 351.5 << 352.0;
        QTest::newRow("below half") << 499.4 << 499.0;
        QTest::newRow("negative half") << -2.5 << -2.0;
    }
    void roundHalfEven() {
        QFETCH(double, in);
        QFETCH(double, out);
        QCOMPARE(RoundHalfEven(in), out);
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestTextRules)
#include "test_text_rules.moc"
