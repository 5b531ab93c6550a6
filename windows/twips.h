#pragma once

// Positions and sizes of the windows are kept in twips, as the game was laid out;
// they become pixels only where a widget is placed or drawn.

#include <QRect>
#include <QSize>

namespace gallopa {

inline constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) {
    return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
}

// Left, Top, Width, Height in twips.
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

// The client area of a window whose outer size (fixed single border and title bar,
// as the layout was measured) is given in twips.
inline QSize ClientSizeForWindow(int widthTwips, int heightTwips) {
    constexpr int border = 1;
    constexpr int title = 20;
    return QSize(TwipsToPixels(widthTwips) - 2 * border,
                 TwipsToPixels(heightTwips) - 2 * border - title);
}

} // namespace gallopa
