// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// frmAnalysis, 「レース分析」: the true chances of the card on the screen, counted from many
// whole races in the background, beside the odds on the board. It reads the card and
// nothing else of the game: its races draw from a generator of their own, so the game's
// draws are the same whether or not it ran. Its tables sort by any column, copy their
// selected rows and save the whole report.

#include "engine/race_analysis.h"
#include "game/model/game_model.h"
#include "game/rules/analysis_report.h"
#include "game/rules/cards.h"
#include "windows/analysis_table_model.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>

namespace gallopa {

struct AnalysisRun {
    std::uint64_t races = 1'000'000;
    // None: a fresh seed from the system for every card.
    std::optional<std::uint64_t> seed;
    unsigned threads = 0; // 0: one per core
};

class AnalysisWindow : public QDialog {
    Q_OBJECT
public:
    AnalysisWindow(Game& game, QWidget* parent, AnalysisRun run = {});
    ~AnalysisWindow() override;

    // The analysis under way or done, for a test to watch it end.
    std::shared_ptr<const race::RaceAnalysis> analysis() const { return analysis_; }
    // What the window shows, and 「CSVで保存....」 saves.
    const AnalysisReport& report() const { return report_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void followCard();
    void startAnalysis();
    void stopAnalysis();
    void showFigures();
    void saveCsv();
    void fitScreen();

    Game& game_;
    const AnalysisRun run_;
    RaceCard card_;
    Odds odds_;
    race::AnalysisSetup setup_;
    unsigned threads_ = 0;
    std::shared_ptr<race::RaceAnalysis> analysis_;
    AnalysisReport report_;
    AnalysisTableModel* frames_ = nullptr;
    AnalysisTableModel* pairs_ = nullptr;
    QTableView* frameTable_ = nullptr;
    QTableView* pairTable_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* races_ = nullptr;
    QLabel* best_ = nullptr;
    QPushButton* save_ = nullptr;
    QTimer refresh_;
    bool restartPending_ = false;
};

// Opens the window over `parent`, or brings the one already open to the front.
void OpenAnalysisWindow(Game& game, QWidget* parent);

} // namespace gallopa
