// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// 遊び方, the game's short manual.

#include <QString>

namespace gallopa {

// The manual's text, as its window shows it (rich text).
QString ManualText();

} // namespace gallopa
