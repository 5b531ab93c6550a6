// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The race course behind the race window. The runners move over it and their
// pictures carry a turf-green background, so every pixel a runner can cover stays
// plain turf. In the bends they swing out to the very edges of the picture and cut
// the corners on a diagonal, so the outer rail hugs that ground a few pixels outside
// it and decoration lives only in the infield, the four corners of the picture
// outside the bends and the margin below the home straight; the race card and the
// frame buttons at the top sit on plain turf too.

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
// the pixel edges it would fill with half-circle ends (right and bottom exclusive).
// A squash pulls the tip of each end in by that many pixels, making it a half
// ellipse that still meets the straights where the circle would.
struct Stadium {
    double left, top, right, bottom;
    double squash = 0;

    // How far the centre of pixel (x, y) lies inside the edge (negative outside).
    double Depth(int x, int y) const {
        const double r = (bottom - top) / 2;
        const double px = x + 0.5, py = y + 0.5;
        const double dx = px - std::clamp(px, left + r, right - r), dy = py - (top + r);
        if (squash == 0) {
            return r - std::hypot(dx, dy);
        }
        // The ellipse's level over the length of its gradient, near enough at the edge.
        const double rx = r - squash;
        const double g = std::hypot(dx / rx, dy / r);
        if (g < 1e-9) {
            return r;
        }
        return (1 - g) * g / std::hypot(dx / (rx * rx), dy / (r * r));
    }
};

// The infield fills rows 257..455 and columns 156..867; the runners pass just
// outside it, on the rails at y 456 and along the bottom of a box at y 224, and in
// the bends the corners of their boxes cut in to within a few pixels of its ends,
// which is why the ends are squashed.
constexpr Stadium kInfieldShape = {150, 257, 874, 456, 6};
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

// The outer rail. The runners swing far out in the bends, cutting the corners on a
// diagonal, so each end of the course is rounded by two quarter superellipses
// |dx/a|^n + |dy/b|^n = 1 whose exponent under 2 pulls the curve in along that
// diagonal and leaves the corners of the picture free. Both ends reach the picture's
// edge at their widest, where the runners' boxes do too; a straight closes the home
// side below the start chute. The back straight has no outer rail: the race card and
// the frame buttons sit there on plain turf.
struct Bend {
    double cx, cy, a, b, n;
    int sx, sy; // the quarter this bend rounds: towards -1 or +1 on each axis

    bool Holds(double px, double py) const { return (px - cx) * sx >= 0 && (py - cy) * sy >= 0; }

    // How far a point lies outside the curve (negative inside), to first order: the
    // curve's own level function over the length of its gradient.
    double Outside(double px, double py) const {
        const double u = std::abs(px - cx) / a;
        const double v = std::abs(py - cy) / b;
        const double g = std::pow(std::pow(u, n) + std::pow(v, n), 1 / n);
        if (g < 1e-9) {
            return -std::min(a, b);
        }
        const double gradient =
            std::pow(g, 1 - n) * std::hypot(std::pow(u, n - 1) / a, std::pow(v, n - 1) / b);
        return (g - 1) / gradient;
    }
};

// Over two hundred thousand simulated races the runner boxes reach x -10 and 1016
// around row 350, row 648 at the start and row 153 on the back straight; every curve
// keeps five pixels or more outside all the ground they covered.
constexpr Bend kBendTopLeft = {180, 352, 194, 212, 1.5, -1, -1};
constexpr Bend kBendBottomLeft = {240, 352, 254, 302, 1.6, -1, 1};
constexpr Bend kBendBottomRight = {760, 343, 264, 311, 2.0, 1, 1};
constexpr Bend kBendTopRight = {840, 343, 184, 223, 1.6, 1, -1};
constexpr double kHomeRailY = 654;
// The rail stops short of the race card at the top left and of the frame buttons
// at the top right.
constexpr double kLeftRailTop = 157;
constexpr double kRightRailTop = 128;

// Distance of a pixel centre outside the outer rail's line, or a large negative value
// inside the course and in the open top where there is no rail.
double OutsideRail(int x, int y) {
    constexpr double kInside = -1e9;
    const double px = x + 0.5, py = y + 0.5;
    for (const Bend& bend : {kBendBottomLeft, kBendBottomRight}) {
        if (bend.Holds(px, py)) {
            return bend.Outside(px, py);
        }
    }
    if (kBendTopLeft.Holds(px, py)) {
        return py >= kLeftRailTop ? kBendTopLeft.Outside(px, py) : kInside;
    }
    if (kBendTopRight.Holds(px, py)) {
        return py >= kRightRailTop ? kBendTopRight.Outside(px, py) : kInside;
    }
    if (px > kBendBottomLeft.cx && px < kBendBottomRight.cx && py > 456) {
        return py - kHomeRailY;
    }
    return kInside;
}

