// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace gallopa {

enum class BoxIcon { Exclamation, Question, Information };
enum class Answer { Yes, No, Cancel };

// The only way the rules talk to the player: the windows show real message boxes,
// tests answer from a script and record every box.
class Prompter {
public:
    virtual ~Prompter() = default;
    // A box with one OK button. Line breaks in `text` are single carriage returns.
    virtual void showMessage(const QString& title, const QString& text, BoxIcon icon) = 0;
    // A box with the question icon and the buttons はい, いいえ and キャンセル.
    virtual Answer askYesNoCancel(const QString& title, const QString& text) = 0;
    // A box with the question icon and the buttons はい and いいえ only; a script that
    // answers the three-button box answers this one too.
    virtual Answer askYesNo(const QString& title, const QString& text) {
        return askYesNoCancel(title, text);
    }
    // The hourglass pointer over the race window.
    virtual void setBusy(bool busy) = 0;
};

// Hourglass for as long as it lives, so the normal pointer is back on every way out.
class BusyPointer {
public:
    explicit BusyPointer(Prompter& prompter);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    void release();

private:
    Prompter& prompter_;
    bool busy_ = true;
};

} // namespace gallopa
