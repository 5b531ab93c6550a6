// The race course behind the race window. The runners move over it and their
// pictures carry a turf-green background, so every pixel a runner can cover stays
// plain turf: the runner band is the whole of x 95..975, y 60..655 outside the
// infield, and the race card and frame buttons at the top sit on plain turf too.
// Decoration lives only in the infield and in the margins around the band.

#include "art.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace gallopa::art {

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 712;

// A stadium: a rectangle with straight top and bottom edges and round ends, given by
// the pixel edges it fills (right and bottom exclusive).
struct Stadium {
    double left, top, right, bottom;

    // How far the centre of pixel (x, y) lies inside the edge (negative outside).
    double Depth(int x, int y) const {
        const double r = (bottom - top) / 2;
        const double px = x + 0.5, py = y + 0.5;
        return r - std::hypot(px - std::clamp(px, left + r, right - r), py - (top + r));
    }
};

// The infield fills rows 257..455 and columns 150..873; the runners pass just
// outside it, on the rails at y 456 and along the bottom of a box at y 224.
constexpr Stadium kInfieldShape = {150, 257, 874, 456};
constexpr Stadium kLawnIsland = {446, 272, 752, 350};

// Palette of the course. Only kTurf and kInfield are fixed by the game.
constexpr QRgb kRailWhite = qRgb(250, 250, 246);
constexpr QRgb kRailShadow = qRgb(128, 112, 74);
constexpr QRgb kPostBlack = qRgb(16, 16, 16);
constexpr QRgb kLawnDark = qRgb(47, 186, 58);
constexpr QRgb kHedge = qRgb(26, 128, 44);
constexpr QRgb kHedgeLight = qRgb(40, 154, 52);
constexpr QRgb kLawn = qRgb(92, 184, 74);
constexpr QRgb kLawnStripe = qRgb(84, 174, 68);
constexpr QRgb kTreeDark = qRgb(22, 110, 40);
constexpr QRgb kTreeMid = qRgb(34, 138, 48);
constexpr QRgb kTreeLight = qRgb(70, 170, 62);
constexpr QRgb kTreeShade = qRgb(38, 160, 50);
constexpr QRgb kPath = qRgb(214, 196, 150);
constexpr QRgb kPathEdge = qRgb(184, 166, 120);
constexpr QRgb kWater = qRgb(64, 140, 214);
constexpr QRgb kWaterDeep = qRgb(44, 108, 188);
constexpr QRgb kWaterLight = qRgb(150, 206, 246);
constexpr QRgb kStone = qRgb(196, 190, 176);
constexpr QRgb kStoneDark = qRgb(140, 134, 122);
constexpr QRgb kRoof = qRgb(170, 62, 52);
constexpr QRgb kRoofDark = qRgb(124, 42, 38);
constexpr QRgb kConcrete = qRgb(170, 172, 180);
constexpr QRgb kConcreteDark = qRgb(120, 122, 134);
constexpr QRgb kBoard = qRgb(28, 30, 36);
constexpr QRgb kLamp = qRgb(255, 176, 48);
constexpr QRgb kLampDim = qRgb(120, 78, 30);
constexpr QRgb kInk = qRgb(58, 40, 22);
constexpr std::array<QRgb, 6> kBlossoms = {qRgb(236, 64, 72),   qRgb(255, 214, 64),
                                           qRgb(255, 140, 190), qRgb(250, 250, 246),
                                           qRgb(240, 120, 40),  qRgb(170, 110, 230)};
constexpr std::array<QRgb, 9> kCrowd = {
    qRgb(236, 64, 72),   qRgb(255, 214, 64), qRgb(250, 250, 246),
    qRgb(60, 90, 180),   qRgb(40, 40, 48),   qRgb(240, 120, 40),
    qRgb(236, 186, 148), qRgb(120, 70, 40),  qRgb(255, 140, 190),
};

// A fixed little generator, so the crowd and the flowers land in the same places on
// every run and the PNGs come out byte for byte the same.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed) {}
    int Below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return int((state_ >> 8) % std::uint32_t(n));
    }

private:
    std::uint32_t state_;
};

class Canvas {
public:
    Canvas() : image_(kWidth, kHeight, QImage::Format_RGB32) { image_.fill(kTurf); }

    QImage& image() { return image_; }
    void Set(int x, int y, QRgb c) {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) {
            image_.setPixel(x, y, c);
        }
    }
    void Fill(int x0, int y0, int x1, int y1, QRgb c) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                Set(x, y, c);
            }
        }
    }
    // A filled ellipse by pixel centres, crisp like the runners.
    void Disc(double cx, double cy, double rx, double ry, QRgb c) {
        for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y) {
            for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
                const double dx = (x + 0.5 - cx) / rx;
                const double dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) {
                    Set(x, y, c);
                }
            }
        }
    }

