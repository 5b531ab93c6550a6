// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/assets.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the resource's init function at the scope it is used in,
// and that function lives in the global namespace.
static void InitAssetsResource() {
    Q_INIT_RESOURCE(assets);
}

namespace gallopa {

void InitAssets() {
    // Windows and tests may each ask; the pictures are registered only the first time.
    static const bool registered = (InitAssetsResource(), true);
    Q_UNUSED(registered);
}

} // namespace gallopa
