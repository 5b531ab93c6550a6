// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The race commentary's way out: the windows speak through the desktop's speech service,
// tests record every utterance. Qt 6.4's accessibility bridge cannot announce what
// happens while the focus stays put, so the race is told in words of its own.

#include <QString>

#include <cstdint>

namespace gallopa {

// One thing the commentary says, with what it tells. The race often moves faster than a
// voice can speak; what an utterance tells decides what it gives way to and what it makes
// stale, so the voice can keep up (game/rules/speech_queue.h holds those rules).
struct Utterance {
    enum class Kind : std::uint8_t {
        Card,   // a card drawn: its heading
        Frame,  // one frame of the card, told after the heading
        Stake,  // the stake and the purse of an open bet window, at each click
        Ticket, // a ticket bought
        Start,  // the start
        Leader, // the runner in front at a bend or on the last straight
        Place,  // a place as it fills
        Payout, // the settlement's words after one of its boxes
        Purse,  // the coins in hand once the race is settled
    };

    Kind kind;
    // Worded for the voice of the game's language (in Japanese, kana only: Debian's
    // Japanese voice reads no kanji).
    QString text;

    bool operator==(const Utterance&) const = default;
};

class Speaker {
public:
    virtual ~Speaker() = default;
    // It never waits for the speech to end: a race tick must never be held up by it.
    virtual void say(const Utterance& utterance) = 0;
};

// Says nothing: the speaker of a game that has no commentary switched on.
class SilentSpeaker final : public Speaker {
public:
    void say(const Utterance&) override {}
};

} // namespace gallopa
