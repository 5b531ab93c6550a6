// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The race commentary (実況): what the game says aloud, in the language it speaks.
//
// Debian's Japanese voice reads kana only: a kanji comes out as "Chinese letter" and a row
// of digits as something else again, so in Japanese every word and every number is written
// in kana before it reaches the speaker, and a horse's name is said only when it is kana.
// The English voice reads numbers and odds as they are written, and a name in kana is said
// in Hepburn romaji.

#include "game/model/facts.h"
#include "game/model/game_model.h"
#include "game/words/language.h"

#include <QString>

namespace gallopa {

// A whole number as the Japanese voice reads it: 12300 → "いちまん にせん さんびゃく",
// -5 → "まいなす ご". Each group of ten thousand above the last is one word
// ("じゅうにまん"); in the last group the thousands, the hundreds and the rest are words of
// their own.
QString KanaNumber(qint64 n);
// Odds in whole tenths as a spoken decimal: 65 → "ろくてんご", 124 → "じゅうにてんよん",
// 70 → "なな".
QString KanaOdds(qint64 tenths);
// Whether a name can be read by the Japanese voice as it stands: hiragana, katakana and ー.
bool IsKana(const QString& text);
// A name in kana in Hepburn romaji, as the English voice reads it: "ハヤテ" → "Hayate",
// "アオゾラダッシュ" → "Aozoradasshu"; the long vowel mark is left out.
QString Romaji(const QString& kana);

// A number and odds as the voice of the game's language reads them.
QString SpokenNumber(qint64 n);
QString SpokenOdds(qint64 tenths);
// A frame and its horse: "さんわく ハヤテ", "number 3, Hayate"; the frame alone when the
// voice cannot read the name.
QString SpokenRunner(int frame, const QString& name);
// A ticket: "たんしょう さん", "れんぷく さんの ご".
QString SpokenSelection(Selection selection);

// The condition of the day as the voice reads it: "ぜっこうちょう", "top form".
QString SpokenCondition(Condition condition);

// The card as it is drawn: the race, then one utterance a frame.
QString CardHeadingUtterance(RaceMode mode, race::Course course);
// "いちわく ハヤテ ぜっこうちょう たんしょう にてんごばい" on a betting card; "じぶんのうま" on
// the own frame.
QString CardFrameUtterance(const RaceCard& card, const Odds& odds, RaceMode mode, int frame);
// A ticket bought, its stake and the purse left: "ばけん たんしょう ご、ひゃく しょじきん …".
// Wherever two numbers meet, a 「、」 (in English a comma or more) keeps them apart.
QString TicketUtterance(const Ticket& ticket, qint64 purseLeft);
// A ticket button clicked: the stake of the open bet window and its purse.
QString StakeUtterance(qint64 stake, qint64 purseLeft);
QString StartUtterance();
// The runner in front as it reaches a bend or the last straight.
QString LeaderUtterance(RaceLeg leg, const RaceCard& card, int frame);
// A place as it fills: rank 1 to 3.
QString PlaceUtterance(int rank, const RaceCard& card, int frame);

// Two utterances said as one, in the language both are worded in, with the voice's pause
// between: the places that fill while the first is still being told.
QString SpokenTogether(const QString& first, const QString& then, Language language);

} // namespace gallopa
