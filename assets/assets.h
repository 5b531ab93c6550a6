// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

namespace gallopa {

// Registers the compiled-in pictures (":/assets/track.png", ":/assets/runner3_left.png",
// ":/assets/icon32.png", ...). They live in a static library, so nothing registers
// them by itself: call this before the first picture is loaded. Calling it again
// does nothing.
void InitAssets();

// A compiled-in picture ("track", "runner3_left", "icon32") as the windows draw it,
// laid out at build time from its PNG: an opaque palette picture (the track, the runners)
// keeps its palette, any other (the icons) is premultiplied ARGB. The image reads the
// program's own bytes; nothing is decoded or copied. Null when the build left no such
// picture.
QImage BakedPicture(const QString& name);

} // namespace gallopa
