/*
 * Splits the settings file into lines that keep their own line ends, so a write can change one
 * line and join the others back unchanged. Reading and writing share parse, findSection and
 * keyLine, and so agree on which line holds a key. Nothing is cached: each call reads the file
 * again and sees edits made in between.
 */
#include "core/profile_file.h"

#include "core/record_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <vector>

namespace gallopa {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

struct Line {
    QByteArray text; // without its line end
    QByteArray end;  // "\r\n", "\n", "\r" or "" for the last line
};

// The bytes "a\r\n\nb" give three lines: "a" ended by "\r\n", an empty one ended by "\n", and "b"
// with no end. Joining text and end of each line restores the input exactly.
std::vector<Line> splitLines(const QByteArray& bytes) {
    std::vector<Line> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    while (start < n) {
        qsizetype i = start;
        while (i < n && bytes[i] != '\n' && bytes[i] != '\r') {
            ++i;
        }
        Line line{bytes.mid(start, i - start), {}};
        if (i < n) {
            // CR LF is taken as one end; otherwise the LF would count as an extra blank line.
            const bool crlf = bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n';
            line.end = bytes.mid(i, crlf ? 2 : 1);
            i += crlf ? 2 : 1;
        }
        lines.push_back(std::move(line));
        start = i;
    }
    return lines;
}

// The section name of a "[name]" line.
std::optional<QByteArray> sectionName(const QByteArray& line) {
    const QByteArray t = line.trimmed();
    if (!t.startsWith('[')) {
        return std::nullopt;
    }
    const qsizetype close = t.indexOf(']');
    if (close < 0) {
        return std::nullopt;
    }
    // Whatever follows the bracket is ignored, so "[ Race ] x" names the section "Race".
    return t.mid(1, close - 1).trimmed();
}

struct KeyLine {
    QByteArray key;
    QByteArray value;
};

std::optional<KeyLine> keyLine(const QByteArray& line) {
    const QByteArray t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';')) {
        return std::nullopt;
    }
    const qsizetype eq = t.indexOf('=');
    // A line without '=' or with nothing before it is no key line. Only the first '=' splits, so
    // "a=b=c" has the value "b=c".
    if (eq <= 0) {
        return std::nullopt;
    }
    return KeyLine{t.left(eq).trimmed(), t.mid(eq + 1).trimmed()};
}

// Decoded before comparing, because the second byte of a Shift-JIS character can equal an ASCII
// letter, and ignoring case on raw bytes could match different characters.
bool sameName(const QByteArray& a, const QString& b) {
    return DecodeShiftJis(a).compare(b, Qt::CaseInsensitive) == 0;
}

// Removes one enclosing pair of the same quote character. The size test keeps a value that is a
// single quote character from being taken as its own pair.
QByteArray stripQuotes(const QByteArray& v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.mid(1, v.size() - 2);
    }
    return v;
}

struct Parsed {
    bool bom = false;
    std::vector<Line> lines;
};

Parsed parse(QByteArray bytes) {
    Parsed p;
    // The mark has to go before splitting, or a header on the first line would not begin with '['.
    // The flag lets write() put it back.
    if (bytes.startsWith(kUtf8Bom)) {
        p.bom = true;
        bytes.remove(0, kUtf8Bom.size());
    }
    p.lines = splitLines(bytes);
    return p;
}

// Index range [begin, end) of the first section with this name, header excluded.
struct SectionSpan {
    std::size_t header;
    std::size_t begin;
    std::size_t end;
};

std::optional<SectionSpan> findSection(const std::vector<Line>& lines, const QString& section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i].text);
        if (name && sameName(*name, section)) {
            // The section runs to the next header or the end of the file; begin equals end when it
            // has no lines.
            std::size_t end = i + 1;
            while (end < lines.size() && !sectionName(lines[end].text)) {
                ++end;
            }
            return SectionSpan{i, i + 1, end};
        }
    }
    return std::nullopt;
}

} // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

QString ProfileFile::read(const QString& section, const QString& key,
                          const QString& fallback) const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return fallback.left(kMaxValueLength);
    }
    const Parsed p = parse(file.readAll());
    const auto span = findSection(p.lines, section);
    if (!span) {
        return fallback.left(kMaxValueLength);
    }
    for (std::size_t i = span->begin; i < span->end; ++i) {
        const auto kv = keyLine(p.lines[i].text);
        if (kv && sameName(kv->key, key)) {
            // The value was trimmed before its quotes come off, so blanks inside the quotes are
            // kept.
            return DecodeShiftJis(stripQuotes(kv->value)).left(kMaxValueLength);
        }
    }
    return fallback.left(kMaxValueLength);
}

bool ProfileFile::write(const QString& section, const QString& key, const QString& value) const {
    QByteArray existing;
    {
        // The inner scope closes this file before the save replaces it. An existing file that
        // cannot be opened ends the write, since going on would replace its contents with the one
        // new entry.
        QFile file(path_);
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly)) {
                return false;
            }
            existing = file.readAll();
        }
    }
    Parsed p = parse(existing);
    // Added lines use the first line end found in the file, and CR LF when there is none.
    QByteArray eol = "\r\n";
    for (const Line& line : p.lines) {
        if (!line.end.isEmpty()) {
            eol = line.end;
            break;
        }
    }
    const QByteArray entry = EncodeShiftJis(key) + '=' + EncodeShiftJis(value);

    if (const auto span = findSection(p.lines, section)) {
        std::optional<std::size_t> keyAt;
        // Starting at the header lets a section without content take its first key directly below
        // it. With the header at 4, keys at 5 and 6 and a blank line at 7, the new key is inserted
        // at 7 and the blank moves to 8.
        std::size_t lastContent = span->header;
        for (std::size_t i = span->begin; i < span->end; ++i) {
            const auto kv = keyLine(p.lines[i].text);
            if (kv && sameName(kv->key, key)) {
                keyAt = i;
                break;
            }
            if (!p.lines[i].text.trimmed().isEmpty()) {
                lastContent = i;
            }
        }
        if (keyAt) {
            // Only the text changes; the line keeps its own end, even an empty one at the end of
            // the file.
            p.lines[*keyAt].text = entry;
        } else {
            // A new key goes after the section's last line of content, so the blank
            // line that separates it from the next section stays where it was.
            Line& before = p.lines[lastContent];
            if (before.end.isEmpty()) {
                before.end = eol;
            }
            // The insertion may move the lines in memory, so the reference "before" must not be
            // used after it.
            p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(lastContent + 1),
                           Line{entry, eol});
        }
    } else {
        // Without an end on the old last line, the new header would be joined to it.
        if (!p.lines.empty() && p.lines.back().end.isEmpty()) {
            p.lines.back().end = eol;
        }
        p.lines.push_back(Line{'[' + EncodeShiftJis(section) + ']', eol});
        p.lines.push_back(Line{entry, eol});
    }

    QByteArray bytes = p.bom ? kUtf8Bom : QByteArray();
    for (const Line& line : p.lines) {
        bytes += line.text + line.end;
    }
    // The profile functions always had their folder; the config home may not exist yet.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile out(path_);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return false;
    }
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace gallopa
