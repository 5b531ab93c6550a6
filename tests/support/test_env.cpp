// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/test_env.h"

#include "game/words/file_words.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <cstdlib>
#include <memory>

namespace gallopa::test {

// Builds the throwaway folders and environment variables that a test program runs under, with
// helpers to read, write and check game files. IsolateEnvironment has to run first, because
// SandboxRoot and FreshGameFolder dereference the folder it creates. Steps that prepare a test end
// the program through qFatal, while ReadBytes just returns nothing.
void Must(const FileOutcome& outcome) {
    if (!outcome.ok()) {
        qFatal("%s", qPrintable(EnglishFileProblemText(outcome.problem())));
    }
}

namespace {
std::unique_ptr<QTemporaryDir>& sandbox() {
    // Owned by a function static, so the folder is removed when the program exits normally.
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
int folderCount = 0;

// A memory-backed folder where the system has one: the tests rewrite game files
// thousands of times, each write synced to its disk.
std::unique_ptr<QTemporaryDir> makeSandbox() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    if (shm.isDir() && shm.isWritable()) {
        auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/gallopa-test-XXXXXX"));
        // Creation can fail even in a writable /dev/shm; the system's usual temporary folder then
        // takes over.
        if (dir->isValid()) {
            return dir;
        }
    }
    return std::make_unique<QTemporaryDir>();
}
} // namespace

void IsolateEnvironment() {
    sandbox() = makeSandbox();
    const QString root = sandbox()->path();
    for (const char* sub : {"home", "config", "data", "game", "runtime"}) {
        QDir(root).mkpath(QString::fromLatin1(sub));
    }
    qputenv("HOME", (root + QStringLiteral("/home")).toLocal8Bit());
    // The runtime folder is the player's alone, as the XDG base directories want it: the
    // game's sockets go there.
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
    // Nor the desktop's session bus: a screen reader running there would switch the
    // race commentary on.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Nor the desktop's sound server: a test race would be heard. A test that listens to
    // the sounds gives its own server's address in GALLOPA_SOUND_SERVER.
    const QByteArray soundServer = qgetenv("GALLOPA_SOUND_SERVER");
    qputenv("PULSE_SERVER",
            soundServer.isEmpty()
                ? ("unix:" + root + QStringLiteral("/no-sound-server")).toLocal8Bit()
                : soundServer);
    // Nor the machine's speech service, nor one started for a test by the speech
    // library of its own accord, which would outlive the test: a runtime folder of the
    // sandbox, where no service listens, and a command that starts none. A test that
    // speaks starts a service of its own there.
    const QString runtime = root + QStringLiteral("/runtime");
    QDir(root).mkpath(QStringLiteral("runtime/speech-dispatcher"));
    qputenv("SPEECHD_ADDRESS",
            ("unix_socket:" + runtime + QStringLiteral("/speech-dispatcher/speechd.sock"))
                .toLocal8Bit());
    qputenv("SPEECHD_CMD", "/bin/false");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QDir::setCurrent(root + QStringLiteral("/game"));
}

QString SandboxRoot() {
    return sandbox()->path();
}

QDir FreshGameFolder() {
    // Counting up first gives game1, game2 and so on, which never meet the plain "game" folder
    // made by IsolateEnvironment.
    const QString path = SandboxRoot() + QStringLiteral("/game%1").arg(++folderCount);
    QDir().mkpath(path);
    QDir::setCurrent(path);
    return QDir(path);
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return f.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // write gives back the number of bytes taken, or -1 on error, so comparing sizes catches both
    // a short and a failed write.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        qFatal("cannot write test fixture %s", qPrintable(path));
    }
}

QByteArray Sjis(const char* utf8) {
    QStringEncoder enc("windows-31j");
    return enc(QString::fromUtf8(utf8));
}

} // namespace gallopa::test
