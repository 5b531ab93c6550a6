// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The model's values as the player reads them on the race window and in the bet windows:
// one place turns a mode, a course, a selection, a place or a condition into its caption,
// and nothing turns a caption back into a value.

#include "engine/condition.h"
#include "engine/figure_ranges.h"
#include "game/model/game_model.h"

#include <QString>

namespace gallopa {

// cmdRace: "出走馬", "発走", "ノーマル発走", "特別発走".
QString RaceButtonCaption(RaceMode mode);
// cmdRace2: "1600M" offers the 1600M set-up; "発走" starts the field standing at its start.
QString CourseButtonCaption(race::Course course);
// A ticket button and a ticket-holder slot: "単3", "3-5"; nothing for no selection.
QString SelectionText(Selection selection);
// How the payout boxes and a screen reader name a ticket: "単勝" with "3", "連複" with
// "3-5".
QString BetKindText(Selection selection);
QString BetTargetText(Selection selection);
// The odds board's win odds of a frame: "単3 6.5".
QString SelectionOddsCaption(Selection selection, int oddsTenths);
// A place label: "3.ライフサワー"; nothing for an empty place.
QString PlaceCaption(int frame, const QString& name);
QString PlaceCaption(const RaceCard& card, int frame);
// The condition label of a frame: "絶好調" .. "イレ込み".
QString ConditionText(Condition condition);
// The condition's own name, the same whatever language the game speaks: what the race
// analysis writes into its CSV and JSON and what its command line reads.
QString ConditionName(Condition condition);
// "逃げタイプ", "普通タイプ", "追い込みタイプ", "不特定タイプ": the horse editor's caption,
// the comment of a horse whose comment box was left empty, a rival's info label.
QString RunningTypeName(RunningType type);
// The special race's built-in rivals by number, 0 to 15. A name, not a word: the same
// in every language, as the name in a horse file is.
QString RivalName(int rival);
// A horse's record as the race card shows it: "(3,2,1,6) 逃げタイプ" (wins, seconds,
// thirds, the other starts, the comment).
QString UmaInfoLine(const UmaRecord& record);
// A frame's info label: the record as the card drew it; a built-in rival's running type;
// nothing while the frame has no horse.
QString CardInfoText(const Entrant& entrant);
// mnuUmaSokudos: "0.3秒" .. "0.7秒" for a race speed of 300 .. 700 ms.
QString SpeedEntryCaption(int milliseconds);
// An amount of coins in the currency format of the game's language: "￥1,400,000".
QString CurrencyCaption(qint64 coins);

} // namespace gallopa
