// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/tickets.h"

#include "game/files/text_rules.h"
#include "game/rules/warn.h"
#include "game/words/box_words.h"
#include "game/words/commentary_words.h"

#include <algorithm>

namespace gallopa {

std::array<std::pair<int, int>, 5> PairsOfFrame(int frame) {
    std::array<std::pair<int, int>, 5> pairs{};
    std::size_t i = 0;
    for (int other = 1; other <= 6; ++other) {
        if (other != frame) {
            pairs[i++] = {std::min(frame, other), std::max(frame, other)};
        }
    }
    return pairs;
}

PendingTicket OpenPendingTicket(const Game& game) {
    PendingTicket pending;
    pending.workingPurse = game.purse();
    return pending;
}

namespace {
// A purse at the lower bound cannot go lower: the stake would leave it unchanged and the
// ticket would cost nothing, so such a purse cannot pay it, as an empty one cannot.
bool canPay(qint64 purse, qint64 stake) {
    return purse != 0 && purse - stake >= -kMaxWhole;
}

void warnNoMoney(Game& game) {
    Warn(game.prompter(), NoMoneyText());
}
} // namespace

bool ClickTicketButton(Game& game, PendingTicket& pending, Selection selection) {
    if (!canPay(pending.workingPurse, kStakeStep)) {
        warnNoMoney(game);
        return false;
    }
    pending.selection = selection;
    pending.stake = AddBounded(pending.stake, kStakeStep);
    pending.workingPurse = AddBounded(pending.workingPurse, -kStakeStep);
    // The window's labels change while the focus stays on the button: a player who hears
    // the game rather than reads it learns the stake only from the commentary.
    game.speaker().say(
        {Utterance::Kind::Stake, StakeUtterance(pending.stake, pending.workingPurse)});
    return true;
}

bool CommitTicket(Game& game, const PendingTicket& pending) {
    // Another window's ticket may have taken the purse down to the bound since this one
    // opened; an empty purse, though, is the window's own working purse's business.
    if (game.purse() - pending.stake < -kMaxWhole) {
        warnNoMoney(game);
        return false;
    }
    if (game.addTicket({pending.selection, pending.stake})) {
        // The stake leaves the purse as it stands now rather than the window's copy
        // taking its place: with two bet windows open, the second commit would
        // otherwise hand back the first ticket's stake.
        game.addToPurse(-pending.stake);
        return true;
    }
    Warn(game.prompter(), TicketLimitText());
    return false;
}

qint64 Payout(qint64 oddsTenths, qint64 stake) {
    // Odds and stakes are both bounded, but their product need not fit 64 bits.
    const __int128 coins = static_cast<__int128>(oddsTenths) * stake / 10;
    return BoundWhole(static_cast<qint64>(std::clamp<__int128>(coins, -kMaxWhole, kMaxWhole)));
}

} // namespace gallopa
