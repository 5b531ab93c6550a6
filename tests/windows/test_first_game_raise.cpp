// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A second start on a folder brings the game that plays there forward: the socket both
// find by the folder, the window the game raises when asked, and a second start that
// finds no game to ask. Run as a second start runs: the asking side on a thread of its
// own, blocking, while the game's side answers on the windows' thread.

#include "tests/support/test_env.h"
#include "windows/first_game_raise.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QMainWindow>
#include <QTest>

#include <chrono>
#include <future>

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
};

GALLOPA_TEST_MAIN(QApplication, TestFirstGameRaise)
#include "test_first_game_raise.moc"
