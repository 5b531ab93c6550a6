// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The words of a race day heard, watched again and looked back on: the sound switch,
// the replay and its refusal, and the record window (成績). Each is a function of the
// facts it tells, through Qt's translation system under the context "RaceDayWords",
// Japanese being the source language.

#include "game/files/results_file.h"

#include <QString>

namespace gallopa::words {

// The menu entries' captions are worded with the race window's (window_words.h).
QString ReplayStopCaption(); // the race button while a race is shown again
// The box of a kept race that cannot be read back; `path` is its file.
QString ReplayRefusedText(const QString& path);

QString ResultsTitle();
QString PurseChartTitle();
QString RaceAxisTitle();
QString PurseAxisTitle();
QString PurseSeriesName();
QString DepositSeriesName();
QString WithdrawalSeriesName();
QString PurseChartDescription();
QString ResultsKindText(ResultsKind kind);

// The tables' captions and headings.
QString TicketsTableCaption();
QString OwnHorsesTableCaption();
QString PurseTableCaption();
QString WinTicketText();
QString PairTicketText();
QString TicketKindHeading();
QString BoughtHeading();
QString HitsHeading();
QString StakedHeading();
QString ReturnedHeading();
QString ReturnRateHeading();
QString HorseHeading();
QString StartsHeading();
QString PlaceHeading(int place); // 1 to 3
QString PrizesHeading();
QString NumberHeading();
QString WhatHeading();
QString PurseHeading();
// Coins returned for every 100 staked, to one decimal: "123.5%"; "-" with nothing staked.
QString ReturnRateText(qint64 returned, qint64 staked);
// The best payout of one ticket: its kind, its frames and the coins; or that none hit.
QString BestPayoutText(bool pair, int low, int high, qint64 coins);
QString NoBestPayoutText();
QString NoResultsText();
QString SkippedLinesText(int lines);
QString CutRecordText();
QString ResultsUnreadableText(const QString& reason);

// The manual's section on the three (rich text, one paragraph a line).
QString RaceDayManualText();

QString ClearResultsButton();
QString ClearResultsQuestion();
QString CloseButton();

} // namespace gallopa::words
