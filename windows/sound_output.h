// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the race's sounds go: the desktop's sound server (windows/modules/desktop_sounds.cpp,
// loaded the first time a race is to be heard), or a test's recorder. Header only, as the
// loadable module sees it too.

namespace gallopa {

enum class RaceSound { Gate, Hooves, Crowd, Bell, Coins, Fanfare };
inline constexpr int kRaceSoundCount = 6;

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // A race is about to be heard: whatever the first sound would wait for is made ready.
    virtual void prepare() {}
    virtual void play(RaceSound sound) = 0;
    // Everything still sounding goes quiet.
    virtual void silence() = 0;
};

} // namespace gallopa
