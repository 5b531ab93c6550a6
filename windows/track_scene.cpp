// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/track_scene.h"

#include "game/words/language.h"
#include "windows/twips.h"
#include "windows/widget_kit.h"

#include <QChildEvent>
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

} // namespace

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
    : QWidget(parent), picture_(trackPicture()), fit_{LayoutScale(), QPoint()} {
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

void TrackScene::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect picture = pictureRect();
    if (!picture.contains(rect())) {
        painter.fillRect(rect(), QColor(kTurfGreen));
    }
    DrawPixelArt(painter, picture, picture_);
}

} // namespace gallopa
