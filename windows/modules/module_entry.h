// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a loadable module of the game shows the game: one function, by a C name, that
// makes its object. Everything else in the module stays hidden.

#include <QtGlobal>

#define GALLOPA_MODULE_ENTRY Q_DECL_EXPORT
