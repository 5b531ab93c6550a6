// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a race costs the screen: one scripted race an iteration, its periods at a frame
// and a bit apart so that every step is shown, at the size the window opens (BM_Race/0)
// and at 1920 x 1080 (BM_Race/1, as maximised on such a screen), each race followed by
// its floor: a plain Qt window that paints the same track picture on every repaint and
// moves six labels with the runners' pictures through the places the race had them.
// Counters, a period each, for the race and (plain_...) the floor: cpu_us, the process's
// processor time; rects, the rectangles of the track repainted (what the backing store
// flushes); uploads, the images sent to the X server (under X only, counted at xcb's
// door). Under X, run it without a window manager, so 1920 x 1080 is the size it asks.

#include "engine/random_source.h"
#include "game/model/game_model.h"
#include "game/rules/race_clock.h"
#include "game/rules/race_cycle.h"
#include "windows/message_boxes.h"
#include "windows/race_window.h"
#include "windows/track_scene.h"
#include "windows/twips.h"
#include "windows/widget_kit.h"

#include "bench/bench_app.h"
#include "bench/floor_report.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <dlfcn.h>
#include <time.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <vector>

namespace {
std::atomic<long> gUploads{0};

// xcb's own function: the platform plugin loaded its library privately, out of reach of
// RTLD_NEXT, so it is asked by name.
void* XcbFunction(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    void* f = handle ? dlsym(handle, name) : nullptr;
    if (!f) {
        std::abort();
    }
    return f;
}
} // namespace

// Every image the platform sends to the X server goes through one of these; the
// program's own definitions are found first, count, and hand on to xcb's.
extern "C" {
xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t totalWidth, uint16_t totalHeight, uint16_t srcX,
                                    uint16_t srcY, uint16_t srcWidth, uint16_t srcHeight,
                                    int16_t dstX, int16_t dstY, uint8_t depth, uint8_t format,
                                    uint8_t sendEvent, uint32_t shmseg, uint32_t offset) {
    using Put = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t, uint16_t,
                                      uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, int16_t,
                                      int16_t, uint8_t, uint8_t, uint8_t, uint32_t, uint32_t);
    static const auto next =
        reinterpret_cast<Put>(XcbFunction("libxcb-shm.so.0", "xcb_shm_put_image"));
    ++gUploads;
    return next(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX,
                dstY, depth, format, sendEvent, shmseg, offset);
}
xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, uint16_t width, uint16_t height, int16_t dstX,
                                int16_t dstY, uint8_t leftPad, uint8_t depth, uint32_t dataLen,
                                const uint8_t* data) {
    using Put = xcb_void_cookie_t (*)(xcb_connection_t*, uint8_t, xcb_drawable_t, xcb_gcontext_t,
                                      uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t,
                                      uint32_t, const uint8_t*);
    static const auto next = reinterpret_cast<Put>(XcbFunction("libxcb.so.1", "xcb_put_image"));
    ++gUploads;
    return next(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, dataLen, data);
}
}

namespace {

using namespace gallopa;

// A frame and a bit: the race window shows every step as it is taken.
constexpr int kPeriodMs = 17;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The rectangles of every repaint of a widget.
class RepaintCounter : public QObject {
public:
    explicit RepaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    long rects = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            rects += static_cast<QPaintEvent*>(event)->region().rectCount();
        }
        return false;
    }
};

// Where the six runner pictures stood after each period of the race, in the window.
using Places = std::vector<std::array<QRect, 6>>;

// One race's figures, a period each.
struct Period {
    double cpuUs = 0;
    double rects = 0;
    double uploads = 0;
};

Period PerPeriod(double cpu, long rects, long uploads, std::size_t periods) {
    const double n = static_cast<double>(std::max<std::size_t>(1, periods));
    return {cpu * 1e6 / n, static_cast<double>(rects) / n, static_cast<double>(uploads) / n};
}

// The race window over a card drawn from a fixed seed, raced at kPeriodMs; the places
// the runners stood at go to `places`.
Period RaceTheGame(QSize size, Places& places) {
    MessageBoxPrompter prompter;
    ScriptedRandom random(20270101);
    Game game(prompter, random, QDir(bench::StarterFolder()), bench::SettingsPath());
    RaceClock clock(game);
    RaceWindow window(game);
    window.start();
    game.setRaceSpeed(kPeriodMs);
    window.resize(size.isEmpty() ? window.sizeHint() : size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::abort();
    }
    PressRaceButton(game);
    QTest::qWait(50);
    RepaintCounter counter(window.findChild<QWidget*>(QStringLiteral("track")));
    std::array<QWidget*, 6> runners{};
    for (int k = 1; k <= 6; ++k) {
        runners[static_cast<std::size_t>(k - 1)] =
            window.findChild<QWidget*>(QStringLiteral("picUma%1").arg(k));
    }
    places.clear();
    places.reserve(2000);
    QEventLoop loop;
    QObject::connect(&game, &Game::runnersMoved, &loop, [&] {
        if (!game.raceClockRunning()) {
            return;
        }
        std::array<QRect, 6> at;
        for (std::size_t i = 0; i < 6; ++i) {
            at[i] = runners[i]->geometry();
        }
        places.push_back(at);
    });
    QObject::connect(&game, &Game::raceClockChanged, &loop, [&] {
        if (!game.raceClockRunning()) {
            loop.quit();
        }
    });
    const long uploads = gUploads;
    const double cpu = CpuSeconds();
    if (game.course() == race::Course::Course1600) {
        PressCourseButton(game);
    } else {
        PressRaceButton(game);
    }
    loop.exec();
    // The last frame goes to the screen before the clock is read.
    QCoreApplication::processEvents();
    const Period figures =
        PerPeriod(CpuSeconds() - cpu, counter.rects, gUploads - uploads, places.size());
    game.stopAllTimers();
    return figures;
}

