// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Crashes and second starts, with real processes: the game started twice on one folder,
// a player killed at random moments of a betting race, a purchase and a deposit, and
// killed before every step that changes a file during a purchase. After each kill the
// next start is made as the game makes it, and what it offers is checked against what
// the player last saw.

#include "engine/random_source.h"
#include "game/files/game_folder.h"
#include "game/files/horse_file.h"
#include "game/files/profile_file.h"
#include "game/files/purse_file.h"
#include "game/files/record_text.h"
#include "game/files/records.h"
#include "game/files/text_rules.h"
#include "game/lifecycle/game_lock.h"
#include "game/lifecycle/one_game.h"
#include "game/lifecycle/purse_keeper.h"
#include "game/model/game_model.h"
#include "game/rules/horse_maker.h"
#include "tests/app/player_scenario.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

using namespace gallopa;
using namespace gallopa::test;

namespace {

const QByteArray kSettings = "[Gallopa2]\r\nMoney=50000\r\nTime=500\r\n";

// One run's world: a game folder filled with the starter files, its settings file and
// a state home of its own.
struct World {
    QDir folder;
    QString settings;
    QString stateHome;

    World() : folder(FreshGameFolder()) {
        InitStarterResources();
        QDirIterator it(QStringLiteral(":/data"), QDir::Files);
        while (it.hasNext()) {
            const QString source = it.next();
            QFile::copy(source, folder.filePath(it.fileName()));
            QFile::setPermissions(folder.filePath(it.fileName()),
                                  QFile::ReadOwner | QFile::WriteOwner);
        }
        settings = folder.filePath("config/Gallopa2.INI");
        WriteBytes(settings, kSettings);
        stateHome = folder.filePath("state");
        // The game reads the state home from the environment, as a real start does.
        qputenv("XDG_STATE_HOME", stateHome.toLocal8Bit());
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_STATE_HOME", stateHome);
        env.insert("XDG_CONFIG_HOME", QFileInfo(settings).absolutePath());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

    QString bank() const { return ProfileFile(settings).read("Gallopa2", "Money", "10000"); }
    QStringList memorial() const {
        const QString path = folder.filePath("MEMORIAL.DAT");
        return QFileInfo::exists(path) ? ReadRecordFile(path).value() : QStringList{};
    }
    UmaRecord own() const {
        return ReadUmaFile(folder.filePath("DEFAULT.UMA"), WithPrize::Yes).value();
    }
};

// What the next start does with what a run left: the purchase put right, the coins
// offered back (and taken). The coins it starts with, and whether it asked.
struct NextStart {
    qint64 purse = 0;
    bool offered = false;
};
void startAgain(const World& w, NextStart& next) {
    ScriptedPrompter prompter;
    prompter.answer(Answer::Yes);
    ScriptedRandom random;
    Game game(prompter, random, w.folder, w.settings);
    PurseKeeper keeper(game);
    keeper.offerLastRunsCoins();
    next = {game.purse(), !prompter.boxes.isEmpty()};
    if (next.offered) {
        QCOMPARE(prompter.boxes[0].title, QStringLiteral("前回のコイン"));
        QVERIFY(prompter.boxes[0].text.contains(
            QStringLiteral("コインは %1 です").arg(NumberToText(game.purse()))));
    }
    // The file is gone, or holds what the purse is now.
    const auto kept = ReadStateFile(StateFilePath(w.folder, StateFile::Purse));
    if (kept) {
        QCOMPARE(ParseKeptPurse(*kept)->coins, game.purse());
    }
}

QProcess* startChild(const World& w, const QStringList& args, const QString& killAtStep = {}) {
    auto* child = new QProcess;
    QProcessEnvironment env = w.environment();
    if (!killAtStep.isEmpty()) {
        env.insert("LD_PRELOAD", GALLOPA_FILE_STEPS);
        env.insert("GALLOPA_KILL_AT_STEP", killAtStep);
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    }
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::SeparateChannels);
    child->start(GALLOPA_PLAYER_CHILD, args);
    return child;
}

// The purse and the bank after each change of the purse, as the child told them.
struct Seen {
    qint64 purse = 0;
    QString bank;
    bool deposited = false; // told after the deposit began
};
QList<Seen> seenLines(const QByteArray& out, bool* ended = nullptr) {
    QList<Seen> seen;
    bool deposit = false;
    for (const QByteArray& line : out.split('\n')) {
        if (line == "D") {
            deposit = true;
        } else if (line.startsWith("S ")) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 3) {
                seen.append({f[1].toLongLong(), QString::fromUtf8(f[2]), deposit});
            }
        } else if (line == "END" && ended) {
            *ended = true;
        }
    }
    return seen;
}

