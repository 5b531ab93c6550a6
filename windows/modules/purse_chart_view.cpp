// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The purse's chart drawn by Qt Charts, in a module of its own: Qt Charts (and the OpenGL
// it brings) are loaded when the record window first opens, never at a start.

#include "windows/modules/module_entry.h"
#include "windows/purse_chart.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <initializer_list>

namespace gallopa {
namespace {

class PurseChartView final : public PurseChart {
public:
    explicit PurseChartView(QWidget* parent) {
        auto* chart = new QChart;
        chart->legend()->setAlignment(Qt::AlignBottom);
        view_ = new QChartView(chart, parent);
        view_->setRenderHint(QPainter::Antialiasing);
    }

    QWidget* widget() override { return view_; }

    void show(const PurseChartData& d) override {
        QChart* chart = view_->chart();
        chart->setTitle(d.title);
        chart->removeAllSeries();
        for (QAbstractAxis* axis : chart->axes()) {
            chart->removeAxis(axis);
            delete axis;
        }
        auto* line = new QLineSeries;
        line->setName(d.purseName);
        line->replace(d.purse);
        auto* deposits = new QScatterSeries;
        deposits->setName(d.depositName);
        deposits->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        deposits->setMarkerSize(11);
        deposits->replace(d.deposits);
        auto* withdrawals = new QScatterSeries;
        withdrawals->setName(d.withdrawalName);
        withdrawals->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        withdrawals->setMarkerSize(11);
        withdrawals->replace(d.withdrawals);

        auto* x = new QValueAxis;
        x->setTitleText(d.raceAxis);
        x->setLabelFormat(QStringLiteral("%d"));
        // A tick on whole entries only, at most about ten of them.
        x->setRange(1, static_cast<double>(d.count));
        x->setTickType(QValueAxis::TicksDynamic);
        x->setTickAnchor(1);
        x->setTickInterval(static_cast<double>((d.count + 9) / 10));
        auto* y = new QValueAxis;
        y->setTitleText(d.purseAxis);
        y->setLabelFormat(QStringLiteral("%.0f"));
        y->setRange(d.low, d.high * 1.1);
        y->applyNiceNumbers();
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        for (QXYSeries* series : std::initializer_list<QXYSeries*>{line, deposits, withdrawals}) {
            chart->addSeries(series);
            series->attachAxis(x);
            series->attachAxis(y);
        }
    }

private:
    QChartView* view_;
};

} // namespace
} // namespace gallopa

extern "C" GALLOPA_MODULE_ENTRY gallopa::PurseChart* gallopa_purse_chart(QWidget* parent) {
    return new gallopa::PurseChartView(parent);
}
