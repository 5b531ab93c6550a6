// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file Gallopa2.INI, which a player may have edited by hand or saved from
// any editor: any bytes at all read, and a write of one key gives that key the value
// and leaves every other line as it was.

#include "fuzz_support.h"
#include "game/files/profile_file.h"
#include "game/files/record_text.h"

#include <QStringDecoder>

#include <cstdint>
#include <vector>

namespace {

using namespace gallopa;
using gallopa::fuzz::ReadBytes;
using gallopa::fuzz::Show;

struct Choices {
    QString section = QStringLiteral("Gallopa2");
    QString key = QStringLiteral("Money");
    QString value = QStringLiteral("1400");
};

// Section, key and value in Shift-JIS, separated by 0x01 bytes; a missing one keeps
// the game's own.
Choices choose(const fuzz::FileAndChoices& input) {
    Choices c;
    if (!input.hasChoices) {
        return c;
    }
    const QList<QByteArray> parts = input.choices.split('\x01');
    QString* fields[] = {&c.section, &c.key, &c.value};
    for (qsizetype i = 0; i < parts.size() && i < 3; ++i) {
        *fields[i] = DecodeShiftJis(parts[i]);
    }
    return c;
}

// A name or value that reads back as it is written: one line, no blank or quote
// around it, nothing the reader takes for a separator, and Shift-JIS can hold it.
// (The byte 0x1A, which Windows counts as blank, decodes as U+001C.)
bool plain(const QString& s) {
    if (s.isEmpty() || s.trimmed() != s || !CanEncodeShiftJis(s)) {
        return false;
    }
    for (QChar c : s) {
        if (c == u'\r' || c == u'\n' || c == u'\0' || c == QChar(0x1A) || c == QChar(0x1C)) {
            return false;
        }
    }
    return true;
}

bool writable(const Choices& c) {
    const bool quoted = c.value.size() >= 2 &&
                        (c.value.front() == u'"' || c.value.front() == u'\'') &&
                        c.value.back() == c.value.front();
    return plain(c.section) && !c.section.contains(u']') && plain(c.key) && !c.key.contains(u'=') &&
           !c.key.startsWith(u';') && !c.key.startsWith(u'[') && plain(c.value) && !quoted &&
           c.value.size() <= ProfileFile::kMaxValueLength;
}

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

bool utf16(const QByteArray& bytes) {
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// A line and its line end. An 8-bit file's bytes are kept one character per byte, so
// lines compare byte for byte; a UTF-16 file's lines are its text.
struct Line {
    QString text;
    QString end;
    bool operator==(const Line&) const = default;
};

std::vector<Line> linesOf(const QByteArray& bytes) {
    QString text;
    if (utf16(bytes)) {
        // The mark is cut off above; a second one is a character of the first line.
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::ConvertInitialBom);
        text = decoder(bytes.mid(2));
    } else {
        text = QString::fromLatin1(bytes.startsWith(kUtf8Bom) ? bytes.mid(3) : bytes);
    }
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype i = start;
        while (i < text.size() && text[i] != u'\n' && text[i] != u'\r') {
            ++i;
        }
        Line line{text.mid(start, i - start), {}};
        if (i < text.size()) {
            const bool crlf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
            line.end = text.mid(i, crlf ? 2 : 1);
            i += crlf ? 2 : 1;
        }
        lines.push_back(line);
        start = i;
    }
    return lines;
}

// How a file's lines are written: UTF-16 (the lines are decoded already), UTF-8 after its
// byte order mark, or Shift-JIS.
enum class Kind { Wide, Utf8, ShiftJis };

Kind kindOf(const QByteArray& file) {
    return utf16(file) ? Kind::Wide : file.startsWith(kUtf8Bom) ? Kind::Utf8 : Kind::ShiftJis;
}

QString meaning(const Line& line, Kind kind) {
    switch (kind) {
    case Kind::Wide:
        return line.text;
    case Kind::Utf8:
        return QString::fromUtf8(line.text.toLatin1());
    case Kind::ShiftJis:
        break;
    }
    return DecodeShiftJis(line.text.toLatin1());
}

bool isEntry(const Line& line, Kind kind, const Choices& c) {
    const QString t = meaning(line, kind);
    const qsizetype eq = t.indexOf(u'=');
    return eq > 0 && t.left(eq).trimmed().compare(c.key, Qt::CaseInsensitive) == 0 &&
           t.mid(eq + 1).trimmed() == c.value;
}

bool isHeader(const Line& line, Kind kind, const Choices& c) {
    const QString t = meaning(line, kind).trimmed();
    return t.startsWith(u'[') && t.endsWith(u']') &&
           t.mid(1, t.size() - 2).trimmed().compare(c.section, Qt::CaseInsensitive) == 0;
}

QString showLines(const std::vector<Line>& lines) {
    QStringList shown;
    for (const Line& l : lines) {
        shown.append(l.text + l.end);
    }
    return Show(shown);
}