private:
    QImage image_;
};

// --- the infield ------------------------------------------------------------

void DrawInfield(Canvas& c) {
    for (int y = 250; y < 462; ++y) {
        for (int x = 140; x < 884; ++x) {
            const double d = kInfieldShape.Depth(x, y);
            if (d < 0) {
                continue;
            }
            // A brown lip at the very edge, the inner rail, and the rail's shadow.
            c.Set(x, y,
                  d >= 1.0 && d < 3.0   ? kRailWhite
                  : d >= 3.0 && d < 4.0 ? kRailShadow
                                        : kInfield);
        }
    }
}

// Red-and-white distance poles standing on the inner rail, every 200 m or so.
void DrawDistancePoles(Canvas& c) {
    for (const int x : {330, 470, 610, 750}) {
        for (int y = 260; y <= 270; ++y) {
            const QRgb band = ((y - 260) / 3) % 2 == 0 ? qRgb(220, 40, 48) : kRailWhite;
            c.Set(x, y, band);
            c.Set(x + 1, y, band);
        }
        c.Set(x + 2, 262, kRailShadow);
        c.Fill(x + 2, 263, x + 2, 270, kRailShadow);
    }
    for (const int x : {330, 560}) {
        for (int y = 444; y <= 453; ++y) {
            const QRgb band = ((453 - y) / 3) % 2 == 0 ? kRailWhite : qRgb(220, 40, 48);
            c.Set(x, y, band);
            c.Set(x + 1, y, band);
        }
        c.Fill(x + 2, 445, x + 2, 450, kRailShadow);
    }
}

// The finishing post on the inner rail of the home straight: black, outlined in
// white, centred on x 703 so a runner's right edge meets it at twips x 10560.
void DrawFinishingPost(Canvas& c) {
    c.Fill(709, 427, 710, 452, kRailShadow);
    c.Fill(698, 425, 708, 452, kRailWhite);
    c.Fill(699, 426, 707, 451, kPostBlack);
}

// A round crown seen from above, its shadow falling to the lower right on whatever
// ground it stands: green on the lawns, darker brown on the infield.
void DrawTree(Canvas& c, double cx, double cy, double r, QRgb shadow = kTreeShade) {
    c.Disc(cx + r * 0.35, cy + r * 0.35, r, r * 0.9, shadow);
    c.Disc(cx, cy, r, r, kTreeDark);
    c.Disc(cx - r * 0.12, cy - r * 0.12, r * 0.78, r * 0.78, kTreeMid);
    c.Disc(cx - r * 0.35, cy - r * 0.38, r * 0.34, r * 0.3, kTreeLight);
}

void DrawFlowerBed(Canvas& c, double cx, double cy, double rx, double ry, std::uint32_t seed) {
    c.Disc(cx, cy, rx + 1.5, ry + 1.5, kHedge);
    c.Disc(cx, cy, rx, ry, kHedgeLight);
    Scatter s(seed);
    for (int i = 0; i < int(rx * ry * 0.5); ++i) {
        const int x = int(cx - rx) + s.Below(int(2 * rx));
        const int y = int(cy - ry) + s.Below(int(2 * ry));
        const double dx = (x + 0.5 - cx) / (rx - 1);
        const double dy = (y + 0.5 - cy) / (ry - 1);
        if (dx * dx + dy * dy <= 1.0) {
            c.Set(x, y, kBlossoms[s.Below(int(kBlossoms.size()))]);
        }
    }
}

void DrawPond(Canvas& c) {
    constexpr double cx = 598.0, cy = 309.0;
    c.Disc(cx, cy, 76, 30, kStoneDark);
    c.Disc(cx, cy - 1, 74, 28, kStone);
    c.Disc(cx, cy, 70, 25, kWaterDeep);
    c.Disc(cx - 4, cy - 2, 64, 20, kWater);
    // Ripples and the fountain in the middle.
    for (const auto& [x, y, w] : {std::array{560, 300, 10}, std::array{622, 318, 12},
                                  std::array{546, 316, 7}, std::array{640, 300, 8}}) {
        c.Fill(x, y, x + w, y, kWaterLight);
    }
    c.Disc(cx, cy, 9, 5, kStone);
    c.Disc(cx, cy, 6, 3.4, kWaterLight);
    c.Disc(cx, cy - 1, 2.4, 1.6, kRailWhite);
}

