// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One game per game folder, told to the player at the second start.

#include "game/lifecycle/game_lock.h"

#include <QDir>

namespace gallopa {

class Prompter;

// Takes the folder for this game. When another running game holds it, one 「警告」 box
// names the folder (and the error output says so too) and the result is false: the
// program is to end at once, before it touches any file. Something that is no lock file
// under the lock's name is refused the same way, with a box that names it and says what
// to do. A lock of another computer's game is shown with that computer's name, and the
// player may take it over (はい) or leave (いいえ).
bool TakeGameFolder(GameFolderLock& lock, const QDir& folder, Prompter& prompter);

} // namespace gallopa
