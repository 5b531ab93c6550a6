#pragma once

// frmUmaInfo, the odds board: the fifteen pair odds of the current betting race. It is
// loaded hidden and never shown; the player sees the odds in the bet windows.

#include <QLabel>
#include <QWidget>

#include <array>

namespace gallopa {

class Game;

class OddsBoardWindow : public QWidget {
    Q_OBJECT
public:
    explicit OddsBoardWindow(Game& game, QWidget* parent = nullptr);

private:
    void showOdds();

    Game& game_;
    std::array<QLabel*, 15> labels_{};
};

} // namespace gallopa
