// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/model/prompter.h"

#include <QString>

namespace gallopa {

// The failure box of the whole game: title 「警告」, exclamation icon, OK.
void Warn(Prompter& prompter, const QString& text);

} // namespace gallopa
