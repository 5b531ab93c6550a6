// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every test program runs in a sandbox of its own: a fresh temporary home, config
// home, data home, runtime folder and working folder, so no test ever reads or writes the player's
// files, and the offscreen platform, so no display is needed.

#include "game/files/file_problem.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace gallopa::test {

// Creates the sandbox and changes into its game folder. Call before the application
// object exists.
void IsolateEnvironment();

// The sandbox root (holds home/, config/, data/, runtime/, game/).
QString SandboxRoot();

// A fresh empty folder inside the sandbox, made the current directory.
QDir FreshGameFolder();

// The whole content of a file, or an empty array when it cannot be read.
QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// Shift-JIS bytes of a UTF-8 literal (test data only).
QByteArray Sjis(const char* utf8);

// A file step a test stands on: done, or the whole test program stops with the reason.
void Must(const FileOutcome& outcome);
template <typename T> T Must(FileResult<T> result) {
    Must(result.outcome());
    return std::move(result).value();
}

} // namespace gallopa::test

#define GALLOPA_TEST_MAIN(AppClass, TestClass)                                                     \
    int main(int argc, char** argv) {                                                              \
        gallopa::test::IsolateEnvironment();                                                       \
        AppClass app(argc, argv);                                                                  \
        TestClass tc;                                                                              \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
