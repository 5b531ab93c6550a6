// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/preferences.h"

#include <QStandardPaths>

namespace gallopa {

QString PreferencesPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/gallopa/gallopa.conf");
}

} // namespace gallopa
