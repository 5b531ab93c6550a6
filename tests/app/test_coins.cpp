// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the coins are, proven against a model of them: two game folders sharing one
// settings file, each played by a real game process (player_child serve) through the
// game's own rules on real files, killed with SIGKILL between any two of the player's
// moves and before any file step inside one. After every step the coins in hand, the
// bank and what a start offers back are held against a reference model that knows only
// the player's moves: a bank move or a purchase cut short by a kill has happened or not,
// never half, and the coins a start offers are the ones the player last saw in hand.
//
// casesOnRecord replays the sequences that once made or lost coins, or locked a player
// out; randomSequences plays seeded random ones, GALLOPA_COINS_SEQUENCES of them (300 by
// default) from the seed GALLOPA_COINS_FIRST_SEED (1). A failure names its seed; replay
// it alone with GALLOPA_COINS_SEED=<seed>.

#include "game/files/profile_file.h"
#include "game/files/purse_file.h"
#include "game/files/record_text.h"
#include "game/files/text_rules.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <csignal>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace gallopa;
using namespace gallopa::test;

namespace {

constexpr qint64 kStart = 10000;
const QString kLockName = QStringLiteral(".gallopa.lock");
const QString kOfferTitle = QStringLiteral("前回のコイン");

// The running types the child buys, by number, and what each costs.
qint64 priceOf(int type) {
    static const qint64 prices[] = {40000, 20000, 30000, 100000};
    return prices[type];
}

// What the next start on a folder may find: the coins it may offer (none: no box) and
// the lines the memorial then holds. A move cut short leaves two.
struct Outcome {
    std::optional<qint64> offer;
    int memorial = 0;
    bool operator==(const Outcome&) const = default;
};

std::optional<qint64> offerOf(qint64 coins) {
    // Coins equal to the start purse need no question; none, or a debt, are nothing to
    // give back.
    if (coins <= 0 || coins == kStart) {
        return std::nullopt;
    }
    return coins;
}

QString shown(const std::optional<qint64>& offer) {
    return offer ? QString::number(*offer) : QStringLiteral("none");
}

// What a game process told for its start or for one command.
struct Told {
    QList<qint64> purses;
    QStringList boxes; // "title|text"
    QStringList asks;
    std::optional<qint64> ready;
    std::optional<qint64> done;
    std::optional<int> ended;
    bool refused = false;
    bool died = false;

    qint64 lastPurse(qint64 before) const { return purses.isEmpty() ? before : purses.last(); }
    std::optional<qint64> offered() const {
        for (const QString& ask : asks) {
            if (ask.startsWith(kOfferTitle + u'|')) {
                const qsizetype at = ask.indexOf(QStringLiteral("コインは "));
                return ask.mid(at + 5).section(u' ', 0, 0).toLongLong();
            }
        }
        return std::nullopt;
    }
    int boxesTitled(const QString& title) const {
        int n = 0;
        for (const QString& b : boxes) {
            n += b.startsWith(title + u'|') ? 1 : 0;
        }
        return n;
    }
};

// One game process of the player child.
class GameChild {
public:
    Told start(const QProcessEnvironment& env, const QStringList& args) {
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(GALLOPA_PLAYER_CHILD), args);
        Told told;
        if (!process_.waitForStarted(30000)) {
            told.died = true;
            return told;
        }
        readUntilAnswer(told);
        return told;
    }
    // A command, armed to kill the game before its `killAtStep`-th file step (0: not).
    Told run(const QByteArray& command, int killAtStep) {
        if (killAtStep > 0) {
            process_.write("arm " + QByteArray::number(killAtStep) + '\n');
        }
        process_.write(command + '\n');
        Told told;
        readUntilAnswer(told);
        return told;
    }
    void kill() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(30000);
        }
    }
    void waitForEnd() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(30000)) {
            kill();
        }
    }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    ~GameChild() { kill(); }

private:
    void readUntilAnswer(Told& told) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 120000) {
            while (true) {
                const qsizetype end = buffer_.indexOf('\n');
                if (end < 0) {
                    break;
                }
                const QByteArray line = buffer_.left(end);
                buffer_.remove(0, end + 1);
                if (take(line, told)) {
                    return;
                }
            }
            if (process_.state() == QProcess::NotRunning) {
                told.died = true;
                return;
            }
            process_.waitForReadyRead(100);
            buffer_ += process_.readAllStandardOutput();
            if (process_.state() == QProcess::NotRunning) {
                buffer_ += process_.readAllStandardOutput();
                if (!buffer_.contains('\n')) {
                    told.died = true;
                    return;
                }
            }
        }
        told.died = true;
    }
    // True at the line that ends an answer.
    static bool take(const QByteArray& line, Told& told) {
        const QString text = QString::fromUtf8(line);
        if (line.startsWith("S ")) {
            told.purses.append(line.mid(2).toLongLong());
        } else if (line.startsWith("BOX ")) {
            told.boxes.append(text.mid(4));
        } else if (line.startsWith("ASK ")) {
            told.asks.append(text.mid(4));
        } else if (line.startsWith("READY ")) {
            told.ready = line.mid(6).toLongLong();
            return true;
        } else if (line == "REFUSED") {
            told.refused = true;
            return true;
        } else if (line.startsWith("DONE ")) {
            told.done = line.mid(5).toLongLong();
            return true;
        } else if (line.startsWith("END ")) {
            told.ended = line.mid(4).toInt();
            return true;
        }
        return false;
    }

    QProcess process_;
    QByteArray buffer_;
};

