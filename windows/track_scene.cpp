// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/track_scene.h"

#include "assets/assets.h"
#include "game/words/language.h"
#include "windows/twips.h"
#include "windows/widget_kit.h"

#include <QChildEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <limits>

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

qint64 Area(const QRect& r) {
    return static_cast<qint64>(r.width()) * r.height();
}

int BandedCount(const std::vector<QRect>& rects) {
    QRegion region;
    for (const QRect& r : rects) {
        region += r;
    }
    return region.rectCount();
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

std::vector<QRect> CoalescedRepaint(std::vector<QRect> changed, qint64 freeWaste, int mostRects) {
    while (changed.size() > 1) {
        std::size_t a = 0;
        std::size_t b = 1;
        qint64 leastWaste = std::numeric_limits<qint64>::max();
        for (std::size_t i = 0; i < changed.size(); ++i) {
            for (std::size_t j = i + 1; j < changed.size(); ++j) {
                const qint64 waste = Area(changed[i].united(changed[j])) - Area(changed[i]) -
                                     Area(changed[j]) + Area(changed[i].intersected(changed[j]));
                if (waste < leastWaste) {
                    leastWaste = waste;
                    a = i;
                    b = j;
                }
            }
        }
        if (leastWaste > freeWaste && BandedCount(changed) <= mostRects) {
            break;
        }
        changed[a] = changed[a].united(changed[b]);
        changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(b));
    }
    return changed;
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
    return CurrentLanguage() == Language::English ? QStringLiteral("track_en")
                                                  : QStringLiteral("track");
}
} // namespace

TrackScene::TrackScene(QWidget* parent)
    : QWidget(parent), picture_(BakedPicture(trackPicture())), fit_{LayoutScale(), QPoint()} {
    setObjectName(QStringLiteral("track"));
}

void TrackScene::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        picture_ = BakedPicture(trackPicture());
        scene_ = QImage();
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

void TrackScene::placeAll(std::span<const TrackPlacement> placements) {
    std::vector<QRect> changed;
    std::vector<QPoint> to;
    changed.reserve(placements.size());
    to.reserve(placements.size());
    qint64 largest = 0;
    for (const TrackPlacement& p : placements) {
        QRect twips = twipsOf(p.control);
        twips.moveTopLeft(QPoint(p.leftTwips, p.topTwips));
        twips_.insert(p.control, twips);
        const QRect from = p.control->geometry();
        to.push_back(pixelsOf(twips).topLeft());
        if (to.back() != from.topLeft() && p.control->isVisible()) {
            changed.push_back(from.united(QRect(to.back(), from.size())));
            largest = std::max(largest, Area(from));
        }
    }
    // Marked before the moves, Qt finds every strip a move uncovers already dirty. A
    // few pictures' worth of still track costs less to copy than one more image sent.
    for (const QRect& r : CoalescedRepaint(std::move(changed), 4 * largest, 4)) {
        update(r);
    }
    for (std::size_t i = 0; i < placements.size(); ++i) {
        placements[i].control->move(to[i]);
    }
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
    scene_ = QImage();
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

void TrackScene::drawScene() {
    const qreal ratio = devicePixelRatioF();
    const QRect picture = pictureRect();
    if (picture == rect() && ratio == 1.0 && picture_.size() == size()) {
        // As laid out, the scene is the picture itself, its palette and all.
        scene_ = picture_;
        return;
    }
    scene_ = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    scene_.setDevicePixelRatio(ratio);
    QPainter painter(&scene_);
    if (const QRegion margins = QRegion(rect()).subtracted(picture); !margins.isEmpty()) {
        if (!lawn_) {
            lawn_ = LawnEdgesOf(picture_);
        }
        PaintMargins(painter, margins, picture, *lawn_);
    }
    DrawPixelArt(painter, picture, QPixmap::fromImage(picture_));
}

void TrackScene::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    if (scene_.isNull() || scene_.devicePixelRatio() != ratio ||
        scene_.deviceIndependentSize() != QSizeF(size())) {
        drawScene();
    }
    QPainter painter(this);
    for (const QRect& r : event->region()) {
        painter.drawImage(QRectF(r), scene_,
                          QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
    }
}

} // namespace gallopa
