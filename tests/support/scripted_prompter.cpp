// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/scripted_prompter.h"

#include <QTest>

namespace gallopa::test {

// Each box goes into `boxes` before `whileOpen` runs, so the hook finds it already recorded. A
// question takes its answer only after the hook returns, so the hook may still queue one.
void ScriptedPrompter::showMessage(const QString& title, const QString& text, BoxIcon icon) {
    boxes.append({title, text, icon, false});
    if (whileOpen) {
        whileOpen(boxes.back());
    }
}

Answer ScriptedPrompter::askYesNoCancel(const QString& title, const QString& text) {
    boxes.append({title, text, BoxIcon::Question, true});
    if (whileOpen) {
        whileOpen(boxes.back());
    }
    if (answers_.empty()) {
        // qFail records the failure and returns, so the caller still needs an answer to go on
        // with.
        QTest::qFail("a question was asked that the test did not expect", __FILE__, __LINE__);
        return Answer::Cancel;
    }
    const Answer a = answers_.front();
    answers_.pop_front();
    return a;
}

void ScriptedPrompter::setBusy(bool busy) {
    ++busyCalls;
    // Calls nest: true, true, false leaves a depth of 1.
    busyDepth += busy ? 1 : -1;
}

QStringList ScriptedPrompter::texts() const {
    QStringList t;
    for (const Box& b : boxes) {
        t.append(b.text);
    }
    return t;
}

} // namespace gallopa::test
