// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The windows' own words: the fixed captions of every window, menu entry, button and label,
// found by the names the game gives them, and the few captions that follow what a window
// is for. Each window is a context of its own in the translation, so a translator reads
// its texts together.

#include "engine/figure_ranges.h"

#include <QString>
#include <QStringView>

namespace gallopa {

// The fixed caption of a control: `window` is the window's name without a frame's digit
// ("frmTurf", "frmBet"), `control` the control's (an empty one: the window's title).
// Empty for a control whose caption is not fixed.
QString ControlText(QStringView window, QStringView control);

// The horse editor's confirm button: "作成" writes a horse file, "購入" buys the own horse.
QString EditorConfirmCaption(EditorMode mode);

// The message boxes' buttons: "OK", "はい", "いいえ", "キャンセル".
QString OkButtonText();
QString YesButtonText();
QString NoButtonText();
QString CancelButtonText();

// Why 「実況」 cannot be switched on, as its tooltip says it.
QString NoSpeechEngineText();
QString SpeechServiceTroubleText(const QString& detail);

} // namespace gallopa
