// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How fast the race analysis counts races, on one thread and on many, and how well it
// scales: each measurement runs the analysis on one thread and on the chosen number in
// turn, with the same races per thread, so that whatever else the machine is doing
// falls on both alike. The efficiency is the many-thread rate over threads × the
// one-thread rate.

#include "engine/race_analysis.h"
#include "engine/random_source.h"
#include "tests/support/random_field.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include <sys/resource.h>

namespace {

using namespace gallopa;
using namespace gallopa::race;

// A card as the game deals one: six horses of any running type with the condition of
// the day applied.
std::array<Params, 6> Card(std::uint64_t seed) {
    ScriptedRandom random(seed);
    return gallopa::test::DrawRandomField(random);
}

// The processor time of the whole program so far, every thread together.
double ProcessSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Timing {
    double seconds = 0;    // from start to the last race counted
    double cpuSeconds = 0; // processor time the threads were given meanwhile
};

Timing Analyse(const std::array<Params, 6>& field, Course course, std::uint64_t races,
               unsigned threads, std::uint64_t seed) {
    const double cpuBegin = ProcessSeconds();
    const auto begin = std::chrono::steady_clock::now();
    RaceAnalysis analysis({field, course, races, seed});
    analysis.run(threads);
    benchmark::DoNotOptimize(analysis.counts());
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - begin).count(), ProcessSeconds() - cpuBegin};
}

unsigned AllThreads() {
    return std::max(1u, std::thread::hardware_concurrency());
}

// Sixteen chunks per thread: long enough that starting the threads is lost in it.
constexpr std::uint64_t kRacesPerThread = 16 * RaceAnalysis::kChunkRaces;

void BM_Analysis(benchmark::State& state, Course course) {
    const unsigned threads = state.range(0) == 0 ? AllThreads() : unsigned(state.range(0));
    const auto field = Card(20270607);
    double oneThread = 0;
    double manyThreads = 0;
    double manyThreadsCpu = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        oneThread += Analyse(field, course, kRacesPerThread, 1, seed).seconds;
        const Timing many = Analyse(field, course, kRacesPerThread * threads, threads, seed);
        manyThreads += many.seconds;
        manyThreadsCpu += many.cpuSeconds;
        state.SetIterationTime(many.seconds);
        ++seed;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double oneRate = iterations * static_cast<double>(kRacesPerThread) / oneThread;
    const double manyRate =
        iterations * static_cast<double>(kRacesPerThread * threads) / manyThreads;
    state.counters["threads"] = threads;
    state.counters["races_per_second"] = manyRate;
    state.counters["one_thread_races_per_second"] = oneRate;
    state.counters["efficiency"] = manyRate / (oneRate * threads);
    // The share of the cores the threads were actually given: on a machine busy with
    // other work the efficiency cannot rise above it.
    state.counters["cpu_share"] = manyThreadsCpu / (manyThreads * threads);
}

// The figure a player waits for: a million races on every core.
void BM_MillionRaces(benchmark::State& state, Course course) {
    const auto field = Card(20270607);
    std::uint64_t seed = 1;
    double total = 0;
    for (auto _ : state) {
        const double seconds = Analyse(field, course, 1'000'000, 0, seed++).seconds;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["threads"] = AllThreads();
    state.counters["races_per_second"] = 1e6 * static_cast<double>(state.iterations()) / total;
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
    // 0 stands for every core.
    for (const int threads : {1, 2, 4, 8, 0}) {
        b->Arg(threads);
    }
    b->ArgName("threads")->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Analysis, standard, Course::Standard)->Apply(ThreadCounts);
BENCHMARK_CAPTURE(BM_Analysis, course1600, Course::Course1600)->Apply(ThreadCounts);
BENCHMARK_CAPTURE(BM_MillionRaces, standard, Course::Standard)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MillionRaces, course1600, Course::Course1600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
