// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The widget helpers every window of the game uses: controls placed where the layout
// puts them (in twips), fixed window sizes, centring, the game's icon and its font.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QWidget>

namespace gallopa {

struct LabelStyle {
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool border = false;     // a single border, drawn on an opaque background
    bool transparent = true; // shows the window's background picture through
};
// A plain label on the window's own background, as the dialogs show their captions.
inline constexpr LabelStyle kPlainLabel{Qt::AlignLeft | Qt::AlignVCenter, false, false};

// What Enter does while a button has the focus: press the window's default button, as
// in the game's own windows, or press the focused button, as in a desktop dialog.
enum class EnterPresses { DefaultButton, FocusedButton };

// Controls named `name` at Left, Top, Width, Height in twips.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                  int width, int height, LabelStyle style = {});
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, int left,
                        int top, int width, int height,
                        EnterPresses enter = EnterPresses::DefaultButton);
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, const QString& text, int left, int top,
                       int width, int height);
// A list of one-line entries, shown from `entries`, from which one at a time can be
// picked and none edited.
QListView* MakeList(QWidget* parent, const QString& name, QAbstractItemModel* entries, int left,
                    int top, int width, int height);

// Fixed single border: the client area for an outer size in twips, no maximize button.
void FixWindowSize(QWidget* window, int widthTwips, int heightTwips);
// Moves a top-level window to the middle of its screen.
void CentreOnScreen(QWidget* window);
// Moves a top-level window to where a window of the outer size given in twips would sit
// in the middle of its screen: the dialogs were laid out at one size and placed by it.
void CentreOnScreen(QWidget* window, int widthTwips, int heightTwips);

// Words every fixed caption of a window and of the controls on it, from their names
// (game/words/window_words.h): its title, labels, buttons, menus and menu entries. Run
// once the window is built and again on every change of language.
void ShowControlTexts(QWidget* window);

// The game's own window icon.
QIcon GameIcon();
// The face every text of the game is set in, at the layout scale; the application takes
// it once at start, after the scale is decided.
QFont GameFont();
// The same face at another scale: the race window's scene when it grows with its window.
QFont GameFont(double scale);

// The track's two grounds, as the picture paints them.
inline constexpr QRgb kTurfGreen = qRgb(54, 201, 65);
inline constexpr QRgb kInfieldBrown = qRgb(159, 142, 96);
// The lawn outside the rail is mown in squares of this many picture pixels, every other
// one darker, on a grid from the picture's top left corner.
inline constexpr int kLawnSquarePixels = 12;
inline constexpr QRgb kLawnDarkGreen = qRgb(47, 186, 58);
// The colour of every text drawn straight onto the track: chosen for both grounds, so it
// stays readable whatever colours the desktop gives its own windows.
inline constexpr QRgb kTextOverTrack = qRgb(0, 0, 0);
// Fixes the text colours of `track` and of everything on it that shows the picture
// through; buttons and the windows it opens keep the desktop's colours.
void PaintTextOverTrack(QWidget* track);
// The contrast ratio of two colours as readers of a screen perceive it, from 1 (the
// same) to 21 (black on white).
double ContrastRatio(QColor a, QColor b);
// True when drawing a picture at this many device pixels per picture pixel needs
// smoothing: whole factors stay pixel for pixel, anything else would look torn.
bool SmoothAtFactor(double devicePixelsPerPicturePixel);
// Pixel art drawn into `target`: pixel for pixel where every picture pixel becomes a whole
// block of device pixels, so it stays crisp on a scaled screen; smoothed at any other
// factor, which would tear the picture.
void DrawPixelArt(QPainter& painter, const QRect& target, const QPixmap& picture);

// The desktop's own style, with one difference a player cannot see: the icon of a menu
// bar's overflow button, which only shows on a bar too narrow for its menus, is read when
// it first shows instead of when the bar is made. Read by name, an icon asks every image
// plugin installed what its file is, and loads each one to ask; the race window's menu
// bar would load them all at every start for a button that never shows.
QStyle* MakeGameStyle();

} // namespace gallopa
