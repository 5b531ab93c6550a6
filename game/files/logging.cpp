// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/logging.h"

namespace gallopa {

// Warnings and worse are on by default, the rest only when asked for.
Q_LOGGING_CATEGORY(lcFiles, "gallopa.files", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLock, "gallopa.lock", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWords, "gallopa.words", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSpeech, "gallopa.speech", QtWarningMsg)

} // namespace gallopa
