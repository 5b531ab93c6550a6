// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/speech_queue.h"

#include "game/words/commentary_words.h"

#include <algorithm>
#include <initializer_list>

namespace gallopa {

namespace {

using Kind = Utterance::Kind;

bool isOneOf(Kind kind, std::initializer_list<Kind> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Places fill a tick apart, faster than a place is said: they are told as one.
bool joins(const SpokenLine& earlier, const SpokenLine& later) {
    return earlier.utterance.kind == Kind::Place && later.utterance.kind == Kind::Place &&
           earlier.language == later.language;
}

SpokenLine together(const SpokenLine& earlier, const SpokenLine& later) {
    return {{Kind::Place,
             SpokenTogether(earlier.utterance.text, later.utterance.text, earlier.language)},
            earlier.language};
}

} // namespace

int Urgency(Kind kind) {
    switch (kind) {
    case Kind::Card:
    case Kind::Frame:
        return 0;
    case Kind::Payout:
    case Kind::Purse:
        return 1;
    case Kind::Stake:
    case Kind::Ticket:
        return 2;
    case Kind::Start:
    case Kind::Leader:
        return 3;
    case Kind::Place:
        break;
    }
    return 4;
}

bool Overtakes(Kind later, Kind earlier) {
    // Whatever the race itself says makes the rest of the card stale; a frame only reads
    // on.
    const bool ofTheCard = isOneOf(earlier, {Kind::Card, Kind::Frame});
    switch (later) {
    case Kind::Card:
        // A new card: the card and the race before it are over, all but the settlement's
        // words.
        return ofTheCard || isOneOf(earlier, {Kind::Stake, Kind::Ticket, Kind::Start, Kind::Leader,
                                              Kind::Place});
    case Kind::Frame:
        return false;
    case Kind::Stake:
    case Kind::Ticket:
        // Only the last stake counts, and a ticket bought tells it with the purse.
        return earlier == Kind::Stake;
    case Kind::Start:
        // Betting is over and the race is on: the card, the betting and the race before.
        return true;
    case Kind::Leader:
        return ofTheCard || earlier == Kind::Leader;
    case Kind::Place:
        return ofTheCard || isOneOf(earlier, {Kind::Start, Kind::Leader});
    case Kind::Payout:
        // The player has closed the box whose words those were.
        return ofTheCard || isOneOf(earlier, {Kind::Start, Kind::Leader, Kind::Payout});
    case Kind::Purse:
        // Said after the last box's words, never over them.
        return ofTheCard || isOneOf(earlier, {Kind::Start, Kind::Leader, Kind::Purse});
    }
    return false;
}

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Card:
        return "card";
    case Kind::Frame:
        return "frame";
    case Kind::Stake:
        return "stake";
    case Kind::Ticket:
        return "ticket";
    case Kind::Start:
        return "start";
    case Kind::Leader:
        return "leader";
    case Kind::Place:
        return "place";
    case Kind::Payout:
        return "payout";
    case Kind::Purse:
        break;
    }
    return "purse";
}

SpeechQueue::Verdict SpeechQueue::add(const SpokenLine& told) {
    Verdict verdict;
    SpokenLine line = told;
    const Kind kind = line.utterance.kind;
    std::erase_if(waiting_, [&](const SpokenLine& w) {
        if (!Overtakes(kind, w.utterance.kind)) {
            return false;
        }
        verdict.dropped.push_back(w.utterance);
        return true;
    });
    if (saying_) {
        const SpokenLine now = *saying_;
        if (Overtakes(kind, now.utterance.kind)) {
            verdict.dropped.push_back(now.utterance);
            verdict.cutShort = true;
        } else if (joins(now, line)) {
            // Told again from its start with the new place: the player has not heard it
            // to its end.
            line = together(now, line);
            verdict.cutShort = true;
        } else if (Urgency(kind) > Urgency(now.utterance.kind)) {
            waiting_.push_front(now);
            verdict.cutShort = true;
        }
        if (verdict.cutShort) {
            saying_.reset();
        }
    }
    for (SpokenLine& w : waiting_) {
        if (joins(w, line)) {
            w = together(w, line);
            return verdict;
        }
    }
    const auto lessUrgent =
        std::find_if(waiting_.begin(), waiting_.end(), [&](const SpokenLine& w) {
            return Urgency(w.utterance.kind) < Urgency(kind);
        });
    waiting_.insert(lessUrgent, line);
    return verdict;
}

std::optional<SpokenLine> SpeechQueue::next() {
    saying_.reset();
    if (!waiting_.empty()) {
        saying_ = waiting_.front();
        waiting_.pop_front();
    }
    return saying_;
}

void SpeechQueue::clear() {
    saying_.reset();
    waiting_.clear();
}

} // namespace gallopa
