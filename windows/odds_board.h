// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// frmUmaInfo, the odds board: the six win odds and the fifteen pair odds of the betting
// card, as they stand. 「情報....」 → 「オッズ表....」 opens it beside the race window; it
// follows the model while it is open and is gone once closed. Between cards it is empty.

#include <QDialog>
#include <QLabel>
#include <QMenu>

#include <array>

namespace gallopa {

class Companions;
class Game;

class OddsBoardWindow : public QDialog {
    Q_OBJECT
public:
    explicit OddsBoardWindow(Game& game, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showOdds();

    Game& game_;
    std::array<QLabel*, 6> wins_{};
    // The pairs 1-2, 1-3 .. 5-6, in the order the board lays them out.
    std::array<QLabel*, 15> pairs_{};
};

// 「オッズ表....」 at the end of `menu`: opens the board, or brings the open one forward.
QAction* AddOddsBoardEntry(Game& game, QMenu* menu, Companions& companions);

} // namespace gallopa
