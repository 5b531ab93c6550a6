// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// frmBaken, the ticket holder: the three ticket slots of the race, as they stand.
// 「情報....」 → 「馬券....」 opens it beside the race window; it follows the model while
// it is open and is gone once closed. The tickets themselves are the model's.

#include <QDialog>
#include <QLabel>
#include <QMenu>

#include <array>

namespace gallopa {

class Companions;
class Game;

class TicketHolderWindow : public QDialog {
    Q_OBJECT
public:
    explicit TicketHolderWindow(Game& game, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showTickets();

    Game& game_;
    std::array<QLabel*, 3> selections_{};
    std::array<QLabel*, 3> stakes_{};
};

// 「馬券....」 at the end of `menu`: opens the holder, or brings the open one forward.
QAction* AddTicketHolderEntry(Game& game, QMenu* menu, Companions& companions);

} // namespace gallopa
