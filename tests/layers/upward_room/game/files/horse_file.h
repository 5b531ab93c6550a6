// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A file format that reaches up into a rule of the game.
#include "game/rules/settlement.h"
