// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The true chances of a card: many whole races of the six runners, run exactly as the
// game runs them (the same start draws, every period by the same Race::tick), counted
// on all cores. Plain C++ with no Qt; the game's window and the command-line tool both
// show what it counts.
//
// The races are cut into fixed chunks and every chunk draws from its own generator,
// seeded from the analysis seed and the chunk's number, so one seed gives the same
// figures whatever the number of threads. A race is counted once its end is armed (the
// fourth runner past the post, or every runner past the post or out): its places can
// no longer change by then.

#include "engine/pair_slot.h"
#include "engine/race_engine.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace gallopa::race {

// What a number of races showed.
struct AnalysisCounts {
    std::uint64_t races = 0;
    // First, second and third place, by frame.
    std::array<std::uint64_t, 6> wins{};
    std::array<std::uint64_t, 6> seconds{};
    std::array<std::uint64_t, 6> thirds{};
    // First and second in either order, by PairSlot.
    std::array<std::uint64_t, kPairCount> pairs{};
    // First, second and third in that order: trifecta[a-1][b-1][c-1].
    std::array<std::array<std::array<std::uint64_t, 6>, 6>, 6> trifecta{};
    // Races that ended with no winner, with fewer than two and with fewer than three
    // runners past the post (runners out of the race fill no place).
    std::uint64_t noWinner = 0;
    std::uint64_t fewerThanTwo = 0;
    std::uint64_t fewerThanThree = 0;

    // The places of one race (frames, 0 = empty).
    void addRace(const std::array<int, 3>& places);
    void merge(const AnalysisCounts& other);

    // Races in which the frame came first, second or third.
    std::uint64_t inFirstThree(int frame) const;
    // Races in which the three frames took the first three places in any order.
    std::uint64_t trio(int a, int b, int c) const;

    friend bool operator==(const AnalysisCounts&, const AnalysisCounts&) = default;
};

// What is analysed: the six runners' parameters with the condition of the day
// applied, the course, how many races and the seed.
struct AnalysisSetup {
    std::array<Params, 6> params{};
    Course course = Course::Standard;
    std::uint64_t races = 1'000'000;
    std::uint64_t seed = 1;
};

class RaceAnalysis {
public:
    // Races per chunk: small enough for the figures to firm up smoothly and for a
    // cancellation to take hold at once, large enough that handing out chunks costs
    // nothing.
    static constexpr std::uint64_t kChunkRaces = 4096;

    explicit RaceAnalysis(const AnalysisSetup& setup);
    // Cancels the work and waits for the threads.
    ~RaceAnalysis();
    RaceAnalysis(const RaceAnalysis&) = delete;
    RaceAnalysis& operator=(const RaceAnalysis&) = delete;

    // Runs every race on `threads` threads (0: one per core) and returns when they are
    // all counted or the work was cancelled.
    void run(unsigned threads = 0);
    // The same in the background: returns at once. Call once. `whenFinished`, if given,
    // is called once, on the thread that stopped last, the moment every thread has
    // stopped: it should only hand the news on (post an event), never wait.
    void start(unsigned threads = 0, std::function<void()> whenFinished = {});
    void wait();
    // Waits until every thread has stopped, or `timeout` has passed; true once they have.
    // It wakes the moment the last one stops, not at the next tick of a clock.
    bool waitFor(std::chrono::milliseconds timeout) const;
    // Once this returns, `whenFinished` is neither running nor ever called: for one who
    // goes away before the analysis does.
    void forgetWhenFinished();
    // Stops handing out chunks; the chunks under way are finished and counted. Safe
    // from any thread.
    void cancel();

    // From any thread, while the work runs or after: the races counted so far (whole
    // chunks), and the counts of those races.
    std::uint64_t racesDone() const { return racesDone_.load(std::memory_order_acquire); }
    AnalysisCounts counts() const;
    std::uint64_t racesPlanned() const { return setup_.races; }
    // Every thread has stopped: all races are counted, or the work was cancelled.
    bool finished() const { return started_.load() && runningThreads_.load() == 0; }
    bool cancelled() const { return cancel_.load(); }

