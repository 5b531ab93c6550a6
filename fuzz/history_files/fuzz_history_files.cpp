// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two history files, KATIUMA.DAT and MEMORIAL.DAT, as the game changes them: one
// line appended on top of whatever the file already holds (a line torn by a crash, a
// hand edit), an entry deleted, the whole list cleared. Nothing the reader saw before
// may be lost except a torn last value, and what the game writes is what it reads.

#include "fuzz_support.h"
#include "game/files/record_text.h"
#include "game/files/records.h"
#include "game/words/file_words.h"

#include <cstdint>

namespace {

using namespace gallopa;
using gallopa::fuzz::ReadBytes;
using gallopa::fuzz::Show;

bool writable(const QString& value) {
    return !value.contains(u'"') && !value.contains(u'\r') && !value.contains(u'\n') &&
           CanEncodeShiftJis(value);
}

bool allWritable(const QStringList& values) {
    for (const QString& v : values) {
        if (!writable(v)) {
            return false;
        }
    }
    return true;
}

QStringList read(const QString& path) {
    FileResult<QStringList> values = ReadRecordFile(path);
    if (!values.ok()) {
        fuzz::Fail(__FILE__, __LINE__, "a small regular file reads",
                   FileProblemText(values.problem()));
    }
    return std::move(values).value();
}

// How the file ends, seen the way the reader sees quotes: a '"' opens a value only where
// a value starts, and a quoted value ends at the next '"' or at its line end.
// (Shift-JIS trail bytes are never below 0x40, so the bytes can be scanned as they are.)
struct Tail {
    qsizetype wholeLines = 0;   // the bytes up to the last line end
    bool unclosedQuote = false; // the line after them opens a quote it never closes
};

Tail tailOf(const QByteArray& file) {
    enum class At { ValueStart, Quoted, RestOfValue };
    Tail tail;
    At at = At::ValueStart;
    for (qsizetype i = 0; i < file.size(); ++i) {
        const char c = file[i];
        if (c == '\r' || c == '\n') {
            tail.wholeLines = i + 1;
            at = At::ValueStart;
        } else if (at == At::Quoted) {
            if (c == '"') {
                at = At::RestOfValue;
            }
        } else if (c == ',') {
            at = At::ValueStart;
        } else if (at == At::ValueStart && c == '"') {
            at = At::Quoted;
        } else if (at == At::ValueStart && c != ' ' && c != '\t') {
            at = At::RestOfValue;
        }
    }
    tail.unclosedQuote = at == At::Quoted;
    return tail;
}

struct Choices {
    QString value = QStringLiteral("3.ライフサワー");
    int deleteAt = 0;
};

// The appended value in Shift-JIS, then after a 0x01 byte the entry to delete.
Choices choose(const fuzz::FileAndChoices& input) {
    Choices c;
    if (input.hasChoices) {
        const qsizetype sep = input.choices.indexOf('\x01');
        c.value = DecodeShiftJis(sep < 0 ? input.choices : input.choices.left(sep));
        if (sep >= 0 && sep + 1 < input.choices.size()) {
            c.deleteAt = static_cast<unsigned char>(input.choices[sep + 1]);
        }
    }
    return c;
}

void checkAppend(const QString& path, const QByteArray& file, const QString& value) {
    const QStringList before = read(path);
    if (!writable(value)) {
        // Refused with the reason, never written as something else.
        const bool refused = !AppendRecordLine(path, value).ok();
        FUZZ_CHECK(refused, Show(value));
        FUZZ_CHECK(ReadBytes(path) == file, Show(value));
        return;
    }
    FUZZ_CHECK(AppendRecordLine(path, value).ok(), Show(value));
    const Tail tail = tailOf(file);
    const bool torn = tail.unclosedQuote;
    const QStringList after = read(path);
    const QString detail = Show(before) + QStringLiteral(" + ") + Show(value) +
                           QStringLiteral(" read back as ") + Show(after);
    FUZZ_CHECK(!after.isEmpty() && after.back() == value, detail);
    const QStringList kept = after.mid(0, after.size() - 1);
    if (!torn) {
        FUZZ_CHECK(kept == before, detail);
        // A last line without its line end gets one first, or its LF after a lone CR.
        QByteArray expected = file;
        if (!file.isEmpty() && !file.endsWith('\n')) {
            expected += file.endsWith('\r') ? "\n" : "\r\n";
        }
        FUZZ_CHECK(ReadBytes(path) == expected + FormatRecordLines({value}), detail);
        return;
    }
    const QStringList wholeValues = ParseRecordValues(DecodeShiftJis(file.left(tail.wholeLines)));
    FUZZ_CHECK(kept == before || kept == before.mid(0, before.size() - 1) || kept == wholeValues,
               detail);
}

void checkDelete(const QString& path, int at) {
    const QStringList entries = read(path);
    if (entries.isEmpty()) {
        return;
    }
    QStringList remaining = entries;
    remaining.removeAt(at % entries.size());
    if (!allWritable(remaining)) {
        // A value the reader took from a hand edit that the text form cannot hold
        // (a lone '"', a byte that is not Shift-JIS): the write is refused whole.
        const QByteArray old = ReadBytes(path);
        const bool refused = !WriteRecordFile(path, remaining).ok();
        FUZZ_CHECK(refused, Show(remaining));
        FUZZ_CHECK(ReadBytes(path) == old, Show(remaining));
        return;
    }
    FUZZ_CHECK(WriteRecordFile(path, remaining).ok(), Show(remaining));
    const QStringList back = read(path);
    FUZZ_CHECK(back == remaining, Show(remaining) + QStringLiteral(" read back as ") + Show(back));
    FUZZ_CHECK(ReadBytes(path) == FormatRecordLines(remaining), Show(remaining));
}

void checkClear(const QString& path) {
    FUZZ_CHECK(WriteRecordFile(path, {kWinnersHeading}).ok(), path);
    FUZZ_CHECK(read(path) == QStringList{kWinnersHeading}, Show(read(path)));
    FUZZ_CHECK(ReadBytes(path) == "\"\x98\x67\x81\x40\x94\x6e\x96\xbc\"\r\n", Show(read(path)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::SplitInput(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const Choices choices = choose(input);
    const QString path = fuzz::ScratchPath("KATIUMA.DAT");
    fuzz::WriteBytes(path, input.file);

    checkAppend(path, input.file, choices.value);
    checkDelete(path, choices.deleteAt);
    checkClear(path);
    return 0;
}
