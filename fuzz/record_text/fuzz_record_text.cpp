// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The quoted record text of the horse and history files, with its Shift-JIS decoder:
// any bytes at all decode and parse, whatever the game writes reads back as written,
// and a value the game agrees to write comes back unchanged.

#include "fuzz_support.h"
#include "game/files/record_text.h"

#include <cstdint>

namespace {

using namespace gallopa;
using gallopa::fuzz::Show;

// What the game can write as a record value: Shift-JIS holds it, no line end splits it and no '"'
// ends it early (the text form has no way to write a quote inside a value).
bool writable(const QString& value) {
    return !value.contains(u'"') && !value.contains(u'\r') && !value.contains(u'\n') &&
           CanEncodeShiftJis(value);
}

QStringList writableOnly(const QStringList& values) {
    QStringList kept;
    for (const QString& v : values) {
        if (writable(v)) {
            kept.append(v);
        }
    }
    return kept;
}

QStringList readBack(const QByteArray& bytes) {
    return ParseRecordValues(DecodeShiftJis(bytes));
}

// Written, read and written again: the values and the bytes come back the same.
void checkRoundTrip(const QStringList& values) {
    const QByteArray bytes = FormatRecordLines(values);
    const QStringList back = readBack(bytes);
    FUZZ_CHECK(back == values, Show(values) + QStringLiteral(" read back as ") + Show(back));
    FUZZ_CHECK(FormatRecordLines(back) == bytes, Show(values));
}

// A value the encoder accepts is one it can give back: never a '?' or a look-alike.
void checkEncoding(const QString& text) {
    if (CanEncodeShiftJis(text)) {
        const QString back = DecodeShiftJis(EncodeShiftJis(text));
        FUZZ_CHECK(back == text, Show(text) + QStringLiteral(" came back as ") + Show(back));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Whatever a file holds: every byte accounted for by the decoder (one character per
    // single byte at most), and every value parsed.
    const QString text = DecodeShiftJis(bytes);
    FUZZ_CHECK(text.size() <= bytes.size(), Show(text));
    const QStringList values = ParseRecordValues(text);
    for (const QString& v : values) {
        FUZZ_CHECK(v.size() <= text.size(), Show(v));
    }
    checkRoundTrip(writableOnly(values));

    // A line decodes the same whatever the other lines hold.
    const qsizetype lineEnd = bytes.indexOf('\n');
    if (lineEnd >= 0) {
        const QByteArray first = bytes.left(lineEnd + 1);
        const QByteArray rest = bytes.mid(lineEnd + 1);
        FUZZ_CHECK(text == DecodeShiftJis(first) + DecodeShiftJis(rest),
                   Show(text) + QStringLiteral(" but ") + Show(DecodeShiftJis(first)) +
                       QStringLiteral(" + ") + Show(DecodeShiftJis(rest)));
    }

    // Arbitrary characters, not only those a decoder gives: the same input as UTF-16,
    // one value per line.
    const QString wide = QString::fromUtf16(reinterpret_cast<const char16_t*>(data),
                                            static_cast<qsizetype>(size / 2));
    const QStringList wideValues = wide.split(u'\n');
    for (const QString& v : wideValues) {
        checkEncoding(v);
    }
    checkRoundTrip(writableOnly(wideValues));
    checkEncoding(text);
    return 0;
}
