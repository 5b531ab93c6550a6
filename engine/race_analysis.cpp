// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/race_analysis.h"

#include "engine/random_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gallopa::race {

// Runs one field through many races on several threads, counts who placed and turns the counts
// into chances, odds and expected returns. start() launches workers that claim numbered chunks;
// each chunk draws from its own seeded generator, so a completed total does not depend on the
// number of threads. Workers merge their counts under countsMutex_, and the last to leave
// announces the end. FiguresOf and BestTicketsOf then work on the finished counts.
void AnalysisCounts::addRace(const std::array<int, 3>& places) {
    ++races;
    const auto [first, second, third] = places;
    // Places count as filled from the front: a 0 ends the race's entries, so a race without a
    // winner raises all three shortfall counters.
    if (first == 0) {
        ++noWinner;
        ++fewerThanTwo;
        ++fewerThanThree;
        return;
    }
    ++wins[static_cast<std::size_t>(first - 1)];
    if (second == 0) {
        ++fewerThanTwo;
        ++fewerThanThree;
        return;
    }
    ++seconds[static_cast<std::size_t>(second - 1)];
    // PairSlot ignores order, so 3-5 and 5-3 both land in slot 10.
    ++pairs[static_cast<std::size_t>(PairSlot(first, second))];
    if (third == 0) {
        ++fewerThanThree;
        return;
    }
    ++thirds[static_cast<std::size_t>(third - 1)];
    ++trifecta[static_cast<std::size_t>(first - 1)][static_cast<std::size_t>(second - 1)]
              [static_cast<std::size_t>(third - 1)];
}

void AnalysisCounts::merge(const AnalysisCounts& other) {
    races += other.races;
    for (std::size_t i = 0; i < wins.size(); ++i) {
        wins[i] += other.wins[i];
        seconds[i] += other.seconds[i];
        thirds[i] += other.thirds[i];
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        pairs[i] += other.pairs[i];
    }
    for (std::size_t a = 0; a < 6; ++a) {
        for (std::size_t b = 0; b < 6; ++b) {
            for (std::size_t c = 0; c < 6; ++c) {
                trifecta[a][b][c] += other.trifecta[a][b][c];
            }
        }
    }
    noWinner += other.noWinner;
    fewerThanTwo += other.fewerThanTwo;
    fewerThanThree += other.fewerThanThree;
}

std::uint64_t AnalysisCounts::inFirstThree(int frame) const {
    const auto f = static_cast<std::size_t>(frame - 1);
    return wins[f] + seconds[f] + thirds[f];
}

std::uint64_t AnalysisCounts::trio(int a, int b, int c) const {
    const std::array<std::size_t, 3> f{static_cast<std::size_t>(a - 1),
                                       static_cast<std::size_t>(b - 1),
                                       static_cast<std::size_t>(c - 1)};
    // The table keeps the finishing order, so a trio is the sum of its six permutations.
    return trifecta[f[0]][f[1]][f[2]] + trifecta[f[0]][f[2]][f[1]] + trifecta[f[1]][f[0]][f[2]] +
           trifecta[f[1]][f[2]][f[0]] + trifecta[f[2]][f[0]][f[1]] + trifecta[f[2]][f[1]][f[0]];
}

// The chunk count rounds up so that a remainder gets its own chunk; zero races give zero chunks.
RaceAnalysis::RaceAnalysis(const AnalysisSetup& setup)
    : setup_(setup), chunks_((setup.races + kChunkRaces - 1) / kChunkRaces) {
    // What a race card leaves behind: the field at the start of its course.
    field_.placeAtStandardStart();
    if (setup.course == Course::Course1600) {
        field_.placeAtCourse1600Start();
    }
    for (int k = 1; k <= 6; ++k) {
        field_.runner(k).p = setup.params[static_cast<std::size_t>(k - 1)];
    }
}

// The workers use this object's members, so they must be joined before those go. Each finishes at
// most the chunk it holds.
RaceAnalysis::~RaceAnalysis() {
    cancel();
    wait();
}

void RaceAnalysis::run(unsigned threads) {
    start(threads);
    wait();
}

