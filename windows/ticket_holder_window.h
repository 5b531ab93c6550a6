#pragma once

// frmBaken, the ticket holder: the three committed tickets of the race. It is loaded
// hidden and never shown; the settlement reads the tickets it holds.

#include <QLabel>
#include <QWidget>

#include <array>

namespace gallopa {

class Game;

class TicketHolderWindow : public QWidget {
    Q_OBJECT
public:
    explicit TicketHolderWindow(Game& game, QWidget* parent = nullptr);

private:
    void showTickets();

    Game& game_;
    std::array<QLabel*, 3> selections_{};
    std::array<QLabel*, 3> stakes_{};
};

} // namespace gallopa
