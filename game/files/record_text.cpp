// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/record_text.h"

#include "game/files/descriptor.h"
#include "game/files/durable.h"
#include "game/files/file_names.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gallopa {

namespace {
constexpr const char* kCodec = "windows-31j";
// A last line longer than this was not left by our writer; it is never cut.
constexpr qint64 kTailScanBytes = 1024 * 1024;
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
constexpr FileAction kAppend = FileAction::Append;

FileProblem notRegular(const QString& path, FileAction action, EntryKind kind) {
    FileProblem p = FileProblem::Of(path, action, FileFault::NotRegular);
    p.entry = kind;
    return p;
}

// Refuses what is there under the name unless it is a regular file or nothing at all.
// Looked at before anything is opened, so a device is never even opened.
FileOutcome refuseUnlessRegularOrMissing(const QString& path, FileAction action) {
    const EntryKind kind = EntryKindOf(path);
    if (kind != EntryKind::Regular && kind != EntryKind::Missing) {
        return notRegular(path, action, kind);
    }
    return {};
}

// The reason of a failed open: with O_NOFOLLOW, ELOOP means the name is a link.
FileProblem openProblem(const QString& path, FileAction action, int error) {
    if (error == ELOOP) {
        return notRegular(path, action, EntryKind::SymLink);
    }
    return FileProblem::System(path, action, error);
}

// What a descriptor opened for a game file is, checked again on the open file itself
// so that a name swapped after the first look changes nothing.
FileResult<struct stat> checkedStat(const QString& path, FileAction action, int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return FileProblem::System(path, action, errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return notRegular(path, action, EntryKindOfMode(st.st_mode));
    }
    return st;
}

ssize_t readAt(int fd, char* data, size_t size, off_t offset) {
    ssize_t n;
    do {
        n = ::pread(fd, data, size, offset);
    } while (n < 0 && errno == EINTR);
    return n;
}

// True when the line, read as ParseRecordValues reads it, opens a quoted value that it
// never closes: the mark of a line whose write was cut off.
bool hasUnclosedQuote(QByteArrayView line) {
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        if (i >= n) {
            return false;
        }
        if (line[i] == '"') {
            const qsizetype close = line.indexOf('"', i + 1);
            if (close < 0) {
                return true;
            }
            i = close + 1;
        }
        const qsizetype comma = line.indexOf(',', i);
        if (comma < 0) {
            return false;
        }
        i = comma + 1;
    }
}

// How the end of a file must change before a line can be appended to it.
struct TailRepair {
    qint64 keep = 0;    // bytes of the file to keep
    QByteArray prepend; // line end to write before the new line
};

FileResult<TailRepair> repairOf(const QString& path, int fd, qint64 size) {
    if (size == 0) {
        return TailRepair{0, {}};
    }
    char last = 0;
    if (readAt(fd, &last, 1, size - 1) != 1) {
        return FileProblem::System(path, FileAction::Append, errno ? errno : EIO);
    }
    if (last == '\n') {
        return TailRepair{size, {}};
    }
    if (last == '\r') {
        return TailRepair{size, QByteArrayLiteral("\n")}; // cut between the CR and the LF
    }
    // Find the start of the last line, reading backwards. A quote or a comma is never
    // a byte of a Shift-JIS character, so the bytes can be looked at as they are.
    QByteArray line;
    qint64 start = size;
    bool found = false;
    constexpr qint64 kChunk = 4096;
    while (start > 0 && size - start < kTailScanBytes) {
        const qint64 from = std::max<qint64>(0, start - kChunk);
        QByteArray chunk(start - from, Qt::Uninitialized);
        if (readAt(fd, chunk.data(), static_cast<size_t>(chunk.size()), from) != chunk.size()) {
            return FileProblem::System(path, FileAction::Append, errno ? errno : EIO);
        }
        qsizetype end = chunk.size();
        while (end > 0 && chunk[end - 1] != '\n' && chunk[end - 1] != '\r') {
            --end;
        }
        line.prepend(chunk.constData() + end, chunk.size() - end);
        start = from + end;
        if (end > 0) {
            found = true; // the line end before the last line
            break;
        }
    }
    if ((found || start == 0) && hasUnclosedQuote(line)) {
        return TailRepair{start, {}};
    }
    // A whole value that was only missing its line end (a file edited by hand): keep it.
    return TailRepair{size, QByteArrayLiteral("\r\n")};
}

bool holdsLineEnd(const QStringList& values) {
    for (const QString& value : values) {
        if (value.contains(u'\r') || value.contains(u'\n')) {
            return true;
        }
    }
    return false;
}

