// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's log: what went wrong that the game plays on through, and what a player or a
// developer may want to follow, each kind in a category of its own that QT_LOGGING_RULES
// switches ("gallopa.speech.debug=true"). Declared here, in the lowest room with Qt, so
// that every room above can write to it.

#include <QLoggingCategory>

namespace gallopa {

// Game files and the state files: a write that failed while the game went on.
Q_DECLARE_LOGGING_CATEGORY(lcFiles)
// One game per game folder.
Q_DECLARE_LOGGING_CATEGORY(lcLock)
// The words and their translations.
Q_DECLARE_LOGGING_CATEGORY(lcWords)
// The race commentary's voice.
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)

} // namespace gallopa
