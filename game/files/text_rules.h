// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Amounts, counters and odds live as text in labels and files. These are the one pair
// of conversions every caption and every file field goes through.

#include <QString>
#include <QStringView>

namespace gallopa {

// The leading decimal number of a text: blanks skipped, an optional sign, digits and
// at most one decimal point. `found` is false for a text with no digit at the start.
struct LeadingNumber {
    bool found = false;
    bool negative = false;
    QStringView wholeDigits;
    QStringView fractionDigits;
};

LeadingNumber ParseLeadingNumber(QStringView text);

// Text to number: the leading decimal number, 0 when there is none.
double TextToNumber(QStringView text);

// The whole part of the leading number (towards zero), exact for any count of digits
// a 64-bit number holds, saturating beyond.
qint64 TextToWhole(QStringView text);

// The leading number in whole tenths, rounded to the nearest tenth: "14.8" is 148.
// Odds are kept this way so that no coin is ever decided by a binary fraction.
qint64 TextToTenths(QStringView text);

// Every whole number the game holds from a file or computes from one stays within
// ±kMaxWhole: the purse, the bank, stakes, payouts, prize totals and the counters of a
// horse file. Fifteen digits are more coins than any game reaches, every such number is
// exact as a double, and a sum of a few of them is far from the 64-bit edge.
inline constexpr qint64 kMaxWhole = 999'999'999'999'999;

// Clamps to ±kMaxWhole.
qint64 BoundWhole(qint64 value);
// TextToWhole clamped to ±kMaxWhole: what a number read from a file may be.
qint64 TextToBoundedWhole(QStringView text);
// a + b, saturating at ±kMaxWhole (both within it or not).
qint64 AddBounded(qint64 a, qint64 b);

// Number to text: plain decimal, "-" for negatives, no grouping, no decimal part for
// whole numbers, otherwise the shortest form with at most 15 significant digits.
QString NumberToText(double value);
QString NumberToText(qint64 value);
inline QString NumberToText(int value) {
    return NumberToText(static_cast<qint64>(value));
}

// Whole tenths as decimal text: 148 is "14.8", 40 is "4".
QString TenthsToText(qint64 tenths);

// A whole number grouped in thousands with commas, as prizes and race counts read best:
// "1,000,000".
QString GroupedNumberText(qint64 value);

// An amount of coins in the Japanese currency format: "￥1,400,000".
QString CurrencyText(qint64 coins);

// Rounds to a whole number with halves going to the even neighbour.
double RoundHalfEven(double value);

} // namespace gallopa
