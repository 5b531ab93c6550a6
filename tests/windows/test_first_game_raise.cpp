// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A second start on a folder brings the game that plays there forward: the socket both
// find by the folder, the window the game raises when asked, and a second start that
// finds no game to ask. Run as a second start runs: the asking side on a thread of its
// own, blocking, while the game's side answers on the windows' thread.

#include "game/files/descriptor.h"
#include "tests/support/test_env.h"
#include "windows/first_game_raise.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QMainWindow>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// Every file under a folder, by path.
QStringList FilesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << it.next();
    }
    files.sort();
    return files;
}

// A second start's ask, answered while the windows' thread runs on.
bool AskFromAnotherStart(const QDir& folder) {
    std::future<bool> asked =
        std::async(std::launch::async, [folder] { return BringFirstGameForward(folder); });
    const bool answered = QTest::qWaitFor(
        [&asked] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        10000);
    return answered && asked.get();
}

// A peer on the game's socket that is no second start of ours; -1 when it cannot connect.
int ConnectTo(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof address.sun_path)) {
        return -1;
    }
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    Descriptor peer(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (peer.get() < 0 ||
        ::connect(peer.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return -1;
    }
    return peer.release();
}

bool Say(int fd, QByteArrayView bytes) {
    return ::send(fd, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

// What the game has said to a peer by now, added to `heard`; true once it has hung up.
bool HeardToTheEnd(int fd, QByteArray& heard) {
    for (;;) {
        char bytes[64];
        const ssize_t got = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
        if (got > 0) {
            heard.append(bytes, got);
        } else {
            return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        }
    }
}

// The socket's name is the runtime folder's and 41 bytes more ("/gallopa-" and the hash).
constexpr int kSocketNameAfterFolder = 41;

} // namespace

class TestFirstGameRaise : public QObject {
    Q_OBJECT

private slots:
    // One socket for every path to one folder, another for another folder, in the
    // player's runtime folder.
    void socketNamedByTheFolder() {
        const QDir one = FreshGameFolder();
        const QDir other = FreshGameFolder();
        const QString link = SandboxRoot() + QStringLiteral("/link-to-one");
        QVERIFY(QFile::link(one.absolutePath(), link));
        const QString path = FirstGameSocketPath(one);
        QCOMPARE(FirstGameSocketPath(QDir(link)), path);
        QCOMPARE(FirstGameSocketPath(QDir(one.absolutePath() + QStringLiteral("/."))), path);
        QVERIFY(FirstGameSocketPath(other) != path);
        QCOMPARE(QFileInfo(path).absolutePath(), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    }

    // The game's race window, minimised behind another window, comes back and is the
    // active window when a second start asks.
    void secondStartRaisesTheWindow() {
        const QDir folder = FreshGameFolder();
        QMainWindow race;
        race.setObjectName(QStringLiteral("frmTurf"));
        race.resize(400, 300);
        race.show();
        QMainWindow other;
        other.resize(300, 200);
        other.show();
        race.showMinimized();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        QTRY_VERIFY(race.isMinimized());

        SecondStartListener listener(folder);
        listener.setWindow(&race);
        QVERIFY(listener.listening());
        QVERIFY(AskFromAnotherStart(folder));
        QTRY_VERIFY(!race.isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), &race);
        // Asked again, it answers again.
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        QVERIFY(AskFromAnotherStart(folder));
        QTRY_COMPARE(QApplication::activeWindow(), &race);
    }

    // What a game that was killed left under the socket's name is the new game's: it
    // listens there.
    void socketLeftByAKilledGame() {
        const QDir folder = FreshGameFolder();
        QFile left(FirstGameSocketPath(folder));
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.close();
        QMainWindow race;
        race.show();
        SecondStartListener listener(folder);
        listener.setWindow(&race);
        QVERIFY(listener.listening());
        QVERIFY(AskFromAnotherStart(folder));
    }

    // With no game to ask, the second start gives up at once and leaves no file behind,
    // in the game folder or the runtime folder.
    void noGameToAsk() {
        const QDir folder = FreshGameFolder();
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QStringList before = FilesUnder(runtime) + FilesUnder(folder.absolutePath());
        QVERIFY(!BringFirstGameForward(folder));
        QCOMPARE(FilesUnder(runtime) + FilesUnder(folder.absolutePath()), before);
    }

    // Peers that connect and say nothing, or say too much, hold up neither the game nor a
    // real second start; an ask that comes in pieces is answered; the game lets each go.
    void peersThatDoNotAsk() {
        const QDir folder = FreshGameFolder();
        QMainWindow race;
        race.show();
        SecondStartListener listener(folder);
        listener.setWindow(&race);
        QVERIFY(listener.listening());
        const QString path = FirstGameSocketPath(folder);
        const Descriptor silent(ConnectTo(path));
        const Descriptor flooding(ConnectTo(path));
        const Descriptor halting(ConnectTo(path));
        QVERIFY(silent.get() >= 0 && flooding.get() >= 0 && halting.get() >= 0);
        QVERIFY(Say(flooding.get(), QByteArray(4096, 'r')));
        QVERIFY(Say(halting.get(), "rai"));

        QVERIFY(AskFromAnotherStart(folder));

        QByteArray toFlooding;
        QTRY_VERIFY(HeardToTheEnd(flooding.get(), toFlooding));
        QCOMPARE(toFlooding, QByteArray());
        QByteArray toHalting;
        QVERIFY(!HeardToTheEnd(halting.get(), toHalting));
        QVERIFY(Say(halting.get(), "se\n"));
        QTRY_VERIFY(HeardToTheEnd(halting.get(), toHalting));
        QCOMPARE(toHalting, QByteArray("raised\n"));
        QByteArray toSilent;
        QTRY_VERIFY_WITH_TIMEOUT(HeardToTheEnd(silent.get(), toSilent), 10000);
        QCOMPARE(toSilent, QByteArray());
    }

    void socketNameAtTheAddressLimit_data() {
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<bool>("listens");
        const int limit = int(sizeof(sockaddr_un{}.sun_path));
        QTest::newRow("the longest an address holds") << limit - 1 << true;
        QTest::newRow("one byte longer") << limit << false;
        QTest::newRow("far longer") << 3 * limit << false;
    }

    // A runtime folder so deep that the socket's name does not fit a socket's address:
    // the game plays on without the socket and a second start finds no game to ask, and
    // no file is made under a name cut short.
    void socketNameAtTheAddressLimit() {
        QFETCH(int, nameLength);
        QFETCH(bool, listens);
        const QDir folder = FreshGameFolder();
        const QString base = folder.absolutePath() + QStringLiteral("-runtime");
        const int folderLength = nameLength - kSocketNameAfterFolder;
        if (base.size() + 2 > folderLength) {
            QSKIP("the sandbox lies too deep to make a folder this short");
        }
        QString runtime = base;
        while (runtime.size() < folderLength) {
            const qsizetype left = folderLength - runtime.size();
            runtime += QLatin1Char('/') + QString(left <= 101 ? left - 1 : 50, QLatin1Char('r'));
        }
        QVERIFY(QDir().mkpath(runtime));
        const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
        const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", runtimeBefore); });
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        QCOMPARE(QFile::encodeName(FirstGameSocketPath(folder)).size(), nameLength);
        const QStringList before = FilesUnder(base);
        {
            QMainWindow race;
            race.show();
            SecondStartListener listener(folder);
            listener.setWindow(&race);
            QCOMPARE(listener.listening(), listens);
            QCOMPARE(AskFromAnotherStart(folder), listens);
            QCOMPARE(FilesUnder(base).size(), before.size() + (listens ? 1 : 0));
        }
        QCOMPARE(FilesUnder(base), before);
    }

    // While the game plays, its socket is one only the player can open, whatever the
    // umask; once the game has gone, so has the socket, and a second start asks no one.
    void socketGoesWithTheGame() {
        const QDir folder = FreshGameFolder();
        const QByteArray name = QFile::encodeName(FirstGameSocketPath(folder));
        const mode_t umaskBefore = ::umask(0);
        const auto restore = qScopeGuard([umaskBefore] { ::umask(umaskBefore); });
        struct stat st {};
        {
            SecondStartListener listener(folder);
            QVERIFY(listener.listening());
            QCOMPARE(::lstat(name.constData(), &st), 0);
            QVERIFY(S_ISSOCK(st.st_mode));
            QCOMPARE(st.st_mode & 07777, mode_t(S_IRUSR | S_IWUSR));
        }
        QCOMPARE(::lstat(name.constData(), &st), -1);
        QCOMPARE(errno, ENOENT);
        QVERIFY(!BringFirstGameForward(folder));
    }
};

GALLOPA_TEST_MAIN(QApplication, TestFirstGameRaise)
#include "test_first_game_raise.moc"
