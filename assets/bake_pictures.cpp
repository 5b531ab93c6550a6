// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Run by the build: lays each committed picture out as the windows draw it. A picture
// with a palette and no transparency (the track, the runners) keeps its palette, eight
// bits a pixel; any other (the icons) becomes premultiplied ARGB, the format a pixmap
// with transparency holds.
//
//   gallopa_bake_pictures OUTDIR PICTURE.png...   writes OUTDIR/PICTURE.pic for each

#include "assets/baked_picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>
#include <cstring>

namespace {

QImage AsDrawn(const QImage& image) {
    if (image.format() == QImage::Format_Indexed8 && !image.hasAlphaChannel()) {
        return image;
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool Bake(const QString& png, const QString& out) {
    const QImage image = AsDrawn(QImage(png));
    if (image.isNull()) {
        std::fprintf(stderr, "gallopa_bake_pictures: cannot read %s\n", qPrintable(png));
        return false;
    }
    const QList<QRgb> colours = image.colorTable();
    gallopa::BakedPictureHeader header{};
    std::memcpy(header.magic, gallopa::kBakedPictureMagic, sizeof header.magic);
    header.width = static_cast<quint32>(image.width());
    header.height = static_cast<quint32>(image.height());
    header.bytesPerLine = static_cast<quint32>(image.bytesPerLine());
    header.format = static_cast<quint32>(image.format());
    header.colours = static_cast<quint32>(colours.size());
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(colours.constData()),
                 colours.size() * static_cast<qsizetype>(sizeof(QRgb)));
    bytes.append(static_cast<qsizetype>(gallopa::BakedPictureRowsAt(header.colours)) - bytes.size(),
                 '\0');
    bytes.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "gallopa_bake_pictures: cannot write %s\n", qPrintable(out));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: gallopa_bake_pictures OUTDIR PICTURE.png...\n");
        return 2;
    }
    const QString outDir = QFile::decodeName(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const QString png = QFile::decodeName(argv[i]);
        if (!Bake(png,
                  outDir + u'/' + QFileInfo(png).completeBaseName() + QStringLiteral(".pic"))) {
            return 1;
        }
    }
    return 0;
}
