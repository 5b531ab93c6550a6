// How fast the race engine runs: one period of the race timer on a running field, and
// whole races from StartRace to the end arming, on both courses. The fields are drawn
// up front from the horse editor's ranges with the condition of the day applied, so
// the timed loop is the engine alone.

#include "engine/condition.h"
#include "engine/figure_ranges.h"
#include "engine/race_engine.h"
#include "engine/random_source.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace gallopa;
using namespace gallopa::race;

using Field = std::array<Params, 6>;

std::vector<Field> DrawFields(std::size_t count) {
    ScriptedRandom random(20270101);
    std::vector<Field> fields(count);
    for (Field& field : fields) {
        for (Params& p : field) {
            const auto type = static_cast<RunningType>(random.drawWhole(0, 3));
            const auto mode =
                random.drawWhole(0, 1) == 0 ? EditorMode::Create : EditorMode::Purchase;
            p = DrawFigures(random, type, mode);
        }
        for (Params& p : field) {
            ApplyCondition(p, ConditionForRoll(random.drawWhole(0, 9)));
        }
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

BENCHMARK_CAPTURE(BM_Tick, standard, Course::Standard);
BENCHMARK_CAPTURE(BM_Tick, course1600, Course::Course1600);
BENCHMARK_CAPTURE(BM_WholeRace, standard, Course::Standard);
BENCHMARK_CAPTURE(BM_WholeRace, course1600, Course::Course1600);

} // namespace

BENCHMARK_MAIN();
