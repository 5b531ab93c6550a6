// The game's command line as a terminal sees it: --help and --version answer with no
// display at all (over SSH, in a package check), anything else is refused with a short
// error and exit status 2, and the window system is never asked for.

#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

struct Answer {
    int exitCode = -1;
    QString out;
    QString err;
};

Answer Run(const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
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

const QString kTryHelp = QStringLiteral("Try 'gallopa --help' for more information.\n");

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void version_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--version") << QStringList{"--version"};
        QTest::newRow("-v") << QStringList{"-v"};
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

    void refused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("why");
        QTest::newRow("unknown long option")
            << QStringList{"--bogus"} << QStringLiteral("unknown option '--bogus'");
        QTest::newRow("unknown long option with a value")
            << QStringList{"--x=1"} << QStringLiteral("unknown option '--x'");
        QTest::newRow("unknown short option")
            << QStringList{"-x"} << QStringLiteral("unknown option '-x'");
        QTest::newRow("Qt's own options are not the game's")
            << QStringList{"--platform", "offscreen"}
            << QStringLiteral("unknown option '--platform'");
        QTest::newRow("an argument")
            << QStringList{"DEFAULT.UMA"} << QStringLiteral("unexpected argument 'DEFAULT.UMA'");
        QTest::newRow("an argument after --version")
            << QStringList{"--version", "extra"} << QStringLiteral("unexpected argument 'extra'");
        QTest::newRow("a value to --version")
            << QStringList{"--version=2"} << QStringLiteral("unexpected value after '--version'");
    }
    void refused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, why);
        const Answer a = Run(arguments);
        QCOMPARE(a.exitCode, 2);
        QCOMPARE(a.out, QString());
        QCOMPARE(a.err, QStringLiteral("gallopa: ") + why + u'\n' + kTryHelp);
    }
};

// The sandboxed home is inherited: should a case ever start the game, it touches no real files.
GALLOPA_TEST_MAIN(QCoreApplication, TestCommandLine)
#include "test_command_line.moc"
