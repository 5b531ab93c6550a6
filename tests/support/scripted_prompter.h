// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/model/prompter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace gallopa::test {

// Records every box the game shows and answers the Yes/No/Cancel ones from a script.
class ScriptedPrompter final : public Prompter {
public:
    struct Box {
        QString title;
        QString text;
        BoxIcon icon;
        bool question = false;
    };

    void showMessage(const QString& title, const QString& text, BoxIcon icon) override;
    Answer askYesNoCancel(const QString& title, const QString& text) override;
    void setBusy(bool busy) override;

    // Answers for the coming questions, in order; with none left a question fails the test.
    void answer(Answer a) { answers_.push_back(a); }
    // Runs while a box is open, as the player's event loop would.
    std::function<void(const Box&)> whileOpen;

    QList<Box> boxes;
    int busyDepth = 0;
    int busyCalls = 0;

    QStringList texts() const;
    void clear() { boxes.clear(); }

private:
    std::deque<Answer> answers_;
};

} // namespace gallopa::test
