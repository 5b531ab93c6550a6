#pragma once

// The two history windows: frmPast shows the winners file and clears it, frmMemorial
// shows the horse memorial and deletes single lines. Both read their file when they
// are created and write it straight back in the quoted form.

#include <QDialog>

class QListWidget;
class QPushButton;

namespace gallopa {

class Game;

// frmPast, "過去の勝ち馬".
class WinnersWindow : public QDialog {
    Q_OBJECT
public:
    explicit WinnersWindow(Game& game, QWidget* parent = nullptr);

private:
    void clearRecords(); // cmddel2

    Game& game_;
    QListWidget* lstPast_;
    QPushButton* cmdclose_;
    QPushButton* cmddel2_;
};

// frmMemorial, "過去の馬の記録".
class MemorialWindow : public QDialog {
    Q_OBJECT
public:
    explicit MemorialWindow(Game& game, QWidget* parent = nullptr);

private:
    void deleteSelected(); // cmddel

    Game& game_;
    QListWidget* lstpast_;
    QPushButton* cmdclose_;
    QPushButton* cmddel_;
};

// Open the windows modally, as the menu entries "過去の勝ち馬...." and
// "過去の馬の記録...." do.
void ShowWinners(Game& game, QWidget* parent);
void ShowMemorial(Game& game, QWidget* parent);

} // namespace gallopa
