// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the game says as it starts, before the race window opens: a game folder it cannot
// have, another game already playing in it, the coins a crash left in hand.

#include "game/files/game_folder.h"
#include "game/words/box_words.h"

#include <QString>

namespace gallopa {

// The game folder could not be found or made: the program ends after the box.
QString GameFolderFaultText(const GameFolderFault& fault);
// Another game plays in `folder`, named by its whole path.
QString SecondGameText(const QString& folder);
// The last run stopped with `coins` in hand: はい plays on with them, いいえ starts from
// `startPurse`.
BoxWords KeptCoinsBox(qint64 coins, qint64 startPurse);

} // namespace gallopa
