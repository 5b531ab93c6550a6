// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/profile_file.h"

#include "game/files/durable.h"
#include "game/files/record_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <optional>
#include <vector>

namespace gallopa {

namespace {

enum class Encoding { ShiftJis, Utf8, Utf16Le, Utf16Be };

struct Bom {
    Encoding encoding;
    QByteArrayView bytes;
};

constexpr Bom kBoms[] = {
    {Encoding::Utf8, QByteArrayView("\xEF\xBB\xBF", 3)},
    {Encoding::Utf16Le, QByteArrayView("\xFF\xFE", 2)},
    {Encoding::Utf16Be, QByteArrayView("\xFE\xFF", 2)},
};

bool isUtf16(Encoding e) {
    return e == Encoding::Utf16Le || e == Encoding::Utf16Be;
}

// Code units of the file's encoding: bytes, or 16-bit units in the file's byte order.
qsizetype unitWidth(Encoding e) {
    return isUtf16(e) ? 2 : 1;
}

char16_t unitAt(const QByteArray& bytes, qsizetype i, Encoding e) {
    const auto byte = [&](qsizetype k) { return static_cast<char16_t>(uchar(bytes[k])); };
    switch (e) {
    case Encoding::Utf16Le:
        return static_cast<char16_t>(byte(i) | byte(i + 1) << 8);
    case Encoding::Utf16Be:
        return static_cast<char16_t>(byte(i) << 8 | byte(i + 1));
    default:
        return byte(i);
    }
}

QString decode(const QByteArray& raw, Encoding e) {
    switch (e) {
    case Encoding::ShiftJis:
        return DecodeShiftJis(raw);
    case Encoding::Utf8:
        return QString::fromUtf8(raw);
    default: {
        QString text;
        const qsizetype whole = raw.size() / 2 * 2;
        text.reserve(whole / 2 + 1);
        for (qsizetype i = 0; i < whole; i += 2) {
            text += QChar(unitAt(raw, i, e));
        }
        if (whole < raw.size()) {
            // Half a code unit at the end of the file reads as the writer completes it
            // (with a zero byte), so a key reads the same before and after a write.
            text += QChar(unitAt(raw + '\0', whole, e));
        }
        return text;
    }
    }
}

QByteArray encode(const QString& text, Encoding e) {
    switch (e) {
    case Encoding::ShiftJis:
        return EncodeShiftJis(text);
    case Encoding::Utf8:
        return text.toUtf8();
    default: {
        QByteArray bytes;
        bytes.reserve(text.size() * 2);
        for (const QChar c : text) {
            const char hi = static_cast<char>(c.unicode() >> 8);
            const char lo = static_cast<char>(c.unicode() & 0xFF);
            bytes += e == Encoding::Utf16Le ? lo : hi;
            bytes += e == Encoding::Utf16Le ? hi : lo;
        }
        return bytes;
    }
    }
}

struct Line {
    QByteArray raw; // as in the file, without its line end
    QByteArray end; // the line end as in the file: CR LF, LF, CR, or nothing on the last line
    QString text;   // raw, decoded
};

struct Document {
    Encoding encoding = Encoding::ShiftJis;
    QByteArray bom;
    std::vector<Line> lines;
};

// Line ends are split in the raw code units: in Shift-JIS and UTF-8 no byte of a
// character is CR or LF, in UTF-16 the units are whole.
Document parse(const QByteArray& bytes) {
    Document doc;
    for (const Bom& bom : kBoms) {
        if (bytes.startsWith(bom.bytes)) {
            doc.encoding = bom.encoding;
            doc.bom = bom.bytes.toByteArray();
            break;
        }
    }
    const qsizetype w = unitWidth(doc.encoding);
    const qsizetype n = bytes.size();
    const qsizetype whole = n - (n - doc.bom.size()) % w; // a torn last unit joins the last line
    qsizetype start = doc.bom.size();
    while (start < n) {
        qsizetype i = start;
        while (i < whole && unitAt(bytes, i, doc.encoding) != u'\n' &&
               unitAt(bytes, i, doc.encoding) != u'\r') {
            i += w;
        }
        if (i >= whole) {
            i = n;
        }
        Line line{bytes.mid(start, i - start), {}, {}};
        if (i < n) {
            const bool crlf = unitAt(bytes, i, doc.encoding) == u'\r' && i + w < whole &&
                              unitAt(bytes, i + w, doc.encoding) == u'\n';
            const qsizetype endWidth = crlf ? 2 * w : w;
            line.end = bytes.mid(i, endWidth);
            i += endWidth;
        }
        line.text = decode(line.raw, doc.encoding);
        doc.lines.push_back(std::move(line));
        start = i;
    }
    return doc;
}

bool isBlank(QChar c) {
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x1A:
        return true;
    default:
        return false;
    }
}

QStringView trimBlanks(QStringView s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(s[end - 1])) {
        --end;
    }
    return s.sliced(begin, end - begin);
}

// The section name of a "[name]" line.
std::optional<QStringView> sectionName(QStringView line) {
    const QStringView t = trimBlanks(line);
    if (!t.startsWith(u'[')) {
        return std::nullopt;
    }
    const qsizetype close = t.lastIndexOf(u']');
    if (close < 1) {
        return std::nullopt;
    }
    return trimBlanks(t.sliced(1, close - 1));
}

struct KeyLine {
    QStringView key;
    QStringView value;
};