// Position along the rail, in pixels or near enough, for spacing its posts.
double AlongRail(int x, int y) {
    const double px = x + 0.5, py = y + 0.5;
    for (const Bend& bend : {kBendTopLeft, kBendBottomLeft, kBendBottomRight, kBendTopRight}) {
        if (bend.Holds(px, py)) {
            return std::atan2((py - bend.cy) / bend.b, (px - bend.cx) / bend.a) *
                   (bend.a + bend.b) / 2;
        }
    }
    return px;
}

void DrawOuterRail(Canvas& c) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double d = OutsideRail(x, y);
            if (d < 0) {
                continue;
            }
            const bool post = std::fmod(std::abs(AlongRail(x, y)), 14.0) < 2.0;
            if (d < 2) {
                c.Set(x, y, kRailWhite);
            } else if (d < 4 && post) {
                c.Set(x, y, kConcreteDark);
            } else if (d >= 6 && d < 10) {
                c.Set(x, y, d >= 7 && d < 9 ? kHedgeLight : kHedge);
            } else if ((x / 12 + y / 12) % 2 == 0) {
                // The lawn outside the rail is mown in stripes.
                c.Set(x, y, kLawnDark);
            }
        }
    }
    // A post where each end of the rail stops.
    for (const auto& [row, fromX, toX] : {std::array{int(kLeftRailTop), 0, kWidth / 2},
                                          std::array{int(kRightRailTop), kWidth / 2, kWidth}}) {
        int first = kWidth, last = -1;
        for (int x = fromX; x < toX; ++x) {
            const double d = OutsideRail(x, row);
            if (d >= 0 && d < 2) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        const int end = fromX == 0 ? last - 2 : first; // the post stands on the rail's tip
        c.Fill(end, row, end + 3, row + 3, kConcreteDark);
    }
}

// Beyond the end of the rail at the top right a hedged lawn goes on up to just below
// the frame buttons, mown like the rest, for the tote board to stand on.
void DrawTopRightLawn(Canvas& c) {
    constexpr int left = 880, top = 40, bottom = int(kRightRailTop) - 1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x < kWidth; ++x) {
            if ((x / 12 + y / 12) % 2 == 0) {
                c.Set(x, y, kLawnDark);
            }
        }
    }
    c.Fill(left, top, left + 3, bottom, kHedge);
    c.Fill(left, top, kWidth - 1, top + 3, kHedge);
    c.Fill(left + 1, top + 1, left + 2, bottom, kHedgeLight);
    c.Fill(left + 1, top + 1, kWidth - 1, top + 2, kHedgeLight);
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
    c.Fill(150, 700, 290, 705, kPath);
    c.Fill(150, 699, 290, 699, kPathEdge);
    c.Fill(782, 700, 1023, 705, kPath);
    c.Fill(782, 699, 1023, 699, kPathEdge);
    DrawFlowerBed(c, 244.0, 685.0, 30.0, 7.0, 103u);
    DrawFlowerBed(c, 830.0, 685.0, 30.0, 7.0, 107u);
    DrawFlowerBed(c, 930.0, 685.0, 24.0, 7.0, 109u);
    for (const double x : {186.0, 888.0}) {
        DrawTree(c, x, 684.0, 9.0);
    }
    DrawTree(c, 1002.0, 684.0, 12.0);
}

// The weighing room: a small building with a tiled roof and a door on the path.
void DrawWeighingRoom(Canvas& c, int x0, int y0, int x1, int y1) {
    c.Fill(x0, y0, x1, y1, kConcreteDark);
    c.Fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, kStone);
    c.Fill(x0 - 2, y0 - 2, x1 + 2, y0 + 12, kRoof);
    for (int x = x0; x < x1 + 2; x += 6) {
        c.Fill(x, y0 - 1, x, y0 + 11, kRoofDark);
    }
    c.Fill(x0 - 2, y0 + 12, x1 + 2, y0 + 13, kRoofDark);
    for (int x = x0 + 7; x + 6 < x1 - 4; x += 12) {
        c.Fill(x, y0 + 18, x + 6, y0 + 26, kWaterDeep);
        c.Fill(x + 1, y0 + 19, x + 2, y0 + 21, kWaterLight);
    }
    const int door = (x0 + x1) / 2;
    c.Fill(door - 5, y1 - 12, door + 5, y1 - 1, kRoofDark);
}

