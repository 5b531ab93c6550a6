// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The race's sounds through the desktop's sound server, in a module of their own: Qt
// Multimedia and the sound server's client libraries are loaded only when a race is to be
// heard, never at a start, and never with the sounds switched off.

#include "windows/modules/module_entry.h"
#include "windows/sound_output.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QUrl>

#include <array>

static void initSoundResources() {
    Q_INIT_RESOURCE(sounds);
}

namespace gallopa {
namespace {

QString SoundResource(RaceSound sound) {
    static const std::array<const char*, kRaceSoundCount> names{"gate", "hooves", "crowd",
                                                                "bell", "coins",  "fanfare"};
    return QStringLiteral(":/assets/sounds/%1.wav")
        .arg(QLatin1String(names[static_cast<std::size_t>(sound)]));
}

// A QSoundEffect for each sound as it is played, gone once it has sounded. (Qt 6.4's
// QSoundEffect, played again and again, falls silent for good after a few plays while
// still saying it plays; a fresh one each time never does, and the decoded samples are
// shared between them.)
class DesktopSounds final : public QObject, public SoundOutput {
public:
    DesktopSounds() { initSoundResources(); }

    void prepare() override {
        // Asking for the devices connects to the sound server: done before the gates open,
        // so the first sound of a race is not late for it.
        audible_ = !QMediaDevices::audioOutputs().isEmpty();
    }

    void play(RaceSound sound) override {
        if (!audible_) {
            prepare();
        }
        // With no sound device (no server) the race is silent, and says nothing of it.
        if (!audible_) {
            return;
        }
        // QSoundEffect hands the samples to the sound server's own stream: play() returns
        // at once.
        auto* effect = new QSoundEffect(this);
        effect->setSource(QUrl(QStringLiteral("qrc") + SoundResource(sound)));
        effect->setVolume(sound == RaceSound::Hooves ? 0.6f : 0.9f);
        connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
            if (!effect->isPlaying()) {
                effect->deleteLater();
            }
        });
        effect->play();
    }

    void silence() override {
        for (QSoundEffect* effect : findChildren<QSoundEffect*>(Qt::FindDirectChildrenOnly)) {
            effect->stop();
        }
    }

private:
    bool audible_ = false;
};

} // namespace
} // namespace gallopa

extern "C" GALLOPA_MODULE_ENTRY gallopa::SoundOutput* gallopa_desktop_sounds() {
    return new gallopa::DesktopSounds;
}