// The lines after a write are the lines before, with the key's line replaced, or the
// key's line (after its section's header, when the section was new) put in; a last
// line without a line end may gain one.
void checkOnlyTheKeyChanged(const QByteArray& before, const QByteArray& after, const Choices& c) {
    const bool wide = utf16(before);
    // A UTF-16 file of an odd length ends in half a character, which the writer completes
    // so that the new lines stay aligned: its last line is then no longer the same, and
    // what the key reads back is checked on its own below.
    if (wide && before.size() % 2 == 1) {
        return;
    }
    const Kind kind = kindOf(before);
    FUZZ_CHECK(before.startsWith(kUtf8Bom) == after.startsWith(kUtf8Bom), QString());
    FUZZ_CHECK(wide == utf16(after) && before.left(2 * wide) == after.left(2 * wide), QString());
    const std::vector<Line> a = linesOf(before);
    const std::vector<Line> b = linesOf(after);
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
        ++suffix;
    }
    std::vector<Line> removed(a.begin() + prefix, a.end() - suffix);
    std::vector<Line> added(b.begin() + prefix, b.end() - suffix);
    const QString detail = showLines(a) + QStringLiteral(" became ") + showLines(b);
    if (removed.empty() && added.empty()) {
        return; // the key held the value already, in the writer's own form
    }

    if (removed.size() == 1 && added.size() == 1 && added[0].end == removed[0].end) {
        FUZZ_CHECK(isEntry(added[0], kind, c), detail);
        return;
    }
    // A last line that gains its line end before the new lines.
    if (removed.size() == 1 && removed[0].end.isEmpty() && !added.empty() &&
        added[0].text == removed[0].text && !added[0].end.isEmpty()) {
        removed.clear();
        added.erase(added.begin());
    }
    // A new line ending in a lone CR, put before a blank line ending in a lone LF, joins
    // with it into one CR LF: every byte is kept, and a blank line meant nothing.
    if (removed.size() == 1 && removed[0] == Line{{}, QStringLiteral("\n")} && !added.empty() &&
        added.back().end == u"\r\n") {
        removed.clear();
        added.back().end = QStringLiteral("\r");
    }
    FUZZ_CHECK(removed.empty(), detail);
    FUZZ_CHECK(added.size() == 1 || added.size() == 2, detail);
    FUZZ_CHECK(isEntry(added.back(), kind, c), detail);
    FUZZ_CHECK(added.size() == 1 || isHeader(added[0], kind, c), detail);
    for (const Line& l : added) {
        FUZZ_CHECK(!l.end.isEmpty(), detail);
    }
}

// The same settings saved by an editor as UTF-16 with a byte order mark read the same.
// Left out: bytes that are not Shift-JIS, and the control bytes the decoder maps to
// other controls (0x1A, 0x1C, 0x7F), which would not say the same in UTF-16.
void checkSameInUtf16(const QByteArray& file, const Choices& c) {
    const bool utf8 = file.startsWith(kUtf8Bom);
    const QByteArray bytes = utf8 ? file.mid(3) : file;
    const QString text = utf8 ? QString::fromUtf8(bytes) : DecodeShiftJis(bytes);
    if (utf16(file) || text.contains(QChar::ReplacementCharacter) || bytes.contains('\x1a') ||
        bytes.contains('\x1c') || bytes.contains('\x7f')) {
        return;
    }
    const bool littleEndian = file.size() % 2 == 0;
    QByteArray wide = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar ch : text) {
        const char hi = static_cast<char>(ch.unicode() >> 8);
        const char lo = static_cast<char>(ch.unicode() & 0xFF);
        wide += littleEndian ? lo : hi;
        wide += littleEndian ? hi : lo;
    }
    const QString widePath = fuzz::ScratchPath("Wide.INI");
    fuzz::WriteBytes(widePath, wide);
    const ProfileFile narrow(fuzz::ScratchPath("Gallopa2.INI"));
    const ProfileFile wideFile(widePath);
    for (const QString& key : {c.key, QStringLiteral("Money"), QStringLiteral("Time")}) {
        const QString a = narrow.read(c.section, key, QStringLiteral("\x01"));
        const QString b = wideFile.read(c.section, key, QStringLiteral("\x01"));
        FUZZ_CHECK(a == b, Show({c.section, key}) + QStringLiteral(": ") + Show({a, b}));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::SplitInput(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const Choices c = choose(input);
    const QString path = fuzz::ScratchPath("Gallopa2.INI");
    fuzz::WriteBytes(path, input.file);
    const ProfileFile profile(path);

    // What the file holds does not depend on the fallback, and fits the buffer.
    for (const QString& key : {c.key, QStringLiteral("Money"), QStringLiteral("Time")}) {
        const QString one = profile.read(c.section, key, QStringLiteral("\x01"));
        const QString other = profile.read(c.section, key, QStringLiteral("\x02"));
        FUZZ_CHECK(one == other || (one == u"\x01" && other == u"\x02"), Show({one, other}));
        FUZZ_CHECK(one.size() <= ProfileFile::kMaxValueLength, Show(one));
    }
    checkSameInUtf16(input.file, c);

    if (!writable(c)) {
        (void)profile.write(c.section, c.key, c.value);
        return 0;
    }
    FUZZ_CHECK(profile.write(c.section, c.key, c.value).ok(), path);
    const QString back = profile.read(c.section, c.key, QStringLiteral("\x01"));
    FUZZ_CHECK(back == c.value,
               Show({c.section, c.key, c.value}) + QStringLiteral(" read back as ") + Show(back));
    checkOnlyTheKeyChanged(input.file, ReadBytes(path), c);
    return 0;
}
