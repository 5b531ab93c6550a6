// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The model's values as the player reads them: one place turns a mode, a course, a
// selection or a place into its caption, and nothing turns a caption back into a value.

#include "engine/condition.h"
#include "game/model/game_model.h"

#include <QString>

namespace gallopa {

// cmdRace: "出走馬", "発走", "ノーマル発走", "特別発走".
QString RaceButtonCaption(RaceMode mode);
// cmdRace2: "1600M" offers the 1600M set-up; "発走" starts the field standing at its start.
QString CourseButtonCaption(race::Course course);
// A ticket button and a ticket-holder slot: "単3", "3-5"; nothing for no selection.
QString SelectionText(Selection selection);
// How the payout boxes name a ticket: "単勝" with "3", "連複" with "3-5".
QString BetKindText(Selection selection);
QString BetTargetText(Selection selection);
// A place label and a line of the winners file: "3.ライフサワー"; nothing for an empty place.
QString PlaceCaption(int frame, const QString& name);
QString PlaceCaption(const RaceCard& card, int frame);
// The condition label of a frame.
QString ConditionText(Condition condition);

} // namespace gallopa
