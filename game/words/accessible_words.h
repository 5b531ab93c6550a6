// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the windows tell assistive technology where their captions say too little: the
// horse behind each frame button, the purse whose caption is painted into the track
// picture, the places by their rank, the tickets and odds cell by cell. A screen-reader
// player bets from these alone.

#include "game/model/game_model.h"

#include <QString>
#include <QStringList>

namespace gallopa {

// A frame button's description: "1枠 ハヤテ 好気配 (3,2,1,6) 逃げタイプ 単勝 2.5倍"; the
// condition and the odds only once drawn, nothing while the frame has no horse.
QString FrameDescription(const RaceCard& card, const Odds& odds, int frame);
// A race-card row, read in frame order: "1枠 ハヤテ"; nothing while the frame has no horse.
QString CardRowName(int frame, const QString& horse);
// A ticket and its odds: "単勝 3 6.5倍", "連複 3-5 12.4倍"; no odds while none are drawn.
QString TicketButtonName(Selection selection, int oddsTenths);
// A stake: "賭け金 200".
QString StakeName(qint64 coins);
// The purse label: "所持金 10000".
QString PurseName(qint64 coins);
// A place label as it fills: "1着 3.ライフサワー"; nothing for an empty place.
QString PlaceName(int rank, const QString& caption);
// The race buttons' description: the places so far, "1着 3.ライフサワー 2着 …"; while the
// race button waits for the next card the purse follows ("… 所持金 10000"), so a player
// back on it after a race hears what is in hand.
QString RaceButtonDescription(const QStringList& places, RaceMode mode, qint64 coins);
// A runner's picture: "3番の馬".
QString RunnerName(int frame);
// A slot of the ticket holder: "馬券1 単3", "馬券2 なし" while it is free.
QString TicketSlotName(int slot, Selection selection);

} // namespace gallopa
