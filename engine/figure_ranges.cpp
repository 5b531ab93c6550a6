// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/figure_ranges.h"

#include "engine/random_source.h"

namespace gallopa {

// Holds the range of each of the sixteen figures by running type and fills a horse's figures from
// it. FigureRanges returns a table whose row i belongs to Pi, and DrawFigures walks it from P0 up.
// The mode matters only for Futokutei; the other three types give the same table for creation and
// purchase. A row with a third number copies a figure instead of drawing one, so it may only name
// a lower index, already filled by then.
std::array<FigureRange, 16> FigureRanges(RunningType type, EditorMode mode) {
    switch (type) {
    case RunningType::Nige:
        return {{{12240, 12440},
                 {2960, 3260},
                 {2540, 2640},
                 {6840, 7240},
                 {200, 300},
                 {150, 200},
                 {140, 150},
                 {140, 150},
                 {30, 60},
                 {170, 200},
                 {140, 150},
                 {140, 150},
                 {30, 60},
                 {130, 170},
                 {120, 150},
                 {100, 300}}};
    case RunningType::Futsuu:
        return {{{12240, 12540},
                 {2660, 3260},
                 {2340, 2640},
                 {7040, 7640},
                 {155, 200},
                 {155, 200},
                 {140, 150},
                 {140, 150},
                 {30, 70},
                 {185, 210},
                 {140, 150},
                 {140, 150},
                 {30, 70},
                 {155, 200},
                 {155, 200},
                 {100, 300}}};
    case RunningType::Oikomi:
        return {{{12240, 12640},
                 {2660, 3260},
                 {2440, 2640},
                 {6840, 7840},
                 {130, 160},
                 {150, 185},
                 {140, 150},
                 {140, 150},
                 {30, 60},
                 {170, 210},
                 {140, 150},
                 {140, 150},
                 {30, 60},
                 {150, 200},
                 {200, 300},
                 {100, 300}}};
    // Goes on to the table below the switch, which a value outside the enumeration would get as
    // well.
    case RunningType::Futokutei:
        break;
    }
    // The unrestricted type: the purchase column differs from creation only in P1 and P2.
    const bool purchase = mode == EditorMode::Purchase;
    // P7 copies P6 and P11 copies P10 here, so each of these pairs is equal, while the other types
    // draw all four separately. The zero bounds of the copying rows are not used.
    return {{{12240, 12640},
             purchase ? FigureRange{2560, 3260} : FigureRange{2460, 3260},
             purchase ? FigureRange{2240, 2640} : FigureRange{2340, 2640},
             {6840, 7840},
             {130, 300},
             {130, 200},
             {130, 160},
             {0, 0, 6},
             {30, 70},
             {170, 200},
             {130, 160},
             {0, 0, 10},
             {30, 70},
             {130, 200},
             {130, 300},
             {100, 300}}};
}

race::Params DrawFigures(RandomSource& random, RunningType type, EditorMode mode) {
    const auto ranges = FigureRanges(type, mode);
    race::Params p{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        const FigureRange& r = ranges[i];
        // For Futokutei at i = 7, sameAs is 6: if p[6] came out as 144, p[7] becomes 144 and the
        // random source is not asked. That type therefore takes 14 draws and the others 16.
        p[i] = r.sameAs >= 0 ? p[static_cast<std::size_t>(r.sameAs)] : random.drawWhole(r.lo, r.hi);
    }
    return p;
}

} // namespace gallopa