// Waits until the process has written `needle` on the channel, keeping all it wrote.
bool waitForOutput(QProcess& process, QProcess::ProcessChannel channel, const QByteArray& needle,
                   QByteArray& all) {
    QElapsedTimer waited;
    waited.start();
    process.setReadChannel(channel);
    while (!all.contains(needle) && waited.elapsed() < 30000) {
        process.waitForReadyRead(100);
        all += process.readAll();
    }
    return all.contains(needle);
}

// A child of `mode` killed just before its `step`-th step (or run to its end, when it has
// fewer), and the next start after it. True in `finished` when it ran to its end; what it
// told on its output in `told`.
void killAtStep(const World& w, const QString& mode, int step, bool& finished, QByteArray& told,
                NextStart& next) {
    std::unique_ptr<QProcess> child(
        startChild(w, {mode, w.folder.absolutePath(), w.settings}, QString::number(step)));
    QVERIFY(child->waitForFinished(60000));
    finished = child->exitStatus() == QProcess::NormalExit;
    told = child->readAllStandardOutput();
    startAgain(w, next);
}

qsizetype countOf(const QStringList& values, const QString& v) {
    return values.count(v);
}

} // namespace

class TestCrashes : public QObject {
    Q_OBJECT
private slots:
    // The real game started twice on one folder: the second says so and touches no
    // file; a game on another folder plays; a killed game's lock is taken over; the
    // command-line analysis reads a held folder and takes no lock.
    void secondStartOnOneFolder() {
        World one;
        const QString lockFile = one.folder.filePath(kGameLockFileName);
        QProcess first;
        first.setProcessEnvironment(one.environment());
        first.setWorkingDirectory(one.folder.absolutePath());
        first.start(GALLOPA_BINARY, {});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lockFile), 20000);
        QTest::qWait(500); // the race window is up and has written "Time"
        const QMap<QString, QByteArray> before = snapshot(one);

        QProcess second;
        second.setProcessEnvironment(one.environment());
        second.setWorkingDirectory(one.folder.absolutePath());
        second.start(GALLOPA_BINARY, {});
        QVERIFY(second.waitForStarted());
        QByteArray said;
        QVERIFY2(waitForOutput(second, QProcess::StandardError, "is in use by another", said),
                 said.constData());
        // Its box is open now; nothing has been written.
        QCOMPARE(snapshot(one), before);
        second.kill();
        second.waitForFinished();
        QCOMPARE(snapshot(one), before);
        QCOMPARE(first.state(), QProcess::Running);

        World other;
        QProcess third;
        third.setProcessEnvironment(other.environment());
        third.setWorkingDirectory(other.folder.absolutePath());
        third.start(GALLOPA_BINARY, {});
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(other.folder.filePath(kGameLockFileName)),
                                 20000);
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        third.waitForFinished();

        // The analysis on the command line reads the held folder and leaves its lock.
        QProcess analyse;
        analyse.start(GALLOPA_ANALYSE, {"--odds-survey", one.folder.absolutePath(), "--cards", "2",
                                        "--races", "200", "--seed", "1"});
        QVERIFY(analyse.waitForFinished(60000));
        QCOMPARE(analyse.exitCode(), 0);
        QCOMPARE(snapshot(one), before);

        first.kill(); // kill -9: the lock file stays behind
        first.waitForFinished();
        QVERIFY(QFileInfo::exists(lockFile));
        QProcess again;
        again.setProcessEnvironment(one.environment());
        again.setWorkingDirectory(one.folder.absolutePath());
        again.start(GALLOPA_BINARY, {});
        QVERIFY(again.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(lockHolder(lockFile), again.processId(), 20000);
        again.kill();
        again.waitForFinished();
    }

    // The lock between two processes of the game's own code: held, refused with one box
    // naming the folder; the holder killed, taken over.
    void lockBetweenTwoProcesses() {
        World w;
        std::unique_ptr<QProcess> child(startChild(w, {"lock", w.folder.absolutePath()}));
        QVERIFY(child->waitForStarted());
        QByteArray said;
        QVERIFY2(waitForOutput(*child, QProcess::StandardOutput, "taken", said), said.constData());

        ScriptedPrompter prompter;
        GameFolderLock lock(w.folder);
        QVERIFY(!TakeGameFolder(lock, w.folder, prompter));
        QCOMPARE(prompter.boxes.size(), 1);
        QCOMPARE(prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(prompter.boxes[0].icon, BoxIcon::Exclamation);
        QVERIFY(prompter.boxes[0].text.contains(QDir::toNativeSeparators(w.folder.absolutePath())));
        QCOMPARE(lock.holderProcess(), child->processId());

        World elsewhere;
        GameFolderLock other(elsewhere.folder);
        QVERIFY(TakeGameFolder(other, elsewhere.folder, prompter));

        child->kill();
        child->waitForFinished();
        GameFolderLock after(w.folder);
        QVERIFY(TakeGameFolder(after, w.folder, prompter));
        QCOMPARE(prompter.boxes.size(), 1);
    }

    // A lock file the player cannot read tells nothing of any game: it is taken over. (As
    // root every file reads, so the player is then the user nobody.)
    void anUnreadableLockIsTakenOver() {
        const bool root = ::geteuid() == 0;
        if (root && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
            QSKIP("no setpriv to play as another user");
        }
        QTemporaryDir place(QDir::tempPath() + QStringLiteral("/gallopa-unreadable-XXXXXX"));
        QVERIFY(place.isValid());
        const QString folder = place.filePath(QStringLiteral("game"));
        const QString runtime = place.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(runtime));
        const QString lockFile = folder + u'/' + QString::fromLatin1(kGameLockFileName);
        WriteBytes(lockFile, "4242\ngallopa\n" + QSysInfo::machineHostName().toUtf8() + '\n');
        QFile::setPermissions(place.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::ExeOther);
        QFile::setPermissions(lockFile, {});
        QStringList command{GALLOPA_PLAYER_CHILD, QStringLiteral("lock"), folder};
        if (root) {
            for (const QString& path : {folder, runtime, lockFile}) {
                QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
            }
            command = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups"), QStringLiteral("--")} +
                      command;
        }
        QProcess player;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("HOME", folder);
        player.setProcessEnvironment(env);
        player.start(root ? QStringLiteral("setpriv") : command.takeFirst(), command);
        QByteArray said;
        QVERIFY2(waitForOutput(player, QProcess::StandardOutput, "taken", said), said.constData());
        QCOMPARE(lockHolder(lockFile), player.processId());
        player.kill();
        player.waitForFinished();
    }

    // kill -9 at random moments while the player withdraws, bets on three races, buys a
    // horse and banks the coins: the next start offers the coins the player last saw, or
    // the bank holds them; never both, never fewer; the old horse is in the memorial once
    // it is no longer the own horse, and only then.
    void killedAtRandomMoments() {
        // One run to the end: what the player sees, and how long the play takes.
        World whole;
        std::unique_ptr<QProcess> run(
            startChild(whole, {"play", whole.folder.absolutePath(), whole.settings}));
        QByteArray out;
        QVERIFY(waitForOutput(*run, QProcess::StandardOutput, "R\n", out));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(run->waitForFinished(120000));
        const qint64 duration = timer.nsecsElapsed() / 1000;
        bool ended = false;
        const QList<Seen> seen = seenLines(out + run->readAllStandardOutput(), &ended);
        QVERIFY(ended);
        QVERIFY(seen.size() > 10);
        QCOMPARE(seen.first().purse, qint64(50000));
        // Banked on the way out: the purse empty, the bank holding what it was.
        QCOMPARE(seen.last().purse, qint64(0));
        QCOMPARE(whole.bank(), seen.last().bank);
        QCOMPARE(whole.bank(), NumberToText(seen[seen.size() - 2].purse));

        int attempts = 0, offered = 0, banked = 0, duplicates = 0;
        // Killed before the withdrawal, while playing, while banking, after the end.
        std::array<int, 4> phases{};
        for (int round = 0; round < 60; ++round) {
            World w;
            const QString oldOwnLine = MemorialLine(w.own());
            std::unique_ptr<QProcess> child(
                startChild(w, {"play", w.folder.absolutePath(), w.settings}));
            QByteArray began;
            QVERIFY(waitForOutput(*child, QProcess::StandardOutput, "R\n", began));
            QThread::usleep(QRandomGenerator::global()->bounded(static_cast<int>(duration) + 1));
            child->kill();
            child->waitForFinished();
            ++attempts;
            bool done = false;
            const QList<Seen> told = seenLines(began + child->readAllStandardOutput(), &done);
            phases[told.isEmpty() ? 0 : done ? 3 : told.last().deposited ? 2 : 1] += 1;
            NextStart next;
            startAgain(w, next);
            const qsizetype i = told.size(); // seen[i - 1] was told last; seen[i] may be kept
            bool fits = false;
            for (qsizetype j = i - 1; j <= i && j < seen.size(); ++j) {
                const bool atStart = j < 0;
                const qint64 purse = atStart ? kStartPurse : seen[j].purse;
                const QString bank = atStart ? QStringLiteral("50000") : seen[j].bank;
                if (w.bank() != bank) {
                    continue;
                }
                // Without a box the start gives its 10000: right when nothing was in hand
                // beyond them, or when the coins had gone into the bank.
                fits = fits ||
                       (next.offered ? next.purse == purse
                                     : (purse == kStartPurse || (!atStart && seen[j].deposited)));
            }
            if (done) {
                fits = !next.offered && w.bank() == seen.last().bank;
            }
            QVERIFY2(fits,
                     qPrintable(QStringLiteral("round %1: told %2 lines, offered %3 (%4), bank %5")
                                    .arg(round)
                                    .arg(i)
                                    .arg(next.purse)
                                    .arg(next.offered)
                                    .arg(w.bank())));
            offered += next.offered ? 1 : 0;
            banked += !next.offered && w.bank() != QStringLiteral("0") ? 1 : 0;
            const bool newHorse = w.own().name == kPurchase.name;
            const qsizetype lines = countOf(w.memorial(), oldOwnLine);
            duplicates += lines > 1 ? 1 : 0;
            QCOMPARE(lines, newHorse ? 1 : 0);
        }
        qInfo("killed at random moments: %d attempts (%d before the withdrawal, %d while "
              "playing, %d while banking, %d after the end), coins offered back %d times, "
              "in the bank with no box %d times, %d duplicates",
              attempts, phases[0], phases[1], phases[2], phases[3], offered, banked, duplicates);
    }

    // A kill before every step of a purchase that changes a file, and the purchase tried
    // again after the next start: the old horse is in the memorial exactly once, and the
    // price is paid exactly once.
    void killedAtEveryStepOfAPurchase() {
        int steps = 0;
        int killed = 0;
        for (int step = 1;; ++step) {
            World w;
            const QString oldLine = MemorialLine(w.own());
            const qsizetype retiredBefore = w.memorial().size();
            bool finished = false;
            QByteArray told;
            NextStart next;
            killAtStep(w, "purchase", step, finished, told, next);
            const bool sawPurse = told.contains("S 100000");
            const bool newHorse = w.own().name == kPurchase.name;
            QCOMPARE(countOf(w.memorial(), oldLine), newHorse ? 1 : 0);
            if (!finished) {
                ++killed;
                // The coins the player last saw: 100000 before the purchase, the price
                // paid once the new horse is in; before the 100000 were kept, the start's
                // 10000.
                const qint64 expected = newHorse ? kPurchasePurse - 20000 : kPurchasePurse;
                const bool beforeThePurse = !sawPurse && !next.offered && next.purse == kStartPurse;
                QVERIFY2((next.offered && next.purse == expected) || beforeThePurse,
                         qPrintable(QStringLiteral("step %1: %2").arg(step).arg(next.purse)));
            }
            if (!newHorse) {
                // The player buys again, in a game started after the crash.
                ScriptedPrompter prompter;
                ScriptedRandom random;
                Game game(prompter, random, w.folder, w.settings);
                game.setPurse(next.purse);
                QVERIFY(ConfirmPurchase(game, kPurchase));
                QCOMPARE(countOf(w.memorial(), oldLine), 1);
                QCOMPARE(w.memorial().size(), retiredBefore + 1);
            }
            if (finished) {
                steps = step - 1;
                break;
            }
            QVERIFY(step < 400);
        }
        QVERIFY(steps > 10);
        qInfo("purchase killed before each of its %d steps: %d kills, 0 duplicates", steps, killed);
    }

    // A kill before every file step of a settlement: at the next start the placed horses'
    // files and the winners file are all as the race left them before it, or all as the
    // settlement made them; never a part of each.
    void killedAtEveryStepOfASettlement() {
        const auto filesAfter = [](const QString& killAt, bool& finished) {
            World w;
            QProcess child;
            child.setProcessEnvironment(w.environment());
            QProcessEnvironment env = w.environment();
            env.insert("LD_PRELOAD", GALLOPA_FILE_STEPS);
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
            child.setProcessEnvironment(env);
            child.start(GALLOPA_PLAYER_CHILD,
                        {"settle", w.folder.absolutePath(), w.settings, killAt});
            child.waitForFinished(60000);
            finished = child.exitStatus() == QProcess::NormalExit;
            NextStart next;
            startAgain(w, next);
            QMap<QString, QByteArray> files;
            for (const QString& name :
                 w.folder.entryList({"*.HOR", "KATIUMA.DAT"}, QDir::Files | QDir::Hidden)) {
                files.insert(name, ReadBytes(w.folder.filePath(name)));
            }
            return files;
        };
        bool finished = false;
        const QMap<QString, QByteArray> settled = filesAfter("0", finished);
        QVERIFY(finished);
        const QMap<QString, QByteArray> before = filesAfter("1", finished);
        QVERIFY(!finished);
        QVERIFY(settled != before);
        int kills = 0;
        for (int step = 1;; ++step) {
            const QMap<QString, QByteArray> files = filesAfter(QString::number(step), finished);
            QVERIFY2(files == before || files == settled,
                     qPrintable(QStringLiteral("step %1: neither before nor after").arg(step)));
            if (finished) {
                QCOMPARE(files, settled);
                break;
            }
            ++kills;
            QVERIFY(step < 400);
        }
        QVERIFY(kills > 5);
        qInfo("settlement killed before each of its %d steps", kills);
    }

    // A kill before every step of 金預けて終了 over a bank of 50000: the coins are in hand
    // at the next start, or in the bank, never in both and never in neither.
    void killedAtEveryStepOfADeposit() {
        int kills = 0;
        for (int step = 1;; ++step) {
            World w;
            bool finished = false;
            QByteArray told;
            NextStart next;
            killAtStep(w, "deposit", step, finished, told, next);
            const bool sawPurse = told.contains("S 77777");
            const bool inHand = next.offered && next.purse == kDepositPurse;
            const bool banked = !next.offered && w.bank() == NumberToText(kDepositPurse);
            const bool notYet = !sawPurse && !next.offered && w.bank() == QStringLiteral("50000");
            QVERIFY2((inHand && w.bank() == QStringLiteral("50000")) || banked || notYet,
                     qPrintable(QStringLiteral("step %1: offered %2 (%3), bank %4")
                                    .arg(step)
                                    .arg(next.purse)
                                    .arg(next.offered)
                                    .arg(w.bank())));
            if (finished) {
                QVERIFY(banked);
                break;
            }
            ++kills;
            QVERIFY(step < 400);
        }
        QVERIFY(kills > 5);
        qInfo("deposit killed before each of its %d steps, 0 duplicates", kills);
    }

    // Every rename the game makes, and every file it creates, is followed by a sync of
    // the folder that holds it, before the game goes on.
    void foldersSyncedAfterEveryRename() {
        World w;
        const QString log = w.folder.filePath("steps.log");
        QProcess child;
        QProcessEnvironment env = w.environment();
        env.insert("LD_PRELOAD", GALLOPA_FILE_STEPS);
        env.insert("GALLOPA_STEP_LOG", log);
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        child.setProcessEnvironment(env);
        child.start(GALLOPA_PLAYER_CHILD, {"durable", w.folder.absolutePath(), w.settings});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        const QList<QByteArray> steps = ReadBytes(log).split('\n');
        // A new file written whole is made without a name and linked in; an old one is
        // replaced by a rename.
        const auto namesAFile = [](const QByteArray& step) {
            return step.startsWith("rename ") || step.startsWith("link ");
        };
        // (Qt tries the name first, then a temporary one it renames over the old file.)
        int named = 0;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (!namesAFile(steps[i])) {
                continue;
            }
            named += i == 0 || !namesAFile(steps[i - 1]) ? 1 : 0;
            const QString target = QString::fromLocal8Bit(steps[i].mid(steps[i].indexOf(' ') + 1));
            const QByteArray folder = QFileInfo(target).absolutePath().toLocal8Bit();
            // Synced before the game writes anything else.
            bool synced = false;
            for (qsizetype j = i + 1; j < steps.size() && !steps[j].startsWith("write "); ++j) {
                synced = synced || steps[j] == "sync-folder " + folder;
            }
            QVERIFY2(synced, steps[i].constData());
        }
        // NEW.HOR twice, the settings file, the starter folder, the state file.
        QCOMPARE(named, 5);
        const QByteArray appended = "sync-folder " + w.folder.absolutePath().toLocal8Bit();
        QVERIFY(steps.contains(appended)); // KATIUMA.DAT created by its first append
    }

private:
    static QMap<QString, QByteArray> snapshot(const World& w) {
        QMap<QString, QByteArray> files;
        QDirIterator it(w.folder.absolutePath(), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(path, ReadBytes(path));
        }
        return files;
    }
    static qint64 lockHolder(const QString& lockFile) {
        return ReadBytes(lockFile).split('\n').value(0).toLongLong();
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestCrashes)
#include "test_crashes.moc"
