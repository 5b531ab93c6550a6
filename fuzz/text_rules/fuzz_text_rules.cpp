// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text to number and back: every caption and every file field becomes a number through
// these functions, so any text at all must give the exact value its digits spell, and
// every number must survive a trip to text and back.

#include "fuzz_support.h"
#include "game/files/text_rules.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using namespace gallopa;
using gallopa::fuzz::Show;

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
// Far beyond 64 bits and far from the edge of 128.
constexpr __int128 kCap = static_cast<__int128>(1) << 100;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

__int128 digitsValue(QStringView digits, __int128 value = 0) {
    for (QChar c : digits) {
        value = value * 10 + (c.unicode() - u'0');
        if (value > kCap) {
            value = kCap;
        }
    }
    return value;
}

// The exact magnitude of the leading number in whole units and in tenths, half a tenth
// rounding away from zero, worked out in 128 bits.
struct Exact {
    bool negative = false;
    __int128 whole = 0;
    __int128 tenths = 0;
    bool roundedUp = false; // the second decimal carried into the tenths
};

Exact exactValue(const LeadingNumber& n) {
    Exact e;
    e.negative = n.negative;
    e.whole = digitsValue(n.wholeDigits);
    const QStringView first = n.fractionDigits.left(1);
    e.tenths = digitsValue(first.isEmpty() ? QStringView(u"0") : first, e.whole);
    if (n.fractionDigits.size() > 1 && n.fractionDigits[1] >= u'5') {
        e.tenths += 1;
        e.roundedUp = true;
    }
    return e;
}

qint64 signedExact(__int128 magnitude, bool negative) {
    return static_cast<qint64>(negative ? -magnitude : magnitude);
}

bool fits(__int128 magnitude) {
    return magnitude <= kMax;
}

QString text(qint64 v) {
    return QString::number(v);
}

bool isPlainWhole(const QString& s) {
    const qsizetype start = s.startsWith(u'-') ? 1 : 0;
    if (s.size() == start) {
        return false;
    }
    for (qsizetype i = start; i < s.size(); ++i) {
        if (!isDigit(s[i])) {
            return false;
        }
    }
    return s == QStringLiteral("0") || s[start] != u'0';
}

void checkLeadingNumber(QStringView input) {
    const LeadingNumber n = ParseLeadingNumber(input);
    for (QChar c : n.wholeDigits) {
        FUZZ_CHECK(isDigit(c), input.toString());
    }
    for (QChar c : n.fractionDigits) {
        FUZZ_CHECK(isDigit(c), input.toString());
    }
    FUZZ_CHECK(n.found == (!n.wholeDigits.isEmpty() || !n.fractionDigits.isEmpty()),
               input.toString());
    const Exact e = exactValue(n);

    // Exact for every whole number a 64-bit number holds, saturating beyond.
    const bool wholeIsMin = e.negative && e.whole == static_cast<__int128>(kMax) + 1;
    {
        const qint64 whole = TextToWhole(input);
        if (fits(e.whole) || wholeIsMin) {
            FUZZ_CHECK(whole == signedExact(e.whole, e.negative),
                       input.toString() + QStringLiteral(" -> ") + text(whole));
        } else {
            FUZZ_CHECK(e.negative ? whole == kMin || whole == -kMax : whole == kMax,
                       input.toString() + QStringLiteral(" -> ") + text(whole));
        }
    }

    const bool tenthsIsMin = e.negative && e.tenths == static_cast<__int128>(kMax) + 1;
    {
        const qint64 tenths = TextToTenths(input);
        if (fits(e.tenths)) {
            FUZZ_CHECK(tenths == signedExact(e.tenths, e.negative),
                       input.toString() + QStringLiteral(" -> ") + text(tenths));
        } else if (tenthsIsMin) {
            // Saturating at either end of the negative side loses no coin a purse can hold.
            FUZZ_CHECK(tenths == kMin || tenths == -kMax,
                       input.toString() + QStringLiteral(" -> ") + text(tenths));
        } else {
            FUZZ_CHECK(e.negative ? tenths < 0 : tenths > 0,
                       input.toString() + QStringLiteral(" -> ") + text(tenths));
        }
    }

    const double number = TextToNumber(input);
    FUZZ_CHECK(!std::isnan(number), input.toString());
    FUZZ_CHECK(!(number > 0 && e.negative) && !(number < 0 && !e.negative), input.toString());
    // Up to 15 significant digits a double holds the number closely enough that its
    // whole part is the text's.
    auto significant = [](QStringView digits) {
        qsizetype i = 0;
        while (i < digits.size() && digits[i] == u'0') {
            ++i;
        }
        return digits.size() - i;
    };
    if (significant(n.wholeDigits) + n.fractionDigits.size() <= 15) {
        FUZZ_CHECK(static_cast<qint64>(std::trunc(number)) == signedExact(e.whole, e.negative),
                   input.toString() + QStringLiteral(" -> ") + NumberToText(number));
    }
}

