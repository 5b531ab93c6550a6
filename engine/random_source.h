// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <bit>
#include <cstdint>
#include <deque>
#include <random>

namespace gallopa {

// The one source of chance in the game. Every draw goes through it, so tests can
// script exactly which numbers a card, a start or a new horse receives.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Called at the start of every race card, every start and every new horse.
    virtual void reseed() = 0;

    // Uniform on [0, 1).
    virtual double next() = 0;

    // A whole number from lo to hi, both included: lo + floor((hi - lo + 1) * r).
    int drawWhole(int lo, int hi);
};

// The game's own source: a Mersenne Twister reseeded from the clock.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    void reseed() override;
    double next() override;

private:
    std::mt19937_64 engine_;
};

// A source for tests and simulations: hands out the scripted values first, then
// continues with a fixed-seed generator, so a test scripts only the draws it cares about.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::uint64_t seed = 20261220);

    void reseed() override { ++reseeds_; }
    double next() override;

    // Queues raw values on [0, 1).
    void push(double r) { script_.push_back(r); }
    // Queues the value that makes drawWhole(lo, hi) give `value`.
    void pushWhole(int lo, int hi, int value);

    int reseedCount() const { return reseeds_; }
    std::size_t pending() const { return script_.size(); }

    // The r that drawWhole(lo, hi) turns into `value` (the middle of its interval).
    static double valueFor(int lo, int hi, int value);

private:
    std::deque<double> script_;
    std::mt19937_64 fallback_;
    int reseeds_ = 0;
};

// One step of splitmix64: the next value of `state`, well mixed. Turns any 64-bit
// seed into well-spread generator states.
std::uint64_t SplitMix64(std::uint64_t& state);

// A fast source with a fixed seed for races simulated in bulk (xoshiro256**, seeded
// through splitmix64). reseed() keeps the stream going, so a run of many races follows
// from its seed alone and never looks at the clock.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);

    void reseed() override {}
    double next() override {
        // 53 random bits: exactly representable and strictly below 1.
        return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
    }

    std::uint64_t nextBits() {
        const std::uint64_t result = std::rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = std::rotl(s_[3], 45);
        return result;
    }

private:
    std::uint64_t s_[4];
};

} // namespace gallopa