// What can be wrong with the state home.
enum class StateHome {
    Fine,
    FileForFolder, // a file where the game's state folder should be
    FolderForFile, // a folder where the kept purse should be
    ReadOnly,      // on a disk mounted read-only
};

// How the world of a sequence is unlucky.
struct Luck {
    bool secondFolderReadOnly = false; // folder B on a disk mounted read-only
    bool secondFolderFull = false;     // folder B on a disk with no room for a new file
    StateHome stateHome = StateHome::Fine;
    bool stateHomeBlocked() const { return stateHome != StateHome::Fine; }
};

// Two folders with the starter files, one settings file with 50000 in the bank, one
// state home, one runtime folder.
struct World {
    QString root;
    std::array<QDir, 2> folders;
    QString settings;
    QString stateHome;
    QString runtime;
    Luck luck;

    explicit World(const Luck& l, const QString& name) : luck(l) {
        root = SandboxRoot() + QStringLiteral("/coins-") + name;
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        for (int i = 0; i < 2; ++i) {
            folders[i] = QDir(root + (i == 0 ? QStringLiteral("/A") : QStringLiteral("/B")));
            QDir().mkpath(folders[i].absolutePath());
        }
        if (luck.secondFolderReadOnly || luck.secondFolderFull) {
            mountDisk(folders[1].absolutePath());
        }
        for (const QDir& folder : folders) {
            QDirIterator it(QStringLiteral(GALLOPA_STARTER_FOLDER), {"*.HOR", "*.UMA", "*.DAT"},
                            QDir::Files);
            while (it.hasNext()) {
                const QString source = it.next();
                WriteBytes(folder.filePath(it.fileName()), ReadBytes(source));
            }
        }
        if (luck.secondFolderReadOnly) {
            remountReadOnly(folders[1].absolutePath());
        }
        if (luck.secondFolderFull) {
            fill(folders[1].absolutePath());
        }
        settings = root + QStringLiteral("/config/Gallopa2.INI");
        WriteBytes(settings, "[Gallopa2]\r\nMoney=50000\r\nTime=500\r\n");
        stateHome = root + QStringLiteral("/state");
        QDir().mkpath(stateHome);
        switch (luck.stateHome) {
        case StateHome::Fine:
            break;
        case StateHome::FileForFolder:
            WriteBytes(stateHome + QStringLiteral("/gallopa"), "not a folder\n");
            break;
        case StateHome::FolderForFile: {
            const QByteArray saved = qgetenv("XDG_STATE_HOME");
            qputenv("XDG_STATE_HOME", stateHome.toLocal8Bit());
            for (const QDir& folder : folders) {
                QDir().mkpath(StateFilePath(folder, StateFile::Purse));
            }
            qputenv("XDG_STATE_HOME", saved);
            break;
        }
        case StateHome::ReadOnly:
            mountDisk(stateHome);
            remountReadOnly(stateHome);
            break;
        }
        runtime = root + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~World() {
        if (luck.secondFolderReadOnly || luck.secondFolderFull) {
            ::umount(QFile::encodeName(folders[1].absolutePath()).constData());
        }
        if (luck.stateHome == StateHome::ReadOnly) {
            ::umount(QFile::encodeName(stateHome).constData());
        }
        QDir(root).removeRecursively();
    }

    // Fills the disk until it takes no new page: what is left is the room at the end of
    // the files' last pages.
    static void fill(const QString& where) {
        QFile filler(where + QStringLiteral("/FILLER"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size() && filler.flush()) {
        }
    }

    static bool canMount() {
        static const bool can = [] {
            if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) {
                return false;
            }
            return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        }();
        return can;
    }
    static void mountDisk(const QString& where) {
        QVERIFY(::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0, "size=1m") == 0);
    }
    static void remountReadOnly(const QString& where) {
        QVERIFY(::mount("tmpfs", QFile::encodeName(where).constData(), nullptr,
                        MS_REMOUNT | MS_RDONLY, nullptr) == 0);
    }

