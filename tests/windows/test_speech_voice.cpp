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

} // namespace

class TestSpeechVoice : public QObject {
    Q_OBJECT
private slots:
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
