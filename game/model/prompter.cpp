// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/model/prompter.h"

namespace gallopa {

BusyPointer::BusyPointer(Prompter& prompter) : prompter_(prompter) {
    prompter_.setBusy(true);
}

BusyPointer::~BusyPointer() {
    release();
}

// The flag makes a second call do nothing, so the destructor after an early release does not touch
// the pointer again.
void BusyPointer::release() {
    if (busy_) {
        busy_ = false;
        prompter_.setBusy(false);
    }
}

} // namespace gallopa
