// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/twips.h"

#include <algorithm>

namespace gallopa {

namespace {
double layoutScale = 1.0;
} // namespace

double LayoutScale() {
    return layoutScale;
}

void SetLayoutScale(double scale) {
    layoutScale = scale > 0 ? std::min(scale, 1.0) : 1.0;
}

double FitScale(QSize windowSize, QMargins frameMargins, QSize available) {
    const int roomWidth = available.width() - frameMargins.left() - frameMargins.right();
    const int roomHeight = available.height() - frameMargins.top() - frameMargins.bottom();
    if (windowSize.width() <= roomWidth && windowSize.height() <= roomHeight) {
        return 1.0;
    }
    if (windowSize.isEmpty()) {
        return 1.0;
    }
    const double fit = std::min(static_cast<double>(roomWidth) / windowSize.width(),
                                static_cast<double>(roomHeight) / windowSize.height());
    // Whole thousandths, rounded down, so a rounded size never sticks out; and never so
    // small that nothing of the game could be read.
    constexpr double kSmallest = 0.1;
    return std::max(std::floor(fit * 1000.0) / 1000.0, kSmallest);
}

} // namespace gallopa
