// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/model/speaker.h"

#include <QStringList>

namespace gallopa::test {

// Records every utterance the game says, in order, as ScriptedPrompter records the boxes.
class RecordingSpeaker final : public Speaker {
public:
    void say(const QString& kana) override { said.append(kana); }

    QStringList said;
};

} // namespace gallopa::test
