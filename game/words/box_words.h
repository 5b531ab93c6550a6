// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The message boxes the rules show: their titles and texts, worded from what the rules
// found. Line breaks inside a text are single carriage returns, as every box of the game
// has them.

#include "game/files/file_problem.h"
#include "game/files/horse_file.h"
#include "game/model/facts.h"

#include <QString>

namespace gallopa {

struct BoxWords {
    QString title;
    QString text;
    bool operator==(const BoxWords&) const = default;
};

// "警告": the title of every failure box.
QString WarningTitle();

// "お金がありません": a stake the purse cannot pay.
QString NoMoneyText();
// "馬券は３点までです": a fourth ticket.
QString TicketLimitText();
// "ファイルがありません": fewer than six horse files to draw a card from.
QString NoHorseFilesText();
// A horse file that cannot be read as a horse, left out of the card being drawn.
QString LeftOutHorseText(const FileProblem& problem);
// A file that failed while the ordinary card was drawn: the program ends after the box.
QString ForcedEndText(const FileProblem& problem);
// The own horse has run its 20 races.
QString RetiredOwnHorseText(const QString& name);
// The settings file, named by its whole path, could not be written.
QString SettingsUnwritableText(const QString& path);
// The horse editor's refusal of what was typed.
QString HorseRefusalText(HorseRefusal refusal);
// 選択削除 with no memorial entry selected.
QString NothingSelectedText();

// The question of 特別出走 and of the offer after every fourth betting race: はい for the
// special race, いいえ for the normal race, キャンセル for neither.
BoxWords EntryPromptBox(qint64 specialFee, qint64 normalFee);
// 所有馬....: the own horse's record, titled with its name.
BoxWords OwnHorseSummaryBox(const UmaRecord& record);
// バージョン情報....
BoxWords VersionBox();

} // namespace gallopa