bool holdsQuote(const QStringList& values) {
    for (const QString& value : values) {
        if (value.contains(u'"')) {
            return true;
        }
    }
    return false;
}

// The bytes to write, or the refusal of a value that cannot be stored.
FileResult<QByteArray> checkedLines(const QString& path, FileAction action,
                                    const QStringList& values) {
    if (holdsLineEnd(values)) {
        return FileProblem::Of(path, action, FileFault::LineEnd);
    }
    // The text form has no escape for a double quote: one inside a value would end it
    // early, and the file would read back shorter than what was written.
    if (holdsQuote(values)) {
        return FileProblem::Of(path, action, FileFault::Quote);
    }
    bool encodable = true;
    QByteArray bytes = FormatRecordLines(values, &encodable);
    if (!encodable) {
        return FileProblem::Of(path, action, FileFault::Unencodable);
    }
    return bytes;
}
} // namespace

namespace {
// The converter behind "windows-31j" in Debian's Qt swaps the controls 0x1A, 0x1C and
// 0x7F among themselves both ways, and marks an undecodable byte with U+001A. None of
// the three can be the second byte of a character, so they pass through as themselves
// and only the text between them goes to the converter; every U+001A it then gives is
// its mark of a byte it could not read.
bool isPassedThrough(char16_t c) {
    return c == 0x1A || c == 0x1C || c == 0x7F;
}

void decodeRun(QStringDecoder& decoder, QByteArrayView run, QString& text) {
    // The closing line feed makes the decoder give up a lead byte left dangling at the
    // end of the run instead of silently holding it back for the next one.
    QString part = decoder(run.toByteArray() + '\n');
    part.chop(1);
    part.replace(QChar(0x1A), QChar::ReplacementCharacter);
    text += part;
}

// Appends the Shift-JIS of `text` to `out`, which has room for
// requiredSpace(text.size()); returns the new end. False in `ok` when a character
// cannot be held, a half of a surrogate pair included (the converter would drop it).
char* encodeInto(QStringEncoder& encoder, QStringView text, char* out, bool& ok) {
    if (!QStringView(text).isValidUtf16()) {
        ok = false;
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isPassedThrough(text[i].unicode())) {
            out = encoder.appendToBuffer(out, text.sliced(start, i - start));
            if (i < text.size()) {
                *out++ = static_cast<char>(text[i].unicode());
            }
            start = i + 1;
        }
    }
    if (encoder.hasError()) {
        ok = false;
    }
    return out;
}
} // namespace

namespace {
// Below 0x80 the converter gives every byte back as itself (the three controls above it
// swaps are passed through as themselves anyway): ASCII needs no converter opened, and
// the settings file, the one file every start reads, holds nothing else.
bool IsAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<uchar>(c) < 0x80; });
}
bool IsAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}
} // namespace

QString DecodeShiftJis(const QByteArray& bytes) {
    if (IsAscii(bytes)) {
        return QString::fromLatin1(bytes);
    }
    QStringDecoder decoder(kCodec);
    QString text;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || isPassedThrough(static_cast<uchar>(bytes[i]))) {
            decodeRun(decoder, QByteArrayView(bytes).sliced(start, i - start), text);
            if (i < bytes.size()) {
                text += QChar(static_cast<uchar>(bytes[i]));
            }
            start = i + 1;
        }
    }
    return text;
}

bool CanEncodeShiftJis(const QString& text) {
    if (IsAscii(text)) {
        return true;
    }
    QStringEncoder encoder(kCodec);
    QByteArray bytes(encoder.requiredSpace(text.size()), Qt::Uninitialized);
    bool ok = true;
    encodeInto(encoder, text, bytes.data(), ok);
    return ok;
}

QByteArray EncodeShiftJis(const QString& text) {
    if (IsAscii(text)) {
        return text.toLatin1();
    }
    QStringEncoder encoder(kCodec);
    QByteArray bytes(encoder.requiredSpace(text.size()), Qt::Uninitialized);
    bool ok = true;
    bytes.truncate(encodeInto(encoder, text, bytes.data(), ok) - bytes.constData());
    return bytes;
}

