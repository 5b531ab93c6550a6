// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the fuzz targets share. A property that does not hold aborts with its reason,
// so libFuzzer keeps the input as a crash; files live in a private folder on a memory
// file system, so millions of inputs never touch the disk.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gallopa::fuzz {

[[noreturn]] inline void Fail(const char* file, int line, const char* property,
                              const QString& detail) {
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, property);
    if (!detail.isEmpty()) {
        std::fprintf(stderr, "  %s\n", detail.toUtf8().constData());
    }
    std::abort();
}

// A list as one readable line for a failure report: each value quoted, control
// characters shown as \xNN, surrogates as \uNNNN.
inline QString Show(const QStringList& values) {
    QString out = QStringLiteral("[");
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += QStringLiteral(", ");
        }
        out += u'"';
        for (QChar c : values[i]) {
            if (c.unicode() < 0x20) {
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
            } else if (c.isSurrogate() || c.unicode() == 0x7F) {
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            } else {
                out += c;
            }
        }
        out += u'"';
    }
    return out + u']';
}

inline QString Show(const QString& value) {
    return Show(QStringList{value});
}

// A folder of this process's own: under GALLOPA_FUZZ_SCRATCH when it is set (the fuzz
// script clears that one even after a crash), else in /dev/shm when there is one.
inline const QString& ScratchFolder() {
    static QTemporaryDir dir = [] {
        QString base = qEnvironmentVariable("GALLOPA_FUZZ_SCRATCH");
        if (base.isEmpty()) {
            base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                             : QDir::tempPath();
        }
        return QTemporaryDir(base + QStringLiteral("/gallopa-fuzz-XXXXXX"));
    }();
    static const QString path = dir.path();
    if (!dir.isValid()) {
        std::fprintf(stderr, "no scratch folder: %s\n", dir.errorString().toUtf8().constData());
        std::abort();
    }
    return path;
}

inline QString ScratchPath(const char* name) {
    return ScratchFolder() + u'/' + QString::fromLatin1(name);
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", path.toUtf8().constData());
        std::abort();
    }
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path.toUtf8().constData());
        std::abort();
    }
    return file.readAll();
}

// The input split at its last choice mark: the file before it, the target's own choices
// after it. An input without the mark (every real game file) is all file. The mark
// holds a NUL, so no text file has it, and letters, so no UTF-16 file has it either.
inline const QByteArray kChoiceMark = QByteArrayLiteral("\0choose:");

struct FileAndChoices {
    QByteArray file;
    QByteArray choices;
    bool hasChoices = false;
};

inline FileAndChoices SplitInput(const QByteArray& input) {
    const qsizetype mark = input.lastIndexOf(kChoiceMark);
    if (mark < 0) {
        return {input, {}, false};
    }
    return {input.left(mark), input.mid(mark + kChoiceMark.size()), true};
}

} // namespace gallopa::fuzz

#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            ::gallopa::fuzz::Fail(__FILE__, __LINE__, #condition, (detail));                       \
        }                                                                                          \
    } while (false)
