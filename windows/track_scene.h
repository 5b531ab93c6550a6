// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The track as the race window shows it: the picture and every control on it at one
// scale, the scene scale, which follows the window as the player resizes or maximises
// it. The scene grows uniformly, its aspect kept, centred between margins on which the
// picture's lawn goes on; it never shrinks below the layout scale the window opened at,
// which already fits the screen. The race is untouched by it: controls and runners keep their
// places in twips, and only where they are shown changes.

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <optional>
#include <span>
#include <vector>

namespace gallopa {

// The track picture's own size, in its pixels.
inline constexpr QSize kTrackPixels(1024, 712);

// Where the scene stands in the room the window gives it.
struct SceneFit {
    // Pixels per picture pixel of the track (1: as laid out).
    double scale = 1.0;
    // The top left corner of the picture in the room.
    QPoint offset;

    bool operator==(const SceneFit&) const = default;
};

// The scene in a room of `room` pixels: the largest scale, in whole thousandths, at which
// the whole picture fits, but never below `layoutScale`; the picture centred, the room
// left over shared evenly between the two margins.
SceneFit FitScene(QSize room, double layoutScale);

// Along each edge of the picture, square by square of the lawn's grid, whether the margin
// beyond it is lawn: beside the lawn at the picture's edge, and down the sides from where
// the lawn first reaches them on, the track included; not beside the plain turf the
// picture keeps at its top for the race card and the frame buttons.
struct LawnEdges {
    std::vector<bool> left, right; // by row of squares
    std::vector<bool> top, bottom; // by column of squares
    // The square (i, j) of the grid, beyond the picture.
    bool lawnAt(int i, int j) const;
};
LawnEdges LawnEdgesOf(const QImage& picture);
// Where a control goes on the track, in twips.
struct TrackPlacement {
    QWidget* control = nullptr;
    int leftTwips = 0;
    int topTwips = 0;
};

// What to repaint when controls move together: each moved control's old and new places
// as one rectangle, merged with its neighbours while that costs no more than `freeWaste`
// pixels the move did not touch, and further until the whole is at most `mostRects`
// rectangles once banded as a QRegion bands it (each rectangle is one image sent to the
// screen). The result covers every rectangle given.
std::vector<QRect> CoalescedRepaint(std::vector<QRect> changed, qint64 freeWaste, int mostRects);

class TrackScene : public QWidget {
public:
    explicit TrackScene(QWidget* parent);

    SceneFit fit() const { return fit_; }
    // Where the picture is drawn, in the scene's pixels.
    QRect pictureRect() const;
    // Puts a control on the track with its top left corner at a place in twips: a runner
    // as it moves. It is kept there when the scene scales.
    void placeAt(QWidget* control, int leftTwips, int topTwips);
    // Puts several controls at once, as the runners move together in a frame: the
    // track is repainted in a few rectangles around them, not a patchwork of the
    // strips each one uncovers.
    void placeAll(std::span<const TrackPlacement> placements);

    // The picture at the layout scale: the window opens at this size and is never made
    // smaller.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    // The control's place in twips: as the widget kit placed it, as placeAt() last put
    // it, or, for a control laid out in pixels, its pixels at the scale it was laid out at.
    QRect twipsOf(QWidget* control);
    QRect pixelsOf(const QRect& twips) const;
    void relayout();
    // The scene as it stands, picture and margins, at the widget's size and pixel ratio.
    void drawScene();

    QImage picture_;
    // Read from the picture the first time margins are drawn: a window as laid out has none.
    std::optional<LawnEdges> lawn_;
    // What a repaint copies from: the picture and its margins drawn once at the scene
    // scale, drawn again only when the scene's size, scale or language changes.
    QImage scene_;
    SceneFit fit_;
    QHash<const QObject*, QRect> twips_;
};

} // namespace gallopa
