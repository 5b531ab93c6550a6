// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The race heard through a real sound server (run inside run_with_sound.sh): the gates at
// the start, a stride of hooves at every period, the bell as the winner passes, measured
// in what the server plays against the moments of the race; nothing with 効果音 off; and
// the race clock's period with the sounds as without them. Run with no server at all
// (GALLOPA_SOUND_SERVER unset), the race plays on silent with no box and no delay.

#include "game/rules/race_cycle.h"
#include "tests/support/turf_fixture.h"
#include "windows/preferences.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioSource>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QSettings>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

using namespace gallopa;
using namespace gallopa::test;

namespace {

constexpr int kRate = 22050;
constexpr int kWindow = kRate / 200; // 5 ms

QElapsedTimer& testClock() {
    static QElapsedTimer c = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return c;
}
double nowMs() {
    return static_cast<double>(testClock().nsecsElapsed()) / 1e6;
}

// What the server played, sample by sample, each sample with the moment it was heard.
class Listener {
public:
    bool start() {
        QAudioDevice device;
        for (const QAudioDevice& d : QMediaDevices::audioInputs()) {
            if (d.id() == "gallopa_listen") {
                device = d;
            }
        }
        if (device.isNull()) {
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(kRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        source_ = std::make_unique<QAudioSource>(device, format);
        source_->setBufferSize(kRate * 2 / 50);
        io_ = source_->start();
        if (!io_) {
            return false;
        }
        QObject::connect(io_, &QIODevice::readyRead, io_, [this] { take(); });
        // The stream takes a moment to flow.
        return QTest::qWaitFor([this] { return samples_.size() > kRate / 4; }, 10000);
    }
    void stop() {
        take();
        source_->stop();
    }
    // The loudness of 5 ms windows after `fromMs`, with their moments.
    struct Window {
        double ms;
        double rms;
        double bell; // the strength of the bell's strike note
    };
    std::vector<Window> windows(double fromMs, double toMs) const {
        std::vector<Window> out;
        for (std::size_t i = 0; i + kWindow <= samples_.size(); i += kWindow) {
            const double ms = moments_[i];
            if (ms < fromMs || ms > toMs) {
                continue;
            }
            double sum = 0;
            for (std::size_t j = i; j < i + kWindow; ++j) {
                sum += samples_[j] * samples_[j];
            }
            out.push_back({ms, std::sqrt(sum / kWindow), goertzel(i, 4 * kWindow, 880.0)});
        }
        return out;
    }
    double loudest(double fromMs, double toMs) const {
        double most = 0;
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            if (moments_[i] >= fromMs && moments_[i] <= toMs) {
                most = std::max(most, std::abs(samples_[i]));
            }
        }
        return most;
    }

private:
    void take() {
        const QByteArray bytes = io_->readAll();
        const double arrived = nowMs();
        const auto n = static_cast<std::size_t>(bytes.size() / 2);
        const auto* pcm = reinterpret_cast<const qint16*>(bytes.constData());
        // The last sample of a chunk was heard as it arrived, the others before it.
        for (std::size_t i = 0; i < n; ++i) {
            samples_.push_back(pcm[i] / 32768.0);
            moments_.push_back(arrived - 1000.0 * static_cast<double>(n - 1 - i) / kRate);
        }
    }
    double goertzel(std::size_t from, std::size_t length, double hz) const {
        const double w = 2.0 * M_PI * hz / kRate;
        double s1 = 0, s2 = 0;
        for (std::size_t j = from; j < std::min(samples_.size(), from + length); ++j) {
            const double s = samples_[j] + 2.0 * std::cos(w) * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2)) /
               static_cast<double>(length);
    }