    QProcessEnvironment environment(int killAtStartStep) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_STATE_HOME", stateHome);
        env.insert("XDG_CONFIG_HOME", QFileInfo(settings).absolutePath());
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LD_PRELOAD", GALLOPA_FILE_STEPS);
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        if (killAtStartStep > 0) {
            env.insert("GALLOPA_KILL_AT_STEP", QString::number(killAtStartStep));
        }
        return env;
    }

    qint64 bank() const {
        return TextToBoundedWhole(ProfileFile(settings).read("Gallopa2", "Money", "10000"));
    }
    int memorial(int seat) const {
        const QString path = folders[seat].filePath("MEMORIAL.DAT");
        if (!QFileInfo::exists(path)) {
            return 0;
        }
        const FileResult<QStringList> lines = ReadRecordFile(path);
        return lines.ok() ? static_cast<int>(lines->size()) : -1;
    }
    QString lockPath(int seat) const { return folders[seat].filePath(kLockName); }
};

// One folder's game as the reference model holds it.
struct Seat {
    std::unique_ptr<GameChild> child;
    qint64 purse = kStart;
    enum class Move { None, Deposited, Withdrawn } last = Move::None;
    QList<Outcome> next; // what its next start may find
    int memorial = 0;    // lines of its memorial
    int starts = 0;
    bool foreignLock = false; // a lock of another computer lies in the folder
    bool oddLock = false;     // something that is no lock file lies under its name
    bool running() const { return child != nullptr; }
};

// The player's moves, as a sequence writes them: "A withdraw", "B bet 3 12", "A kill",
// "B start y", "A kill@4 deposit" (killed before the 4th file step of the move),
// "A start@7 y" (killed before the 7th file step of the start), "A lock empty", "A start2"
// (a second game on a folder where one plays).
class Sequence {
public:
    Sequence(World& world, quint64 seed) : w_(world), seed_(seed) {
        for (int i = 0; i < 2; ++i) {
            seats_[i].next = {{std::nullopt, w_.memorial(i)}};
            seats_[i].memorial = w_.memorial(i);
        }
        bank_ = w_.bank();
    }
    ~Sequence() {
        for (Seat& s : seats_) {
            s.child.reset();
        }
    }

    // Plays one move and holds what follows against the model. False with `why` when
    // they part.
    bool play(const QString& move) {
        log_.append(move);
        const QStringList words = move.split(u' ');
        const int seat = words[0] == QStringLiteral("A") ? 0 : 1;
        QString verb = words.value(1);
        int killAt = 0;
        if (verb.contains(u'@')) {
            killAt = verb.section(u'@', 1).toInt();
            verb = verb.section(u'@', 0, 0);
        }
        const QStringList args = words.mid(2);
        bool ok = true;
        if (verb == QStringLiteral("start")) {
            ok = start(seat, args.value(0) == QStringLiteral("y"),
                       args.value(1) != QStringLiteral("n"), killAt);
        } else if (verb == QStringLiteral("start2")) {
            ok = secondStart(seat);
        } else if (verb == QStringLiteral("kill")) {
            ok = killBetween(seat);
        } else if (verb == QStringLiteral("lock")) {
            ok = plantLock(seat, args.value(0));
        } else {
            ok = command(seat, verb, args, killAt);
        }
        ok = ok && holds();
        if (qEnvironmentVariableIsSet("GALLOPA_COINS_VERBOSE")) {
            qInfo("%s -> A %lld%s, B %lld%s, bank %lld%s", qPrintable(move), seats_[0].purse,
                  seats_[0].running() ? "" : " (off)", seats_[1].purse,
                  seats_[1].running() ? "" : " (off)", bank_, ok ? "" : " FAILED");
        }
        return ok;
    }
    bool playAll(const QStringList& moves) {
        for (const QString& m : moves) {
            if (!play(m)) {
                return false;
            }
        }
        return true;
    }

    const QString& why() const { return why_; }
    QString story() const {
        return QStringLiteral("seed %1: %2").arg(seed_).arg(log_.join(QStringLiteral("; ")));
    }
    const Seat& seat(int i) const { return seats_[i]; }
    // Whether the last move armed with a kill was killed before it was over.
    bool armedMoveDied() const { return armedMoveDied_; }
    qint64 bank() const { return bank_; }
    const World& world() const { return w_; }

private:
    bool fail(const QString& why) {
        why_ = why;
        return false;
    }

    // What the files and processes show, against the model.
    bool holds() {
        if (w_.bank() != bank_) {
            return fail(
                QStringLiteral("the bank holds %1, the model %2").arg(w_.bank()).arg(bank_));
        }
        for (int i = 0; i < 2; ++i) {
            if (w_.memorial(i) != seats_[i].memorial && seats_[i].next.size() <= 1) {
                return fail(QStringLiteral("memorial of %1 holds %2 lines, the model %3")
                                .arg(i ? "B" : "A")
                                .arg(w_.memorial(i))
                                .arg(seats_[i].memorial));
            }
        }
        return true;
    }

    // One warning that the crash guard is off, at every start, when it cannot keep.
    bool guardWarning(const Told& told) {
        const int warned = told.boxesTitled(QStringLiteral("警告"));
        if (w_.luck.stateHomeBlocked() && warned != 1) {
            return fail(QStringLiteral("the state home cannot be written, and the start showed %1 "
                                       "警告 boxes (%2)")
                            .arg(warned)
                            .arg(told.boxes.join(QStringLiteral(" / "))));
        }
        return true;
    }

