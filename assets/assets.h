// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace gallopa {

// Registers the compiled-in pictures (":/assets/track.png", ":/assets/runner3_left.png",
// ":/assets/icon32.png", ...). They live in a static library, so nothing registers
// them by itself: call this before the first picture is loaded. Calling it again
// does nothing.
void InitAssets();

} // namespace gallopa
