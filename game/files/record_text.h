// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The text form shared by the horse files and the two history files: Shift-JIS, one
// value per line between double quotes, CR LF.
//
// What the functions below guarantee about these files:
// - Only a regular file is a game file. A symbolic link (even to a regular file), a
//   pipe, a device or a folder under a game file's name is refused (FileFault::NotRegular)
//   before anything is written, and is never followed, so nothing is ever written
//   through a link and no read waits on a pipe. A file larger than kMaxGameFileBytes
//   is refused unread. Creating a file where none exists is allowed.
// - A whole-file write goes through QSaveFile: the new content is written and flushed
//   to the disk under a temporary name, then renamed over the old file, so a crash or
//   a failed write leaves either the old file or the new one, never a mix of them.
// - An append writes one whole line in one system call and returns only after it is
//   flushed to the disk (fdatasync), so the game goes on only with the record stored.
//   Before writing, it repairs the tail a crash may have left: a last line torn inside
//   a quoted value (an unclosed quote and no line end) is cut away, back to the end of
//   the last whole line; a last line that is whole but lacks its line end gets one. A
//   failed append takes back what it wrote.
// - A read never loses a whole line to a torn one: a quoted value ends at the end of
//   its line at the latest, so a torn line cannot run into the lines after it.
// - A value Shift-JIS cannot hold, or one holding a line end (it could not be read
//   back as one value), is refused and never written.
// - A failure comes back as a FileProblem (game/files/file_problem.h), never thrown.

#include "game/files/file_problem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>

class QSaveFile;

namespace gallopa {

// No game file comes anywhere near this; a larger one is not ours.
inline constexpr qint64 kMaxGameFileBytes = 64 * 1024 * 1024;

// Shift-JIS (Windows code page 932) both ways. Bytes that are not valid Shift-JIS
// decode to U+FFFD.
QString DecodeShiftJis(const QByteArray& bytes);
// False when the text holds a character Shift-JIS cannot represent.
bool CanEncodeShiftJis(const QString& text);
QByteArray EncodeShiftJis(const QString& text); // requires CanEncodeShiftJis

// Values in order. A value that starts (after blanks) with a double quote runs to the
// next double quote on its line, commas included, or to the line end when the line has
// none, and whatever follows the closing quote up to the next comma or line end is
// skipped; an unquoted value runs to the next comma or line end and loses its
// surrounding blanks. Blank lines hold no value.
QStringList ParseRecordValues(QStringView text);

// Every value between double quotes followed by CR LF, in Shift-JIS, through one
// encoder. `encodable`, when given, tells whether Shift-JIS could hold every value;
// the bytes of a value it could not are not to be written.
QByteArray FormatRecordLines(const QStringList& values, bool* encodable = nullptr);

// The bytes up to the end of the last whole line: a last line torn inside a quoted
// value by a crash during an append (an unclosed quote and no line end) is left out,
// as the next append would cut it. Anything else is kept whole.
QByteArrayView WithoutTornTail(QByteArrayView bytes);

// The whole content of a game file, refused as above. `limit` is the size above which
// the file is refused unread; a history window, which shows a file it never turns into
// values all at once, passes kAnySize and opens every file the game's appends made.
inline constexpr qint64 kAnySize = std::numeric_limits<qint64>::max();
FileResult<QByteArray> ReadRecordBytes(const QString& path, qint64 limit = kMaxGameFileBytes);
FileResult<QStringList> ReadRecordFile(const QString& path);
FileOutcome WriteRecordFile(const QString& path, const QStringList& values);
// Appends one value as one quoted line, creating the file when it is missing.
FileOutcome AppendRecordLine(const QString& path, const QString& value);

// Cuts a file back to its first `size` bytes, flushed to the disk: an append taken back
// after a crash. A file already that short, or missing, is left as it is.
FileOutcome CutRecordFile(const QString& path, qint64 size);

// WriteRecordFile in two steps, so that several files can change together or not at
// all: stage() writes and flushes the new content under a temporary name, commit()
// renames it over the file. Destroyed before its commit, it leaves the file as it was.
class StagedRecordFile {
public:
    explicit StagedRecordFile(QString path);
    ~StagedRecordFile();
    StagedRecordFile(const StagedRecordFile&) = delete;
    StagedRecordFile& operator=(const StagedRecordFile&) = delete;
    const QString& path() const { return path_; }
    FileOutcome stage(const QStringList& values);
    // These very bytes, for a file put back as it was.
    FileOutcome stageBytes(const QByteArray& bytes);
    FileOutcome commit(); // once, after a stage that succeeded

private:
    QString path_;
    std::unique_ptr<QSaveFile> file_;
};

// AppendRecordLine in two steps: prepare() checks the file and finds the repair of its
// tail without changing it (a missing file is only created by the commit), commit()
// writes the line.
class PreparedAppend {
public:
    explicit PreparedAppend(QString path);
    ~PreparedAppend();
    PreparedAppend(const PreparedAppend&) = delete;
    PreparedAppend& operator=(const PreparedAppend&) = delete;
    FileOutcome prepare(const QString& value);
    FileOutcome commit(); // once, after a prepare() that succeeded
    // After a prepare(): whether the commit makes the file, and the size it keeps of the
    // file before its line (what taking the line back cuts it to).
    bool creates() const { return fd_ < 0; }
    qint64 keptSize() const { return keep_; }

private:
    // Only for the commit's own failed write: a change appends its line last, so no
    // later failure has a written line to take back.
    void takeBack();

    QString path_;
    int fd_ = -1;
    bool created_ = false;
    qint64 size_ = 0;
    qint64 keep_ = 0;
    QByteArray line_;
};

} // namespace gallopa
