// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the player is told as a race is settled, worded from what it came to: the boxes in
// the order they come, each with the coins paid once it is closed and the words said
// after it, then the purse.

#include "game/model/facts.h"
#include "game/words/box_words.h"

#include <QString>

#include <vector>

namespace gallopa {

// One box of the settlement: the box, the coins it pays once the player has closed it,
// and the commentary's words that follow.
struct Announcement {
    BoxWords box;
    qint64 coins = 0;
    QString said;
    bool operator==(const Announcement&) const = default;
};

// 払戻 and one 換金 box a ticket that hit, or the own horse's race; none without a race.
std::vector<Announcement> Announcements(const RaceOutcome& outcome);

// Each of them alone.
BoxWords PayoutsBox(const Payouts& payouts);
BoxWords PaidTicketBox(const PaidTicket& ticket);
BoxWords OwnHorseBox(const OwnHorseResult& result);
QString PayoutsUtterance(const Payouts& payouts);
QString WinningTicketUtterance(const PaidTicket& ticket);
QString OwnHorseUtterance(const OwnHorseResult& result);
// The coins in hand once the race is settled.
QString PurseUtterance(qint64 purse);

} // namespace gallopa
