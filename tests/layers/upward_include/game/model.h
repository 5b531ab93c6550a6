// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A rule that reaches up into a window.
#include "windows/race_window.h"
