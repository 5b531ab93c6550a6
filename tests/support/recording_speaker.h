// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/model/speaker.h"

#include <QList>
#include <QStringList>

namespace gallopa::test {

// Records every utterance the game says, in order, as ScriptedPrompter records the boxes:
// the words in `said`, what each tells beside them in `kinds`.
class RecordingSpeaker final : public Speaker {
public:
    void say(const Utterance& utterance) override {
        said.append(utterance.text);
        kinds.append(utterance.kind);
    }
    void clear() {
        said.clear();
        kinds.clear();
    }

    QStringList said;
    QList<Utterance::Kind> kinds;
};

} // namespace gallopa::test
