// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Why a game file could not be read or written, as a value: which file, what was being
// done, what failed and the system's error number. Storage only reports it; the words
// are the caller's (game/words/file_words.h: the game's 「警告」 box in its language, the
// command line in English), so a reason is never parsed back out of a sentence.

#include "game/files/file_names.h"

#include <QFileInfo>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace gallopa {

enum class FileAction { Read, Write, Append };

enum class FileFault {
    System,      // a system call failed: `error` holds its error number
    NotRegular,  // a link, pipe, device or folder under the name: `entry` says which
    TooLarge,    // larger than any game file (kMaxGameFileBytes)
    ShortRecord, // a horse file with fewer values than its record: `needed`, `found`
    Unencodable, // a value Shift-JIS cannot hold
    NotShiftJis, // bytes read that are not Shift-JIS (they decoded to U+FFFD)
    LineEnd,     // a value holding a line end, which could not be read back as one value
    Quote,       // a value holding a double quote, which the text form cannot escape
    Unexplained, // refused without an error number: `detail` is Qt's own English text
};

struct FileProblem {
    QString path;
    FileAction action = FileAction::Read;
    FileFault fault = FileFault::System;
    int error = 0;
    EntryKind entry = EntryKind::Other;
    int needed = 0;
    int found = 0;
    QString detail;

    // The name as the folder holds it: what a box shows, without the folder.
    QString fileName() const { return QFileInfo(path).fileName(); }

    static FileProblem System(const QString& path, FileAction action, int error) {
        FileProblem p = Of(path, action, FileFault::System);
        p.error = error;
        return p;
    }
    static FileProblem Of(const QString& path, FileAction action, FileFault fault) {
        FileProblem p;
        p.path = path;
        p.action = action;
        p.fault = fault;
        return p;
    }
    bool operator==(const FileProblem&) const = default;
};

// What a file operation that gives nothing back came to: done, or the reason it failed.
class [[nodiscard]] FileOutcome {
public:
    FileOutcome() = default;
    FileOutcome(FileProblem problem) : problem_(std::move(problem)) {}
    bool ok() const { return !problem_; }
    const FileProblem& problem() const { return *problem_; }

private:
    std::optional<FileProblem> problem_;
};

// A value read from a file, or the reason it could not be read.
template <typename T> class [[nodiscard]] FileResult {
public:
    FileResult(T value) : held_(std::move(value)) {}
    FileResult(FileProblem problem) : held_(std::move(problem)) {}
    bool ok() const { return std::holds_alternative<T>(held_); }
    const FileProblem& problem() const { return std::get<FileProblem>(held_); }
    // Only when ok().
    const T& value() const& { return std::get<T>(held_); }
    T&& value() && { return std::get<T>(std::move(held_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    // Done, or the reason: for a caller that only passes the failure on.
    FileOutcome outcome() const { return ok() ? FileOutcome() : FileOutcome(problem()); }

private:
    std::variant<T, FileProblem> held_;
};

} // namespace gallopa
