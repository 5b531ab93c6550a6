// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's own preferences (window size, switches): a QSettings file of its own in the
// XDG config home, apart from the settings file the game's rules read and write.

#include <QString>

namespace gallopa {

// $XDG_CONFIG_HOME/gallopa/gallopa.conf, opened as
// QSettings(PreferencesPath(), QSettings::IniFormat) wherever a preference is read or kept.
QString PreferencesPath();

// The race commentary switch (bool; absent until the player first sets it).
inline const QString kCommentaryPreference = QStringLiteral("commentary/enabled");
// The sound switch 効果音 (bool; on when absent) and the replay's slow finish (bool).
inline const QString kSoundPreference = QStringLiteral("sound/enabled");
inline const QString kSlowFinishPreference = QStringLiteral("replay/slowFinish");
// The language the game speaks ("ja", "en"; absent until the player first chooses one).
inline const QString kLanguagePreference = QStringLiteral("language/code");
// The race window's size and place (QWidget::saveGeometry).
inline const QString kRaceWindowGeometryPreference = QStringLiteral("raceWindow/geometry");
// Where the player last put a window beside the track (its frame's top left corner, a
// QPoint), by the window's object name: frmBaken, frmUmaInfo.
inline QString CompanionPlacePreference(const QString& kind) {
    return QStringLiteral("companions/%1/position").arg(kind);
}

} // namespace gallopa
