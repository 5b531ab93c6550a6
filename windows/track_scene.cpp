// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/track_scene.h"

#include "assets/assets.h"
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

TrackScene::TrackScene(QWidget* parent)
    : QWidget(parent),
      picture_(BakedPicture(QStringLiteral("track"))), fit_{LayoutScale(), QPoint()} {
    setObjectName(QStringLiteral("track"));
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

void TrackScene::placeAll(std::span<const Placement> placements) {
    std::vector<QRect> changed;
    std::vector<QPoint> to;
    changed.reserve(placements.size());
    to.reserve(placements.size());
    qint64 largest = 0;
    for (const Placement& p : placements) {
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
    if (!picture.contains(rect())) {
        painter.fillRect(rect(), QColor(kTurfGreen));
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
