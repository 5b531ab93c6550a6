#pragma once

// frmBet1 .. frmBet6: the bet window of one frame, with its win ticket and the five
// quinella tickets that hold the frame. It works on its own copy of the purse until a
// ticket is committed.

#include "betting/tickets.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>

namespace gallopa {

class Game;

class BetWindow : public QWidget {
    Q_OBJECT
public:
    BetWindow(Game& game, int frame, QWidget* parent = nullptr);

    int frame() const { return frame_; }
    // A click on a ticket button by what it is on.
    void clickTicket(Selection selection);

private:
    void commit();
    void showPending();

    Game& game_;
    int frame_;
    PendingTicket pending_;
    QLabel* bet_ = nullptr;
    QLabel* betMoney_ = nullptr;
    QLabel* money_ = nullptr;
    QPushButton* commit_ = nullptr;
};

} // namespace gallopa
