// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// 「Language / 言語」: the submenu of 「色々....」 that chooses the language the game speaks,
// Japanese or English. The choice applies at once (every window words itself again on
// Qt's LanguageChange) and is kept in the game's own preferences.

#include "game/words/language.h"

#include <QMenu>

namespace gallopa {

// The language the game starts in: the one last chosen, Japanese when none was.
Language LanguageAtStart();

// Adds the submenu to `menu`: 「日本語」 and 「English」, the language in use ticked.
QMenu* AddLanguageMenu(QMenu* menu);

} // namespace gallopa