void checkWhole(qint64 n) {
    const QString s = NumberToText(n);
    FUZZ_CHECK(isPlainWhole(s), s);
    {
        FUZZ_CHECK(TextToWhole(s) == n, s);
        FUZZ_CHECK(NumberToText(TextToWhole(s)) == s, s);
    }
    // The currency text carries the same digits, grouped.
    QString digits;
    for (QChar c : CurrencyText(n)) {
        if (isDigit(c)) {
            digits += c;
        }
    }
    FUZZ_CHECK(digits == s.mid(n < 0 ? 1 : 0), CurrencyText(n));
}

void checkTenths(qint64 t) {
    const QString s = TenthsToText(t);
    const qsizetype point = s.indexOf(u'.');
    FUZZ_CHECK(isPlainWhole(point < 0 ? s : s.left(point)) || s.startsWith(QStringLiteral("-0.")),
               s);
    if (point >= 0) {
        // One decimal, never a trailing zero: 40 tenths is "4".
        FUZZ_CHECK(point == s.size() - 2 && s.back() >= u'1' && s.back() <= u'9', s);
    }
    // The most negative count of tenths may come back saturated one tenth short.
    const qint64 back = TextToTenths(s);
    FUZZ_CHECK(back == t || (t == kMin && back == -kMax), s + QStringLiteral(" -> ") + text(back));
}

void checkNumber(double d) {
    const QString s = NumberToText(d);
    for (QChar c : s) {
        FUZZ_CHECK(isDigit(c) || c == u'-' || c == u'.', s);
    }
    if (!std::isfinite(d)) {
        FUZZ_CHECK(s == QStringLiteral("0"), s);
        return;
    }
    // Plain digits that read back as the number rounded to 15 significant digits.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", d);
    const double rounded = std::strtod(buffer, nullptr);
    const double back = TextToNumber(s);
    FUZZ_CHECK(back == rounded, s + QStringLiteral(" for ") + QString::fromLatin1(buffer));
    // Within 1e-15 of the largest double the rounding itself overflows to infinity.
    if (std::isfinite(back)) {
        FUZZ_CHECK(NumberToText(back) == s, s);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString input = QString::fromUtf8(bytes);
    checkLeadingNumber(input);
    checkLeadingNumber(QString::fromLatin1(bytes));

    // The same bytes as raw numbers, and the numbers the text spells.
    qint64 raw = 0;
    double rawDouble = 0;
    std::memcpy(&raw, data, std::min(size, sizeof raw));
    std::memcpy(&rawDouble, data, std::min(size, sizeof rawDouble));
    for (const qint64 n : {raw, TextToWhole(input), -(raw / 10)}) {
        checkWhole(n);
        checkTenths(n);
    }
    checkNumber(rawDouble);
    checkNumber(TextToNumber(input));
    return 0;
}
