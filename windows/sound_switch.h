// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// 「効果音」, the sound switch: a checkable entry at the end of 「色々....」, on until the
// player turns it off, the choice kept in the game's own preferences.

#include "windows/race_sounds.h"

#include <QAction>
#include <QMenu>
#include <QObject>

#include <memory>

namespace gallopa {

class SoundSwitch : public QObject {
    Q_OBJECT
public:
    SoundSwitch(Game& game, QMenu* menu, std::unique_ptr<SoundOutput> output);
    ~SoundSwitch() override;

    QAction* entry() const { return entry_; }
    RaceSounds& sounds() { return *sounds_; }

private:
    std::unique_ptr<SoundOutput> output_;
    RaceSounds* sounds_;
    QAction* entry_;
};

// 「効果音」 at the end of `menu`, playing through the desktop's sound server.
SoundSwitch* AddSoundEntry(Game& game, QMenu* menu);

} // namespace gallopa
