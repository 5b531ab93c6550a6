// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// frmMake, the horse editor: the player names a new horse whose sixteen parameters were
// drawn when the dialog opened, and either writes it to a horse file (「作成」) or buys
// it as the own horse (「購入」).

#include "engine/figure_ranges.h"
#include "game/files/horse_file.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace gallopa {

class Companions;
class Game;

class HorseEditor : public QDialog {
    Q_OBJECT
public:
    // Caption and confirm button follow the mode and type; the figures stay the same
    // for as long as the dialog is open.
    HorseEditor(Game& game, EditorMode mode, RunningType type, const Figures& figures,
                QWidget* parent = nullptr);

    EditorMode mode() const { return mode_; }
    RunningType type() const { return type_; }
    const Figures& figures() const { return figures_; }

private:
    void confirm(); // cmdMake

    Game& game_;
    EditorMode mode_;
    RunningType type_;
    Figures figures_;
    QLineEdit* txtUmaName_;
    QLineEdit* txtFileName_;
    QLineEdit* txtUmaInfo_;
    QPushButton* cmdMake_;
    QPushButton* cmdCancel_;
};

// Reseeds the game's random source, draws the parameters for the type and mode, and shows
// the editor modally, for the race window whose companions are given or alone; returns
// when it has closed.
void OpenHorseEditor(Game& game, EditorMode mode, RunningType type, Companions* companions);

} // namespace gallopa
