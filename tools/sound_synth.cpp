// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound_synth.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>
#include <utility>

namespace gallopa::sound {

namespace {

// Builds six sounds as floating-point samples and packs them into WAV bytes. Each generator
// allocates a silent buffer that fixes its duration, fills it through strike, thud or its own
// loop, and finishes in normalised. Levels inside a generator are therefore only relative to each
// other; the peak passed at the end sets the loudness. Noise is drawn in sequence from a seed per
// sound, so adding or reordering draws changes everything drawn after them.
constexpr double kTau = 2.0 * std::numbers::pi;

// A fixed-seed noise source, so the same program writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next() {
        // Unsigned wraparound is the generator's modulus of 2^32, so the overflow is intended.
        state_ = state_ * 1664525u + 1013904223u;
        // The low 8 bits, the least random in this kind of generator, are dropped. The remaining
        // 24 bits over 2^23 give [0, 2), shifted to [-1, 1): a state of 0x80000000 yields 0.
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t state_;
};

Samples silence(double seconds) {
    // The count is cut to a whole number: 0.45 s gives 9922 samples, not 9922.5.
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0);
}

double timeOf(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

// A struck partial: frequency, loudness, decay per second, from `start`.
void strike(Samples& s, double start, double hz, double level, double decay) {
    // The start must not be negative, as it becomes an unsigned index. One beyond the end adds
    // nothing.
    const auto from = static_cast<std::size_t>(start * kRate);
    for (std::size_t i = from; i < s.size(); ++i) {
        const double t = timeOf(i - from);
        // Added, not assigned, so partials and later strikes overlap. The sine begins at zero,
        // which avoids a click at the start, and the tail rings on to the end of the buffer.
        s[i] += level * std::exp(-decay * t) * std::sin(kTau * hz * t);
    }
}

// Noise through a one-pole low-pass filter, under an exponential decay.
void thud(Samples& s, double start, double level, double decay, double smoothing, Noise& noise) {
    const auto from = static_cast<std::size_t>(start * kRate);
    double low = 0;
    for (std::size_t i = from; i < s.size(); ++i) {
        const double t = timeOf(i - from);
        // Each step moves the filter by that fraction towards the new noise value, so a smaller
        // smoothing sounds duller. The filter starts afresh for each thud while the noise
        // continues, so successive thuds differ.
        low += smoothing * (noise.next() - low);
        s[i] += level * std::exp(-decay * t) * (low + 0.6 * std::sin(kTau * 95.0 * t));
    }
}

// The loudest sample at `peak`, and a few milliseconds of fade at the very end.
Samples normalised(Samples s, double peak) {
    double most = 0;
    for (double v : s) {
        most = std::max(most, std::abs(v));
    }
    // 110 samples, about 5 ms, or the whole buffer if it is shorter.
    const std::size_t fade = std::min<std::size_t>(s.size(), kRate / 200);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An all-zero buffer stays silent instead of dividing by zero.
        double v = most > 0 ? s[i] * peak / most : 0;
        if (i >= s.size() - fade) {
            // The factor runs from 1 on the first faded sample down to 1/110 on the last, so a
            // tail still ringing does not end in a click.
            v *= static_cast<double>(s.size() - i) / static_cast<double>(fade);
        }
        s[i] = v;
    }
    return s;
}

} // namespace

Samples Gate() {
    Samples s = silence(0.7);
    Noise noise(1);
    // The latch: a burst of bright noise.
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.03 * kRate); ++i) {
        // The burst falls linearly to nothing at 30 ms. The index is unchecked, so the buffer must
        // stay longer than that.
        s[i] += 0.8 * noise.next() * (1.0 - timeOf(i) / 0.03);
    }
    // The steel frame ringing, inharmonic as a struck bar is.
    for (const auto& [hz, level, decay] : {std::tuple{311.0, 0.7, 9.0},
                                           {743.0, 0.5, 12.0},
                                           {1297.0, 0.35, 16.0},
                                           {2011.0, 0.25, 22.0}}) {
        strike(s, 0.0, hz, level, decay);
    }
    // The gates of the outer stalls, a moment later.
    strike(s, 0.045, 347.0, 0.4, 11.0);
    strike(s, 0.09, 331.0, 0.3, 11.0);
    return normalised(std::move(s), 0.9);
}

Samples Hooves() {
    Samples s = silence(0.24);
    Noise noise(2);
    for (const auto& [at, level] : {std::pair{0.0, 1.0}, {0.065, 0.8}, {0.13, 0.9}}) {
        thud(s, at, level, 38.0, 0.08, noise);
    }
    return normalised(std::move(s), 0.7);
}

