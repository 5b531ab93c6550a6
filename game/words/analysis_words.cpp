// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/analysis_words.h"

#include "game/files/text_rules.h"
#include "game/words/counts.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace gallopa {

namespace {

struct Analysis {
    Q_DECLARE_TR_FUNCTIONS(Analysis)
};

QString bestLine(int frame, const QString& frameReturn, int a, int b, const QString& pairReturn) {
    //: Under the tables: the win ticket on frame %2 and the quinella %4-%5 that return the
    //: most for 100 coins on average (%3 and %6 coins); %1 is the mark ★
    return Analysis::tr("%1 期待値が最も高い券: 単%2 %3枚、%4-%5 %6枚")
        .arg(kBestMark)
        .arg(frame)
        .arg(frameReturn)
        .arg(a)
        .arg(b)
        .arg(pairReturn);
}

QString grouped(std::uint64_t n) {
    return GroupedNumberText(static_cast<qint64>(std::min<std::uint64_t>(n, kMaxWhole)));
}

} // namespace

QStringList AnalysisHeadings(bool quinella) {
    if (quinella) {
        //: The quinella table's headings: the pair, its odds on the board, the chance it
        //: hits, the fair odds, what 100 coins on it return on average
        return {Analysis::tr("連複"), Analysis::tr("オッズ"), Analysis::tr("的中率"),
                Analysis::tr("適正オッズ"), Analysis::tr("100枚の期待値")};
    }
    //: The win table's headings: the frame, the horse, its win odds on the board, the
    //: chance it wins, the fair odds, what 100 coins on it return on average
    return {Analysis::tr("枠"),   Analysis::tr("馬名"),       Analysis::tr("単勝オッズ"),
            Analysis::tr("勝率"), Analysis::tr("適正オッズ"), Analysis::tr("100枚の期待値")};
}

QString AnalysisTableName(bool quinella) {
    //: The two tables as a screen reader names them: win tickets, quinellas
    return quinella ? Analysis::tr("連複") : Analysis::tr("単勝");
}

QString BestTicketDescription() {
    //: What a screen reader says of the row of the best ticket
    return Analysis::tr("期待値が最も高い券");
}

QString BestTicketsText(const race::AnalysisFigures& figures) {
    const race::BestTickets best = race::BestTicketsOf(figures);
    if (!best.frame || !best.pairSlot) {
        return {};
    }
    const race::FrameFigures& frame = figures.frames[static_cast<std::size_t>(*best.frame - 1)];
    const race::PairFigures& pair = figures.pairs[static_cast<std::size_t>(*best.pairSlot)];
    return bestLine(*best.frame, AnalysisDecimal(*frame.expectedReturn, 1), pair.frames[0],
                    pair.frames[1], AnalysisDecimal(*pair.expectedReturn, 1));
}

QString WidestBestTicketsText() {
    return bestLine(6, QStringLiteral("9999.9"), 6, 6, QStringLiteral("9999.9"));
}

QString AnalysisRacesText(std::uint64_t counted, std::uint64_t planned) {
    //: The races counted so far (%1) of those the analysis runs (%2)
    return Analysis::tr(
               "%1 / %2 レース", nullptr,
               PluralCount(static_cast<qint64>(std::min<std::uint64_t>(planned, kMaxWhole))))
        .arg(grouped(counted), grouped(planned));
}

QString AnalysisProgressName() {
    //: The progress bar of the analysis, as a screen reader names it
    return Analysis::tr("分析の進み具合");
}

QString SaveCsvTitle() {
    //: The title of the file dialog of 「CSVで保存....」
    return Analysis::tr("レース分析をCSVで保存");
}

QString SaveCsvFileName() {
    //: The name the file dialog suggests for the saved figures
    return Analysis::tr("レース分析.csv");
}

QString AnalysisDecimal(double value, int digits) {
    if (!std::isfinite(value)) {
        return QStringLiteral("—");
    }
    return QLocale::c().toString(value, 'f', digits);
}

QString AnalysisPercent(double chance) {
    return QLocale::c().toString(chance * 100.0, 'f', 2) + QStringLiteral("%");
}

} // namespace gallopa
