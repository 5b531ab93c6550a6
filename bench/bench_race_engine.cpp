// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How fast the race engine runs: one period of the race timer on a running field, and
// whole races from StartRace to the end arming, on both courses. The fields are drawn
// up front from the horse editor's ranges with the condition of the day applied, so
// the timed loop is the engine alone.
//
// The engine is also raced against the plainest loop over the same rule tables that
// still decides a race: positions, run states, places, step counts and the end, with
// none of the engine's reports. Both run the same started races and must agree on
// every place and every step count before anything is timed.

#include "engine/race_engine.h"
#include "engine/random_source.h"
#include "tests/support/random_field.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace gallopa;
using namespace gallopa::race;

using Field = std::array<Params, 6>;

std::vector<Field> DrawFields(std::size_t count) {
    ScriptedRandom random(20270101);
    std::vector<Field> fields(count);
    for (Field& field : fields) {
        field = gallopa::test::DrawRandomField(random);
    }
    return fields;
}

// What a race card leaves behind: the field on the start of its course.
void Card(Race& race, const Field& field, Course course) {
    race.placeAtStandardStart();
    if (course == Course::Course1600) {
        race.placeAtCourse1600Start();
    }
    for (int k = 1; k <= 6; ++k) {
        race.runner(k).p = field[static_cast<std::size_t>(k - 1)];
    }
}

