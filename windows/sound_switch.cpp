// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/sound_switch.h"

#include "windows/game_modules.h"
#include "windows/preferences.h"

#include <QSettings>

namespace gallopa {

SoundSwitch::SoundSwitch(Game& game, QMenu* menu, std::unique_ptr<SoundOutput> output)
    : QObject(menu), output_(std::move(output)), sounds_(new RaceSounds(game, *output_, this)) {
    // Its caption is the race window's to word (ShowControlTexts), by its name.
    entry_ = menu->addAction(QString());
    entry_->setObjectName(QStringLiteral("mnuKoukaon"));
    entry_->setCheckable(true);
    const bool on =
        QSettings(PreferencesPath(), QSettings::IniFormat).value(kSoundPreference, true).toBool();
    entry_->setChecked(on);
    sounds_->setEnabled(on);
    connect(entry_, &QAction::triggered, this, [this](bool chosen) {
        QSettings(PreferencesPath(), QSettings::IniFormat).setValue(kSoundPreference, chosen);
        sounds_->setEnabled(chosen);
    });
}

SoundSwitch::~SoundSwitch() {
    // The sounds follow the game until the output they play through is gone.
    delete sounds_;
}

SoundSwitch* AddSoundEntry(Game& game, QMenu* menu) {
    return new SoundSwitch(game, menu, DesktopSoundOutput());
}

} // namespace gallopa
