// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// gallopa_make_sounds <folder>: synthesizes every sound of the game into <folder>
// (normally assets/sounds): the gates, a stride of hooves, the crowd, the bell, the
// coins and the fanfare, as 16-bit mono WAV files at 22050 Hz. Each is made from sine
// waves and seeded noise under envelopes, so the same program always writes the same
// bytes. Run it whenever a sound changes and commit what it writes.

#include "sound_synth.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>

namespace {

bool Save(const QDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "gallopa_make_sounds: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gallopa_make_sounds <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "gallopa_make_sounds: no folder %s\n", argv[1]);
        return 2;
    }
    using namespace gallopa::sound;
    bool ok = true;
    ok = Save(folder, QStringLiteral("gate.wav"), Wav(Gate())) && ok;
    ok = Save(folder, QStringLiteral("hooves.wav"), Wav(Hooves())) && ok;
    ok = Save(folder, QStringLiteral("crowd.wav"), Wav(Crowd())) && ok;
    ok = Save(folder, QStringLiteral("bell.wav"), Wav(Bell())) && ok;
    ok = Save(folder, QStringLiteral("coins.wav"), Wav(Coins())) && ok;
    ok = Save(folder, QStringLiteral("fanfare.wav"), Wav(Fanfare())) && ok;
    return ok ? 0 : 1;
}
