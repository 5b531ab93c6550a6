// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/assets.h"

#include "assets/baked_picture.h"

#include <QResource>

#include <cstring>

// Q_INIT_RESOURCE declares the resource's init function at the scope it is used in,
// and that function lives in the global namespace.
static void InitAssetsResource() {
    Q_INIT_RESOURCE(assets);
}

namespace gallopa {

void InitAssets() {
    // Windows and tests may each ask; the pictures are registered only the first time.
    static const bool registered = (InitAssetsResource(), true);
    Q_UNUSED(registered);
}

QImage BakedPicture(const QString& name) {
    const QResource resource(QStringLiteral(":/baked/%1.pic").arg(name));
    const auto size = static_cast<quint64>(resource.size());
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        size < sizeof(BakedPictureHeader)) {
        return {};
    }
    const uchar* bytes = resource.data();
    BakedPictureHeader h{};
    std::memcpy(&h, bytes, sizeof h);
    const quint64 rowsAt = BakedPictureRowsAt(h.colours);
    if (std::memcmp(h.magic, kBakedPictureMagic, sizeof h.magic) != 0 || h.colours > 256 ||
        size < rowsAt + static_cast<quint64>(h.bytesPerLine) * h.height) {
        return {};
    }
    const uchar* rows = bytes + rowsAt;
    const auto format = static_cast<QImage::Format>(h.format);
    QImage image(rows, static_cast<int>(h.width), static_cast<int>(h.height),
                 static_cast<qsizetype>(h.bytesPerLine), format);
    // Rows of 32-bit pixels are read a pixel at a time, which wants them aligned; the
    // resource compiler gives no such promise, so a stray one is copied.
    if (image.depth() == 32 && reinterpret_cast<quintptr>(rows) % 4 != 0) {
        image = image.copy();
    }
    if (h.colours != 0) {
        QList<QRgb> table(static_cast<qsizetype>(h.colours));
        std::memcpy(table.data(), bytes + sizeof h, 4 * static_cast<std::size_t>(h.colours));
        image.setColorTable(table);
    }
    return image;
}

} // namespace gallopa