// A line inside a section.
std::optional<KeyLine> keyLine(QStringView line) {
    const QStringView t = trimBlanks(line);
    if (t.isEmpty() || t.startsWith(u';')) {
        return std::nullopt;
    }
    const qsizetype eq = t.indexOf(u'=');
    QStringView key = eq < 0 ? t : t.first(eq);
    if (const qsizetype nul = key.indexOf(QChar(0)); nul >= 0) {
        key = key.first(nul);
    }
    key = trimBlanks(key);
    if (key.isEmpty()) {
        return std::nullopt;
    }
    return KeyLine{key, eq < 0 ? QStringView() : trimBlanks(t.sliced(eq + 1))};
}

bool sameName(QStringView a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringView stripQuotes(QStringView v) {
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) {
        return v.sliced(1, v.size() - 2);
    }
    return v;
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
            std::size_t end = i + 1;
            while (end < lines.size() && !sectionName(lines[end].text)) {
                ++end;
            }
            return SectionSpan{i, i + 1, end};
        }
    }
    return std::nullopt;
}

// Gives the last line of the file a line end before another line follows it.
void endLine(Line& line, Encoding e, const QByteArray& eol) {
    if (!line.end.isEmpty()) {
        return;
    }
    // Half a code unit left at the end of a UTF-16 file is completed, so that what
    // follows stays aligned.
    while (line.raw.size() % unitWidth(e) != 0) {
        line.raw += '\0';
    }
    line.end = eol;
}

} // namespace

namespace {
// A settings file is a regular file of a sane size. A pipe under its name would hold
// the game up for good and a link to a device would fill the memory, so either reads
// as a missing file and is never written. A link to a regular file is followed, as a
// settings file kept among other dotfiles often is one.
bool isSettingsFile(const QString& path) {
    constexpr qint64 kMaxSettingsBytes = 1024 * 1024;
    const QFileInfo info(path);
    return !info.exists() || (info.isFile() && info.size() <= kMaxSettingsBytes);
}
} // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

QString ProfileFile::read(const QString& section, const QString& key,
                          const QString& fallback) const {
    QFile file(path_);
    if (!isSettingsFile(path_) || !file.open(QIODevice::ReadOnly)) {
        return fallback.left(kMaxValueLength);
    }
    const Document doc = parse(file.readAll());
    const auto span = findSection(doc.lines, section);
    if (!span) {
        return fallback.left(kMaxValueLength);
    }
    for (std::size_t i = span->begin; i < span->end; ++i) {
        const auto kv = keyLine(doc.lines[i].text);
        if (kv && sameName(kv->key, key)) {
            return stripQuotes(kv->value).left(kMaxValueLength).toString();
        }
    }
    return fallback.left(kMaxValueLength);
}

namespace {
// What the file holds now; nothing when there is no file yet.
FileResult<QByteArray> existingBytes(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return QByteArray();
    }
    if (!isSettingsFile(path)) {
        FileProblem p = FileProblem::Of(path, FileAction::Write, FileFault::NotRegular);
        p.entry = EntryKindOf(path);
        return p;
    }
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        return FileProblem::System(path, FileAction::Read, errno ? errno : EIO);
    }
    return file.readAll();
}

// The whole file replaced through an atomic save, the reason kept when it fails.
FileOutcome saveWhole(const QString& path, const QByteArray& bytes) {
    // The profile functions always had their folder; the config home may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return SaveProblem(path, errno, out);
    }
    errno = 0;
    if (out.write(bytes) != bytes.size()) {
        const int error = errno;
        out.cancelWriting();
        return SaveProblem(path, error, out);
    }
    errno = 0;
    if (!out.commit()) {
        return SaveProblem(path, errno, out);
    }
    SyncFolderOf(path);
    return {};
}
} // namespace

FileOutcome ProfileFile::write(const QString& section, const QString& key,
                               const QString& value) const {
    const FileResult<QByteArray> existing = existingBytes(path_);
    if (!existing.ok()) {
        return existing.problem();
    }
    Document doc = parse(*existing);
    const Encoding enc = doc.encoding;
    QByteArray eol = encode(QStringLiteral("\r\n"), enc);
    for (const Line& line : doc.lines) {
        if (!line.end.isEmpty()) {
            eol = line.end;
            break;
        }
    }
    const QByteArray entry = encode(key + u'=' + value, enc);

    if (const auto span = findSection(doc.lines, section)) {
        std::optional<std::size_t> keyAt;
        std::size_t lastContent = span->header;
        for (std::size_t i = span->begin; i < span->end; ++i) {
            const auto kv = keyLine(doc.lines[i].text);
            if (kv && sameName(kv->key, key)) {
                keyAt = i;
                break;
            }
            if (!trimBlanks(doc.lines[i].text).isEmpty()) {
                lastContent = i;
            }
        }
        if (keyAt) {
            doc.lines[*keyAt].raw = entry;
        } else {
            // A new key goes after the section's last line of content, so the blank
            // line that separates it from the next section stays where it was.
            endLine(doc.lines[lastContent], enc, eol);
            doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(lastContent + 1),
                             Line{entry, eol, {}});
        }
    } else {
        if (!doc.lines.empty()) {
            endLine(doc.lines.back(), enc, eol);
        }
        doc.lines.push_back(Line{encode(QStringLiteral("[") + section + u']', enc), eol, {}});
        doc.lines.push_back(Line{entry, eol, {}});
    }

    QByteArray bytes = doc.bom;
    for (const Line& line : doc.lines) {
        bytes += line.raw + line.end;
    }
    return saveWhole(path_, bytes);
}

} // namespace gallopa
