// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// gallopa_draw_assets <folder>: draws every picture of the game into <folder>
// (normally assets/): the track, the runners, the window icons and the desktop icons in
// every size the icon theme asks for, plus the scalable one. Run it whenever the art
// changes and commit what it writes.

#include "art.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

bool Save(const QDir& folder, const QString& name, const QImage& image) {
    const QString path = folder.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "gallopa_draw_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool SaveBytes(const QDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "gallopa_draw_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Text in the track picture needs a font engine, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gallopa_draw_assets <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "gallopa_draw_assets: no folder %s\n", argv[1]);
        return 2;
    }

    using namespace gallopa::art;
    // The English game's track differs only in the word beside the purse: it is drawn on the
    // Japanese track's colours, so every other pixel comes out the same.
    const QImage track = ToIndexed(DrawTrack(QStringLiteral("所持金")), 256, Overflow::Merge);
    bool ok = Save(folder, QStringLiteral("track.png"), track);
    ok = Save(folder, QStringLiteral("track_en.png"),
              ToIndexedOn(DrawTrack(QStringLiteral("Coins")), track.colorTable())) &&
         ok;
    for (int frame = 1; frame <= 6; ++frame) {
        for (const bool right : {false, true}) {
            const QString name = QStringLiteral("runner%1_%2.png")
                                     .arg(frame)
                                     .arg(right ? QStringLiteral("right") : QStringLiteral("left"));
            ok = Save(folder, name, ToIndexed(DrawRunner(frame, right), 16, Overflow::Fail)) && ok;
        }
    }
    // 32 to 128 are compiled in for the window; all of them go into the desktop's icon theme.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        ok = Save(folder, QStringLiteral("icon%1.png").arg(size), DrawIcon(size)) && ok;
    }
    ok = SaveBytes(folder, QStringLiteral("icon.svg"), DrawIconSvg()) && ok;
    return ok ? 0 : 1;
}
