// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/analysis_report.h"

#include "game/files/json_text.h"
#include "game/files/text_rules.h"
#include "game/words/captions.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace gallopa {

namespace {

// Writes a race analysis out as aligned columns, CSV lines or a JSON object. HorsesOf copies
// names, files and conditions out of a card, and each writer then pairs figures with horses by
// array position, so both must run from frame 1 to 6. The CSV and JSON ask race::BestTicketsOf
// which tickets to mark as best, while the table leaves the board odds out. No state is kept
// between calls.
QString CourseName(race::Course course) {
    return course == race::Course::Standard ? QStringLiteral("standard") : QStringLiteral("1600");
}

QString ConditionOf(const ReportHorse& horse) {
    return horse.condition ? ConditionName(*horse.condition) : QString();
}

// Doubles the quotes inside and wraps the whole, so a comma or quote in a name stays within one
// CSV field: Big "Red" becomes "Big ""Red""". The text is taken by value because replace() edits
// it in place.
QString Quoted(QString text) {
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString CountText(std::uint64_t n) {
    // The minimum is taken while the count is still unsigned; cast first, a count above the signed
    // range would turn negative.
    return GroupedNumberText(static_cast<qint64>(std::min<std::uint64_t>(n, kMaxWhole)));
}

QString FixedText(double value, int digits) {
    return std::isfinite(value) ? QString::number(value, 'f', digits) : QStringLiteral("-");
}

std::array<ReportHorse, 6> HorsesOf(const RaceCard& card) {
    std::array<ReportHorse, 6> horses;
    for (int k = 1; k <= 6; ++k) {
        const Entrant& e = card.frame(k);
        // Frames count from 1 and the array from 0, so frame 6 lands in slot 5. Until the
        // conditions are drawn, the entrant's condition field is ignored and none is recorded.
        horses[static_cast<std::size_t>(k - 1)] = {
            e.record.name, e.fileName,
            card.conditionsDrawn ? std::optional<Condition>(e.condition) : std::nullopt};
    }
    return horses;
}

race::BoardOdds BoardOf(const Odds& odds) {
    return {odds.win, odds.pairs};
}

QString ReportTable(const AnalysisReport& report) {
    const race::AnalysisFigures& f = report.figures;
    const auto races = static_cast<double>(f.races);
    // A percentage, 0 when no race was run instead of a division by zero. With 2,000 races and 5
    // without a winner it gives 5 * 100 / 2000 = 0.25.
    const auto share = [&](std::uint64_t n) { return races == 0 ? 0.0 : n * 100 / races; };
    QString out =
        QStringLiteral("%1 races on the %2 course, seed %3, %4 threads\n\n")
            .arg(CountText(f.races), f.course == race::Course::Standard ? QStringLiteral("standard")
                                                                        : QStringLiteral("1600M"))
            .arg(f.seed)
            .arg(f.threads);
    out += QStringLiteral("frame  win chance  fair odds  first three  horse\n");
    for (std::size_t i = 0; i < 6; ++i) {
        const race::FrameFigures& frame = f.frames[i];
        QString horse = report.horses[i].name;
        if (report.horses[i].condition) {
            horse += QStringLiteral(" (%1)").arg(ConditionOf(report.horses[i]));
        }
        // The widths right-align each figure under its heading: 9 characters and a percent sign
        // fill the ten of "win chance". The horse goes in last, so a percent sign and digit in its
        // name is not taken for a place still to be filled.
        out += QStringLiteral("%1  %2%  %3  %4%  %5\n")
                   .arg(frame.frame, 5)
                   .arg(FixedText(frame.winChance * 100, 2), 9)
                   .arg(FixedText(frame.fairOdds, 1), 9)
                   .arg(FixedText(frame.firstThreeChance * 100, 2), 10)
                   .arg(horse);
    }
    out += QStringLiteral("\npair  chance  fair odds\n");
    for (const race::PairFigures& pair : f.pairs) {
        out += QStringLiteral("%1-%2  %3%  %4\n")
                   .arg(pair.frames[0], 2)
                   .arg(pair.frames[1])
                   .arg(FixedText(pair.chance * 100, 2), 5)
                   .arg(FixedText(pair.fairOdds, 1), 9);
    }
    out += QStringLiteral("\nraces with no winner %1%, with fewer than two past the post %2%, "
                          "with fewer than three %3%\n")
               .arg(FixedText(share(f.noWinner), 3), FixedText(share(f.fewerThanTwo), 3),
                    FixedText(share(f.fewerThanThree), 3));
    return out;
}

QString ReportCsv(const AnalysisReport& report) {
    const race::AnalysisFigures& f = report.figures;
    const race::BestTickets best = race::BestTicketsOf(f);
    // The three columns that end each ticket line. The races are written without the grouping
    // commas of CountText, which would split the column.
    const QString totals =
        QStringLiteral("%1,%2,%3").arg(CourseName(f.course)).arg(f.races).arg(f.seed);
    // Fills three columns at once: board odds, expected return and best. Without board odds it
    // returns two bare commas, so the columns after it do not shift. The return is read without a
    // test of its own, so it must be present whenever the odds are.
    const auto board = [](const std::optional<int>& tenths, const std::optional<double>& back,
                          bool isBest) {
        if (!tenths) {
            return QStringLiteral(",,");
        }
        return QStringLiteral("%1,%2,%3")
            .arg(TenthsToText(*tenths), FixedText(*back, 3),
                 isBest ? QStringLiteral("yes") : QString());
    };
    QString out = QStringLiteral("ticket,frames,name,condition,file,count,chance,fair_odds,"
                                 "first_three_chance,board_odds,expected_return,best,course,"
                                 "races,seed\n");
    for (std::size_t i = 0; i < 6; ++i) {
        const race::FrameFigures& frame = f.frames[i];
        const ReportHorse& horse = report.horses[i];
        // The ninth place takes the three columns of the board, so with the totals the line
        // matches the header's fifteen: 1 + 8 + 3 + 3.
        out += QStringLiteral("win,%1,%2,%3,%4,%5,%6,%7,%8,%9,")
                   .arg(frame.frame)
                   .arg(Quoted(horse.name), ConditionOf(horse), Quoted(horse.file))
                   .arg(frame.wins)
                   .arg(FixedText(frame.winChance, 6), FixedText(frame.fairOdds, 3),
                        FixedText(frame.firstThreeChance, 6),
                        board(frame.boardOdds, frame.expectedReturn, best.frame == frame.frame)) +
               totals + u'\n';
    }
    for (std::size_t slot = 0; slot < f.pairs.size(); ++slot) {
        const race::PairFigures& pair = f.pairs[slot];
        // A pair has no name, condition, file or first-three chance; the bare commas keep those
        // columns empty, so the count still falls in the sixth.
        out += QStringLiteral("quinella,%1-%2,,,,%3,%4,%5,,%6,")
                   .arg(pair.frames[0])
                   .arg(pair.frames[1])
                   .arg(pair.count)
                   .arg(FixedText(pair.chance, 6), FixedText(pair.fairOdds, 3),
                        board(pair.boardOdds, pair.expectedReturn,
                              best.pairSlot == static_cast<int>(slot))) +
               totals + u'\n';
    }
    return out;
}

QByteArray ReportJson(const AnalysisReport& report) {
    const race::AnalysisFigures& f = report.figures;
    const race::BestTickets best = race::BestTicketsOf(f);
    const auto chance = [&](std::uint64_t n) { return race::Chance(n, f.races); };
    const auto addBoard = [](QJsonObject& row, const std::optional<int>& tenths,
                             const std::optional<double>& back, bool isBest) {
        // Without board odds the three keys are left out, not written as null. Odds are held in
        // tenths, so 35 is written as 3.5.
        if (tenths) {
            row[QStringLiteral("boardOdds")] = *tenths / 10.0;
            row[QStringLiteral("expectedReturn")] = *back;
            row[QStringLiteral("best")] = isBest;
        }
    };
    QJsonObject root;
    root[QStringLiteral("course")] = CourseName(f.course);
    // QJsonValue has no unsigned 64-bit form, hence the signed cast.
    root[QStringLiteral("races")] = static_cast<qint64>(f.races);
    // As text: a 64-bit seed does not survive a reader that takes every number as a double.
    root[QStringLiteral("seed")] = QString::number(f.seed);
    root[QStringLiteral("threads")] = static_cast<int>(f.threads);
    QJsonArray frames;
    for (std::size_t i = 0; i < 6; ++i) {
        const race::FrameFigures& frame = f.frames[i];
        const ReportHorse& horse = report.horses[i];
        QJsonObject row;
        row[QStringLiteral("frame")] = frame.frame;
        row[QStringLiteral("file")] = horse.file;
        row[QStringLiteral("name")] = horse.name;
        // The key is written even without a condition, as null.
        row[QStringLiteral("condition")] =
            horse.condition ? QJsonValue(ConditionOf(horse)) : QJsonValue(QJsonValue::Null);
        row[QStringLiteral("wins")] = static_cast<qint64>(frame.wins);
        // Chances stay fractions here: 0.25 where the table prints 25.00%.
        row[QStringLiteral("winChance")] = frame.winChance;
        row[QStringLiteral("fairOdds")] = frame.fairOdds;
        row[QStringLiteral("firstThreeChance")] = frame.firstThreeChance;
        addBoard(row, frame.boardOdds, frame.expectedReturn, best.frame == frame.frame);
        frames.append(row);
    }
    // Added once full: the object keeps its own copy, which later appends would not reach.
    root[QStringLiteral("frames")] = frames;
    QJsonArray pairs;
    for (std::size_t slot = 0; slot < f.pairs.size(); ++slot) {
        const race::PairFigures& pair = f.pairs[slot];
        QJsonObject row;
        row[QStringLiteral("frames")] = QJsonArray{pair.frames[0], pair.frames[1]};
        row[QStringLiteral("count")] = static_cast<qint64>(pair.count);
        row[QStringLiteral("chance")] = pair.chance;
        row[QStringLiteral("fairOdds")] = pair.fairOdds;
        addBoard(row, pair.boardOdds, pair.expectedReturn, best.pairSlot == static_cast<int>(slot));
        pairs.append(row);
    }
    root[QStringLiteral("pairs")] = pairs;
    root[QStringLiteral("noWinner")] = chance(f.noWinner);
    root[QStringLiteral("fewerThanTwo")] = chance(f.fewerThanTwo);
    root[QStringLiteral("fewerThanThree")] = chance(f.fewerThanThree);
    return JsonText(root);
}

} // namespace gallopa
