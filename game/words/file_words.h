// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The words of a file's failure. The game says it in its language in its "警告" box, as
// "<file name>: <reason>"; the command line says it in English. Both speak of the same
// FileProblem, so a new kind of failure cannot be worded in one and forgotten in the
// other.

#include "game/files/file_problem.h"

#include <QString>

namespace gallopa {

// "DEFAULT.UMA: ファイルまたはフォルダが見つかりません"
QString FileProblemText(const FileProblem& problem);
// The reason alone: "ファイルまたはフォルダが見つかりません"
QString FileProblemReason(const FileProblem& problem);

// "cannot read DEFAULT.UMA: No such file or directory"
QString EnglishFileProblemText(const FileProblem& problem);
// The reason alone: "No such file or directory"
QString EnglishFileProblemReason(const FileProblem& problem);

// The system's reason for an error number, in the game's words for the ones a player
// meets with files (a full disk, a read-only folder, a missing file, ...), otherwise the C
// library's own text.
QString SystemErrorText(int error);

} // namespace gallopa
