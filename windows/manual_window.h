// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// 遊び方: the short manual, a window of its own beside the race window, opened from
// 「情報....」 → 「遊び方....」. It says how a race goes, what the tickets and their odds
// are, how the payouts are worked out, the own horse, the special race and the offer, the
// bank, the speed entries and the keys.

#include <QDialog>

class QMenu;

namespace gallopa {

// frmManual, 「遊び方」: the manual's text in a scrolled view and a 閉じる button; Escape
// closes it too. It is not modal, so the player can keep it open beside a race.
class ManualWindow : public QDialog {
    Q_OBJECT
public:
    explicit ManualWindow(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showWords();
};

class Companions;

// Adds 「遊び方....」 to the end of `menu`; it opens the manual beside the race window, or
// brings the one already open to the front.
void AddManualEntry(QMenu* menu, Companions& companions);

} // namespace gallopa
