// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/analysis_table_model.h"

#include "game/files/text_rules.h"

#include <QFont>

namespace gallopa {

// Turns one analysis report into table cells, for the win tickets or for the quinella pairs.
// setReport stores the report and picks its best tickets; data then builds the asked row afresh
// from them on each call, so no formatted text can go stale. Display and copy share the captions
// of textOf, while sorting gets the raw figures. The pair table lacks one column, so a section
// number has to pass through columnAt before it is read as a Column.
AnalysisTableModel::AnalysisTableModel(Tickets tickets, QObject* parent)
    : QAbstractTableModel(parent), tickets_(tickets) {}

void AnalysisTableModel::setReport(const AnalysisReport& report) {
    report_ = report;
    // Renewed before the signal, since a view may read cells back at once and would still find the
    // previous best ticket marked.
    best_ = race::BestTicketsOf(report_.figures);
    // The row and column counts depend on tickets_ alone, so a new report needs no model reset.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int AnalysisTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    if (parent.isValid()) {
        return 0;
    }
    return tickets_ == Tickets::Win ? 6 : race::kPairCount;
}

int AnalysisTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return tickets_ == Tickets::Win ? 6 : 5;
}

AnalysisTableModel::Column AnalysisTableModel::columnAt(int section) const {
    // A pair has no horse's name: its columns skip that one.
    if (tickets_ == Tickets::Quinella && section >= 1) {
        // For pairs, section 0 stays Ticket, 1 becomes Board and 4 becomes Return.
        ++section;
    }
    return static_cast<Column>(section);
}

// The row must be in range: data checks it before calling.
AnalysisTableModel::Row AnalysisTableModel::rowAt(int row) const {
    const auto i = static_cast<std::size_t>(row);
    if (tickets_ == Tickets::Win) {
        const race::FrameFigures& f = report_.figures.frames[i];
        // Frames count from 1 and rows from 0, so row 2 is frame 3; a pair's slot below is
        // compared with the row as it is.
        return {
            QString::number(row + 1), report_.horses[i].name, f.boardOdds, f.winChance, f.fairOdds,
            f.expectedReturn,         best_.frame == row + 1};
    }
    const race::PairFigures& p = report_.figures.pairs[i];
    return {QStringLiteral("%1-%2").arg(p.frames[0]).arg(p.frames[1]),
            QString(),
            p.boardOdds,
            p.chance,
            p.fairOdds,
            p.expectedReturn,
            best_.pairSlot == row};
}

QString AnalysisTableModel::textOf(const Row& row, Column column) const {
    // Until a race is counted, the chance, fair odds and return stay blank; board odds don't
    // depend on the count.
    const bool counted = report_.figures.races != 0;
    switch (column) {
    case Column::Ticket:
        return row.ticket;
    case Column::Name:
        return row.name;
    case Column::Board:
        return row.board ? TenthsToText(*row.board) : QString();
    case Column::Chance:
        return counted ? AnalysisPercent(row.chance) : QString();
    case Column::FairOdds:
        return counted ? AnalysisDecimal(row.fairOdds, 1) : QString();
    case Column::Return:
        return counted && row.expectedReturn ? AnalysisDecimal(*row.expectedReturn, 1) : QString();
    }
    return {};
}

QVariant AnalysisTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const Row row = rowAt(index.row());
    const Column column = columnAt(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        const QString text = textOf(row, column);
        // A blank return gets no mark, even on the best row.
        return column == Column::Return && row.best && !text.isEmpty() ? kBestMark + text : text;
    }
    case kCopyRole:
        return textOf(row, column);
    case kSortRole:
        switch (column) {
        case Column::Ticket:
            return index.row(); // board order
        case Column::Name:
            return row.name;
        case Column::Board:
            // A ticket without board odds sorts as 0, ahead of positive odds in ascending order.
            return row.board.value_or(0);
        case Column::Chance:
            return row.chance;
        case Column::FairOdds:
            return row.fairOdds;
        case Column::Return:
            return row.expectedReturn.value_or(0.0);
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column == Column::Name ? Qt::AlignLeft | Qt::AlignVCenter
                                                          : Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        // Tested without the column, so the whole row turns bold, not just the marked cell.
        if (row.best) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::AccessibleDescriptionRole:
        return row.best ? BestTicketDescription() : QString();
    default:
        return {};
    }
}

QVariant AnalysisTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The section indexes the headings directly, so the pair list must already leave out the name.
    return AnalysisHeadings(tickets_ == Tickets::Quinella).value(section);
}

QStringList AnalysisTableModel::widestTexts(std::uint64_t races) const {
    QStringList widest;
    for (int c = 0; c < columnCount(); ++c) {
        switch (columnAt(c)) {
        case Column::Ticket:
            widest << (tickets_ == Tickets::Win ? QStringLiteral("6") : QStringLiteral("6-6"));
            break;
        case Column::Name:
            widest << QString();
            break;
        case Column::Board:
            widest << QStringLiteral("999.9");
            break;
        case Column::Chance:
            widest << AnalysisPercent(1.0);
            break;
        // The floor keeps small runs from narrowing the column: 500 races are sized as 10,000,
        // while 1,000,000 are sized as themselves.
        case Column::FairOdds:
            // One hit in all the races: the odds are the races themselves.
            widest << AnalysisDecimal(static_cast<double>(std::max<std::uint64_t>(races, 10'000)),
                                      1);
            break;
        case Column::Return:
            widest << kBestMark + QStringLiteral("9999.9");
            break;
        }
    }
    return widest;
}

} // namespace gallopa
