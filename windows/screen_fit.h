// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's windows on the player's screen: every window the race window opens kept
// inside the screen's available area as it is shown, and the race window's own size and
// place kept from one game to the next in the game's own preferences.

#include <QMargins>
#include <QRect>
#include <QSize>

class QApplication;
class QWidget;

namespace gallopa {

// What a window manager adds around a window before it has framed it: a title bar and
// thin borders, on the generous side, so the framed window fits.
inline constexpr QMargins kFrameEstimate(8, 40, 8, 8);

// Where a framed window standing at `frame` goes so that it lies inside `area`: where it
// is when it does already; otherwise no larger than the area but never below `smallest`
// (the frame around the window's minimum size), moved in as little as it takes, and with
// its top left corner on the screen when it is larger still, so its title bar can be
// reached.
QRect FitFrame(const QRect& frame, QSize smallest, const QRect& area);

// Every dialog and window the application shows from now on, but for a main window, is
// fitted to the available area of its screen as it is shown: a resizable one shrinks to
// fit, and one the game placed itself is moved inside. A dialog that Qt places over its
// parent is only shrunk: Qt keeps it on the screen as it places it.
void KeepWindowsOnScreen(QApplication& application);

// The race window's size and place from the last game, when one was kept; otherwise it
// stays where it opened.
void RestoreRaceWindowGeometry(QWidget& window);
// Keeps the race window's size and place (maximised or not) for the next game.
void KeepRaceWindowGeometry(const QWidget& window);

} // namespace gallopa
