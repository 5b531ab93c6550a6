// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Positions and sizes of the windows are kept in twips, as the game was laid out;
// they become pixels only where a widget is placed or drawn.
//
// The layout scale shrinks every window of the game uniformly when the race window would
// not fit the screen it opens on. It is decided once, before the first window is built,
// and is 1 otherwise: then every conversion below gives exactly the laid-out pixels. The
// race itself is untouched by it: the runners move in twips, only their pictures shrink.

#include <QMargins>
#include <QRect>
#include <QSize>

#include <cmath>

namespace gallopa {

inline constexpr int kTwipsPerPixel = 15;

// The scale every window is shown at; 1 unless the screen is too small for the game.
double LayoutScale();
void SetLayoutScale(double scale);

// Pixels at `scale` of a length laid out in pixels (the track, a runner).
inline int ScaledPixels(int pixels, double scale) {
    return static_cast<int>(std::lround(pixels * scale));
}
inline int ScaledPixels(int pixels) {
    return ScaledPixels(pixels, LayoutScale());
}

inline int TwipsToPixels(int twips, double scale) {
    // Whole twips never fall half way between two pixels (15 is odd), so at scale 1 this
    // is the nearest pixel, as the layout was measured.
    return static_cast<int>(std::lround(static_cast<double>(twips) * scale / kTwipsPerPixel));
}
inline int TwipsToPixels(int twips) {
    return TwipsToPixels(twips, LayoutScale());
}

// A rectangle in twips (Left, Top, Width, Height) in pixels at `scale`; each of the four
// rounded on its own, so a control keeps its laid-out size wherever it stands.
inline QRect TwipsRect(const QRect& twips, double scale) {
    return QRect(TwipsToPixels(twips.x(), scale), TwipsToPixels(twips.y(), scale),
                 TwipsToPixels(twips.width(), scale), TwipsToPixels(twips.height(), scale));
}
// Left, Top, Width, Height in twips, at the layout scale.
inline QRect TwipsRect(int left, int top, int width, int height) {
    return TwipsRect(QRect(left, top, width, height), LayoutScale());
}

// The name of the property that keeps, on a control placed in twips, the rectangle it
// was placed at (a QRect in twips): a view that rescales its controls places them again
// from it instead of from pixels already rounded once.
inline constexpr char kTwipsProperty[] = "gallopaTwips";

// The client area of a window whose outer size (fixed single border and title bar,
// as the layout was measured) is given in twips.
inline QSize ClientSizeForWindow(int widthTwips, int heightTwips) {
    const int border = ScaledPixels(1);
    const int title = ScaledPixels(20);
    return QSize(TwipsToPixels(widthTwips) - 2 * border,
                 TwipsToPixels(heightTwips) - 2 * border - title);
}

// The layout scale at which a window of `windowSize` (its client area at scale 1) with
// the frame `frameMargins` around it fits into `available`: 1 when it fits as it is,
// otherwise the largest scale, in whole thousandths, that fits. Sizes in the screen's
// device-independent pixels; the frame does not scale with the game.
double FitScale(QSize windowSize, QMargins frameMargins, QSize available);

} // namespace gallopa
