// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// frmBet1 .. frmBet6: the bet window of one frame, with its win ticket and the five
// quinella tickets that hold the frame. It works on its own copy of the purse until a
// ticket is committed. A modeless dialog: Escape is Cancel, Enter is Bet while Bet can
// be pressed, and assistive technology meets it as a dialog of the race window.

#include "game/rules/tickets.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <vector>

namespace gallopa {

class Game;

class BetWindow : public QDialog {
    Q_OBJECT
public:
    BetWindow(Game& game, int frame, QWidget* parent = nullptr);

    int frame() const { return frame_; }
    // A click on a ticket button by what it is on.
    void clickTicket(Selection selection);

protected:
    void changeEvent(QEvent* event) override;

private:
    void commit();
    void showPending();
    // The captions and the names a screen reader reads, in the game's language.
    void showWords();

    // A ticket button, what it is on and the odds it opened with.
    struct TicketButton {
        QPushButton* button;
        Selection selection;
        int oddsTenths;
    };

    Game& game_;
    int frame_;
    PendingTicket pending_;
    QLabel* bet_ = nullptr;
    QLabel* betMoney_ = nullptr;
    QLabel* money_ = nullptr;
    QPushButton* commit_ = nullptr;
    std::vector<TicketButton> tickets_;
};

} // namespace gallopa
