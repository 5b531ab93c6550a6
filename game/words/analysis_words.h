// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The race analysis window's words: its tables' headings, the line of the best tickets,
// the count of races, the file dialog that saves the CSV.

#include "engine/race_analysis.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace gallopa {

// The mark before the best ticket's return.
inline const QString kBestMark = QStringLiteral("★");

// The headings of the win table (frame, horse, win odds, win chance, fair odds, the return
// of 100 coins) and of the quinella table (the same without the horse), in that order.
QStringList AnalysisHeadings(bool quinella);
// The two tables, as a screen reader names them: "単勝", "連複".
QString AnalysisTableName(bool quinella);
// What a screen reader says of the best row.
QString BestTicketDescription();
// The line under the tables: the best ticket of each with its return, "★ 期待値が最も高い券:
// 単3 120.5枚、2-5 98.1枚"; empty until both are known.
QString BestTicketsText(const race::AnalysisFigures& figures);
// The line at its widest, so the window can keep room for it.
QString WidestBestTicketsText();
// The races counted of those planned: "250,000 / 1,000,000 レース".
QString AnalysisRacesText(std::uint64_t counted, std::uint64_t planned);
// The progress bar, as a screen reader names it.
QString AnalysisProgressName();
// The file dialog of 「CSVで保存....」: its title and the name it suggests.
QString SaveCsvTitle();
QString SaveCsvFileName();

// A figure with `digits` decimals as the tables show it; "—" where it is not finite.
QString AnalysisDecimal(double value, int digits);
// A chance as a percentage with two decimals: "47.24%".
QString AnalysisPercent(double chance);

} // namespace gallopa