    bool start(int i, bool yes, bool takeOver, int killAt) {
        Seat& s = seats_[i];
        if (s.running()) {
            return secondStart(i);
        }
        armedMoveDied_ = false;
        s.child = std::make_unique<GameChild>();
        const QStringList args{"serve",
                               w_.folders[i].absolutePath(),
                               w_.settings,
                               yes ? "y" : "n",
                               takeOver ? "y" : "n",
                               QString::number(seed_ * 100 + static_cast<quint64>(++s.starts))};
        const Told told = s.child->start(w_.environment(killAt), args);
        const std::optional<qint64> offered = told.offered();
        const int memorialNow = w_.memorial(i);
        // What it found must be one of the outcomes the last run may have left.
        const Outcome found{offered, memorialNow};
        if (!told.refused && (!told.died || offered || told.ready)) {
            bool known = false;
            for (const Outcome& o : s.next) {
                known = known ||
                        (o.offer == found.offer && (o.memorial == found.memorial || told.died));
            }
            if (!known) {
                QStringList may;
                for (const Outcome& o : s.next) {
                    may << QStringLiteral("%1 (memorial %2)").arg(shown(o.offer)).arg(o.memorial);
                }
                return fail(QStringLiteral("the start offered %1 (memorial %2); the model: %3")
                                .arg(shown(offered))
                                .arg(memorialNow)
                                .arg(may.join(QStringLiteral(" or "))));
            }
        }
        if (told.died) {
            // Killed while starting: what it kept is the answer or the last run's.
            armedMoveDied_ = killAt > 0;
            s.child.reset();
            // Taken over before the kill, or not yet.
            s.foreignLock =
                s.foreignLock && ReadBytes(w_.lockPath(i)).contains("somewhere-else.example");
            if (offered) {
                s.next = {{offered, memorialNow}, {yes ? offered : std::nullopt, memorialNow}};
            } else {
                QList<Outcome> kept = s.next;
                kept.append({std::nullopt, memorialNow});
                s.next = kept;
            }
            s.memorial = memorialNow;
            return true;
        }
        if (told.refused) {
            s.child.reset();
            if (s.oddLock) {
                // Refused with a box that names the lock and what to do; the player
                // does it.
                const QString path = QDir::toNativeSeparators(w_.lockPath(i));
                if (told.boxes.filter(path).isEmpty()) {
                    return fail(QStringLiteral("a lock that is no file was refused without "
                                               "naming it: %1")
                                    .arg(told.boxes.join(QStringLiteral(" / "))));
                }
                QFile::remove(w_.lockPath(i));
                QDir(w_.lockPath(i)).removeRecursively();
                s.oddLock = false;
                return true;
            }
            if (s.foreignLock && !takeOver) {
                return true; // the player left another computer's lock alone
            }
            return fail(QStringLiteral("the start was refused: %1 %2")
                            .arg(told.boxes.join(QStringLiteral(" / ")),
                                 told.asks.join(QStringLiteral(" / "))));
        }
        if (s.foreignLock) {
            // The computer that holds it is named, and the player asked.
            if (told.asks.filter(QStringLiteral("somewhere-else.example")).isEmpty()) {
                return fail(QStringLiteral("another computer's lock was taken without a word"));
            }
            if (!takeOver) {
                return fail(QStringLiteral("another computer's lock was taken though the player "
                                           "said いいえ"));
            }
            s.foreignLock = false;
        }
        if (s.oddLock) {
            return fail(QStringLiteral("a start went on over a lock that is no file"));
        }
        s.memorial = memorialNow;
        s.purse = offered && yes ? *offered : kStart;
        s.last = Seat::Move::None;
        s.next = {{offerOf(s.purse), s.memorial}};
        if (*told.ready != s.purse) {
            return fail(QStringLiteral("the game started with %1, the model %2")
                            .arg(*told.ready)
                            .arg(s.purse));
        }
        return guardWarning(told);
    }

    // A second game on a folder where one plays is refused, and changes no file.
    bool secondStart(int i) {
        if (!seats_[i].running()) {
            log_.last() += QStringLiteral(" (none plays)");
            return true;
        }
        const QMap<QString, QByteArray> before = snapshot(i);
        GameChild second;
        const Told told = second.start(
            w_.environment(0), {"serve", w_.folders[i].absolutePath(), w_.settings, "y", "y", "1"});
        second.kill();
        if (!told.refused) {
            return fail(QStringLiteral("a second game started on a folder where one plays "
                                       "(offered %1)")
                            .arg(shown(told.offered())));
        }
        if (snapshot(i) != before) {
            return fail(QStringLiteral("the refused second game changed a file"));
        }
        return true;
    }

