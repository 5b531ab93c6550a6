// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The commentary's real voice, DesktopVoice over Qt TextToSpeech and speech-dispatcher.
// In the tests' sandbox it reaches no speech service of the machine and starts none of
// its own accord; with a speech service the test starts itself (a runtime folder and a
// socket of its own, espeak-ng speaking into a file) it speaks, and that service is
// stopped again before the test ends.

#include "tests/support/test_env.h"
#include "windows/speech_voice.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

#include <csignal>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// The speech-dispatcher processes whose home lies in this test's sandbox: started by
// the test or on its behalf, never another run's.
QList<qint64> ourSpeechServices() {
    QList<qint64> found;
    const QByteArray home = "HOME=" + SandboxRoot().toLocal8Bit() + '/';
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString proc = it.next();
        if (!it.fileName().front().isDigit() ||
            !ReadBytes(proc + QStringLiteral("/comm")).startsWith("speech-dispatch")) {
            continue;
        }
        for (const QByteArray& variable :
             ReadBytes(proc + QStringLiteral("/environ")).split('\0')) {
            if (variable.startsWith(home)) {
                found.append(it.fileName().toLongLong());
                break;
            }
        }
    }
    return found;
}

// A speech service of the test's own: speech-dispatcher with the espeak-ng voice,
// speaking through ALSA into a file.
class OwnSpeechService {
public:
    OwnSpeechService() {
        const QString work = SandboxRoot() + QStringLiteral("/speech");
        QDir().mkpath(work + QStringLiteral("/conf"));
        QDir().mkpath(work + QStringLiteral("/log"));
        QDir().mkpath(work + QStringLiteral("/run"));
        sound_ = work + QStringLiteral("/speech.raw");
        WriteBytes(work + QStringLiteral("/.asoundrc"),
                   "pcm.!default { type plug slave { pcm \"speechfile\" format S16_LE rate 22050 "
                   "channels 1 } }\n"
                   "pcm.speechfile { type file slave.pcm \"null\" file \"" +
                       sound_.toUtf8() + "\" format \"raw\" }\n");
        WriteBytes(work + QStringLiteral("/conf/speechd.conf"),
                   "LogLevel 3\nLogDir \"" + work.toUtf8() +
                       "/log\"\nAudioOutputMethod \"alsa\"\nDefaultModule espeak-ng\n"
                       "DefaultLanguage \"ja\"\n"
                       "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n");
        socket_ = work + QStringLiteral("/run/speechd.sock");
        pidFile_ = work + QStringLiteral("/speechd.pid");
        QProcess start;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", work);
        env.insert("XDG_CONFIG_HOME", work + QStringLiteral("/conf"));
        start.setProcessEnvironment(env);
        start.start(QStringLiteral("speech-dispatcher"),
                    {"-d", "-t", "0", "-C", work + QStringLiteral("/conf"), "-P", pidFile_, "-c",
                     "unix_socket", "-S", socket_});
        start.waitForFinished(20000);
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(socket_) && waited.elapsed() < 20000) {
            QTest::qWait(50);
        }
    }
    ~OwnSpeechService() { stop(); }

    bool running() const { return QFileInfo::exists(socket_) && pid() > 0; }
    QString address() const { return QStringLiteral("unix_socket:") + socket_; }
    qint64 soundBytes() const { return QFileInfo(sound_).size(); }
    qint64 pid() const { return ReadBytes(pidFile_).trimmed().toLongLong(); }

    // Stops the service by its process id and waits until it and its voice are gone.
    void stop() {
        if (const qint64 p = pid(); p > 0) {
            ::kill(static_cast<pid_t>(p), SIGTERM);
            QElapsedTimer waited;
            waited.start();
            while (!ourSpeechServices().isEmpty() && waited.elapsed() < 10000) {
                QTest::qWait(50);
            }
            for (const qint64 left : ourSpeechServices()) {
                ::kill(static_cast<pid_t>(left), SIGKILL);
            }
            QFile::remove(pidFile_);
        }
    }

private:
    QString sound_;
    QString socket_;
    QString pidFile_;
};

// An engine that records what it is told and speaks when the test says so: Qt's speech
// engine names no utterance when it begins or ends, and tells nothing of one stopped
// before it began.
class FakeEngine final : public SpeechEngine {
public:
    QString open() override { return {}; }
    void say(const QString& text, Language) override { said.append(text); }
    void stop() override { ++stops; }
    void begin() { emit began(); }
    void end() { emit over(); }

    QStringList said;
    int stops = 0;
};

// A voice over the fake engine, on the test's own thread, with short patience.
struct FakeVoice {
    VoiceWorker worker{{std::chrono::milliseconds(50), std::chrono::milliseconds(300)}};
    FakeEngine* engine = nullptr;

