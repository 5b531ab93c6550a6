// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/odds_board.h"

#include "engine/pair_slot.h"
#include "game/files/text_rules.h"
#include "game/model/game_model.h"
#include "game/words/accessible_words.h"
#include "game/words/captions.h"
#include "windows/view_entry.h"
#include "windows/widget_kit.h"

#include <QEvent>

namespace gallopa {

namespace {
constexpr int kColumnLeft = 240;
constexpr int kColumnStep = 840;
constexpr int kWinStep = 1095;
constexpr int kFirstRowTop = 960;
constexpr int kSecondRowTop = 1440;
constexpr LabelStyle kOddsStyle{Qt::AlignCenter, true, false};
constexpr LabelStyle kHeadingStyle{Qt::AlignCenter, false, false};

// The odds as the board writes them; nothing while no betting card stands.
QString oddsText(int tenths) {
    return tenths == 0 ? QString() : TenthsToText(tenths);
}
} // namespace

OddsBoardWindow::OddsBoardWindow(Game& game, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      game_(game) {
    setObjectName(QStringLiteral("frmUmaInfo"));
    setWindowIcon(GameIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    // The fifteen pair labels stand where the board always had them; the win odds go
    // above, and each pair row is headed on its outer side, where there is room.
    FixWindowSize(this, 7035, 2655);
    for (int k = 1; k <= 6; ++k) {
        wins_[static_cast<std::size_t>(k - 1)] =
            MakeLabel(this, QStringLiteral("lblTanshou%1").arg(k), QString(),
                      kColumnLeft + kWinStep * (k - 1), 120, 1035, 375, kOddsStyle);
    }
    int slot = 0;
    for (int a = 1; a <= 6; ++a) {
        for (int b = a + 1; b <= 6; ++b) {
            const int row = slot / 8;
            const int left = kColumnLeft + kColumnStep * (slot % 8);
            const QString pair = QStringLiteral("%1%2").arg(a).arg(b);
            pairs_[static_cast<std::size_t>(race::PairSlot(a, b))] =
                MakeLabel(this, QStringLiteral("lblOdds") + pair, QString(), left,
                          row == 0 ? kFirstRowTop : kSecondRowTop, 735, 375, kOddsStyle);
            MakeLabel(this, QStringLiteral("lblPair") + pair, QStringLiteral("%1-%2").arg(a).arg(b),
                      left, row == 0 ? 600 : 1845, 735, 330, kHeadingStyle);
            ++slot;
        }
    }
    ShowControlTexts(this);
    CentreOnScreen(this);
    connect(&game_, &Game::oddsChanged, this, &OddsBoardWindow::showOdds);
    connect(&game_, &Game::modeChanged, this, &OddsBoardWindow::showOdds);
    showOdds();
}

void OddsBoardWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ShowControlTexts(this);
        showOdds();
    }
    QDialog::changeEvent(event);
}

void OddsBoardWindow::showOdds() {
    // The odds are those of the betting card standing or running; an own-horse race and
    // the time between cards have none.
    const bool betting = game_.mode() == RaceMode::Betting;
    const Odds& odds = game_.odds();
    for (int k = 1; k <= 6; ++k) {
        const int tenths = betting ? odds.winOf(k) : 0;
        QLabel* l = wins_[static_cast<std::size_t>(k - 1)];
        l->setText(tenths == 0 ? QString() : SelectionOddsCaption(Selection::Win(k), tenths));
        // What a screen reader is told of the cell: 「単勝 3 6.5倍」.
        l->setAccessibleName(TicketButtonName(Selection::Win(k), tenths));
    }
    for (int a = 1; a <= 6; ++a) {
        for (int b = a + 1; b <= 6; ++b) {
            const int tenths = betting ? odds.pairOf(a, b) : 0;
            QLabel* l = pairs_[static_cast<std::size_t>(race::PairSlot(a, b))];
            l->setText(oddsText(tenths));
            l->setAccessibleName(TicketButtonName(Selection::Pair(a, b), tenths));
        }
    }
}

QAction* AddOddsBoardEntry(Game& game, QMenu* menu, Companions& companions) {
    return AddViewEntry<OddsBoardWindow>(game, menu, companions, QStringLiteral("frmUmaInfo"),
                                         QStringLiteral("mnuUmaInfo"));
}

} // namespace gallopa
