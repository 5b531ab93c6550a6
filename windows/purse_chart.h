// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The record window's chart of the purse (chtPurse), drawn by Qt Charts in a module of
// its own (windows/modules/purse_chart_view.cpp) that is loaded when the window first
// opens, so a start of the game never loads Qt Charts. Header only, as the module sees it.

#include <QList>
#include <QPointF>
#include <QString>

class QWidget;

namespace gallopa {

// What the chart shows, worded and laid out: the purse after every entry of the record,
// the deposits and withdrawals marked on that line.
struct PurseChartData {
    QString title;
    QString purseName;
    QString depositName;
    QString withdrawalName;
    QString raceAxis;
    QString purseAxis;
    QList<QPointF> purse;
    QList<QPointF> deposits;
    QList<QPointF> withdrawals;
    // The purse axis from `low` to above `high`; the entries' axis over `count` of them.
    double low = 0;
    double high = 0;
    qsizetype count = 0;
};

class PurseChart {
public:
    virtual ~PurseChart() = default;
    // The chart's widget, a child of the parent it was made for.
    virtual QWidget* widget() = 0;
    virtual void show(const PurseChartData& data) = 0;
};

} // namespace gallopa
