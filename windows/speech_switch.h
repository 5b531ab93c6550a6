// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// 「実況」, the race commentary switch: a checkable entry at the end of 「色々....」 that gives
// the game a voice or takes it away. The player's choice is kept in the game's own
// preferences; until there is one, the commentary is on when a screen reader runs.

#include "windows/speech_voice.h"

#include <QAction>
#include <QMenu>
#include <QObject>

#include <functional>
#include <memory>

namespace gallopa {

class Game;
class RaceCommentary;

class CommentarySwitch : public QObject {
    Q_OBJECT
public:
    using VoiceMaker = std::function<std::unique_ptr<SpeechVoice>()>;

    // `missingEngine`: why no voice can be had at all (MissingSpeechEngine()), or empty.
    CommentarySwitch(Game& game, QMenu* menu, VoiceMaker makeVoice, bool screenReaderRunning,
                     const QString& missingEngine);
    ~CommentarySwitch() override;

    QAction* entry() const { return entry_; }

private:
    void choose(bool on);
    void turn(bool on);
    void disable(const QString& why);

    Game& game_;
    QAction* entry_;
    VoiceMaker makeVoice_;
    std::unique_ptr<SpeechVoice> voice_;
    RaceCommentary* commentary_;
};

// Whether a screen reader is running: the desktop says so on the accessibility bus
// (org.a11y.Status.ScreenReaderEnabled), or Orca runs as this user.
bool ScreenReaderRunning();

// 「実況」 at the end of `menu`, speaking through the desktop's voice.
CommentarySwitch* AddCommentaryEntry(Game& game, QMenu* menu);

} // namespace gallopa
