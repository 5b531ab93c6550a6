// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the commentary's voice says next when the race moves faster than it can speak.
// The rules give every utterance its kind (game/model/speaker.h); these are the rules of
// how the kinds meet, and the voice (windows/speech_voice.h) keeps to them:
//
// - The race's own events come first. An utterance goes before every waiting one of a
//   less urgent kind, and cuts short the one being said when that one is less urgent;
//   what it cut short is said again after it (a card frame the player did not hear to
//   its end).
// - What the race has overtaken is dropped, waiting or being said, never queued behind
//   the rest: at the start, whatever is left of the card and of the betting; a leader,
//   once the next leader or a place is told; a settlement box's words, once the player
//   has closed the box and the next box's words come.
// - A place is never dropped. One that fills while another is still being told is told
//   together with it, so that neither waits behind the other.
//
// Nothing here knows a clock or a speech service: the voice says when it is free, and
// stops the engine when an utterance says so.

#include "game/model/speaker.h"
#include "game/words/language.h"

#include <deque>
#include <optional>
#include <vector>

namespace gallopa {

// An utterance and the language it is worded in, which the voice speaks it in.
struct SpokenLine {
    Utterance utterance;
    Language language = Language::Japanese;
    bool operator==(const SpokenLine&) const = default;
};

// How urgent a kind is: the start and the race's positions before the betting, the
// betting before the settlement's words, those before the card.
int Urgency(Utterance::Kind kind);
// Whether an utterance of kind `later` makes one of kind `earlier` not worth saying any
// more.
bool Overtakes(Utterance::Kind later, Utterance::Kind earlier);
// The kind as the voice's log names it: "card", "place", …
const char* KindName(Utterance::Kind kind);

class SpeechQueue {
public:
    struct Verdict {
        // What the voice is saying must stop now.
        bool cutShort = false;
        // What will never be said, overtaken by the new utterance.
        std::vector<Utterance> dropped;
    };

    // An utterance told now.
    Verdict add(const SpokenLine& line);
    // The voice is free (what it said has ended or was cut short): what it says now, if
    // anything. That is being said until the next call.
    std::optional<SpokenLine> next();

    const std::optional<SpokenLine>& saying() const { return saying_; }
    const std::deque<SpokenLine>& waiting() const { return waiting_; }
    void clear();

private:
    std::optional<SpokenLine> saying_;
    std::deque<SpokenLine> waiting_;
};

} // namespace gallopa
