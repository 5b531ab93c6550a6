// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One game per game folder, told to the player at the second start.

#include "game/files/game_lock.h"

#include <QDir>

namespace gallopa {

class Prompter;

// Takes the folder for this game. When another running game holds it, one 「警告」 box
// names the folder (and the error output says so too) and the result is false: the
// program is to end at once, before it touches any file. A folder that takes no lock
// file (read-only) is played without one: no game can write there.
bool TakeGameFolder(GameFolderLock& lock, const QDir& folder, Prompter& prompter);

} // namespace gallopa