void BM_Tick(benchmark::State& state, Course course) {
    const std::vector<Field> fields = DrawFields(256);
    ScriptedRandom random(7);
    std::vector<Race> starts(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Card(starts[i], fields[i], course);
        starts[i].start(random);
    }
    // Back to a fresh start once the end is armed, so every measured tick moves a
    // running field; the copy costs a few hundred bytes once every couple of hundred
    // periods.
    std::size_t next = 0;
    Race race = starts[next];
    for (auto _ : state) {
        const TickResult result = race.tick(course);
        benchmark::DoNotOptimize(result);
        if (race.endArmed()) {
            next = (next + 1) % starts.size();
            race = starts[next];
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_WholeRace(benchmark::State& state, Course course) {
    const std::vector<Field> fields = DrawFields(1024);
    ScriptedRandom random(11);
    Race race;
    std::size_t next = 0;
    std::int64_t periods = 0;
    for (auto _ : state) {
        Card(race, fields[next], course);
        next = (next + 1) % fields.size();
        race.start(random);
        // The engine ends every race; the bound only keeps a broken build from hanging.
        for (int period = 0; period < 2 * kMaxStepsToPost; ++period) {
            ++periods;
            if (race.tick(course).endArmed) {
                break;
            }
        }
        benchmark::DoNotOptimize(race.places());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["periods_per_race"] =
        benchmark::Counter(static_cast<double>(periods) / static_cast<double>(state.iterations()));
}

// The reference: the rule tables written out once more as straight-line code.
struct PlainRunner {
    int left = 0;
    int top = 0;
    int state = 0;
    int dash = 0;
    int spurt = 0;
    int steps = 0;
    bool running = false;
    bool finished = false;
    bool out = false;
    Params p{};
};

struct PlainRace {
    std::array<PlainRunner, 6> runners{};
    std::array<std::uint8_t, 6> order{};
    std::array<int, 3> places{};
    int placed = 0;
    int done = 0; // finished or out
    bool armed = false;
};

PlainRace PlainFrom(const Race& race) {
    PlainRace plain;
    for (int k = 1; k <= 6; ++k) {
        const Runner& r = race.runner(k);
        plain.runners[static_cast<std::size_t>(k - 1)] = {
            r.left, r.top, r.runState, r.dashMarkX, r.spurtMarkX, 0, true, false, false, r.p};
    }
    plain.order = kStartOrderTable[static_cast<std::size_t>(race.startOrderRow())];
    return plain;
}

// Frame 1 starts on the rail, so its opening rows are those of the outer lanes with no
// drift and the rail itself as the line.
constexpr std::array<int, 7> kPlainDashDrift{0, 0, 10, 20, 40, 50, 60};
constexpr std::array<int, 7> kPlainDrift{0, 0, 5, 10, 20, 30, 40};
constexpr std::array<int, 7> kPlainHomeDriftY{0, 6840, 6940, 6940, 6940, 6940, 6940};
constexpr std::array<int, 7> kPlainBackDriftY{0, 3360, 3240, 3240, 3240, 3240, 3240};

// One period; true when it armed the end.
template <Course course> bool PlainPeriod(PlainRace& race) {
    bool armedNow = false;
    for (const std::uint8_t frame : race.order) {
        PlainRunner& r = race.runners[frame - 1u];
        if (!r.running) {
            continue;
        }
        ++r.steps;
        const Params& p = r.p;
        const int t = r.top;
        const int l = r.left;
        const int s = r.state;
        int dt = 0;
        int dl = 0;
        int ns = s;
        bool post = false;
        bool stop = false;
        bool moved = true;
        bool open = false; // still on the rows before the home straight
        if (s == 0) {
            open = true;
            if constexpr (course == Course::Standard) {
                const int driftY = kPlainHomeDriftY[frame];
                if (t >= driftY && l <= r.dash) {
                    dt = -kPlainDashDrift[frame];
                    dl = p[4];
                } else if (t >= 6840 && l <= p[0]) {
                    dt = t >= driftY ? -kPlainDrift[frame] : 0;
                    dl = p[5];
                } else if (l >= p[0] && t >= 6120) {
                    dt = -p[6];
                    dl = p[7];
                } else if (l >= p[0] && t >= 5040) {
                    dt = -p[7];
                    dl = p[8];
                } else if (l >= p[0] && t >= 4080) {
                    dt = -p[7];
                    dl = -p[8];
                } else if (t >= p[1] && l >= 11400) {
                    dt = -p[6];
                    dl = -p[7];
                } else if (t <= p[1] && l > p[2]) {
                    dl = -p[9];
                } else {
                    open = false;
                }
            } else {
                const int driftY = kPlainBackDriftY[frame];
                if (t <= driftY && l >= r.dash) {
                    dt = kPlainDashDrift[frame];
                    dl = -p[4];
                } else if (t <= 3360 && l > p[2]) {
                    dt = t <= driftY ? kPlainDrift[frame] : 0;
                    dl = -p[9];
                } else if (l <= p[2] && t <= 4080) {
                    dt = p[10];
                    dl = -p[11];
                } else if (l <= p[2] && t <= 5040) {
                    dt = p[11];
                    dl = -p[12];
                } else if (l <= p[2] && t <= 6120) {
                    dt = p[11];
                    dl = p[12];
                } else {
                    open = false;
                }
            }
        }
        if (!open) {
            if (course == Course::Standard && l <= p[2] && t <= 6120) {
                if (t <= 4080) {
                    dt = p[10];
                    dl = -p[11];
                } else if (t <= 5040) {
                    dt = p[11];
                    dl = -p[12];
                } else {
                    dt = p[11];
                    dl = p[12];
                }
            } else if (t <= p[3] && l <= 3480) {
                dt = p[10];
                dl = p[11];
                ns = 1;
            } else if (s == 1 && t >= p[3]) {
                if (l < r.spurt) {
                    dl = p[13];
                } else {
                    dl = p[14];
                    post = true;
                }
            } else if (s == 2 && t >= p[3] && l < 13240) {
                dl = p[14];
            } else if (s == 2 && l >= 13240) {
                stop = true;
            } else {
                moved = false;
            }
        }
        r.top = t + dt;
        r.left = l + dl;
        if (post && r.left + kRunnerSize >= kPostX) {
            ns = 2;
            r.finished = true;
            ++race.done;
            if (race.placed < 3) {
                race.places[static_cast<std::size_t>(race.placed++)] = frame;
            } else {
                armedNow = true;
            }
        }
        r.state = ns;
        if (stop) {
            r.running = false;
            r.state = 0;
        } else if (!moved || (dt == 0 && dl == 0 && ns == s) ||
                   (!r.finished && r.steps >= kMaxStepsToPost)) {
            r.running = false;
            r.out = true;
            race.done += r.finished ? 0 : 1;
        }
    }
    if (!race.armed && !armedNow && race.done == 6) {
        armedNow = true;
    }
    race.armed = race.armed || armedNow;
    return armedNow;
}

// Whole races from their start to the end arming, by `period`, which runs one period and
// says whether it armed the end; returns the periods run. One loop for the engine and the
// plain loop, so that the two are timed alike.
template <typename AnyRace, typename Period>
std::int64_t WholeRaces(const std::vector<AnyRace>& starts, std::vector<AnyRace>& ends,
                        Period period) {
    std::int64_t periods = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        AnyRace& race = ends[i];
        race = starts[i];
        for (int n = 0; n < 2 * kMaxStepsToPost; ++n) {
            ++periods;
            if (period(race)) {
                break;
            }
        }
        benchmark::DoNotOptimize(race);
    }
    return periods;
}

template <Course course>
std::int64_t EngineRaces(const std::vector<Race>& starts, std::vector<Race>& ends) {
    return WholeRaces(starts, ends, [](Race& race) { return race.tick(course).endArmed; });
}

template <Course course>
std::int64_t PlainRaces(const std::vector<PlainRace>& starts, std::vector<PlainRace>& ends) {
    return WholeRaces(starts, ends, [](PlainRace& race) { return PlainPeriod<course>(race); });
}

template <Course course> void BM_EngineAgainstPlainLoop(benchmark::State& state) {
    const std::vector<Field> fields = DrawFields(512);
    ScriptedRandom random(13);
    std::vector<Race> starts(fields.size());
    std::vector<PlainRace> plainStarts(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Card(starts[i], fields[i], course);
        starts[i].start(random);
        plainStarts[i] = PlainFrom(starts[i]);
    }
    std::vector<Race> ends(starts.size());
    std::vector<PlainRace> plainEnds(starts.size());
    const std::int64_t periods = EngineRaces<course>(starts, ends);
    if (PlainRaces<course>(plainStarts, plainEnds) != periods) {
        state.SkipWithError("the plain loop and the engine ran a different number of periods");
        return;
    }
    for (std::size_t i = 0; i < ends.size(); ++i) {
        bool same = ends[i].places().frames == plainEnds[i].places;
        for (int k = 1; k <= 6; ++k) {
            const PlainRunner& plain = plainEnds[i].runners[static_cast<std::size_t>(k - 1)];
            same = same && ends[i].runner(k).steps == plain.steps &&
                   ends[i].runner(k).left == plain.left && ends[i].runner(k).top == plain.top;
        }
        if (!same) {
            state.SkipWithError("the plain loop and the engine disagree on a race");
            return;
        }
    }

    // Turn about, so that whatever else the machine does falls on both alike.
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{};
    Clock::duration plainTime{};
    bool engineFirst = true;
    for (auto _ : state) {
        for (int half = 0; half < 2; ++half) {
            const auto begin = Clock::now();
            if (engineFirst == (half == 0)) {
                EngineRaces<course>(starts, ends);
                engineTime += Clock::now() - begin;
            } else {
                PlainRaces<course>(plainStarts, plainEnds);
                plainTime += Clock::now() - begin;
            }
        }
        engineFirst = !engineFirst;
    }
    const double runs = static_cast<double>(state.iterations()) * static_cast<double>(periods);
    const double engineNs = std::chrono::duration<double, std::nano>(engineTime).count() / runs;
    const double plainNs = std::chrono::duration<double, std::nano>(plainTime).count() / runs;
    state.counters["engine_ns_per_period"] = engineNs;
    state.counters["loop_ns_per_period"] = plainNs;
    // Above 1 the engine is the faster of the two.
    state.counters["engine_speed_vs_loop"] = plainNs / engineNs;
}

BENCHMARK_TEMPLATE(BM_EngineAgainstPlainLoop, Course::Standard)
    ->Name("BM_EngineAgainstPlainLoop/standard");
BENCHMARK_TEMPLATE(BM_EngineAgainstPlainLoop, Course::Course1600)
    ->Name("BM_EngineAgainstPlainLoop/course1600");
BENCHMARK_CAPTURE(BM_Tick, standard, Course::Standard);
BENCHMARK_CAPTURE(BM_Tick, course1600, Course::Course1600);
BENCHMARK_CAPTURE(BM_WholeRace, standard, Course::Standard);
BENCHMARK_CAPTURE(BM_WholeRace, course1600, Course::Course1600);

} // namespace

BENCHMARK_MAIN();