Samples Crowd() {
    Samples s = silence(3.6);
    Noise noise(3);
    double low = 0;
    double band = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        // Many voices: noise in the band of speech, swelling for two seconds and dying away.
        low += 0.25 * (noise.next() - low);
        // Subtracting a slower low-pass from a faster one leaves the band between them.
        band += 0.05 * (low - band);
        // Rises until 2.0 s, holds until 2.4 s and reaches zero at 3.6 s. It is squared below, so
        // at 1 s the level is 0.25, not 0.5. The 3.6 must match the buffer length: past it the
        // factor turns negative and its square would grow again.
        const double swell = std::min(1.0, t / 2.0) * std::min(1.0, (3.6 - t) / 1.2);
        const double murmur = 1.0 + 0.25 * std::sin(kTau * 3.1 * t) * std::sin(kTau * 0.7 * t);
        s[i] = (low - band) * swell * swell * murmur;
    }
    return normalised(std::move(s), 0.6);
}

Samples Bell() {
    Samples s = silence(1.3);
    // A church-bell's partials over its strike note.
    for (const auto& [ratio, level, decay] : {std::tuple{1.0, 1.0, 3.0},
                                              {2.0, 0.6, 4.0},
                                              {2.4, 0.4, 5.0},
                                              {3.0, 0.35, 6.0},
                                              {4.2, 0.25, 8.0},
                                              {5.4, 0.2, 10.0}}) {
        // The ratio 2.4, for example, sounds at 2112 Hz. Higher partials decay faster, so the tone
        // grows purer as it fades.
        strike(s, 0.0, 880.0 * ratio, level, decay);
    }
    return normalised(std::move(s), 0.85);
}

Samples Coins() {
    Samples s = silence(0.45);
    Noise noise(4);
    for (int coin = 0; coin < 7; ++coin) {
        // Coins fall 50 ms apart, each shifted by up to 10 ms either way, so they keep their order
        // and the earliest starts no sooner than 0.02 s.
        const double at = 0.03 + 0.05 * coin + 0.01 * noise.next();
        // Between 2300 and 4100 Hz; even the 1.47 overtone stays below half the sample rate, so it
        // does not alias.
        const double hz = 3200.0 + 900.0 * noise.next();
        strike(s, at, hz, 0.6, 30.0);
        strike(s, at, hz * 1.47, 0.3, 40.0);
    }
    return normalised(std::move(s), 0.7);
}

Samples Fanfare() {
    Samples s = silence(1.7);
    // C5 E5 G5, then C6 held: brass as odd and even harmonics under a quick attack.
    const std::array<std::pair<double, double>, 4> notes{
        {{523.25, 0.0}, {659.25, 0.18}, {783.99, 0.36}, {1046.5, 0.54}}};
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const auto [hz, start] = notes[n];
        // Notes start 0.18 s apart and last 0.17 s, leaving a 10 ms gap; the last one ends at 1.64
        // s, inside the buffer.
        const double length = n + 1 == notes.size() ? 1.1 : 0.17;
        const auto from = static_cast<std::size_t>(start * kRate);
        const auto to = std::min(s.size(), from + static_cast<std::size_t>(length * kRate));
        for (std::size_t i = from; i < to; ++i) {
            const double t = timeOf(i - from);
            // A 20 ms attack and a 50 ms release bring both ends of a note to about zero, so notes
            // join without clicks.
            const double envelope = std::min(1.0, t / 0.02) * std::min(1.0, (length - t) / 0.05);
            double tone = 0;
            for (int h = 1; h <= 6; ++h) {
                tone += std::sin(kTau * hz * h * t) / (h * 1.3);
            }
            s[i] += envelope * tone;
        }
    }
    return normalised(std::move(s), 0.8);
}

QByteArray Wav(const Samples& samples) {
    QByteArray data;
    data.reserve(static_cast<qsizetype>(samples.size() * 2));
    for (double v : samples) {
        // Clamping comes first because a value beyond 1 would not fit 16 bits. Scaling by 32767
        // maps -1 and 1 symmetrically.
        const auto pcm = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        char bytes[2];
        qToLittleEndian(pcm, bytes);
        data.append(bytes, 2);
    }
    // The parameter type fixes how many bytes are written, so plain int arguments still become
    // four-byte fields here and two-byte ones in u16.
    auto u32 = [](std::uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        return QByteArray(b, 4);
    };
    auto u16 = [](std::uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        return QByteArray(b, 2);
    };
    const auto size = static_cast<std::uint32_t>(data.size());
    // The RIFF size counts what follows it: 36 header bytes plus the data. One second holds 44100
    // data bytes, so it reads 44136. The fields after the format chunk's length are PCM, one
    // channel, sample rate, bytes per second, bytes per frame and bits per sample; a change of
    // sample width or channel count must update them together.
    return "RIFF" + u32(36 + size) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(kRate) +
           u32(kRate * 2) + u16(2) + u16(16) + "data" + u32(size) + data;
}

} // namespace gallopa::sound