void RaceAnalysis::start(unsigned threads, std::function<void()> whenFinished) {
    // Only the first call starts anything; a later one returns at once and its callback is
    // dropped.
    if (started_.exchange(true)) {
        return;
    }
    {
        const std::lock_guard lock(finishMutex_);
        whenFinished_ = std::move(whenFinished);
    }
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    // No more threads than chunks, but at least one: 3 chunks with 8 threads asked start 3, and
    // zero chunks still start one.
    threads = static_cast<unsigned>(std::clamp<std::uint64_t>(chunks_, 1, threads));
    threads_.reserve(threads);
    // The starter counts as a thread until its own leave() below. Otherwise a quick first worker
    // could bring the count to zero and announce the end while others are still being started.
    runningThreads_.fetch_add(1); // the starter
    for (unsigned i = 0; i < threads; ++i) {
        // Counted before the thread exists, because it may reach leave() before emplace_back
        // returns.
        runningThreads_.fetch_add(1);
        try {
            threads_.emplace_back([this] { work(); });
        } catch (...) {
            // The threads already running do the work; the system would give no more.
            runningThreads_.fetch_sub(1);
            // With no worker at all, the starter's count is dropped without leave(), so the caller
            // gets the exception and no end is announced.
            if (threads_.empty()) {
                runningThreads_.fetch_sub(1);
                throw;
            }
            break;
        }
    }
    leave();
}

void RaceAnalysis::wait() {
    for (std::jthread& thread : threads_) {
        // The check lets wait() run again, as the destructor does after run().
        if (thread.joinable()) {
            thread.join();
        }
    }
}

bool RaceAnalysis::waitFor(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(finishMutex_);
    // The predicate also covers an end announced before this call; the result is false only if the
    // timeout passes first.
    return finishedSignal_.wait_for(lock, timeout, [this] { return allStopped_; });
}

void RaceAnalysis::forgetWhenFinished() {
    // leave() calls the callback under this same lock, so once this returns the callback has
    // either finished or will not run.
    const std::lock_guard lock(finishMutex_);
    whenFinished_ = nullptr;
}

void RaceAnalysis::leave() {
    // fetch_sub returns the old value, so only the thread that sees 1 is the last.
    if (runningThreads_.fetch_sub(1) != 1) {
        return;
    }
    const std::lock_guard lock(finishMutex_);
    allStopped_ = true;
    finishedSignal_.notify_all();
    if (whenFinished_) {
        // Runs on whichever thread leaves last, possibly the one inside start(), with finishMutex_
        // held. The callback must therefore not call waitFor() or forgetWhenFinished(), nor
        // wait(), which could join its own thread.
        whenFinished_();
    }
}

void RaceAnalysis::cancel() {
    cancel_.store(true);
}

AnalysisCounts RaceAnalysis::counts() const {
    const std::lock_guard lock(countsMutex_);
    return total_;
}

std::uint64_t RaceAnalysis::ChunkSeed(std::uint64_t seed, std::uint64_t chunk) {
    std::uint64_t state = seed;
    // Mixing the seed before adding the chunk keeps nearby seeds apart: with a plain sum, seed 5
    // chunk 1 and seed 6 chunk 0 would run the same races.
    state = SplitMix64(state) + chunk;
    return SplitMix64(state);
}

void RaceAnalysis::work() {
    while (!cancel_.load(std::memory_order_relaxed)) {
        // Each number goes to one worker. Relaxed order is enough, since results are handed over
        // under the mutex.
        const std::uint64_t chunk = nextChunk_.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= chunks_) {
            break;
        }
        // Counting locally takes the lock once per chunk, and a cancelled analysis still holds
        // whole chunks only.
        AnalysisCounts counts;
        runChunk(chunk, counts);
        {
            const std::lock_guard lock(countsMutex_);
            total_.merge(counts);
            // Under the lock, so that a reader never sees more races done than counted.
            racesDone_.fetch_add(counts.races, std::memory_order_release);
        }
    }
    leave();
}

namespace {

template <Course course>
void RunRaces(const Race& field, std::uint64_t races, RandomSource& random,
              AnalysisCounts& counts) {
    Race race;
    for (std::uint64_t n = 0; n < races; ++n) {
        // A fresh copy each time, so nothing from the last race carries over; only the generator
        // runs on.
        race = field;
        race.start(random);
        // The engine arms the end by the period in which the last runner still short of
        // the post takes its last allowed step; the bound only guards against a fault.
        for (int period = 0; period <= kMaxStepsToPost; ++period) {
            if (race.tick(course).endArmed) {
                break;
            }
        }
        counts.addRace(race.places().frames);
    }
}

} // namespace