QStringList ParseRecordValues(QStringView text) {
    QStringList values;
    const qsizetype n = text.size();
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    auto isLineEnd = [](QChar c) { return c == u'\r' || c == u'\n'; };
    qsizetype i = 0;
    while (i < n) {
        // Blank lines and the blanks before a value carry nothing.
        while (i < n && (isBlank(text[i]) || isLineEnd(text[i]))) {
            ++i;
        }
        if (i >= n) {
            break;
        }
        QString value;
        if (text[i] == u'"') {
            // Every writer puts one quoted value on a line, so a quote left open ends
            // with its line: a line cut off by a crash cannot swallow the next one.
            qsizetype end = i + 1;
            while (end < n && text[end] != u'"' && !isLineEnd(text[end])) {
                ++end;
            }
            value = text.sliced(i + 1, end - i - 1).toString();
            i = end;
            if (i < n && text[i] == u'"') {
                ++i;
                while (i < n && text[i] != u',' && !isLineEnd(text[i])) {
                    ++i;
                }
            }
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != u',' && !isLineEnd(text[i])) {
                ++i;
            }
            value = text.sliced(start, i - start).toString().trimmed();
        }
        values.append(value);
        if (i < n && text[i] == u',') {
            ++i;
            // A comma right before a line end (or the end) still closes a value:
            // the empty one after it.
            qsizetype j = i;
            while (j < n && isBlank(text[j])) {
                ++j;
            }
            if (j >= n || isLineEnd(text[j])) {
                values.append(QString());
                i = j;
            }
        }
    }
    return values;
}

QByteArray FormatRecordLines(const QStringList& values, bool* encodable) {
    QStringEncoder encoder(kCodec);
    QByteArray bytes;
    qsizetype used = 0;
    bool ok = true;
    for (const QString& value : values) {
        // resize() grows the array geometrically, so this stays linear.
        bytes.resize(used + encoder.requiredSpace(value.size()) + 4);
        char* out = bytes.data() + used;
        *out++ = '"';
        out = encodeInto(encoder, value, out, ok);
        *out++ = '"';
        *out++ = '\r';
        *out++ = '\n';
        used = out - bytes.constData();
    }
    bytes.truncate(used);
    if (encodable) {
        *encodable = ok;
    }
    return bytes;
}

QByteArrayView WithoutTornTail(QByteArrayView bytes) {
    if (bytes.isEmpty() || bytes.back() == '\n' || bytes.back() == '\r') {
        return bytes;
    }
    qsizetype start = bytes.size();
    while (start > 0 && bytes[start - 1] != '\n' && bytes[start - 1] != '\r') {
        --start;
    }
    return hasUnclosedQuote(bytes.sliced(start)) ? bytes.first(start) : bytes;
}

FileResult<QByteArray> ReadRecordBytes(const QString& path, qint64 limit) {
    constexpr FileAction kRead = FileAction::Read;
    if (FileOutcome refused = refuseUnlessRegularOrMissing(path, kRead); !refused.ok()) {
        return refused.problem();
    }
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | kOpenFlags));
    if (fd.get() < 0) {
        return openProblem(path, kRead, errno);
    }
    const FileResult<struct stat> st = checkedStat(path, kRead, fd.get());
    if (!st.ok()) {
        return st.problem();
    }
    const FileProblem tooLarge = FileProblem::Of(path, kRead, FileFault::TooLarge);
    if (st->st_size > limit) {
        return tooLarge;
    }
    QByteArray bytes;
    qsizetype used = 0;
    bytes.resize(static_cast<qsizetype>(st->st_size) + 1);
    while (true) {
        if (used == bytes.size()) {
            if (used > limit) {
                return tooLarge; // it grew while read
            }
            bytes.resize(used * 2);
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FileProblem::System(path, kRead, errno);
        }
        if (n == 0) {
            break;
        }
        used += n;
    }
    if (used > limit) {
        return tooLarge;
    }
    bytes.truncate(used);
    return bytes;
}

FileResult<QStringList> ReadRecordFile(const QString& path) {
    FileResult<QByteArray> bytes = ReadRecordBytes(path);
    if (!bytes.ok()) {
        return bytes.problem();
    }
    return ParseRecordValues(DecodeShiftJis(*bytes));
}

StagedRecordFile::StagedRecordFile(QString path) : path_(std::move(path)) {}

StagedRecordFile::~StagedRecordFile() {
    if (file_) {
        file_->cancelWriting();
    }
}

FileOutcome StagedRecordFile::stage(const QStringList& values) {
    const FileResult<QByteArray> bytes = checkedLines(path_, FileAction::Write, values);
    if (!bytes.ok()) {
        return bytes.problem();
    }
    return stageBytes(*bytes);
}

