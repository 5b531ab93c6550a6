// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/model/prompter.h"

#include <QPointer>
#include <QWidget>

namespace gallopa {

// The player's Prompter: real message boxes over the race window, with the buttons a
// Japanese desktop shows, and the hourglass pointer.
class MessageBoxPrompter final : public Prompter {
public:
    void setParentWindow(QWidget* parent) { parent_ = parent; }

    void showMessage(const QString& title, const QString& text, BoxIcon icon) override;
    Answer askYesNoCancel(const QString& title, const QString& text) override;
    Answer askYesNo(const QString& title, const QString& text) override;
    void setBusy(bool busy) override;

private:
    QPointer<QWidget> parent_;
    int busyDepth_ = 0;
};

} // namespace gallopa