// The big odds board of the infield, lamps lit as if showing the odds.
void DrawOddsBoard(Canvas& c) {
    constexpr int x0 = 730, y0 = 352, x1 = 840, y1 = 400;
    c.Fill(x0 + 14, y1, x0 + 17, y1 + 14, kConcreteDark);
    c.Fill(x1 - 17, y1, x1 - 14, y1 + 14, kConcreteDark);
    c.Fill(x0 + 6, y1 + 14, x1 - 2, y1 + 16, kRailShadow);
    c.Fill(x0 - 2, y0 - 2, x1 + 2, y1 + 2, kConcreteDark);
    c.Fill(x0, y0, x1, y1, kBoard);
    Scatter s(0x0dd5u);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 17; ++col) {
            const int x = x0 + 5 + col * 6;
            const int y = y0 + 5 + row * 11;
            const bool lit = s.Below(5) != 0;
            c.Fill(x, y, x + 3, y + 6, lit ? kLamp : kLampDim);
            c.Fill(x + 1, y + 1, x + 2, y + 5, kBoard);
            if (lit) {
                c.Set(x + 1, y + 3, kLamp);
                c.Set(x + 2, y + 3, kLamp);
            }
        }
    }
}

// The lawn island in the middle of the infield, mown in stripes, with the pond.
void DrawLawnIsland(Canvas& c) {
    for (int y = int(kLawnIsland.top); y < int(kLawnIsland.bottom); ++y) {
        for (int x = int(kLawnIsland.left); x < int(kLawnIsland.right); ++x) {
            const double d = kLawnIsland.Depth(x, y);
            if (d < 0) {
                continue;
            }
            c.Set(x, y,
                  d < 2.0        ? kHedge
                  : d < 3.0      ? kHedgeLight
                  : (x / 10) % 2 ? kLawn
                                 : kLawnStripe);
        }
    }
}

void DrawInfieldGarden(Canvas& c) {
    DrawLawnIsland(c);
    DrawPond(c);
    for (const auto& [x, y, r] : {std::array{472.0, 298.0, 11.0}, std::array{494.0, 330.0, 7.0},
                                  std::array{722.0, 294.0, 11.0}, std::array{706.0, 330.0, 7.0},
                                  std::array{800.0, 300.0, 13.0}, std::array{836.0, 330.0, 10.0},
                                  std::array{190.0, 320.0, 10.0}}) {
        DrawTree(c, x, y, r, kRailShadow);
    }
    DrawFlowerBed(c, 200.0, 372.0, 16.0, 9.0, 7u);
    DrawFlowerBed(c, 764.0, 437.0, 24.0, 6.0, 17u);
    DrawOddsBoard(c);
}

// --- the margins ------------------------------------------------------------

// The outer rail: down the left margin, along the bottom margin and up the right
// margin. It stops short of the race card at the top left and of the frame buttons
// at the top right, where the picture must stay plain.
void DrawOuterRail(Canvas& c) {
    constexpr int left = 86, right = 982, bottom = 664, leftTop = 166, rightTop = 60;
    // The lawn outside the rail is mown in stripes.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool outside =
                (x < left && y >= leftTop) || x > right + 1 || (y > bottom + 1 && x >= 0);
            const bool openTop = y < rightTop && x > right;
            if (outside && !openTop && ((x / 12 + y / 12) % 2 == 0)) {
                c.Set(x, y, kLawnDark);
            }
        }
    }
    c.Fill(left, leftTop, left + 1, bottom + 1, kRailWhite);
    c.Fill(left, bottom, right + 1, bottom + 1, kRailWhite);
    c.Fill(right, rightTop, right + 1, bottom + 1, kRailWhite);
    // End posts where the rail stops.
    c.Fill(left - 1, leftTop - 3, left + 2, leftTop, kConcreteDark);
    c.Fill(right - 1, rightTop - 3, right + 2, rightTop, kConcreteDark);
    // Posts under the rail, on the side away from the track.
    for (int y = leftTop + 4; y < bottom; y += 14) {
        c.Fill(left - 2, y, left - 1, y + 1, kConcreteDark);
    }
    for (int y = rightTop + 4; y < bottom; y += 14) {
        c.Fill(right + 2, y, right + 3, y + 1, kConcreteDark);
    }
    for (int x = left + 8; x < right; x += 14) {
        c.Fill(x, bottom + 2, x + 1, bottom + 4, kConcreteDark);
    }
    // A hedge behind the rail.
    c.Fill(left - 8, leftTop, left - 5, bottom + 8, kHedge);
    c.Fill(left - 8, bottom + 6, right + 9, bottom + 9, kHedge);
    c.Fill(right + 6, rightTop, right + 9, bottom + 9, kHedge);
    c.Fill(left - 7, leftTop, left - 6, bottom + 7, kHedgeLight);
    c.Fill(left - 7, bottom + 7, right + 8, bottom + 7, kHedgeLight);
    c.Fill(right + 7, rightTop, right + 8, bottom + 7, kHedgeLight);
}

