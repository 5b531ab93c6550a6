// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The analysis window's tables as models over the report: the six win tickets or the
// fifteen quinella pairs, in board order. Sorting is left to a proxy, so the rows here
// never move and the best ticket stays marked wherever a sort puts it.

#include "game/rules/analysis_report.h"
#include "game/words/analysis_words.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace gallopa {

class AnalysisTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Tickets { Win, Quinella };
    // What a header click sorts by: the figure itself, never its caption.
    static constexpr int kSortRole = Qt::UserRole;
    // A cell as a copy takes it: the caption without the mark, so it pastes as a number.
    static constexpr int kCopyRole = Qt::UserRole + 1;

    explicit AnalysisTableModel(Tickets tickets, QObject* parent = nullptr);

    // The figures change in place: a view keeps its selection and its sort.
    void setReport(const AnalysisReport& report);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The widest caption each column shows for an analysis of `races` races (empty for the
    // names, which the card decides), so the columns can be sized once.
    QStringList widestTexts(std::uint64_t races) const;

private:
    enum class Column { Ticket, Name, Board, Chance, FairOdds, Return };
    Column columnAt(int section) const;

    // One row whatever the table: what it is on and its figures.
    struct Row {
        QString ticket;
        QString name;
        std::optional<int> board;
        double chance = 0;
        double fairOdds = 0;
        std::optional<double> expectedReturn;
        bool best = false;
    };
    Row rowAt(int row) const;
    QString textOf(const Row& row, Column column) const;

    Tickets tickets_;
    AnalysisReport report_;
    race::BestTickets best_;
};

} // namespace gallopa