    bool killBetween(int i) {
        Seat& s = seats_[i];
        if (!s.running()) {
            return true;
        }
        s.child->kill();
        s.child.reset();
        s.next = {{guarded() ? offerOf(s.purse) : std::nullopt, s.memorial}};
        return true;
    }

    bool guarded() const { return !w_.luck.stateHomeBlocked(); }
    bool folderRefusesWrites(int i) const {
        return i == 1 && (w_.luck.secondFolderReadOnly || w_.luck.secondFolderFull);
    }

    bool plantLock(int i, const QString& kind) {
        if (seats_[i].running() || folderRefusesWrites(i)) {
            log_.last() += QStringLiteral(" (closed)");
            return true;
        }
        const QString path = w_.lockPath(i);
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (kind == QStringLiteral("empty")) {
            WriteBytes(path, {});
        } else if (kind == QStringLiteral("garbage")) {
            WriteBytes(path, "\x01\xff garbage\n");
        } else if (kind == QStringLiteral("dead")) {
            WriteBytes(path, "999999999\ngallopa\n" + QSysInfo::machineHostName().toUtf8() + '\n');
        } else if (kind == QStringLiteral("host")) {
            WriteBytes(path, "1\ngallopa\nsomewhere-else.example\n");
        } else if (kind == QStringLiteral("folder")) {
            QDir().mkpath(path);
        } else if (kind == QStringLiteral("dangling")) {
            QFile::link(w_.folders[i].filePath("nowhere"), path);
        } else if (kind == QStringLiteral("link")) {
            QFile::link(w_.folders[i].filePath("KATIUMA.DAT"), path);
        }
        seats_[i].foreignLock = kind == QStringLiteral("host");
        seats_[i].oddLock = kind == QStringLiteral("folder") ||
                            kind == QStringLiteral("dangling") || kind == QStringLiteral("link");
        return true;
    }

    // Whether the player can make the move now: the menus open only what the game
    // allows (deposits and withdrawals take turns, a purchase the purse can pay).
    bool open(const Seat& s, const QString& verb, const QStringList& args) const {
        if (!s.running()) {
            return false;
        }
        if (verb == QStringLiteral("withdraw")) {
            return s.last != Seat::Move::Withdrawn;
        }
        if (verb == QStringLiteral("deposit")) {
            return s.last != Seat::Move::Deposited;
        }
        if (verb == QStringLiteral("buy") || verb == QStringLiteral("fullbuy")) {
            return s.purse >= priceOf(args.value(0).toInt());
        }
        return true;
    }

    bool command(int i, const QString& verb, const QStringList& args, int killAt) {
        Seat& s = seats_[i];
        if (!open(s, verb, args)) {
            log_.last() += QStringLiteral(" (closed)");
            return true;
        }
        armedMoveDied_ = false;
        const qint64 before = s.purse;
        const qint64 bankBefore = bank_;
        QByteArray line = verb.toUtf8();
        for (const QString& a : args) {
            line += ' ' + a.toUtf8();
        }
        const Told told = s.child->run(line, killAt);
        const qint64 seen = told.lastPurse(before);
        if (told.died) {
            s.child.reset();
            armedMoveDied_ = killAt > 0;
            return killedDuring(i, verb, args, before, bankBefore, seen);
        }
        if (told.ended) {
            s.child->waitForEnd();
            s.child.reset();
        }
        const qint64 now = told.done.value_or(seen);
        if (verb == QStringLiteral("withdraw")) {
            if (now != bankBefore) {
                return fail(
                    QStringLiteral("withdrew %1 from a bank of %2").arg(now).arg(bankBefore));
            }
            bank_ = 0;
            s.last = Seat::Move::Withdrawn;
        } else if (verb == QStringLiteral("deposit") || verb == QStringLiteral("bankexit")) {
            if (now != 0) {
                return fail(QStringLiteral("%1 deposited and kept %2 in hand").arg(verb).arg(now));
            }
            bank_ = before;
            s.last = Seat::Move::Deposited;
        } else if (verb == QStringLiteral("buy") || verb == QStringLiteral("fullbuy")) {
            const bool refused = verb == QStringLiteral("fullbuy") || folderRefusesWrites(i);
            const qint64 expected = refused ? before : before - priceOf(args.value(0).toInt());
            if (now != expected) {
                return fail(QStringLiteral("a purchase left %1 in hand, the model %2")
                                .arg(now)
                                .arg(expected));
            }
            s.memorial += refused ? 0 : 1;
        } else if (verb == QStringLiteral("bet")) {
            // Each click takes 100 from the bet window's purse, until it stands at 0.
            qint64 working = before;
            for (int c = 0; c < args.value(1).toInt(); ++c) {
                working -= working != 0 ? 100 : 0;
            }
            const qint64 stake = before - working;
            if (stake > 0 && !told.ended &&
                (told.purses.isEmpty() || told.purses.first() != before - stake)) {
                return fail(QStringLiteral("a stake of %1 took the purse from %2 to %3")
                                .arg(stake)
                                .arg(before)
                                .arg(told.purses.first()));
            }
        }
        s.purse = now;
        if (told.ended) {
            // An end the player chose gives up what was not banked; a forced end keeps it.
            const bool forced = *told.ended != 0;
            s.next = {{forced && guarded() ? offerOf(s.purse) : std::nullopt, s.memorial}};
        } else {
            s.next = {{guarded() ? offerOf(s.purse) : std::nullopt, s.memorial}};
        }
        if (told.done && *told.done != told.lastPurse(*told.done)) {
            return fail(QStringLiteral("the purse told %1 and ended at %2")
                            .arg(told.lastPurse(0))
                            .arg(*told.done));
        }
        return true;
    }

