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
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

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
    // Opened beside the race window `over` (or alone when null), as a window of its own.
    AnalysisWindow(Game& game, QWidget* over, AnalysisRun run = {});
    ~AnalysisWindow() override;

    // The analysis under way or done, for a test to watch it end.
    std::shared_ptr<const race::RaceAnalysis> analysis() const { return analysis_; }
    // What the window shows, and 「CSVで保存....」 saves.
    const AnalysisReport& report() const { return report_; }

protected:
    void changeEvent(QEvent* event) override;
    // Closed, the window goes once the races it cancelled have stopped.
    void hideEvent(QHideEvent* event) override;

private:
    void followCard();
    void startAnalysis();
    void stopAnalysis();
    // Lets go of the cancelled analyses that have stopped; deletes a closed window once
    // none is left.
    void reap();
    void showFigures();
    void saveCsv();
    void fitScreen();

    Game& game_;
    QPointer<QWidget> over_;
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
    // Analyses cancelled by a new card or by closing, still finishing the chunks they had
    // under way; each is let go, its threads joined, once it has stopped.
    std::vector<std::shared_ptr<race::RaceAnalysis>> finishing_;
    QTimer reaper_;
    bool closed_ = false;
};

class Companions;

// Opens the window beside the race window, or brings the one already open to the front.
void OpenAnalysisWindow(Game& game, Companions& companions);

} // namespace gallopa
