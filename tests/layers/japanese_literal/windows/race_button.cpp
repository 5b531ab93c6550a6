// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A caption worded in a window instead of the words room. The comment may say "出走馬":
// only the literal is a fault.
void ShowIdle(QPushButton* race) {
    race->setText(QStringLiteral("出走馬"));
}