    // A move cut short by a kill has happened or not; the bank, read at once, tells a
    // bank move, the next start a purchase.
    bool killedDuring(int i, const QString& verb, const QStringList& args, qint64 before,
                      qint64 bankBefore, qint64 seen) {
        Seat& s = seats_[i];
        const qint64 bankNow = w_.bank();
        const auto kept = [this](qint64 coins) {
            return guarded() ? offerOf(coins) : std::nullopt;
        };
        if (verb == QStringLiteral("withdraw")) {
            if (bankNow != bankBefore && bankNow != 0) {
                return fail(QStringLiteral("a withdrawal cut short left %1 in the bank (was %2)")
                                .arg(bankNow)
                                .arg(bankBefore));
            }
            const bool made = bankNow == 0 && bankBefore != 0;
            bank_ = bankNow;
            if (bankBefore == 0) {
                s.next = {{kept(before), s.memorial}, {kept(0), s.memorial}};
            } else {
                s.next = {{kept(made ? bankBefore : before), s.memorial}};
            }
            return true;
        }
        if (verb == QStringLiteral("deposit") || verb == QStringLiteral("bankexit")) {
            if (bankNow != bankBefore && bankNow != before) {
                return fail(QStringLiteral("a deposit of %1 cut short left %2 in the bank (was %3)")
                                .arg(before)
                                .arg(bankNow)
                                .arg(bankBefore));
            }
            bank_ = bankNow;
            if (bankBefore == before) {
                s.next = {{kept(before), s.memorial}, {std::nullopt, s.memorial}};
            } else {
                const bool made = bankNow == before;
                s.next = {{made ? std::nullopt : kept(before), s.memorial}};
            }
            return true;
        }
        if (verb == QStringLiteral("buy")) {
            const qint64 after = before - priceOf(args.value(0).toInt());
            s.next = {{kept(before), s.memorial}, {kept(after), s.memorial + 1}};
            if (folderRefusesWrites(i)) {
                s.next = {{kept(before), s.memorial}};
            }
            return true;
        }
        if (verb == QStringLiteral("exit") || verb == QStringLiteral("close")) {
            s.next = {{kept(seen), s.memorial}, {std::nullopt, s.memorial}};
            return true;
        }
        // A race, a purchase refused: the coins the player last saw.
        s.next = {{kept(seen), s.memorial}};
        return true;
    }

    QMap<QString, QByteArray> snapshot(int i) const {
        QMap<QString, QByteArray> files;
        QDirIterator it(w_.folders[i].absolutePath(), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(kLockName)) {
                files.insert(path, ReadBytes(path));
            }
        }
        files.insert(w_.settings, ReadBytes(w_.settings));
        return files;
    }

    World& w_;
    quint64 seed_;
    std::array<Seat, 2> seats_;
    qint64 bank_ = 0;
    QStringList log_;
    QString why_;
    bool armedMoveDied_ = false;
};