    std::unique_ptr<QAudioSource> source_;
    QIODevice* io_ = nullptr;
    std::vector<double> samples_;
    std::vector<double> moments_;
};

// The moments of a race, in ms on the test's clock.
struct RaceMoments {
    double start = -1;
    double firstPlace = -1;
    std::vector<double> periods;
    double end = -1;
};

// The race of the card on show at `speed`, with a winning ticket bought once the field
// has run out so that a box pays; `periods` > 0 stops it after that many periods.
RaceMoments runRace(TurfFixture& t, int speed, int periods = 0) {
    RaceMoments m;
    t.game->setRaceSpeed(speed);
    t.clock->endingTimer().setInterval(300);
    QObject guard;
    QObject::connect(t.game.get(), &Game::raceClockChanged, &guard, [&] {
        if (t.game->raceClockRunning() && m.start < 0) {
            m.start = nowMs();
        }
        if (!t.game->raceClockRunning() && t.game->phase() == RacePhase::Running &&
            t.game->places()[0] != 0 && t.game->tickets()[0].isFree()) {
            t.game->addTicket({Selection::Win(t.game->places()[0]), 100});
        }
    });
    QObject::connect(t.game.get(), &Game::runnersMoved, &guard, [&] {
        if (t.game->raceClockRunning()) {
            m.periods.push_back(nowMs());
            if (periods > 0 && static_cast<int>(m.periods.size()) >= periods) {
                t.game->stopAllTimers();
            }
        }
    });
    QObject::connect(t.game.get(), &Game::placesChanged, &guard, [&] {
        if (t.game->places()[0] != 0 && m.firstPlace < 0) {
            m.firstPlace = nowMs();
        }
    });
    QSignalSpy settled(t.clock.get(), &RaceClock::raceSettled);
    const bool on1600 = t.game->course() == race::Course::Course1600;
    t.press(on1600 ? QStringLiteral("cmdRace2") : QStringLiteral("cmdRace"));
    if (periods > 0) {
        (void)QTest::qWaitFor([&] { return !t.game->raceClockRunning(); }, 120000);
    } else {
        (void)settled.wait(180000);
    }
    m.end = nowMs();
    return m;
}

// The first window from `fromMs` on louder than `level`.
double onsetAfter(const std::vector<Listener::Window>& w, double fromMs, double level,
                  bool bell = false) {
    for (const Listener::Window& x : w) {
        if (x.ms >= fromMs && (bell ? x.bell : x.rms) > level) {
            return x.ms;
        }
    }
    return -1;
}

struct Periods {
    double mean = 0;
    double longest = 0;
};
Periods periodsOf(const std::vector<double>& at) {
    Periods p;
    std::vector<double> gaps;
    for (std::size_t i = 1; i < at.size(); ++i) {
        gaps.push_back(at[i] - at[i - 1]);
    }
    if (!gaps.empty()) {
        p.mean = std::accumulate(gaps.begin(), gaps.end(), 0.0) / static_cast<double>(gaps.size());
        p.longest = *std::max_element(gaps.begin(), gaps.end());
    }
    return p;
}

bool serverGiven() {
    return !qEnvironmentVariableIsEmpty("GALLOPA_SOUND_SERVER");
}

} // namespace

