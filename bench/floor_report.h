// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A benchmark that measures the game beside its floor, the same work done the plainest
// way, both in the same run: after Google Benchmark's own table it prints each figure of
// the game over the same figure of its floor, so the reader sees the ratio at once and
// the machine's mood of the day cancels out.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace gallopa::bench {

// One line of the closing table: `counter` of the benchmark `game` over `floorCounter`
// (the same counter when empty) of `floor`; an empty counter means the real time of an
// iteration.
struct FloorPair {
    std::string game;
    std::string floor;
    std::string counter;
    std::string floorCounter;
};

class FloorReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions, the median stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            Figures& f = figures_[run.run_name.function_name + nameArgs(run)];
            f.realTime = run.GetAdjustedRealTime();
            f.timeUnit = benchmark::GetTimeUnitString(run.time_unit);
            for (const auto& [name, counter] : run.counters) {
                f.counters[name] = counter.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints the ratios; a pair whose benchmarks did not run (filtered out) is left out.
    void printRatios(const std::vector<FloorPair>& pairs) const {
        std::printf("\n%-44s %-34s %12s %12s %7s\n", "figure", "floor", "game", "floor", "ratio");
        for (const FloorPair& p : pairs) {
            const auto g = figures_.find(p.game);
            const auto f = figures_.find(p.floor);
            if (g == figures_.end() || f == figures_.end()) {
                continue;
            }
            const double a = valueOf(g->second, p.counter);
            const double b =
                valueOf(f->second, p.floorCounter.empty() ? p.counter : p.floorCounter);
            const std::string what =
                p.game + (p.counter.empty() ? " (" + g->second.timeUnit + ")" : " " + p.counter);
            const std::string against =
                p.floor + (p.floorCounter.empty() ? "" : " " + p.floorCounter);
            std::printf("%-44s %-34s %12.4g %12.4g %7.2f\n", what.c_str(), against.c_str(), a, b,
                        b != 0 ? a / b : 0.0);
        }
    }

private:
    struct Figures {
        double realTime = 0;
        std::string timeUnit;
        std::map<std::string, double> counters;
    };

    static std::string nameArgs(const Run& run) {
        return run.run_name.args.empty() ? std::string() : "/" + run.run_name.args;
    }
    static double valueOf(const Figures& f, const std::string& counter) {
        if (counter.empty()) {
            return f.realTime;
        }
        const auto c = f.counters.find(counter);
        return c == f.counters.end() ? 0.0 : c->second;
    }

    std::map<std::string, Figures> figures_;
};

// main() of such a benchmark: runs what the command line selects, then the ratios.
inline int RunWithFloors(int argc, char** argv, const std::vector<FloorPair>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    FloorReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(pairs);
    benchmark::Shutdown();
    return 0;
}

} // namespace gallopa::bench
