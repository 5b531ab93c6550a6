// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's command line as a terminal sees it: --help and --version answer with no
// display at all (over SSH, in a package check), Qt's own options are taken as in every Qt
// program, anything else is refused with a short error and exit status 2, with a display
// or without one.

#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include <utility>

namespace {

struct Answer {
    int exitCode = -1;
    QString out;
    QString err;
};

// The test's sandbox with no display and no Qt platform chosen. Qt warns on standard error
// when it has no runtime folder, so the game is given a private one.
QProcessEnvironment NoDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    // The help is in the terminal's language: these cases read an English terminal's.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    const QString runtime = gallopa::test::SandboxRoot() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return env;
}

// What is not the game's is first shown to QApplication, which needs a platform to start on.
QProcessEnvironment Offscreen() {
    QProcessEnvironment env = NoDisplay();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

Answer Run(const QStringList& arguments, const QProcessEnvironment& env = NoDisplay()) {
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(GALLOPA_BINARY), arguments);
    if (!game.waitForFinished(60000)) {
        game.kill();
        game.waitForFinished();
        return {};
    }
    if (game.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {game.exitCode(), QString::fromLocal8Bit(game.readAllStandardOutput()),
            QString::fromLocal8Bit(game.readAllStandardError())};
}

struct Start {
    bool racing = false;
    QString err;
};

// Starts the real game in an empty folder with a fresh data and config home, and waits
// until its race window has started (it writes the race speed back to the settings file)
// while the program still runs; then ends it.
Start StartGame(const QStringList& arguments, QProcessEnvironment env) {
    const QDir home = gallopa::test::FreshGameFolder();
    home.mkpath(QStringLiteral("elsewhere"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    const QString settings = home.filePath(QStringLiteral("config/Gallopa2.INI"));
    QProcess game;
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(home.filePath(QStringLiteral("elsewhere")));
    game.start(QStringLiteral(GALLOPA_BINARY), arguments);
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(settings) && !deadline.hasExpired() && !game.waitForFinished(50)) {
    }
    Start start;
    start.racing = QFile::exists(settings) && game.state() == QProcess::Running;
    game.kill();
    game.waitForFinished();
    start.err = QString::fromLocal8Bit(game.readAllStandardError());
    return start;
}

const QString kTryHelp = QStringLiteral("Try 'gallopa --help' for more information.\n");

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void version_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--version") << QStringList{"--version"};
        QTest::newRow("-v") << QStringList{"-v"};
        QTest::newRow("beside Qt's options")
            << QStringList{"-platform", "offscreen", "-style", "Fusion", "--version"};
    }
    void version() {
        QFETCH(QStringList, arguments);
        const Answer a = Run(arguments);
        QCOMPARE(a.exitCode, 0);
        QCOMPARE(a.out, QStringLiteral("gallopa " GALLOPA_VERSION "\n"));
        QCOMPARE(a.err, QString());
    }

    void help_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h") << QStringList{"-h"};
        QTest::newRow("--help before --version") << QStringList{"--help", "--version"};
    }
    void help() {
        QFETCH(QStringList, arguments);
        const Answer a = Run(arguments);
        QCOMPARE(a.exitCode, 0);
        QVERIFY2(a.out.startsWith(QStringLiteral("Usage: gallopa ")), qPrintable(a.out));
        for (const char* mentioned :
             {"--help", "--version", "~/.local/share/gallopa", "~/.config/Gallopa2.INI"}) {
            QVERIFY2(a.out.contains(QString::fromLatin1(mentioned)), mentioned);
        }
        QCOMPARE(a.err, QString());
    }

    // A Japanese terminal reads the help in Japanese, with the same options and paths.
    void helpInAJapaneseTerminal() {
        QProcessEnvironment env = NoDisplay();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("ja_JP.UTF-8"));
        QProcess game;
        game.setProcessEnvironment(env);
        game.start(QStringLiteral(GALLOPA_BINARY), {QStringLiteral("--help")});
        QVERIFY(game.waitForFinished(60000));
        QCOMPARE(game.exitCode(), 0);
        const QString out = QString::fromUtf8(game.readAllStandardOutput());
        QVERIFY2(out.startsWith(QStringLiteral("使い方: gallopa ")), qPrintable(out));
        for (const char* mentioned :
             {"--help", "--version", "~/.local/share/gallopa", "~/.config/Gallopa2.INI"}) {
            QVERIFY2(out.contains(QString::fromLatin1(mentioned)), mentioned);
        }
    }

    void refused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("why");
        QTest::newRow("unknown long option")
            << QStringList{"--bogus"} << QStringLiteral("unknown option '--bogus'");
        QTest::newRow("unknown long option with a value")
            << QStringList{"--x=1"} << QStringLiteral("unknown option '--x'");
        QTest::newRow("unknown short option")
            << QStringList{"-x"} << QStringLiteral("unknown option '-x'");
        QTest::newRow("beside Qt's options") << QStringList{"-style", "Fusion", "--bogus"}
                                             << QStringLiteral("unknown option '--bogus'");
        QTest::newRow("after Qt's platform")
            << QStringList{"-platform", "offscreen", "-reverse", "--style=Fusion", "-x"}
            << QStringLiteral("unknown option '-x'");
        QTest::newRow("a platform Qt does not take joined")
            << QStringList{"--platform=offscreen"} << QStringLiteral("unknown option '--platform'");
        QTest::newRow("an argument")
            << QStringList{"DEFAULT.UMA"} << QStringLiteral("unexpected argument 'DEFAULT.UMA'");
        QTest::newRow("an argument after --version")
            << QStringList{"--version", "extra"} << QStringLiteral("unexpected argument 'extra'");
        QTest::newRow("a value to --version")
            << QStringList{"--version=2"} << QStringLiteral("unexpected value after '--version'");
    }
    // The same refusal with a display and with none at all: Qt never gets to abort for
    // want of a display over an argument the game refuses anyway.
    void refused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, why);
        for (const auto& [where, env] :
             {std::pair{"offscreen", Offscreen()}, std::pair{"no display", NoDisplay()}}) {
            const Answer a = Run(arguments, env);
            QVERIFY2(a.exitCode == 2, where);
            QCOMPARE(a.out, QString());
            QCOMPARE(a.err, QStringLiteral("gallopa: ") + why + u'\n' + kTryHelp);
        }
    }

    void takenByQt_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("offscreen");
        QTest::newRow("-style Fusion") << QStringList{"-style", "Fusion"} << true;
        QTest::newRow("--style=Fusion") << QStringList{"--style=Fusion"} << true;
        QTest::newRow("-reverse") << QStringList{"-reverse"} << true;
        // With no display to connect to, only the option itself lets the game start.
        QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"} << false;
        QTest::newRow("--platform offscreen") << QStringList{"--platform", "offscreen"} << false;
    }
    void takenByQt() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, offscreen);
        const Start s = StartGame(arguments, offscreen ? Offscreen() : NoDisplay());
        QVERIFY2(s.racing, qPrintable(s.err));
        QVERIFY2(!s.err.contains(kTryHelp), qPrintable(s.err));
        // Qt names a style it cannot find, and plays on in its own.
        QVERIFY2(!s.err.contains(QStringLiteral("invalid style override")), qPrintable(s.err));
    }
};

// The sandboxed home is inherited: should a case ever start the game, it touches no real files.
GALLOPA_TEST_MAIN(QCoreApplication, TestCommandLine)
#include "test_command_line.moc"