void DrawGrandstand(Canvas& c) {
    constexpr int x0 = 300, x1 = 772, top = 677;
    Scatter s(0x5eedu);
    // Five tiers of seats, full of people.
    for (int tier = 0; tier < 5; ++tier) {
        const int y = top + tier * 5;
        c.Fill(x0, y, x1, y + 4, kConcrete);
        c.Fill(x0, y + 4, x1, y + 4, kConcreteDark);
        for (int x = x0 + 1 + s.Below(2); x < x1 - 1; x += 2 + s.Below(2)) {
            if (s.Below(9) == 0) {
                continue;
            }
            const QRgb shirt = kCrowd[s.Below(int(kCrowd.size()))];
            c.Set(x, y + 1, kCrowd[6 + s.Below(2)]);
            c.Set(x, y + 2, shirt);
            c.Set(x, y + 3, shirt);
        }
    }
    // Aisles, the roof edge and the clock over the middle entrance.
    for (int x = x0 + 59; x < x1 - 20; x += 59) {
        c.Fill(x, top, x + 2, top + 24, kConcreteDark);
    }
    c.Fill(x0 - 4, top + 25, x1 + 4, top + 27, kRoofDark);
    c.Fill(x0 - 6, top + 28, x1 + 6, kHeight - 1, kRoof);
    for (int x = x0 - 4; x < x1 + 4; x += 8) {
        c.Fill(x, top + 29, x, kHeight - 2, kRoofDark);
    }
    constexpr int mid = (x0 + x1) / 2;
    c.Fill(mid - 12, top - 8, mid + 12, top + 27, kConcreteDark);
    c.Fill(mid - 11, top - 7, mid + 11, top + 26, kStone);
    c.Disc(mid + 0.5, top + 4.5, 8, 8, kConcreteDark);
    c.Disc(mid + 0.5, top + 4.5, 7, 7, kRailWhite);
    c.Fill(mid, top - 1, mid, top + 4, kBoard);
    c.Fill(mid, top + 4, mid + 4, top + 4, kBoard);
    for (int x = mid - 9; x <= mid + 9; x += 6) {
        c.Fill(x, top + 15, x + 2, top + 26, kBoard);
    }
    // Flags along the roof.
    for (const int x : {x0 + 20, x0 + 120, x1 - 120, x1 - 20}) {
        c.Fill(x, top - 10, x, top - 1, kConcreteDark);
        c.Fill(x + 1, top - 10, x + 6, top - 7, kCrowd[s.Below(4)]);
    }
}

void DrawBottomMargin(Canvas& c) {
    DrawGrandstand(c);
    // A path along the stands and gardens either side.
    c.Fill(90, 700, 290, 705, kPath);
    c.Fill(90, 699, 290, 699, kPathEdge);
    c.Fill(782, 700, 978, 705, kPath);
    c.Fill(782, 699, 978, 699, kPathEdge);
    DrawFlowerBed(c, 130.0, 685.0, 26.0, 7.0, 101u);
    DrawFlowerBed(c, 244.0, 685.0, 30.0, 7.0, 103u);
    DrawFlowerBed(c, 830.0, 685.0, 30.0, 7.0, 107u);
    DrawFlowerBed(c, 930.0, 685.0, 24.0, 7.0, 109u);
    for (const double x : {186.0, 888.0}) {
        DrawTree(c, x, 684.0, 9.0);
    }
    for (const double x : {40.0, 66.0, 1000.0}) {
        DrawTree(c, x, 692.0, 12.0);
    }
}

