// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's windows on the player's screen: every window the race window opens kept
// inside the screen's available area as it is shown, and the race window's own size and
// place kept from one game to the next in the game's own preferences.

#include <QList>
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

// Where a framed window that would stand at `wanted` goes so that it lies inside `area`
// and covers none of `keepClear`: where it is when it already does (moved inside the
// area first), otherwise the nearest place the search finds with the window just beside
// the rectangles it would cover, moved one way or two; when every such place covers
// something, the one of them that covers least.
QRect ClearPlace(const QRect& wanted, const QList<QRect>& keepClear, const QRect& area);
// True when `frame` covers any of `rects`.
bool CoversAny(const QRect& frame, const QList<QRect>& rects);

// What the window manager has put around a window; none before it has framed it.
QMargins KnownFrameOf(const QWidget* window);
// The frame a window will have: its own once the window manager has framed it; before,
// the race window's, as the window manager frames the game's windows alike; before that,
// kFrameEstimate.
QMargins FrameEstimateFor(const QWidget* window);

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