// The next move of a random sequence: one the player can make now on one of the two
// folders (the menus' own rules, the purse the model holds), now and then with a kill
// before a file step inside it; a start, a damaged lock or a second game where none
// plays.
QString nextMove(QRandomGenerator& r, const Sequence& sequence, const Luck& luck) {
    const int i = static_cast<int>(r.bounded(2));
    const Seat& seat = sequence.seat(i);
    const QString who = QString::fromLatin1(i == 0 ? "A " : "B ");
    const QString armed =
        r.bounded(4) == 0 ? QStringLiteral("@%1").arg(1 + r.bounded(30)) : QString();
    if (!seat.running()) {
        if (r.bounded(10) == 0 && !(i == 1 && luck.secondFolderReadOnly)) {
            static const char* kinds[] = {"empty", "garbage", "dead",     "host",
                                          "host",  "folder",  "dangling", "link"};
            return who + QStringLiteral("lock ") + QString::fromLatin1(kinds[r.bounded(8)]);
        }
        return who + QStringLiteral("start") + (r.bounded(6) == 0 ? armed : QString()) +
               (r.bounded(3) != 0 ? QStringLiteral(" y") : QStringLiteral(" n")) +
               (r.bounded(3) == 0 ? QStringLiteral(" n") : QString());
    }
    QStringList verbs{
        QStringLiteral("bet"),      QStringLiteral("bet"),   QStringLiteral("bet"),
        QStringLiteral("kill"),     QStringLiteral("kill"),  QStringLiteral("exit"),
        QStringLiteral("bankexit"), QStringLiteral("close"), QStringLiteral("start2")};
    if (seat.last != Seat::Move::Withdrawn) {
        verbs << QStringLiteral("withdraw") << QStringLiteral("withdraw");
    }
    if (seat.last != Seat::Move::Deposited) {
        verbs << QStringLiteral("deposit") << QStringLiteral("deposit");
    }
    QList<int> affordable;
    for (int type = 0; type < 4; ++type) {
        if (seat.purse >= priceOf(type)) {
            affordable << type;
        }
    }
    if (!affordable.isEmpty()) {
        verbs << QStringLiteral("buy") << QStringLiteral("buy");
        if (r.bounded(4) == 0) {
            verbs << QStringLiteral("fullbuy");
        }
    }
    const QString verb = verbs[static_cast<int>(r.bounded(verbs.size()))];
    if (verb == QStringLiteral("kill") || verb == QStringLiteral("start2")) {
        return who + verb;
    }
    if (verb == QStringLiteral("bet")) {
        // Mostly what the purse can pay; now and then all of it, or more, which the bet
        // window's purse stops at 0.
        const qint64 room = std::max<qint64>(1, std::min<qint64>(seat.purse / 100, 40));
        qint64 clicks = 1 + r.bounded(static_cast<quint32>(r.bounded(5) == 0 ? 40 : room));
        if (r.bounded(6) == 0) {
            clicks = std::max<qint64>(1, seat.purse / 100);
        }
        return who + verb + armed + QStringLiteral(" %1 %2").arg(1 + r.bounded(6)).arg(clicks);
    }
    if (verb == QStringLiteral("buy") || verb == QStringLiteral("fullbuy")) {
        return who + verb + armed +
               QStringLiteral(" %1").arg(
                   affordable[static_cast<int>(r.bounded(affordable.size()))]);
    }
    return who + verb + armed;
}

} // namespace

Q_DECLARE_METATYPE(Luck)

