// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/track_scene.h"

#include "game/words/language.h"
#include "windows/twips.h"
#include "windows/widget_kit.h"

#include <QChildEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace gallopa {

namespace {

QSize TrackAt(double scale) {
    return QSize(ScaledPixels(kTrackPixels.width(), scale),
                 ScaledPixels(kTrackPixels.height(), scale));
}

// A stretch of the picture that holds some of the lawn's darker squares.
bool HoldsLawn(const QImage& picture, const QRect& stretch) {
    for (int y = stretch.top(); y <= stretch.bottom(); ++y) {
        for (int x = stretch.left(); x <= stretch.right(); ++x) {
            if (picture.pixel(x, y) == kLawnDarkGreen) {
                return true;
            }
        }
    }
    return false;
}

// The margins in `where`, beyond the picture drawn at `picture`: the lawn outside the rail
// going on, its darker squares on the picture's own grid, so there is no edge where the
// picture ends; beside the plain turf the picture keeps for the race card and the frame
// buttons, plain turf.
void PaintMargins(QPainter& painter, const QRegion& where, const QRect& picture,
                  const LawnEdges& edges) {
    painter.save();
    painter.setClipRegion(where);
    const QRect box = where.boundingRect();
    painter.fillRect(box, QColor(kTurfGreen));
    const double width = kLawnSquarePixels * double(picture.width()) / kTrackPixels.width();
    const double height = kLawnSquarePixels * double(picture.height()) / kTrackPixels.height();
    auto square = [](int at, int origin, double length) {
        return static_cast<int>(std::floor((at - origin) / length));
    };
    const int left = square(box.left(), picture.left(), width);
    const int right = square(box.right(), picture.left(), width);
    const int top = square(box.top(), picture.top(), height);
    const int bottom = square(box.bottom(), picture.top(), height);
    for (int j = top; j <= bottom; ++j) {
        for (int i = left + ((left + j) & 1); i <= right; i += 2) {
            if (edges.lawnAt(i, j)) {
                painter.fillRect(
                    QRectF(picture.left() + i * width, picture.top() + j * height, width, height),
                    QColor(kLawnDarkGreen));
            }
        }
    }
    painter.restore();
}

} // namespace

LawnEdges LawnEdgesOf(const QImage& picture) {
    // Two squares deep: one square alone may be a light one.
    constexpr int deep = 2 * kLawnSquarePixels;
    const QRect whole = picture.rect();
    auto squares = [](int length) { return (length + kLawnSquarePixels - 1) / kLawnSquarePixels; };
    LawnEdges edges;
    // Down the sides, the lawn starts below the plain turf of the race card and of the
    // frame buttons, and goes on where the track reaches the edge.
    bool left = false;
    bool right = false;
    for (int j = 0; j < squares(whole.height()); ++j) {
        const QRect rows =
            QRect(0, j * kLawnSquarePixels, whole.width(), kLawnSquarePixels).intersected(whole);
        left = left || HoldsLawn(picture, rows.adjusted(0, 0, deep - whole.width(), 0));
        right = right || HoldsLawn(picture, rows.adjusted(whole.width() - deep, 0, 0, 0));
        edges.left.push_back(left);
        edges.right.push_back(right);
    }
    for (int i = 0; i < squares(whole.width()); ++i) {
        const QRect columns =
            QRect(i * kLawnSquarePixels, 0, kLawnSquarePixels, whole.height()).intersected(whole);
        edges.top.push_back(HoldsLawn(picture, columns.adjusted(0, 0, 0, deep - whole.height())));
        edges.bottom.push_back(
            HoldsLawn(picture, columns.adjusted(0, whole.height() - deep, 0, 0)));
    }
    return edges;
}

bool LawnEdges::lawnAt(int i, int j) const {
    auto at = [](const std::vector<bool>& edge, int k) {
        return !edge.empty() &&
               edge[static_cast<std::size_t>(std::clamp<int>(k, 0, int(edge.size()) - 1))];
    };
    if (i < 0) {
        return at(left, j);
    }
    if (i >= int(top.size()) - 1) {
        return at(right, j);
    }
    return j < 0 ? at(top, i) : at(bottom, i);
}

