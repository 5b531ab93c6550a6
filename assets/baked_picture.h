// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A picture as the windows draw it, laid out at build time: the pixels in the format
// the window paints from, stored uncompressed in the resources, so a start decodes
// nothing and copies nothing. The header below, its colour table and the rows follow
// one another in the file; every part is in the build machine's byte order.

#include <QtGlobal>

namespace gallopa {

struct BakedPictureHeader {
    char magic[4]; // "GPIC"
    quint32 width;
    quint32 height;
    quint32 bytesPerLine;
    quint32 format;  // a QImage::Format
    quint32 colours; // entries of the colour table (QRgb), 0 without one
};

inline constexpr char kBakedPictureMagic[4] = {'G', 'P', 'I', 'C'};

// Where the rows begin: past the header and the colour table, on a 16-byte boundary.
inline constexpr quint32 BakedPictureRowsAt(quint32 colours) {
    return (static_cast<quint32>(sizeof(BakedPictureHeader)) + 4 * colours + 15) / 16 * 16;
}

} // namespace gallopa