class TestCoins : public QObject {
    Q_OBJECT
private slots:
    // The sequences of the player's moves that made or lost coins, or kept a player out
    // of a folder, each as it was first met.
    void casesOnRecord_data() {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<Luck>("luck");
        const Luck fine;
        Luck readOnlyB;
        readOnlyB.secondFolderReadOnly = true;
        Luck fullB;
        fullB.secondFolderFull = true;
        const auto stateHome = [](StateHome trouble) {
            Luck l;
            l.stateHome = trouble;
            return l;
        };
        // "@*": the sequence once for every file step of that move, killed before it.
        //
        // The whole start purse lost on a bet, the empty purse banked, a kill: no coins
        // at the next start, the bank empty.
        QTest::newRow("empty purse banked, then killed")
            << QStringList{"A start y", "A bet 2 100", "A deposit", "A kill", "A start y"} << fine;
        // Another folder's game empties the bank: the first game's coins are its own.
        QTest::newRow("the other folder withdraws, then killed")
            << QStringList{"A start y", "B start y", "B withdraw", "A kill", "A start y"} << fine;
        // A game on the other folder merely started and ended rewrites the settings file.
        QTest::newRow("withdrawn, the other folder started and ended, then killed")
            << QStringList{"A start y", "A withdraw", "B start y", "B exit", "A kill", "A start y"}
            << fine;
        QTest::newRow("a withdrawal killed at every step, the other folder deposits")
            << QStringList{"A start y", "A withdraw@*", "B start y", "B deposit", "A start y"}
            << fine;
        QTest::newRow("a deposit killed at every step, the other folder withdraws")
            << QStringList{"A start y", "A withdraw", "A deposit@*",
                           "B start y", "B withdraw", "A start y"}
            << fine;
        QTest::newRow("金預けて終了 killed at every step, the other folder withdraws")
            << QStringList{"A start y", "A bet 2 30", "A bankexit@*",
                           "B start y", "B withdraw", "A start y"}
            << fine;
        QTest::newRow("a purchase killed at every step, bought again")
            << QStringList{"A start y", "A withdraw", "A buy@* 1", "A start y",
                           "A buy 1",   "A exit",     "A start y"}
            << fine;
        QTest::newRow("a start killed at every step")
            << QStringList{"A start y", "A withdraw", "A kill", "A start@* y", "A start y"} << fine;
        // A read-only folder takes a lock too: a second game there is refused.
        QTest::newRow("a second game on a read-only folder")
            << QStringList{"B start y", "B withdraw", "B start2", "B kill", "B start y"}
            << readOnlyB;
        QTest::newRow("a second game on a full folder")
            << QStringList{"B start y", "B withdraw", "B start2", "B kill", "B start y"} << fullB;
        // The state home cannot be written: one 警告, and the game plays on.
        const QStringList killed{"A start y", "A withdraw", "A kill", "A start y"};
        QTest::newRow("a file where the state folder should be")
            << killed << stateHome(StateHome::FileForFolder);
        QTest::newRow("a folder where the kept purse should be")
            << killed << stateHome(StateHome::FolderForFile);
        QTest::newRow("a read-only state home") << killed << stateHome(StateHome::ReadOnly);
        // A lock no game holds never keeps the player out.
        QTest::newRow("an empty lock") << QStringList{"A lock empty", "A start y"} << fine;
        QTest::newRow("a garbled lock") << QStringList{"A lock garbage", "A start y"} << fine;
        QTest::newRow("a dead game's lock") << QStringList{"A lock dead", "A start y"} << fine;
        QTest::newRow("a folder for a lock")
            << QStringList{"A lock folder", "A start y", "A start y"} << fine;
        QTest::newRow("a dangling link for a lock")
            << QStringList{"A lock dangling", "A start y", "A start y"} << fine;
        QTest::newRow("a link to a game file for a lock")
            << QStringList{"A lock link", "A start y", "A start y"} << fine;
        QTest::newRow("another computer's lock, taken over")
            << QStringList{"A lock host", "A start y y"} << fine;
        QTest::newRow("another computer's lock, left alone")
            << QStringList{"A lock host", "A start y n", "A start y y"} << fine;
        // A purchase the disk refuses leaves the memorial as it was.
        QTest::newRow("a purchase refused on a full disk")
            << QStringList{"A start y", "A withdraw", "A fullbuy 1", "A buy 1", "A exit"} << fine;
    }
    void casesOnRecord() {
        QFETCH(QStringList, moves);
        QFETCH(Luck, luck);
        if ((luck.secondFolderReadOnly || luck.secondFolderFull ||
             luck.stateHome == StateHome::ReadOnly) &&
            !World::canMount()) {
            QSKIP("no disk can be mounted here (needs root)");
        }
        const qsizetype every = moves.indexOf(QRegularExpression(QStringLiteral(".*@\\*.*")));
        for (int step = 1; step < 400; ++step) {
            QStringList played = moves;
            if (every >= 0) {
                played[every].replace(QStringLiteral("@*"), QStringLiteral("@%1").arg(step));
            }
            World world(luck, QStringLiteral("case"));
            Sequence sequence(world, 1);
            bool died = false;
            for (qsizetype m = 0; m < played.size(); ++m) {
                QVERIFY2(sequence.play(played[m]),
                         qPrintable(sequence.why() + u'\n' + sequence.story()));
                died = m == every ? sequence.armedMoveDied() : died;
            }
            if (every < 0 || !died) {
                break;
            }
        }
    }

    // Seeded random sequences of the player's moves on two folders; a few of them on a
    // read-only second folder or with a state home that cannot be written.
    void randomSequences() {
        const bool mounts = World::canMount();
        const quint64 first =
            qEnvironmentVariableIsSet("GALLOPA_COINS_SEED")
                ? qEnvironmentVariable("GALLOPA_COINS_SEED").toULongLong()
                : qEnvironmentVariable("GALLOPA_COINS_FIRST_SEED", "1").toULongLong();
        const int sequences = qEnvironmentVariableIsSet("GALLOPA_COINS_SEED")
                                  ? 1
                                  : qEnvironmentVariable("GALLOPA_COINS_SEQUENCES", "300").toInt();
        int steps = 0;
        int kills = 0;
        for (quint64 seed = first; seed < first + static_cast<quint64>(sequences); ++seed) {
            Luck luck;
            luck.secondFolderReadOnly = mounts && seed % 10 == 3;
            luck.secondFolderFull = mounts && seed % 10 == 7;
            if (seed % 17 == 5) {
                static const StateHome troubles[] = {StateHome::FileForFolder,
                                                     StateHome::FolderForFile, StateHome::ReadOnly};
                luck.stateHome = troubles[(seed / 17) % (mounts ? 3 : 2)];
            }
            World world(luck, QString::number(seed));
            Sequence sequence(world, seed);
            QRandomGenerator r(static_cast<quint32>(seed));
            for (int step = 0; step < 16; ++step) {
                const QString move = nextMove(r, sequence, luck);
                ++steps;
                kills += move.contains(u'@') || move.endsWith(QStringLiteral(" kill")) ? 1 : 0;
                if (!sequence.play(move)) {
                    QFAIL(qPrintable(QStringLiteral("%1\n%2\nreplay: GALLOPA_COINS_SEED=%3 %4 "
                                                    "randomSequences")
                                         .arg(sequence.why(), sequence.story())
                                         .arg(seed)
                                         .arg(QCoreApplication::applicationFilePath())));
                }
            }
        }
        qInfo("%d sequences, %d moves, %d of them kills", sequences, steps, kills);
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestCoins)
#include "test_coins.moc"