class HearRaceSounds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testClock(); }

    void heardThroughTheServer() {
        if (!serverGiven()) {
            QSKIP("no sound server of the test's own");
        }
        QSettings(PreferencesPath(), QSettings::IniFormat).remove(kSoundPreference);
        TurfFixture t;
        t.open();
        QVERIFY(t.action(QStringLiteral("mnuKoukaon"))->isChecked());
        Listener listener;
        QVERIFY2(listener.start(), "the test's sound server offers nothing to listen to");
        const double quietFrom = nowMs();
        QTest::qWait(300);
        const double quiet = listener.loudest(quietFrom, nowMs() - 50);

        t.drawCard(kCourse1600Roll);
        constexpr int kSpeed = 300;
        const RaceMoments race = runRace(t, kSpeed);
        QTest::qWait(1500);
        listener.stop();
        QVERIFY(race.start > 0 && race.firstPlace > race.start);
        const std::vector<Listener::Window> w = listener.windows(race.start - 500, nowMs());

        // The gates: the first sound after the start.
        const double gate = onsetAfter(w, race.start - 50, 0.05);
        std::printf("gates heard %.0f ms after 発走\n", gate - race.start);
        QVERIFY(gate >= race.start - 5);
        QVERIFY(gate - race.start < 250);

        // The hooves: from when the gates have died away until the bell, a stride heard
        // right after every period; the beat is the period itself.
        std::vector<double> strides;
        for (double period : race.periods) {
            if (period < race.start + 900 || period > race.firstPlace - kSpeed) {
                continue;
            }
            const double heard = onsetAfter(w, period - 10, 0.05);
            strides.push_back(heard - period);
        }
        QVERIFY(strides.size() > 10);
        std::sort(strides.begin(), strides.end());
        const double median = strides[strides.size() / 2];
        std::printf(
            "hooves: %zu periods, a stride heard a median %.0f ms after each (%.0f to %.0f)\n",
            strides.size(), median, strides.front(), strides.back());
        QVERIFY(median >= -5 && median < 150);

        // The bell: its strike note rises well above anything of it in the race before,
        // as the winner passes the post.
        double bellBefore = 0;
        double bellAfter = 0;
        for (const Listener::Window& x : w) {
            if (x.ms > race.start + 900 && x.ms < race.firstPlace - 100) {
                bellBefore = std::max(bellBefore, x.bell);
            }
            if (x.ms > race.firstPlace && x.ms < race.firstPlace + 500) {
                bellAfter = std::max(bellAfter, x.bell);
            }
        }
        const double bell = onsetAfter(w, race.firstPlace - 50, 2 * bellBefore, true);
        std::printf("bell heard %.0f ms after the winner passed the post (its note %.3f, at most "
                    "%.3f in the race before); silence before the race %.4f\n",
                    bell - race.firstPlace, bellAfter, bellBefore, quiet);
        QVERIFY(bellAfter > 2 * bellBefore);
        QVERIFY(bell >= race.firstPlace - 5);
        QVERIFY(bell - race.firstPlace < 250);
        QVERIFY(quiet < 0.01);

        const Periods p = periodsOf(race.periods);
        std::printf("race clock with the sounds: a period of %.1f ms on average, %.1f at most "
                    "(set %d)\n",
                    p.mean, p.longest, kSpeed);
        QVERIFY(std::abs(p.mean - kSpeed) < kSpeed * 0.05);
    }

    // With 効果音 off, a race and its payout: nothing reaches the server. The race clock's
    // period is the same as with the sounds.
    void silentWithTheSwitchOff() {
        if (!serverGiven()) {
            QSKIP("no sound server of the test's own");
        }
        TurfFixture t;
        t.open();
        t.action(QStringLiteral("mnuKoukaon"))->trigger();
        QVERIFY(!t.action(QStringLiteral("mnuKoukaon"))->isChecked());
        Listener listener;
        QVERIFY(listener.start());
        t.drawCard(kCourse1600Roll);
        const double from = nowMs();
        const RaceMoments race = runRace(t, 300, 40);
        const Periods p = periodsOf(race.periods);
        std::printf("race clock without the sounds: a period of %.1f ms on average, %.1f at most "
                    "(set 300)\n",
                    p.mean, p.longest);
        QVERIFY(std::abs(p.mean - 300) < 300 * 0.05);
        t.drawCard(kCourse1600Roll);
        runRace(t, 0);
        QTest::qWait(800);
        listener.stop();
        const double loudest = listener.loudest(from, nowMs());
        std::printf("効果音 off: the loudest sample of two races and a payout %.4f\n", loudest);
        QVERIFY(loudest < 0.01);
    }

    // With no sound server at all: the race runs at its speed, no box but the payout's.
    void silentWithoutAServer() {
        if (serverGiven()) {
            QSKIP("run without a sound server");
        }
        TurfFixture t;
        t.open();
        QVERIFY(t.action(QStringLiteral("mnuKoukaon"))->isChecked());
        t.drawCard(kCourse1600Roll);
        t.prompter.clear();
        const double pressed = nowMs();
        const RaceMoments race = runRace(t, 100);
        const Periods p = periodsOf(race.periods);
        std::printf("no sound server: the first period %.1f ms after 発走 (set 100), then a "
                    "period of %.1f ms on average, %.1f at most\n",
                    race.periods.front() - pressed, p.mean, p.longest);
        QVERIFY(race.periods.front() - pressed < 100 + 100);
        QVERIFY(std::abs(p.mean - 100) < 100 * 0.1);
        QCOMPARE(t.game->phase(), RacePhase::Settled);
        for (const ScriptedPrompter::Box& box : t.prompter.boxes) {
            QVERIFY2(box.title == QStringLiteral("払戻") || box.title == QStringLiteral("換金"),
                     qPrintable(box.title));
        }
    }
};

GALLOPA_TEST_MAIN(QApplication, HearRaceSounds)
#include "hear_race_sounds.moc"
