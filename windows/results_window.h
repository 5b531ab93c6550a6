// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// frmSeiseki, the player's record (成績....): a chart of the purse after every settled race
// across the runs of the game, the bank's moves marked on it; the tickets of each kind
// (bought, hits, staked, returned, return rate) and the best payout; the own horses'
// starts, places and prizes; and the purse line again as a table, the chart's readable
// form. Each table sorts by a click on a header, and Ctrl+C copies the selected rows.

#include "game/rules/race_results.h"
#include "windows/purse_chart.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QString>
#include <QTabWidget>
#include <QTableView>

#include <array>
#include <memory>

namespace gallopa {

class Game;

class ResultsWindow : public QDialog {
    Q_OBJECT
public:
    ResultsWindow(Game& game, QString path, QWidget* parent = nullptr);
    ~ResultsWindow() override;

    // The record read again and shown.
    void reload();
    // 記録を消す: asked first, then the record started afresh.
    void startAfresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Every caption of the window in the game's language; the figures are reworded by
    // reload().
    void showWords();
    void showRecord(const ResultsSummary& summary, const ResultsRead& read);

    Game& game_;
    QString path_;
    std::unique_ptr<PurseChart> chart_;
    QTabWidget* tabs_;
    std::array<QTableView*, 3> tables_{};
    QPushButton* clear_;
    QPushButton* close_;
    QLabel* best_;
    QLabel* note_;
    QStandardItemModel tickets_;
    QStandardItemModel horses_;
    QStandardItemModel purse_;
};

} // namespace gallopa
