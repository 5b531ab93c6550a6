// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The six runners: one horse-and-jockey grid, facing right, dressed per frame in a
// coat and a set of silks. The left-facing picture is the mirror image with the
// saddle-cloth number stamped on again the right way round, so a player can read
// the frame number whichever way the runner goes.

#include "art.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace gallopa::art {

namespace {

// The runner facing right (towards +x), in the gallop's reaching phase: near fore
// stretched forward, near hind stretched back, the jockey crouched over the withers.
//   .  turf              k  outline, boots, eye
//   B  coat              b  coat in shadow (far legs, belly)
//   l  coat in light     m  mane and tail
//   x  fetlocks (white socks on some coats)
//   h  hooves            S  silks (the frame's pattern is laid over them)
//   C  cap               c  cap peak
//   f  skin              w  breeches
//   s  saddle cloth (the frame number is stamped into it)
constexpr std::array<std::string_view, 33> kRunner = {
    ".................................", // 0
    ".................................", // 1
    ".................................", // 2
    "...................kkkk..........", // 3
    "..................kCCCCkk........", // 4
    ".............kkkkkCCCCCcck.......", // 5
    "............kSSSSSkkffkkk........", // 6
    "...........kSSSSSSSSkfk...kk.....", // 7
    "..........kwSSSSSSSSSkk..kBk.....", // 8
    "..........kwSSSSSSSSSSk.kmBBk....", // 9
    "..........kwwkkkkkSSSSSkmBkBBk...", // 10
    "...........kwwwwwwkkSffkmBBBBBk..", // 11
    ".........kkkkkkkkkkkkkmmBBBBBBBk.", // 12
    "...kkk..klllssssssskkmmBBBBkkBBk.", // 13
    "..kmmmkkBBBBssssssskkmBBBBBk.kk..", // 14
    ".kmmmkBBBBBBssssssskkBBBBBBk.....", // 15
    ".kmmkBBBBBBBsssssssBBBBBBBBk.....", // 16
    ".kmk.kBBBBBBsssssssBBBBBBBk......", // 17
    ".kmk.kBBBBBBsssssssBBBBBBBk......", // 18
    ".kk...kBBBBBsssssssBBBBBBk.......", // 19
    "......kBBBBBBBBBBBBBBBBBBk.......", // 20
    ".....kBBBBBbbbbbbbbbbBBBk........", // 21
    "....kBBBBkkkkkkkkkkbbbBBBk.......", // 22
    "...kBBBk..kbbbk..kbbbkkBBBk......", // 23
    "..kBBk.....kbbk..kbbk..kBBBk.....", // 24
    "..kBk.......kbbk.kbk....kkBBk....", // 25
    ".kBk.........kbk.kbbk.....kBk....", // 26
    ".kxk.........kxk..kxxk....kxk....", // 27
    ".khk.........khk...khhk...khk....", // 28
    ".kk..........kk.....kk....kk.....", // 29
    ".................................", // 30
    ".................................", // 31
    ".................................", // 32
};

// The silks and cap of the grid above (columns 10 to 24, rows 4 to 11), repainted
// per frame: S the frame colour, P the pattern colour. A pattern may only cover
// pixels that are silks or cap in the runner grid; the peak is always P.
constexpr int kSilksLeft = 10;
constexpr int kSilksTop = 4;
using Silks = std::array<std::string_view, 8>;

constexpr Silks kPlain = {
    ".........SSSS..", //
    "........SSSSS..", //
    "...SSSSS.......", //
    "..SSSSSSSS.....", //
    "..SSSSSSSSS....", //
    "..SSSSSSSSSS...", //
    "........SSSSS..", //
    "..........S....", //
};
constexpr Silks kHoops = {
    ".........SSSS..", //
    "........SSSSS..", //
    "...SPPSS.......", //
    "..SSPPSSPP.....", //
    "..SSPPSSPPS....", //
    "..SSPPSSPPSS...", //
    "........PPSSS..", //
    "..........S....", //
};
constexpr Silks kStripes = {
    ".........SSSS..", //
    "........SSSSS..", //
    "...SSSSS.......", //
    "..PPPPPPPP.....", //
    "..SSSSSSSSS....", //
    "..PPPPPPPPPP...", //
    "........SSSSS..", //
    "..........S....", //
};
constexpr Silks kSash = {
    ".........SSSS..", //
    "........SSSSS..", //
    "...SSSPP.......", //
    "..SSSPPSSS.....", //
    "..SPPSSSSSS....", //
    "..PSSSSSSSSS...", //
    "........SSSSS..", //
    "..........S....", //
};
constexpr Silks kChecks = {
    ".........SSPP..", //
    "........SSSPP..", //
    "...PSSPP.......", //
    "..PPSSPPSS.....", //
    "..SSPPSSPPS....", //
    "..SSPPSSPPSS...", //
    "........SSPPS..", //
    "..........P....", //
};
constexpr Silks kCrossBelts = {
    ".........SSSS..", //
    "........SSSSS..", //
    "...PPSSP.......", //
    "..SSSPPSSS.....", //
    "..SPPSSPPSS....", //
    "..PSSSSSSPPS...", //
    "........SSSSS..", //
    "..........S....", //
};

struct Coat {
    QRgb coat, shadow, light, mane, fetlock;
};
constexpr QRgb kOutline = qRgb(28, 22, 20);
constexpr QRgb kWhite = qRgb(250, 250, 250);
constexpr Coat kDarkBay = {qRgb(84, 50, 30), qRgb(58, 34, 22), qRgb(122, 78, 48), qRgb(26, 20, 18),
                           qRgb(26, 20, 18)};
constexpr Coat kGrey = {qRgb(196, 196, 202), qRgb(148, 148, 160), qRgb(232, 232, 236),
                        qRgb(112, 112, 124), qRgb(232, 232, 236)};
constexpr Coat kBlack = {qRgb(46, 42, 52), qRgb(28, 26, 32), qRgb(86, 82, 98), qRgb(16, 14, 18),
                         kWhite};
constexpr Coat kChestnut = {qRgb(200, 106, 46), qRgb(150, 74, 32), qRgb(234, 148, 82),
                            qRgb(166, 76, 32), kWhite};
constexpr Coat kBay = {qRgb(156, 92, 44), qRgb(112, 62, 30), qRgb(196, 130, 72), qRgb(34, 24, 20),
                       qRgb(34, 24, 20)};
constexpr Coat kFlaxenChestnut = {qRgb(128, 66, 34), qRgb(94, 48, 24), qRgb(164, 96, 54),
                                  qRgb(236, 212, 150), qRgb(128, 66, 34)};

struct Design {
    const Silks* silks;
    QRgb pattern;
    Coat coat;
    QRgb number; // the digit on the cloth; the cloth itself is the frame colour
};
// Each coat is picked to stand apart from its silks: no white jockey on a grey, no
// black jockey on a black horse.
const std::array<Design, 6> kDesigns = {{
    {&kPlain, kOutline, kDarkBay, qRgb(0, 0, 0)},       // 1 white, black peak
    {&kHoops, kWhite, kGrey, kWhite},                   // 2 black, white hoops
    {&kStripes, kWhite, kBlack, kWhite},                // 3 red, white stripes
    {&kSash, kWhite, kChestnut, kWhite},                // 4 blue, white sash
    {&kChecks, qRgb(34, 44, 110), kBay, qRgb(0, 0, 0)}, // 5 yellow, navy checks
    {&kCrossBelts, kWhite, kFlaxenChestnut, kWhite},    // 6 green, white cross-belts
}};

// 3 x 5 digits for the saddle cloth.
using Glyph = std::array<std::string_view, 5>;
constexpr std::array<Glyph, 6> kDigits = {{
    {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"},
    {"###", "..#", ".##", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"},
}};
// Where the digit sits in the right-facing picture.
constexpr int kDigitLeft = 14;
constexpr int kDigitTop = 14;

[[noreturn]] void Fail(const char* why, int frame) {
    std::fprintf(stderr, "gallopa_draw_assets: runner %d: %s\n", frame, why);
    std::exit(1);
}

std::vector<std::string_view> Dressed(int frame, std::array<std::string, 33>& rows) {
    const Silks& silks = *kDesigns[frame - 1].silks;
    for (int y = 0; y < 33; ++y) {
        rows[y] = std::string(kRunner[y]);
    }
    for (int sy = 0; sy < int(silks.size()); ++sy) {
        for (int sx = 0; sx < int(silks[sy].size()); ++sx) {
            char& pixel = rows[kSilksTop + sy][kSilksLeft + sx];
            const char paint = silks[sy][sx];
            const bool wearable = pixel == 'S' || pixel == 'C';
            if ((paint != '.') != wearable) {
                Fail("silks do not fit the jockey", frame);
            }
            if (paint == 'P') {
                pixel = 'P';
            }
        }
    }
    return {rows.begin(), rows.end()};
}

} // namespace

QImage DrawRunner(int frame, bool facingRight) {
    const Design& d = kDesigns[frame - 1];
    const QRgb frameColour = kFrameColours[frame - 1];
    const std::vector<Legend> legend = {
        {'.', kTurf},
        {'k', kOutline},
        {'B', d.coat.coat},
        {'b', d.coat.shadow},
        {'l', d.coat.light},
        {'m', d.coat.mane},
        {'x', d.coat.fetlock},
        {'h', qRgb(72, 64, 60)},
        {'S', frameColour},
        {'C', frameColour},
        {'P', d.pattern},
        {'c', d.pattern},
        {'f', qRgb(236, 186, 148)},
        {'w', qRgb(228, 222, 204)},
        {'s', frameColour},
    };
    std::array<std::string, 33> rows;
    QImage image = ImageFromGrid(Dressed(frame, rows), legend);
    if (!facingRight) {
        image = image.mirrored(true, false);
    }
    // The number is stamped after mirroring so it never reads backwards.
    const int left = facingRight ? kDigitLeft : image.width() - kDigitLeft - 3;
    const Glyph& glyph = kDigits[frame - 1];
    for (int gy = 0; gy < 5; ++gy) {
        for (int gx = 0; gx < 3; ++gx) {
            image.setPixel(left + gx, kDigitTop + gy,
                           glyph[gy][gx] == '#' ? d.number : frameColour);
        }
    }
    return image;
}

} // namespace gallopa::art
