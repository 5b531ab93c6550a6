// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A rule of the game that reaches up into the game's life.
#include "game/lifecycle/purse_keeper.h"
