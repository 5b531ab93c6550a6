// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window and desktop icon: a horse's head over a gold coin. Drawn as paths on a
// 128-unit square and rendered afresh at every size, so the small icon is not a
// blurred copy of the large one; the scalable icon is the same paths written as SVG.

#include "art.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

namespace gallopa::art {

namespace {

constexpr QRgb kGold = qRgb(246, 192, 46);
constexpr QRgb kGoldLight = qRgb(255, 226, 120);
constexpr QRgb kGoldDark = qRgb(178, 118, 18);
constexpr QRgb kCoatBrown = qRgb(150, 84, 40);
constexpr QRgb kMane = qRgb(40, 26, 20);
constexpr QRgb kLine = qRgb(30, 20, 16);

// The head faces left, the way a runner comes down the back straight.
QPainterPath HeadPath() {
    QPainterPath p;
    p.moveTo(70, 6); // tip of the front ear
    p.lineTo(76, 24);
    p.cubicTo(96, 30, 108, 48, 112, 72); // crest of the neck
    p.lineTo(118, 118);
    p.lineTo(66, 118);                  // base of the neck
    p.cubicTo(64, 100, 58, 88, 48, 82); // throat
    p.cubicTo(40, 80, 30, 84, 22, 84);  // under the jaw
    p.cubicTo(10, 84, 4, 76, 6, 66);    // muzzle
    p.cubicTo(8, 58, 20, 44, 34, 32);   // nose to forehead
    p.cubicTo(44, 24, 52, 20, 58, 18);
    p.closeSubpath();
    return p;
}

QPainterPath ManePath() {
    QPainterPath p;
    p.moveTo(64, 16);
    p.lineTo(62, 2); // back ear
    p.lineTo(76, 20);
    p.cubicTo(100, 26, 114, 46, 118, 72);
    p.lineTo(124, 118);
    p.lineTo(114, 118);
    p.cubicTo(110, 80, 104, 52, 84, 36);
    p.cubicTo(78, 30, 70, 24, 64, 16);
    p.closeSubpath();
    return p;
}

QPainterPath BlazePath() {
    QPainterPath p;
    p.moveTo(52, 26);
    p.cubicTo(46, 34, 30, 48, 20, 62);
    p.cubicTo(18, 66, 22, 68, 26, 64);
    p.cubicTo(36, 52, 48, 40, 58, 28);
    p.closeSubpath();
    return p;
}

void DrawCoin(QPainter& p, double line) {
    const QPointF centre(84, 86);
    p.setPen(QPen(QColor(kLine), line));
    p.setBrush(QColor(kGoldDark));
    p.drawEllipse(centre, 38, 38);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kGold));
    p.drawEllipse(centre + QPointF(-1.5, -1.5), 32, 32);
    // A horseshoe struck into the face, open end up for luck.
    p.setPen(QPen(QColor(kGoldDark), 7, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(centre.x() - 19.5, centre.y() - 17.5, 36, 36), 125 * 16, 290 * 16);
    // The glint that makes it read as metal even at 32 pixels.
    p.setPen(QPen(QColor(kGoldLight), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(centre.x() - 30, centre.y() - 30, 56, 56), 100 * 16, 60 * 16);
}

// Paints the icon into the square (0, 0, size, size), with the outline weight of a
// picture `size` pixels wide.
void PaintIcon(QPainter& p, int size) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 128.0, size / 128.0);
    // Outlines a little heavier when small, so the shapes keep their edges.
    const double line = size <= 32 ? 6.0 : size <= 64 ? 4.5 : 3.5;

    // The head stands behind the coin; the coin hides where the neck is cut off.
    p.save();
    p.scale(0.86, 0.86);
    p.setPen(QPen(QColor(kLine), line / 0.86, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(kCoatBrown));
    p.drawPath(HeadPath());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 246));
    p.drawPath(BlazePath());
    p.setPen(QPen(QColor(kLine), line / 0.86, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(kMane));
    p.drawPath(ManePath());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kLine));
    p.drawEllipse(QPointF(50, 40), 5, 5); // eye
    p.drawEllipse(QPointF(14, 70), 3, 4); // nostril
    p.restore();
    DrawCoin(p, line);
}

} // namespace

QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    PaintIcon(p, size);
    p.end();
    return image;
}

QByteArray DrawIconSvg() {
    QBuffer out;
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(QSize(128, 128));
    svg.setViewBox(QRect(0, 0, 128, 128));
    svg.setTitle(QStringLiteral("Gallopa"));
    svg.setDescription(QStringLiteral("A horse's head over a gold coin"));
    QPainter p(&svg);
    // A scalable icon is mostly shown large: the outlines of the large pictures.
    PaintIcon(p, 128);
    p.end();
    return out.data();
}

} // namespace gallopa::art
