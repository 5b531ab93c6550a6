// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/commentary.h"

#include "game/words/commentary_words.h"

#include <limits>

namespace gallopa {

namespace {

// How far on within its leg a runner is, to tell who is in front of runners that
// reached the leg in the same period: the bends are reached going right and left along
// a straight, the last straight going right.
int progressInLeg(const race::Runner& r, RaceLeg leg) {
    // On the second bend the field runs left, so a smaller left is further on. The negation lets
    // callers take the larger result as the leader: -100 beats -140.
    return leg == RaceLeg::SecondBend ? -r.left : r.left;
}

} // namespace

RaceLeg LegOf(const race::Runner& r, race::Course course) {
    // Tested before any position, so a runner in this state is never put back on a bend by its
    // coordinates.
    if (r.finished || r.runState >= 1) {
        return RaceLeg::LastStraight;
    }
    // Going left past the end of the back straight is the second bend on either course;
    // the bend bands lie between the straights, so a field still at the start of the
    // standard course is never taken for one.
    if (r.facing == race::Facing::Left && r.left <= r.p[2] && r.top < race::detail::kBendLowY) {
        return RaceLeg::SecondBend;
    }
    // The 1600M course has no first bend to call, so its runners go from Start straight to
    // SecondBend.
    if (course == race::Course::Standard && r.left >= r.p[0]) {
        return RaceLeg::FirstBend;
    }
    // Also the answer between the two bends, where a runner has left the first and not reached
    // p[2]. The result can thus fall back from FirstBend to Start, and noteRunners keeps the
    // furthest leg called so that no bend is called twice.
    return RaceLeg::Start;
}

// The copies start from the game's present state, so tickets, places or a running clock that are
// already there are not announced as new.
RaceCommentary::RaceCommentary(Game& game, QObject* parent)
    : QObject(parent), game_(game), ticketsSeen_(game.tickets()), placesSeen_(game.places()),
      clockRunning_(game.raceClockRunning()) {
    connect(&game_, &Game::cardChanged, this, &RaceCommentary::noteCard);
    connect(&game_, &Game::ticketsChanged, this, &RaceCommentary::noteTickets);
    connect(&game_, &Game::raceClockChanged, this, &RaceCommentary::noteRaceClock);
    connect(&game_, &Game::runnersMoved, this, &RaceCommentary::noteRunners);
    connect(&game_, &Game::placesChanged, this, &RaceCommentary::notePlaces);
}

void RaceCommentary::noteCard() {
    // A card is set once with its horses and again with the condition of the day, and
    // the 1600M course and the odds come in between or after: it is told once the draw
    // is over, as the player finds it.
    if (!game_.card().conditionsDrawn || cardDue_) {
        return;
    }
    cardDue_ = true;
    QMetaObject::invokeMethod(this, &RaceCommentary::sayCard, Qt::QueuedConnection);
}

void RaceCommentary::sayCard() {
    cardDue_ = false;
    // A card that stopped half-way is not raced, so it is not told either.
    if (!game_.card().conditionsDrawn || game_.mode() == RaceMode::Idle) {
        return;
    }
    game_.speaker().say(
        {Utterance::Kind::Card, CardHeadingUtterance(game_.mode(), game_.course())});
    for (int k = 1; k <= 6; ++k) {
        game_.speaker().say({Utterance::Kind::Frame,
                             CardFrameUtterance(game_.card(), game_.odds(), game_.mode(), k)});
    }
}

void RaceCommentary::noteTickets() {
    const TicketHolder& now = game_.tickets();
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (ticketsSeen_[i].isFree() && !now[i].isFree()) {
            // The stake leaves the purse once the ticket is held: the purse left is
            // read when the purchase is over.
            const Ticket bought = now[i];
            QMetaObject::invokeMethod(
                this,
                [this, bought] {
                    game_.speaker().say(
                        {Utterance::Kind::Ticket, TicketUtterance(bought, game_.purse())});
                },
                Qt::QueuedConnection);
        }
    }
    ticketsSeen_ = now;
}

void RaceCommentary::noteRaceClock() {
    const bool running = game_.raceClockRunning();
    if (running && !clockRunning_) {
        leadingLeg_ = RaceLeg::Start;
        game_.speaker().say({Utterance::Kind::Start, StartUtterance()});
    }
    clockRunning_ = running;
}

void RaceCommentary::noteRunners() {
    if (!clockRunning_) {
        return;
    }
    RaceLeg furthest = RaceLeg::Start;
    int leader = 0;
    int leaderProgress = std::numeric_limits<int>::min();
    for (int k = 1; k <= 6; ++k) {
        const race::Runner& r = game_.race().runner(k);
        const RaceLeg leg = LegOf(r, game_.course());
        if (leg > furthest) {
            furthest = leg;
            leader = 0;
            leaderProgress = std::numeric_limits<int>::min();
        }
        if (leg == furthest && progressInLeg(r, leg) > leaderProgress) {
            leader = k;
            leaderProgress = progressInLeg(r, leg);
        }
    }
    if (furthest > leadingLeg_) {
        leadingLeg_ = furthest;
        game_.speaker().say(
            {Utterance::Kind::Leader, LeaderUtterance(furthest, game_.card(), leader)});
    }
}

void RaceCommentary::notePlaces() {
    const Places& now = game_.places();
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (placesSeen_[i] == 0 && now[i] != 0) {
            game_.speaker().say({Utterance::Kind::Place,
                                 PlaceUtterance(static_cast<int>(i) + 1, game_.card(), now[i])});
        }
    }
    placesSeen_ = now;
}

} // namespace gallopa