void RaceAnalysis::runChunk(std::uint64_t chunk, AnalysisCounts& counts) const {
    const std::uint64_t first = chunk * kChunkRaces;
    // The last chunk takes what is left: 5 races beyond two full chunks make chunk 2 run 5.
    const std::uint64_t races = std::min(kChunkRaces, setup_.races - first);
    SeededRandom random(ChunkSeed(setup_.seed, chunk));
    if (setup_.course == Course::Standard) {
        RunRaces<Course::Standard>(field_, races, random, counts);
    } else {
        RunRaces<Course::Course1600>(field_, races, random, counts);
    }
}

AnalysisFigures FiguresOf(const AnalysisSetup& setup, const AnalysisCounts& counts,
                          unsigned threads, const std::optional<BoardOdds>& board) {
    AnalysisFigures figures;
    figures.course = setup.course;
    figures.races = counts.races;
    figures.seed = setup.seed;
    figures.threads = threads;
    // Divides by the races counted, not those asked for, so the figures of a cancelled analysis
    // keep their proportions.
    const auto chance = [&](std::uint64_t n) { return Chance(n, counts.races); };
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        FrameFigures& f = figures.frames[i];
        f.frame = k;
        f.wins = counts.wins[i];
        f.winChance = chance(f.wins);
        f.fairOdds = FairOdds(f.winChance);
        f.firstThreeChance = chance(counts.inFirstThree(k));
        if (board) {
            f.boardOdds = board->win[i];
            f.expectedReturn = ExpectedReturn(board->win[i], f.winChance);
        }
    }
    for (int slot = 0; slot < kPairCount; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        PairFigures& p = figures.pairs[i];
        p.frames = PairFrames(slot);
        p.count = counts.pairs[i];
        p.chance = chance(p.count);
        p.fairOdds = FairOdds(p.chance);
        if (board) {
            p.boardOdds = board->pairs[i];
            p.expectedReturn = ExpectedReturn(board->pairs[i], p.chance);
        }
    }
    figures.noWinner = counts.noWinner;
    figures.fewerThanTwo = counts.fewerThanTwo;
    figures.fewerThanThree = counts.fewerThanThree;
    return figures;
}

namespace {

// The first row of the highest return, as the player reads the table top down.
template <typename Rows> std::optional<int> BestRow(const Rows& rows) {
    std::optional<int> best;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        // Rows without a return are skipped, and only a strictly higher one replaces the best, so
        // a tie stays with the upper row.
        if (r.expectedReturn &&
            (!best || *r.expectedReturn > *rows[static_cast<std::size_t>(*best)].expectedReturn)) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace

BestTickets BestTicketsOf(const AnalysisFigures& figures) {
    // Without races every chance is 0, and the first row would win with a return of 0.
    if (figures.races == 0) {
        return {};
    }
    const std::optional<int> frameRow = BestRow(figures.frames);
    // Frames are given by number, pairs by slot: frame row 2 becomes 3, while pair row 10 stays
    // 10.
    return {frameRow ? std::optional<int>(*frameRow + 1) : std::nullopt, BestRow(figures.pairs)};
}

double Chance(std::uint64_t count, std::uint64_t races) {
    return races == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(races);
}

double FairOdds(double chance) {
    // A result that never came up has no finite fair odds.
    return chance > 0.0 ? 1.0 / chance : std::numeric_limits<double>::infinity();
}

double ExpectedReturn(int oddsTenths, double chance) {
    // The return on a stake of 100: odds of 123 tenths at a chance of 0.1 give 123, and above 100
    // the ticket gains on average.
    return static_cast<double>(oddsTenths) * 100.0 / 10.0 * chance;
}

double StandardError(double chance, std::uint64_t races) {
    // A chance of 0.5 over 10000 races gives 0.005. At a chance of 0 or 1 the result is 0 however
    // few the races.
    return races == 0 ? 0.0 : std::sqrt(chance * (1.0 - chance) / static_cast<double>(races));
}

} // namespace gallopa::race
