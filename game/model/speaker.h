// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The race commentary's way out: the windows speak through the desktop's speech service,
// tests record every utterance. Qt 6.4's accessibility bridge cannot announce what
// happens while the focus stays put, so the race is told in words of its own.

#include <QString>

namespace gallopa {

class Speaker {
public:
    virtual ~Speaker() = default;
    // One utterance, worded for the voice of the game's language (in Japanese, kana only:
    // Debian's Japanese voice reads no kanji). It never waits for the speech to end: a race
    // tick must never be held up by it.
    virtual void say(const QString& text) = 0;
};

// Says nothing: the speaker of a game that has no commentary switched on.
class SilentSpeaker final : public Speaker {
public:
    void say(const QString&) override {}
};

} // namespace gallopa
