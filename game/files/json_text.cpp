// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/json_text.h"

#include <QJsonArray>
#include <QJsonObject>

#include <charconv>
#include <cmath>

namespace gallopa {

namespace {

// Writes a JSON value as indented UTF-8 text by walking it recursively and appending to one shared
// byte array. Strings and object keys take the same escaping path, and finite numbers go through
// the shortest-form conversion, which can also be called by itself. Each nesting level adds four
// spaces.
void AppendString(QByteArray& out, const QString& text) {
    out += '"';
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00" +
                       QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void Append(QByteArray& out, const QJsonValue& value, int depth) {
    const QByteArray indent((depth + 1) * 4, ' ');
    const QByteArray closing(depth * 4, ' ');
    switch (value.type()) {
    case QJsonValue::Bool:
        out += value.toBool() ? "true" : "false";
        break;
    case QJsonValue::Double:
        // Tested before converting, because to_chars would write inf or nan, which JSON does not
        // allow.
        out += std::isfinite(value.toDouble()) ? ShortestNumber(value.toDouble()).toLatin1()
                                               : QByteArray("null");
        break;
    case QJsonValue::String:
        AppendString(out, value.toString());
        break;
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        out += '[';
        for (qsizetype i = 0; i < array.size(); ++i) {
            // The separator goes before each element, so no comma trails the last one. At depth 0,
            // [1] puts 1 on its own line after four spaces and the bracket back at the margin.
            out += (i == 0 ? "\n" : ",\n") + indent;
            Append(out, array[i], depth + 1);
        }
        out += array.isEmpty() ? QByteArray("]") : "\n" + closing + "]";
        break;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        out += '{';
        for (auto it = object.begin(); it != object.end(); ++it) {
            out += (it == object.begin() ? "\n" : ",\n") + indent;
            AppendString(out, it.key());
            out += ": ";
            Append(out, it.value(), depth + 1);
        }
        out += object.isEmpty() ? QByteArray("}") : "\n" + closing + "}";
        break;
    }
    default:
        out += "null";
        break;
    }
}

} // namespace

QString ShortestNumber(double value) {
    // A count reads as its digits, never as 1e+05, as long as a double holds it exactly.
    constexpr double kExactWhole = 9007199254740992.0; // 2^53
    // The range test comes first, so the cast to qint64 cannot overflow; NaN and infinity fail it.
    if (std::abs(value) < kExactWhole && value == std::trunc(value)) {
        return QString::number(static_cast<qint64>(value));
    }
    char text[32];
    // Without a precision, to_chars gives the shortest text that reads back exactly, at most 24
    // characters for a double. It writes no terminating zero, so the length comes from end.
    const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
    return error == std::errc() ? QString::fromLatin1(text, end - text) : QString();
}

QByteArray JsonText(const QJsonValue& value) {
    QByteArray out;
    Append(out, value, 0);
    out += '\n';
    return out;
}

} // namespace gallopa
