// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The six horse files of a card, drawn and read before any of them is written: a file
// that cannot be read as a horse never ends the game and never leaves a start counted
// on the horses drawn before it.

#include "game/files/file_problem.h"
#include "game/files/horse_file.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace gallopa {

class Game;

struct DrawnHorse {
    int index = 0;     // its position in the horse list
    QString file;      // its file name there
    UmaRecord asRead;  // the record as the file held it
    UmaRecord written; // what goes back into the file
};
using DrawnField = std::array<DrawnHorse, 6>;

// Frames 1 to 6, each a different file of `files`, drawn as DrawFileIndexes draws them
// and read at once. A file that cannot be read as a horse, or whose record could not
// be written back, is left out of this card with one 「警告」 box naming it and why, and
// the frame draws again. Empty when fewer than six files remain: the 「ファイルがありません」
// box has then been shown, and no file was written. With `countStart` each record goes
// back with one more start.
std::optional<DrawnField> DrawReadableField(Game& game, const QStringList& files, bool countStart);

// Writes each drawn horse back. When one cannot be written, the ones already written
// get their record as it was read back, so a card that was never drawn counts no start;
// the first failure is the result.
FileOutcome WriteBackField(Game& game, const DrawnField& field);

} // namespace gallopa