FileOutcome StagedRecordFile::stageBytes(const QByteArray& bytes) {
    // QSaveFile would write to the target of a link: refuse before it looks.
    if (FileOutcome refused = refuseUnlessRegularOrMissing(path_, FileAction::Write);
        !refused.ok()) {
        return refused;
    }
    file_ = std::make_unique<QSaveFile>(path_);
    errno = 0;
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const FileProblem problem = SaveProblem(path_, errno, *file_);
        file_.reset();
        return problem;
    }
    // Written and flushed on the descriptor itself, so that a short write (a full
    // disk) reports the system's reason.
    int error = WriteAll(file_->handle(), bytes.constData(), bytes.size());
    if (error == 0 && ::fdatasync(file_->handle()) != 0) {
        error = errno;
    }
    if (error != 0) {
        file_->cancelWriting();
        file_.reset();
        return FileProblem::System(path_, FileAction::Write, error);
    }
    return {};
}

FileOutcome StagedRecordFile::commit() {
    errno = 0;
    const bool done = file_->commit();
    const int error = errno;
    const FileOutcome outcome = done ? FileOutcome() : SaveProblem(path_, error, *file_);
    file_.reset();
    if (done) {
        SyncFolderOf(path_);
    }
    return outcome;
}

FileOutcome WriteRecordFile(const QString& path, const QStringList& values) {
    StagedRecordFile staged(path);
    if (FileOutcome written = staged.stage(values); !written.ok()) {
        return written;
    }
    return staged.commit();
}

PreparedAppend::PreparedAppend(QString path) : path_(std::move(path)) {}

PreparedAppend::~PreparedAppend() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

FileOutcome PreparedAppend::prepare(const QString& value) {
    FileResult<QByteArray> line = checkedLines(path_, kAppend, {value});
    if (!line.ok()) {
        return line.problem();
    }
    line_ = *line;
    if (FileOutcome refused = refuseUnlessRegularOrMissing(path_, kAppend); !refused.ok()) {
        return refused;
    }
    fd_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_APPEND | kOpenFlags);
    // A missing file is made only by the commit, so a change given up leaves no trace.
    if (fd_ < 0 && errno == ENOENT) {
        return {};
    }
    if (fd_ < 0) {
        return openProblem(path_, kAppend, errno);
    }
    const FileResult<struct stat> st = checkedStat(path_, kAppend, fd_);
    if (!st.ok()) {
        return st.problem();
    }
    const FileResult<TailRepair> repair = repairOf(path_, fd_, st->st_size);
    if (!repair.ok()) {
        return repair.problem();
    }
    size_ = st->st_size;
    keep_ = repair->keep;
    line_.prepend(repair->prepend);
    return {};
}

FileOutcome PreparedAppend::commit() {
    if (fd_ < 0) {
        fd_ = ::open(QFile::encodeName(path_).constData(),
                     O_RDWR | O_APPEND | O_CREAT | O_EXCL | kOpenFlags, 0666);
        if (fd_ < 0) {
            return openProblem(path_, kAppend, errno);
        }
        created_ = true;
    }
    if (keep_ < size_ && ::ftruncate(fd_, keep_) != 0) {
        return FileProblem::System(path_, kAppend, errno);
    }
    // One call for the whole line: a kill between calls cannot leave half of it.
    int error = WriteAll(fd_, line_.constData(), line_.size());
    if (error == 0 && ::fdatasync(fd_) != 0) {
        error = errno;
    }
    if (error != 0) {
        // A partly written line is taken back, so the file keeps only whole records.
        takeBack();
        return FileProblem::System(path_, kAppend, error);
    }
    if (created_) {
        SyncFolderOf(path_);
    }
    return {};
}

void PreparedAppend::takeBack() {
    // A file this append made goes again: taken back, the folder is as it was.
    if (created_) {
        ::unlink(QFile::encodeName(path_).constData());
    } else if (::ftruncate(fd_, keep_) == 0) {
        ::fdatasync(fd_);
    }
}

FileOutcome CutRecordFile(const QString& path, qint64 size) {
    if (FileOutcome refused = refuseUnlessRegularOrMissing(path, FileAction::Write);
        !refused.ok()) {
        return refused;
    }
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_WRONLY | kOpenFlags));
    if (fd.get() < 0) {
        return errno == ENOENT ? FileOutcome() : openProblem(path, FileAction::Write, errno);
    }
    const FileResult<struct stat> st = checkedStat(path, FileAction::Write, fd.get());
    if (!st.ok()) {
        return st.problem();
    }
    if (st->st_size <= size) {
        return {};
    }
    if (::ftruncate(fd.get(), size) != 0 || ::fdatasync(fd.get()) != 0) {
        return FileProblem::System(path, FileAction::Write, errno);
    }
    return {};
}

FileOutcome AppendRecordLine(const QString& path, const QString& value) {
    PreparedAppend append(path);
    if (FileOutcome prepared = append.prepare(value); !prepared.ok()) {
        return prepared;
    }
    return append.commit();
}

} // namespace gallopa
