#pragma once

// Small helpers every window of the game uses to place its controls where the layout
// puts them (in twips) and to show itself as the game's windows do.

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace gallopa {

struct LabelStyle {
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool border = false;     // a single border, drawn on an opaque background
    bool transparent = true; // shows the window's background picture through
};

// A label named `name` at Left, Top, Width, Height in twips.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                  int width, int height, LabelStyle style = {});
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, int left,
                        int top, int width, int height);

// Fixed single border: the client area for an outer size in twips, no maximize button.
void FixWindowSize(QWidget* window, int widthTwips, int heightTwips);
// Moves a top-level window to the middle of its screen.
void CentreOnScreen(QWidget* window);

// The game's own window icon.
QIcon GameIcon();

} // namespace gallopa
