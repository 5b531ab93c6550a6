// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Tickets: a win ticket on one frame or a quinella on an unordered pair, bought 100
// coins a click in a bet window and committed to the ticket holder.

#include "game/model/game_model.h"

#include <array>
#include <utility>

namespace gallopa {

inline constexpr qint64 kStakeStep = 100;

// The five pairs holding `frame`, in the order of its bet window's buttons.
std::array<std::pair<int, int>, 5> PairsOfFrame(int frame);

// What an open bet window holds: the last selection clicked with the whole pending
// stake, and the window's own copy of the purse.
struct PendingTicket {
    Selection selection;
    qint64 stake = 0;
    qint64 workingPurse = 0;
};

PendingTicket OpenPendingTicket(const Game& game);

// A click on a ticket button: 100 coins more on `selection`. With a working purse of
// exactly 0 the 「お金がありません」 box is shown and nothing changes; a negative one lets
// the click through. Returns whether the click was taken.
bool ClickTicketButton(Game& game, PendingTicket& pending, Selection selection);

// Commits the pending ticket into the first free slot of the holder and takes its
// stake from the purse. With all three slots used the 「馬券は３点までです」 box is shown
// and nothing is committed. Returns whether the ticket was committed.
bool CommitTicket(Game& game, const PendingTicket& pending);

// Whole coins paid for a stake at odds given in whole tenths.
qint64 Payout(qint64 oddsTenths, qint64 stake);

} // namespace gallopa