// The parade ring: a white-railed oval of lawn round a path, with a bed of flowers in
// the middle where the horses are led before the race.
void DrawParadeRing(Canvas& c, double cx, double cy, double rx, double ry) {
    c.Disc(cx, cy, rx + 1, ry + 1, kPathEdge);
    c.Disc(cx, cy, rx, ry, kPath);
    c.Disc(cx, cy, rx - 7, ry - 7, kRailWhite);
    c.Disc(cx, cy, rx - 9, ry - 9, kLawnDark);
    DrawFlowerBed(c, cx, cy, rx - 19, ry - 19, 211u);
}

// The corners of the picture outside the bends are the only ground the runners never
// cover: the left ones hold the paddock, trees and flowers.
void DrawLeftCorners(Canvas& c) {
    // Below the race card, outside the top-left bend.
    for (const auto& [x, y, r] : {std::array{22.0, 178.0, 12.0}, std::array{56.0, 170.0, 10.0},
                                  std::array{18.0, 214.0, 10.0}, std::array{86.0, 166.0, 7.0}}) {
        DrawTree(c, x, y, r);
    }
    DrawFlowerBed(c, 44.0, 196.0, 12.0, 5.0, 223u);

    // The paddock in the bottom-left corner: the ring, and the weighing room below it
    // on the path to the stands.
    DrawParadeRing(c, 38.0, 612.0, 32.0, 44.0);
    c.Fill(34, 656, 42, 668, kPath);
    DrawWeighingRoom(c, 10, 670, 96, 711);
    c.Fill(96, 700, 150, 705, kPath);
    c.Fill(96, 699, 150, 699, kPathEdge);
    DrawTree(c, 122.0, 684.0, 10.0);
    DrawTree(c, 18.0, 530.0, 9.0);
}

// The course's own tote board on the top-right corner, beyond the end of the rail and
// below the frame buttons; trees round the bottom-right corner.
void DrawRightCorners(Canvas& c) {
    constexpr int x0 = 896, y0 = 46, x1 = 1010, y1 = 96;
    c.Fill(x0 + 16, y1, x0 + 19, y1 + 18, kConcreteDark);
    c.Fill(x1 - 19, y1, x1 - 16, y1 + 18, kConcreteDark);
    c.Fill(x0 - 2, y0 - 2, x1 + 2, y1 + 2, kConcreteDark);
    c.Fill(x0, y0, x1, y1, kBoard);
    Scatter s(0x7073u);
    for (int y = y0 + 4; y < y1 - 6; y += 8) {
        for (int x = x0 + 4; x < x1 - 4; x += 6) {
            const bool lit = s.Below(4) != 0;
            c.Fill(x, y, x + 3, y + 4, lit ? kLamp : kLampDim);
            c.Fill(x + 1, y + 1, x + 2, y + 3, kBoard);
        }
    }
    for (const auto& [x, y, r] : {std::array{1008.0, 132.0, 11.0}, std::array{1010.0, 170.0, 9.0},
                                  std::array{972.0, 128.0, 9.0}}) {
        DrawTree(c, x, y, r);
    }
    for (const auto& [x, y, r] : {std::array{1006.0, 560.0, 11.0}, std::array{1004.0, 600.0, 12.0},
                                  std::array{968.0, 626.0, 11.0}, std::array{1006.0, 640.0, 10.0},
                                  std::array{930.0, 650.0, 9.0}}) {
        DrawTree(c, x, y, r);
    }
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

void DrawTexts(QImage& image, const QString& purseWord) {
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
    DrawLabel(image, QRect(190, 416, 47, 25), Qt::AlignRight | Qt::AlignVCenter, purseWord, purse,
              kInk, kInk);
}

} // namespace

QImage DrawTrack(const QString& purseWord) {
    Canvas c;
    DrawOuterRail(c);
    DrawTopRightLawn(c);
    DrawLeftCorners(c);
    DrawRightCorners(c);
    DrawBottomMargin(c);
    DrawInfield(c);
    DrawInfieldGarden(c);
    DrawDistancePoles(c);
    DrawFinishingPost(c);
    DrawTexts(c.image(), purseWord);
    return c.image();
}

} // namespace gallopa::art