    FakeVoice() {
        auto e = std::make_unique<FakeEngine>();
        engine = e.get();
        worker.open(std::move(e));
    }
    void tell(Utterance::Kind kind, const QString& text) {
        worker.tell({{kind, text}, Language::Japanese});
        QCoreApplication::processEvents();
    }
    // The engine says it, to its end.
    void speak() {
        engine->begin();
        engine->end();
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestSpeechVoice : public QObject {
    Q_OBJECT
private slots:
    // Utterances told in one go (places filled in one tick) are put in order before the
    // engine is given any: the two places go out as one.
    void toldInOneGoGoOutAsOne() {
        FakeVoice v;
        v.worker.tell(
            {{Utterance::Kind::Place, QStringLiteral("いっちゃく さんわく")}, Language::Japanese});
        v.worker.tell(
            {{Utterance::Kind::Place, QStringLiteral("にちゃく ごわく")}, Language::Japanese});
        QCoreApplication::processEvents();
        QCOMPARE(v.engine->said, QStringList{"いっちゃく さんわく、にちゃく ごわく"});
        QCOMPARE(v.engine->stops, 0);
    }

    // A ticket cuts short the frame being said; the engine is stopped, and the ticket
    // goes out once the engine says it is over, then the frame again.
    void cutShortThenSaidOnceTheEngineIsFree() {
        FakeVoice v;
        v.tell(Utterance::Kind::Frame, QStringLiteral("いちわく"));
        v.engine->begin();
        v.tell(Utterance::Kind::Ticket, QStringLiteral("ばけん"));
        QCOMPARE(v.engine->stops, 1);
        QCOMPARE(v.engine->said, QStringList{"いちわく"});
        v.engine->end();
        QCOMPARE(v.engine->said, (QStringList{"いちわく", "ばけん"}));
        v.speak();
        QCOMPARE(v.engine->said, (QStringList{"いちわく", "ばけん", "いちわく"}));
        v.speak();
        QCOMPARE(v.engine->said.size(), 3);
    }

    // The end of what was cut short, coming after the next was handed over, is not
    // taken for the next one's end: it waits for its own beginning and end.
    void aLateEndIsNotTheNextOnesEnd() {
        FakeVoice v;
        v.tell(Utterance::Kind::Frame, QStringLiteral("いちわく"));
        v.engine->begin();
        v.engine->end();
        QCoreApplication::processEvents();
        v.tell(Utterance::Kind::Start, QStringLiteral("はっそう"));
        v.tell(Utterance::Kind::Leader, QStringLiteral("だいいちコーナー"));
        QCOMPARE(v.engine->said, (QStringList{"いちわく", "はっそう"}));
        v.engine->end();
        QCoreApplication::processEvents();
        QCOMPARE(v.engine->said.size(), 2);
        v.speak();
        QCOMPARE(v.engine->said, (QStringList{"いちわく", "はっそう", "だいいちコーナー"}));
    }

    // Stopped before it began, an utterance may say nothing of itself: the next goes out
    // after a short settling; one that never begins at all is given up in time.
    void silentEnginesHoldNothingUp() {
        FakeVoice v;
        v.tell(Utterance::Kind::Frame, QStringLiteral("いちわく"));
        v.tell(Utterance::Kind::Stake, QStringLiteral("かけきん"));
        QCOMPARE(v.engine->stops, 1);
        QTRY_COMPARE(v.engine->said, (QStringList{"いちわく", "かけきん"}));
        v.tell(Utterance::Kind::Frame, QStringLiteral("にわく"));
        QCOMPARE(v.engine->said.size(), 2);
        QTRY_COMPARE(v.engine->said, (QStringList{"いちわく", "かけきん", "いちわく"}));
    }

    // A service that fails takes the voice down: nothing more is handed over.
    void aFailedEngineSaysNoMore() {
        FakeVoice v;
        QSignalSpy trouble(&v.worker, &VoiceWorker::troubleFound);
        v.tell(Utterance::Kind::Frame, QStringLiteral("いちわく"));
        emit v.engine->failed(QStringLiteral("音声合成サービスが使えません"));
        QCOMPARE(trouble.size(), 1);
        v.speak();
        v.tell(Utterance::Kind::Start, QStringLiteral("はっそう"));
        QCOMPARE(v.engine->said, QStringList{"いちわく"});
    }

    // No speech service in the sandbox: the voice reports its trouble, and no service is
    // started for it.
    void theSandboxReachesNoService() {
        if (!MissingSpeechEngine().isEmpty()) {
            QSKIP("no speech engine installed");
        }
        auto voice = std::make_unique<DesktopVoice>();
        QSignalSpy trouble(voice.get(), &SpeechVoice::troubleFound);
        voice->say({Utterance::Kind::Start, QStringLiteral("はっそう")});
        QVERIFY(!voice->trouble().isEmpty() || trouble.wait(20000));
        voice.reset();
        const QList<qint64> started = ourSpeechServices();
        for (const qint64 p : started) {
            ::kill(static_cast<pid_t>(p), SIGKILL);
        }
        QVERIFY2(started.isEmpty(), "a speech service was started for the sandbox's voice");
    }

    // A service of the test's own: the voice speaks through it, and once the voice is
    // gone the service is stopped, with nothing of it left behind.
    void speaksThroughAServiceOfItsOwn() {
        if (!MissingSpeechEngine().isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty()) {
            QSKIP("no speech service installed");
        }
        OwnSpeechService service;
        QVERIFY(service.running());
        const QByteArray sandboxAddress = qgetenv("SPEECHD_ADDRESS");
        qputenv("SPEECHD_ADDRESS", service.address().toLocal8Bit());
        {
            DesktopVoice voice;
            voice.say({Utterance::Kind::Place, QStringLiteral("いっちゃく さんわく")});
            QTRY_VERIFY_WITH_TIMEOUT(service.soundBytes() > 22050, 60000);
            QVERIFY(voice.trouble().isEmpty());
        }
        qputenv("SPEECHD_ADDRESS", sandboxAddress);
        service.stop();
        QVERIFY(ourSpeechServices().isEmpty());
    }
};

GALLOPA_TEST_MAIN(QApplication, TestSpeechVoice)
#include "test_speech_voice.moc"