    // The seed of a chunk's generator.
    static std::uint64_t ChunkSeed(std::uint64_t seed, std::uint64_t chunk);

private:
    void work();
    // A thread, or the starter, is done; the last one says so.
    void leave();
    void runChunk(std::uint64_t chunk, AnalysisCounts& counts) const;

    const AnalysisSetup setup_;
    Race field_; // the field at the start of its course, as the card leaves it
    std::uint64_t chunks_ = 0;

    // On a cache line of their own: every thread writes them now and then, and every
    // race reads the field beside them.
    alignas(64) std::atomic<std::uint64_t> nextChunk_{0};
    std::atomic<std::uint64_t> racesDone_{0};
    std::atomic<bool> cancel_{false};
    // The threads at work, and the starter until every thread is started, so the count
    // only comes to 0 once, and for good.
    std::atomic<int> runningThreads_{0};
    std::atomic<bool> started_{false};

    mutable std::mutex finishMutex_;
    mutable std::condition_variable finishedSignal_;
    bool allStopped_ = false; // under finishMutex_
    std::function<void()> whenFinished_;

    mutable std::mutex countsMutex_; // taken once per chunk, never inside the race loop
    AnalysisCounts total_;

    std::vector<std::jthread> threads_;
};

// The odds on the board in whole tenths (41 = 4.1), by frame and by PairSlot.
struct BoardOdds {
    std::array<int, 6> win{};
    std::array<int, kPairCount> pairs{};
};

// One frame of a report. The board's figures are there only when the card has a board.
struct FrameFigures {
    int frame = 0;
    std::uint64_t wins = 0;
    double winChance = 0;
    double fairOdds = 0; // infinity for a frame that never won
    double firstThreeChance = 0;
    std::optional<int> boardOdds;         // tenths
    std::optional<double> expectedReturn; // coins a 100-coin ticket brings back on average
};

// One quinella pair of a report, in board order.
struct PairFigures {
    std::array<int, 2> frames{};
    std::uint64_t count = 0;
    double chance = 0;
    double fairOdds = 0;
    std::optional<int> boardOdds;
    std::optional<double> expectedReturn;
};

// Everything an analysis found, as plain figures: what the window shows, the command
// line prints and a saved report holds are all read from this one value.
struct AnalysisFigures {
    Course course = Course::Standard;
    std::uint64_t races = 0; // counted so far
    std::uint64_t seed = 0;
    unsigned threads = 0;
    std::array<FrameFigures, 6> frames{};
    std::array<PairFigures, kPairCount> pairs{};
    // Races that left the first, the second or the third place empty.
    std::uint64_t noWinner = 0;
    std::uint64_t fewerThanTwo = 0;
    std::uint64_t fewerThanThree = 0;
};

AnalysisFigures FiguresOf(const AnalysisSetup& setup, const AnalysisCounts& counts,
                          unsigned threads, const std::optional<BoardOdds>& board = std::nullopt);

// The ticket of each kind whose board odds bring back the most on average, the first of
// equals in board order: a frame 1..6 and a pair slot. None until a race is counted, and
// none without a board.
struct BestTickets {
    std::optional<int> frame;
    std::optional<int> pairSlot;
};
BestTickets BestTicketsOf(const AnalysisFigures& figures);

// Figures for the window and the command-line tool.
double Chance(std::uint64_t count, std::uint64_t races);
// 1 / chance; infinity for a chance of 0.
double FairOdds(double chance);
// The coins a 100-coin ticket returns on average at board odds in tenths (41 = 4.1).
double ExpectedReturn(int oddsTenths, double chance);
// The standard error of a chance measured over `races` races.
double StandardError(double chance, std::uint64_t races);

} // namespace gallopa::race