// The plainest window showing the same thing: the track picture drawn where the game
// draws it on every repaint, six labels moved to where the game's runners stood.
class PlainTrack : public QWidget {
public:
    PlainTrack() : track_(QStringLiteral(":/assets/track.png")) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const SceneFit fit = FitScene(size(), 1.0);
        const QRect shown(fit.offset, QSize(ScaledPixels(kTrackPixels.width(), fit.scale),
                                            ScaledPixels(kTrackPixels.height(), fit.scale)));
        if (!shown.contains(rect())) {
            painter.fillRect(rect(), QColor(kTurfGreen));
        }
        DrawPixelArt(painter, shown, track_);
    }

private:
    QPixmap track_;
};

Period MoveThePlainLabels(QSize size, const Places& places) {
    PlainTrack window;
    window.resize(size.isEmpty() ? QSize(1026, 712) : size);
    std::array<QLabel*, 6> runners{};
    for (int k = 1; k <= 6; ++k) {
        const QRect at = places.front()[static_cast<std::size_t>(k - 1)];
        QPixmap picture(QStringLiteral(":/assets/runner%1_right.png").arg(k));
        auto* label = new QLabel(&window);
        label->setPixmap(picture.scaled(at.size(), Qt::IgnoreAspectRatio,
                                        at.width() % 33 == 0 ? Qt::FastTransformation
                                                             : Qt::SmoothTransformation));
        label->setGeometry(at);
        runners[static_cast<std::size_t>(k - 1)] = label;
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::abort();
    }
    QTest::qWait(50);
    RepaintCounter counter(&window);
    std::size_t next = 0;
    QEventLoop loop;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, &loop, [&] {
        if (next == places.size()) {
            loop.quit();
            return;
        }
        for (std::size_t i = 0; i < 6; ++i) {
            runners[i]->move(places[next][i].topLeft());
        }
        ++next;
    });
    const long uploads = gUploads;
    const double cpu = CpuSeconds();
    ticks.start(kPeriodMs);
    loop.exec();
    QCoreApplication::processEvents();
    return PerPeriod(CpuSeconds() - cpu, counter.rects, gUploads - uploads, places.size());
}

// Each iteration races the game, then moves the plain labels through its places, so
// whatever else the machine does falls on both alike.
void BM_Race(benchmark::State& state) {
    const QSize size = state.range(0) == 0 ? QSize() : QSize(1920, 1080);
    Period game;
    Period plain;
    Places places;
    long races = 0;
    for (auto _ : state) {
        const Period g = RaceTheGame(size, places);
        const Period p = MoveThePlainLabels(size, places);
        game = {game.cpuUs + g.cpuUs, game.rects + g.rects, game.uploads + g.uploads};
        plain = {plain.cpuUs + p.cpuUs, plain.rects + p.rects, plain.uploads + p.uploads};
        ++races;
    }
    const double n = static_cast<double>(std::max(1L, races));
    state.counters["cpu_us"] = game.cpuUs / n;
    state.counters["rects"] = game.rects / n;
    state.counters["uploads"] = game.uploads / n;
    state.counters["plain_cpu_us"] = plain.cpuUs / n;
    state.counters["plain_rects"] = plain.rects / n;
    state.counters["plain_uploads"] = plain.uploads / n;
    state.counters["periods"] = static_cast<double>(places.size());
}
BENCHMARK(BM_Race)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    gallopa::bench::PrepareWindowRun();
    QApplication app(argc, argv);
    QApplication::setFont(gallopa::GameFont(1.0));
    using gallopa::bench::FloorPair;
    std::vector<FloorPair> pairs;
    for (const char* size : {"BM_Race/0", "BM_Race/1"}) {
        for (const char* figure : {"cpu_us", "rects", "uploads"}) {
            pairs.push_back({size, size, figure, std::string("plain_") + figure});
        }
    }
    return gallopa::bench::RunWithFloors(argc, argv, pairs);
}
