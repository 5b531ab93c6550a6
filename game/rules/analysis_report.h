// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One race analysis as its readers take it: the engine's figures with the horses'
// names, files and conditions of the day, and the three ways of writing it out. The
// command line prints the table, the CSV or the JSON; the analysis window saves the CSV.

#include "engine/condition.h"
#include "engine/race_analysis.h"
#include "game/model/game_model.h"
#include "game/model/race_card.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace gallopa {

struct ReportHorse {
    QString name;
    QString file;
    std::optional<Condition> condition; // none: run as the file stands
};

struct AnalysisReport {
    race::AnalysisFigures figures;
    std::array<ReportHorse, 6> horses;
};

// The horses of a card as it stands, its conditions once they are drawn.
std::array<ReportHorse, 6> HorsesOf(const RaceCard& card);
// The board of a betting card, as the analysis indexes it.
race::BoardOdds BoardOf(const Odds& odds);

// A count grouped in thousands with commas, as races read best: 1,000,000.
QString CountText(std::uint64_t n);
// A figure with `digits` decimals; "-" where it is not finite (the fair odds of a ticket
// never hit).
QString FixedText(double value, int digits);

// For a terminal: a line of totals, the frames, the pairs and the empty places, in
// columns.
QString ReportTable(const AnalysisReport& report);
// For a spreadsheet: a header line, then one line a ticket (the six win tickets, then
// the fifteen quinella pairs) with every figure of the report, the board's where there
// is one, and the course, the races counted and the seed on every line.
QString ReportCsv(const AnalysisReport& report);
// For a program: the whole report, every number in its shortest exact form.
QByteArray ReportJson(const AnalysisReport& report);

} // namespace gallopa
