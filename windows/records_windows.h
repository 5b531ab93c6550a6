// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two history windows: frmPast shows the winners file and clears it, frmMemorial
// shows the horse memorial and deletes single lines. Both read their file once, when
// they are created, and write it straight back in the quoted form unless it is in that
// form already. Their lists only show the entries; the entries and the memory they take
// go with the window.

#include <QDialog>

class QListView;
class QPushButton;

namespace gallopa {

class Companions;
class Game;
class HistoryList;

// frmPast, 「過去の勝ち馬」.
class WinnersWindow : public QDialog {
    Q_OBJECT
public:
    explicit WinnersWindow(Game& game, QWidget* parent = nullptr);

private:
    void clearRecords(); // cmddel2

    Game& game_;
    HistoryList* entries_;
    QListView* lstPast_;
    QPushButton* cmdclose_;
    QPushButton* cmddel2_;
};

// frmMemorial, 「過去の馬の記録」.
class MemorialWindow : public QDialog {
    Q_OBJECT
public:
    explicit MemorialWindow(Game& game, QWidget* parent = nullptr);

private:
    void deleteSelected(); // cmddel

    Game& game_;
    HistoryList* entries_;
    QListView* lstpast_;
    QPushButton* cmdclose_;
    QPushButton* cmddel_;
};

// Open the windows modally, as the menu entries 「過去の勝ち馬....」 and
// 「過去の馬の記録....」 do: for the race window whose companions are given, or alone.
void ShowWinners(Game& game, Companions* companions);
void ShowMemorial(Game& game, Companions* companions);

} // namespace gallopa
