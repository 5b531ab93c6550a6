// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What `gallopa --help` prints. A terminal has no game window to choose a language in:
// the help follows the terminal's own, Japanese where it is Japanese, English elsewhere.

#include "game/words/language.h"

#include <QString>

namespace gallopa {

// The terminal's language, from its locale (LC_ALL, LC_MESSAGES, LANG).
Language TerminalLanguage();
// The help in that language. It needs no application object: it is printed before one
// exists, where there may be no display to open one on.
QString CommandLineHelp(Language language);

} // namespace gallopa
