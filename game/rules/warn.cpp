// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/warn.h"

#include "game/words/box_words.h"

namespace gallopa {

void Warn(Prompter& prompter, const QString& text) {
    prompter.showMessage(WarningTitle(), text, BoxIcon::Exclamation);
}

} // namespace gallopa
