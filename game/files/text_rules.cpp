// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/text_rules.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace gallopa {

namespace {
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
} // namespace

LeadingNumber ParseLeadingNumber(QStringView text) {
    LeadingNumber n;
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        n.negative = text[i] == u'-';
        ++i;
    }
    const qsizetype wholeStart = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    n.wholeDigits = text.sliced(wholeStart, i - wholeStart);
    if (i < text.size() && text[i] == u'.') {
        const qsizetype fractionStart = ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        n.fractionDigits = text.sliced(fractionStart, i - fractionStart);
    }
    n.found = !n.wholeDigits.isEmpty() || !n.fractionDigits.isEmpty();
    return n;
}

double TextToNumber(QStringView text) {
    const LeadingNumber n = ParseLeadingNumber(text);
    if (!n.found) {
        return 0.0;
    }
    QString plain = n.wholeDigits.isEmpty() ? QStringLiteral("0") : n.wholeDigits.toString();
    if (!n.fractionDigits.isEmpty()) {
        plain += u'.' + n.fractionDigits.toString();
    }
    const double magnitude = plain.toDouble();
    return n.negative ? -magnitude : magnitude;
}

namespace {
// Accumulates decimal digits into a magnitude, saturating at `limit`.
quint64 accumulate(quint64 value, QStringView digits, quint64 limit) {
    for (QChar c : digits) {
        const quint64 d = static_cast<quint64>(c.unicode() - u'0');
        if (value > (limit - d) / 10) {
            return limit;
        }
        value = value * 10 + d;
    }
    return value;
}

// The largest magnitude of each sign: a negative number reaches one further.
quint64 limitFor(bool negative) {
    constexpr quint64 top = static_cast<quint64>(std::numeric_limits<qint64>::max());
    return negative ? top + 1 : top;
}

qint64 signedValue(quint64 magnitude, bool negative) {
    if (!negative) {
        return static_cast<qint64>(magnitude);
    }
    // Negated as unsigned, so the most negative number needs no positive twin.
    return static_cast<qint64>(0 - magnitude);
}
} // namespace

qint64 TextToWhole(QStringView text) {
    const LeadingNumber n = ParseLeadingNumber(text);
    return signedValue(accumulate(0, n.wholeDigits, limitFor(n.negative)), n.negative);
}

qint64 TextToTenths(QStringView text) {
    const LeadingNumber n = ParseLeadingNumber(text);
    const quint64 limit = limitFor(n.negative);
    quint64 tenths = accumulate(0, n.wholeDigits, limit);
    const QStringView first = n.fractionDigits.left(1);
    tenths = accumulate(tenths, first.isEmpty() ? QStringView(u"0") : first, limit);
    // Half a tenth or more rounds up; odds never carry a second decimal, but a
    // hand-edited caption must not lose a coin by truncation either. At the 64-bit edge
    // the rounding is left out rather than wrapping round to the other sign.
    if (n.fractionDigits.size() > 1 && n.fractionDigits[1] >= u'5' && tenths < limit) {
        tenths += 1;
    }
    return signedValue(tenths, n.negative);
}

qint64 BoundWhole(qint64 value) {
    return std::clamp(value, -kMaxWhole, kMaxWhole);
}

qint64 TextToBoundedWhole(QStringView text) {
    return BoundWhole(TextToWhole(text));
}

qint64 AddBounded(qint64 a, qint64 b) {
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return a > 0 ? kMaxWhole : -kMaxWhole;
    }
    return BoundWhole(sum);
}

QString NumberToText(qint64 value) {
    return QString::number(value);
}

QString NumberToText(double value) {
    if (std::isnan(value) || std::isinf(value)) {
        return QStringLiteral("0");
    }
    if (value == 0.0) {
        return QStringLiteral("0");
    }
    // Round to 15 significant digits first, then write the digits out in plain
    // positional form: an exponent never reaches a caption or a file.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const QString scientific = QString::fromLatin1(buffer);
    const qsizetype ePos = scientific.indexOf(u'e');
    const int exponent = scientific.mid(ePos + 1).toInt();
    QString mantissa = scientific.left(ePos);
    const bool negative = mantissa.startsWith(u'-');
    if (negative) {
        mantissa.remove(0, 1);
    }
    QString digits = mantissa.remove(u'.'); // 15 digits, first one nonzero
    while (digits.size() > 1 && digits.endsWith(u'0')) {
        digits.chop(1);
    }
    QString text;
    const int pointAfter = exponent + 1; // digits before the decimal point
    if (pointAfter <= 0) {
        text = QStringLiteral("0.") + QString(-pointAfter, u'0') + digits;
    } else if (pointAfter >= digits.size()) {
        text = digits + QString(pointAfter - digits.size(), u'0');
    } else {
        text = digits.left(pointAfter) + u'.' + digits.mid(pointAfter);
    }
    return negative ? u'-' + text : text;
}

QString TenthsToText(qint64 tenths) {
    const bool negative = tenths < 0;
    const quint64 magnitude =
        negative ? static_cast<quint64>(-(tenths + 1)) + 1u : static_cast<quint64>(tenths);
    QString text = QString::number(magnitude / 10);
    if (magnitude % 10 != 0) {
        text += u'.' + QString::number(magnitude % 10);
    }
    return negative ? u'-' + text : text;
}

QString GroupedNumberText(qint64 value) {
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(value);
}

QString CurrencyText(qint64 coins) {
    return QLocale(QLocale::Japanese, QLocale::Japan).toCurrencyString(coins);
}

double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

} // namespace gallopa
