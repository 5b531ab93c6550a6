// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The sounds of the game, each synthesized from scratch: samples on [-1, 1] at kRate.

#include <QByteArray>

#include <vector>

namespace gallopa::sound {

inline constexpr int kRate = 22050;
using Samples = std::vector<double>;

// The gates flung open: a latch's click and the clang of steel, loud from its first sample.
Samples Gate();
// One stride of a galloping field: three thuds on the turf, over before the quickest period.
Samples Hooves();
// The stands rising as the field comes into the last straight, and falling away.
Samples Crowd();
// The bell as the winner passes the post.
Samples Bell();
// A handful of coins poured out.
Samples Coins();
// A short brass fanfare: the own horse has won.
Samples Fanfare();

// 16-bit little-endian mono PCM in a RIFF WAVE file.
QByteArray Wav(const Samples& samples);

} // namespace gallopa::sound