SceneFit FitScene(QSize room, double layoutScale) {
    const double fit = std::min(static_cast<double>(room.width()) / kTrackPixels.width(),
                                static_cast<double>(room.height()) / kTrackPixels.height());
    // Rounded down, so the rounded picture never sticks out of the room. The window is
    // never smaller than it opened, so the layout scale is only ever a thousandth or so
    // above what the room's own rounding gives; it wins, and the scene stays as laid out.
    const double scale = std::max(layoutScale, std::floor(fit * 1000.0) / 1000.0);
    const QSize shown = TrackAt(scale);
    return {scale,
            QPoint((room.width() - shown.width()) / 2, (room.height() - shown.height()) / 2)};
}

namespace {
// The word beside the purse is painted into the picture, in the game's language.
QString trackPicture() {
    return CurrentLanguage() == Language::English ? QStringLiteral(":/assets/track_en.png")
                                                  : QStringLiteral(":/assets/track.png");
}
} // namespace

TrackScene::TrackScene(QWidget* parent)
    : QWidget(parent), picture_(trackPicture()),
      lawn_(LawnEdgesOf(picture_.toImage())), fit_{LayoutScale(), QPoint()} {
    setObjectName(QStringLiteral("track"));
}

void TrackScene::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        picture_ = QPixmap(trackPicture());
        update();
    }
    QWidget::changeEvent(event);
}

QRect TrackScene::pictureRect() const {
    return QRect(fit_.offset, TrackAt(fit_.scale));
}

QSize TrackScene::sizeHint() const {
    return TrackAt(LayoutScale());
}

QSize TrackScene::minimumSizeHint() const {
    return sizeHint();
}

void TrackScene::placeAt(QWidget* control, int leftTwips, int topTwips) {
    QRect twips = twipsOf(control);
    twips.moveTopLeft(QPoint(leftTwips, topTwips));
    twips_.insert(control, twips);
    control->move(pixelsOf(twips).topLeft());
}

QRect TrackScene::twipsOf(QWidget* control) {
    if (const auto known = twips_.constFind(control); known != twips_.constEnd()) {
        return *known;
    }
    const QVariant placed = control->property(kTwipsProperty);
    QRect twips;
    if (placed.canConvert<QRect>()) {
        twips = placed.toRect();
    } else {
        // Laid out in pixels at the scene as it stands (the start lines, the runners as
        // built): a twip is a fifteenth of a pixel at scale 1, fine enough that this is
        // the very pixels again at that scale.
        const QRect pixels = control->geometry().translated(-fit_.offset);
        auto toTwips = [this](int p) {
            return static_cast<int>(std::lround(p * kTwipsPerPixel / fit_.scale));
        };
        twips = QRect(toTwips(pixels.x()), toTwips(pixels.y()), toTwips(pixels.width()),
                      toTwips(pixels.height()));
    }
    twips_.insert(control, twips);
    return twips;
}

QRect TrackScene::pixelsOf(const QRect& twips) const {
    return TwipsRect(twips, fit_.scale).translated(fit_.offset);
}

void TrackScene::relayout() {
    const SceneFit before = fit_;
    // Every control's place in twips, taken at the scene it was laid out on.
    const QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        if (!control->isWindow()) {
            twipsOf(control);
        }
    }
    fit_ = FitScene(size(), LayoutScale());
    if (fit_ == before) {
        return;
    }
    if (fit_.scale != before.scale) {
        // The controls take the face from the track; the purse's bold stays its own.
        setFont(GameFont(fit_.scale));
    }
    for (QWidget* control : controls) {
        if (!control->isWindow()) {
            control->setGeometry(pixelsOf(twipsOf(control)));
        }
    }
    update();
}

void TrackScene::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void TrackScene::childEvent(QChildEvent* event) {
    if (event->removed()) {
        twips_.remove(event->child());
    }
    QWidget::childEvent(event);
}

void TrackScene::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect picture = pictureRect();
    if (const QRegion margins = event->region().subtracted(picture); !margins.isEmpty()) {
        PaintMargins(painter, margins, picture, lawn_);
    }
    DrawPixelArt(painter, picture, picture_);
}

} // namespace gallopa