// The parade ring and the weighing room in the left margin.
void DrawLeftMargin(Canvas& c) {
    // Weighing room: a small building with a tiled roof.
    c.Fill(10, 182, 74, 236, kConcreteDark);
    c.Fill(11, 183, 73, 235, kStone);
    c.Fill(8, 180, 76, 194, kRoof);
    for (int x = 10; x < 76; x += 6) {
        c.Fill(x, 181, x, 193, kRoofDark);
    }
    c.Fill(8, 194, 76, 195, kRoofDark);
    for (int x = 17; x < 70; x += 12) {
        c.Fill(x, 202, x + 6, 212, kWaterDeep);
        c.Fill(x + 1, 203, x + 2, 205, kWaterLight);
    }
    c.Fill(36, 220, 46, 235, kRoofDark);
    c.Fill(26, 237, 56, 246, kPath);

    // Parade ring: a white-railed oval of lawn around a path.
    c.Disc(42, 340, 34, 82, kPathEdge);
    c.Disc(42, 340, 33, 81, kPath);
    c.Disc(42, 340, 25, 73, kRailWhite);
    c.Disc(42, 340, 23, 71, kLawnDark);
    DrawFlowerBed(c, 42.0, 340.0, 10.0, 34.0, 211u);
    c.Fill(38, 246, 46, 259, kPath);

    for (const double y : {460.0, 500.0, 540.0, 580.0, 620.0}) {
        DrawTree(c, 28.0 + (int(y) / 40 % 2) * 26.0, y, 14.0);
    }
    DrawFlowerBed(c, 62.0, 436.0, 12.0, 5.0, 223u);
    DrawFlowerBed(c, 30.0, 652.0, 18.0, 5.0, 227u);
}

// Poplars and the course's own tote board in the narrow right margin.
void DrawRightMargin(Canvas& c) {
    for (const double y : {84.0, 126.0, 168.0, 210.0, 252.0, 520.0, 562.0, 604.0, 646.0}) {
        DrawTree(c, 1006.0, y, 12.0);
    }
    constexpr int x0 = 992, y0 = 292, x1 = 1019, y1 = 420;
    c.Fill(x0 - 2, y0 - 2, x1 + 2, y1 + 2, kConcreteDark);
    c.Fill(x0, y0, x1, y1, kBoard);
    Scatter s(0x7073u);
    for (int y = y0 + 4; y < y1 - 6; y += 8) {
        for (int x = x0 + 3; x < x1 - 3; x += 6) {
            const bool lit = s.Below(4) != 0;
            c.Fill(x, y, x + 3, y + 4, lit ? kLamp : kLampDim);
            c.Fill(x + 1, y + 1, x + 2, y + 3, kBoard);
        }
    }
    c.Fill(x0 + 10, y1 + 3, x0 + 16, y1 + 24, kConcreteDark);
}

// --- text -----------------------------------------------------------------

// Text with a one-pixel halo, so it stays legible on turf and on the infield alike.
void DrawLabel(QImage& image, const QRect& box, Qt::Alignment align, const QString& text,
               const QFont& font, QRgb fill, QRgb halo) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(font);
    const QRect bounds = p.fontMetrics().boundingRect(box, int(align), text);
    QPainterPath path;
    path.addText(QPointF(bounds.left(), bounds.top() + p.fontMetrics().ascent()), font, text);
    if (halo != fill) {
        p.setPen(QPen(QColor(halo), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(fill));
    p.drawPath(path);
}

void DrawTexts(QImage& image) {
    // The frame digits beside the six race-card rows (rows 8 + 24 i, 25 high).
    const QFont digits = RequireFont(QStringLiteral("Noto Sans CJK JP"), 22, QFont::Bold);
    for (int i = 0; i < 6; ++i) {
        const QRgb colour = kFrameColours[i];
        const bool dark = qGray(colour) < 110;
        DrawLabel(image, QRect(10, 8 + 24 * i, 25, 25), Qt::AlignCenter, QString::number(i + 1),
                  digits, colour, dark ? kRailWhite : qRgb(24, 60, 30));
    }
    // First, second and third beside the place labels (x 248, rows 288, 320, 352).
    const QFont places = RequireFont(QStringLiteral("Noto Sans CJK JP"), 20, QFont::Bold);
    for (int i = 0; i < 3; ++i) {
        DrawLabel(image, QRect(222, 288 + 32 * i, 22, 25), Qt::AlignRight | Qt::AlignVCenter,
                  QString::number(i + 1), places, kInk, kInk);
    }
    // "Coins in hand" beside the purse (x 240, row 416), clear of the inner rail.
    const QFont purse = RequireFont(QStringLiteral("Noto Sans CJK JP"), 14, QFont::Bold);
    DrawLabel(image, QRect(190, 416, 47, 25), Qt::AlignRight | Qt::AlignVCenter,
              QStringLiteral("所持金"), purse, kInk, kInk);
}

} // namespace

QImage DrawTrack() {
    Canvas c;
    DrawOuterRail(c);
    DrawLeftMargin(c);
    DrawRightMargin(c);
    DrawBottomMargin(c);
    DrawInfield(c);
    DrawInfieldGarden(c);
    DrawDistancePoles(c);
    DrawFinishingPost(c);
    DrawTexts(c.image());
    return c.image();
}

} // namespace gallopa::art
