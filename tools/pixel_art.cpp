// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "art.h"

#include <QFontInfo>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace gallopa::art {

namespace {

// Turns character grids into RGB images, reduces images to 8-bit indexed ones and loads fonts by
// exact family name. ToIndexed counts colours, builds a table from the most used and leaves the
// pixel mapping to ToIndexedOn, which also serves callers with a ready table. A ragged grid, an
// unlisted symbol, too many colours under Overflow::Fail or a substituted font ends the process
// with status 1, so no function here reports an error to its caller.
[[noreturn]] void Fail(const QString& why) {
    std::fprintf(stderr, "gallopa_draw_assets: %s\n", qPrintable(why));
    std::exit(1);
}

// Squared and unweighted, with alpha ignored. It is only compared, so no root is needed, and the
// largest value, 3 * 255 * 255 = 195075, fits an int.
int Distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

} // namespace

// The first row sets the width for the whole grid; no rows give an empty image. If a symbol is
// listed twice in the legend, the earlier entry wins.
QImage ImageFromGrid(const std::vector<std::string_view>& rows, const std::vector<Legend>& legend) {
    const int height = int(rows.size());
    const int width = height == 0 ? 0 : int(rows.front().size());
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Checked before the row is indexed, since a shorter row would be read past its end.
        if (int(rows[y].size()) != width) {
            Fail(QStringLiteral("grid row %1 is %2 wide, not %3")
                     .arg(y)
                     .arg(rows[y].size())
                     .arg(width));
        }
        for (int x = 0; x < width; ++x) {
            const char c = rows[y][x];
            const auto entry = std::find_if(legend.begin(), legend.end(),
                                            [c](const Legend& l) { return l.symbol == c; });
            if (entry == legend.end()) {
                Fail(QStringLiteral("grid row %1 uses '%2', which has no colour").arg(y).arg(c));
            }
            image.setPixel(x, y, entry->colour);
        }
    }
    return image;
}

QImage ToIndexed(const QImage& image, int maxColours, Overflow overflow) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Forcing alpha to 0xff makes keys differ by RGB alone, the same form ToIndexedOn
            // looks up.
            ++counts[line[x] | 0xff000000u];
        }
    }
    // Most used first, ties by value, so the same picture always gets the same table.
    std::vector<std::pair<QRgb, int>> byUse;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        byUse.emplace_back(it.key(), it.value());
    }
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    if (int(byUse.size()) > maxColours) {
        if (overflow == Overflow::Fail) {
            Fail(QStringLiteral("%1 colours where at most %2 are allowed")
                     .arg(byUse.size())
                     .arg(maxColours));
        }
        // With a limit of 2 and counts 50, 30 and 5, the third colour is dropped here; ToIndexedOn
        // then gives its pixels the nearer of the two kept.
        byUse.resize(maxColours);
    }
    QList<QRgb> table;
    for (const auto& [colour, count] : byUse) {
        table.append(colour);
    }
    return ToIndexedOn(rgb, table);
}

// Pixels are stored as one byte, so the table may hold at most 256 entries.
QImage ToIndexedOn(const QImage& image, const QList<QRgb>& table) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> index;
    for (int i = 0; i < table.size(); ++i) {
        index.insert(table[i], i);
    }
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x] | 0xff000000u;
            auto hit = index.constFind(c);
            if (hit == index.constEnd()) {
                int best = 0;
                for (int i = 1; i < table.size(); ++i) {
                    // The strict comparison keeps the lower index when two entries are equally
                    // near.
                    if (Distance(c, table[i]) < Distance(c, table[best])) {
                        best = i;
                    }
                }
                // Remembering the answer means the table is searched once per distinct missing
                // colour, not once per pixel.
                hit = index.insert(c, best);
            }
            dst[x] = uchar(*hit);
        }
    }
    return out;
}

QFont RequireFont(const QString& family, int pixelSize, QFont::Weight weight) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    // Keeps Qt from borrowing glyphs the family lacks from other fonts, which the family check
    // below would not notice.
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontInfo info(font);
    if (info.family() != family) {
        Fail(
            QStringLiteral("font \"%1\" is not installed (got \"%2\")").arg(family, info.family()));
    }
    return font;
}

} // namespace gallopa::art
