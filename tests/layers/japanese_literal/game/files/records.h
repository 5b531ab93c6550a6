// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A format's fixed text is its named constant; the same text anywhere else is a word.
inline const QString kWinnersHeading = QStringLiteral("枠　馬名");
inline QString Heading() {
    return QStringLiteral("枠　馬名");
}
