// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/random_source.h"

#include <chrono>
#include <cmath>

namespace gallopa {

// Turns 64-bit generator output into fractions below 1, and those into whole numbers. drawWhole
// takes one next() from whichever source is in use, and valueFor inverts that mapping so a test
// can queue a chosen result.
int RandomSource::drawWhole(int lo, int hi) {
    const double span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
    return lo + static_cast<int>(std::floor(span * next()));
}

namespace {
double uniform(std::mt19937_64& engine) {
    // 53 random bits: exactly representable and strictly below 1.
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}
} // namespace

ClockRandom::ClockRandom() {
    reseed();
}

void ClockRandom::reseed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // seed_seq keeps only 32 bits of each element, so the clock count's upper half goes in
    // separately.
    std::seed_seq seq{static_cast<std::uint64_t>(now), static_cast<std::uint64_t>(now >> 32)};
    engine_.seed(seq);
}

double ClockRandom::next() {
    return uniform(engine_);
}

ScriptedRandom::ScriptedRandom(std::uint64_t seed) : fallback_(seed) {}

double ScriptedRandom::next() {
    // Scripted draws leave fallback_ where it was.
    if (script_.empty()) {
        return uniform(fallback_);
    }
    const double r = script_.front();
    script_.pop_front();
    return r;
}

void ScriptedRandom::pushWhole(int lo, int hi, int value) {
    push(valueFor(lo, hi, value));
}

double ScriptedRandom::valueFor(int lo, int hi, int value) {
    // The half keeps rounding from reaching a neighbour: 4 from 1 to 6 gives 3.5 / 6, which
    // drawWhole floors to 3 and returns as 4.
    return (static_cast<double>(value - lo) + 0.5) / (static_cast<double>(hi - lo) + 1.0);
}

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

SeededRandom::SeededRandom(std::uint64_t seed) {
    for (std::uint64_t& word : s_) {
        // Each call advances the local seed, so the four words differ and cannot all be zero, a
        // state xoshiro never leaves.
        word = SplitMix64(seed);
    }
}

} // namespace gallopa
