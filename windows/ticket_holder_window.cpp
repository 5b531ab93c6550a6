// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/ticket_holder_window.h"

#include "game/files/text_rules.h"
#include "game/model/game_model.h"
#include "game/words/accessible_words.h"
#include "game/words/captions.h"
#include "windows/view_entry.h"
#include "windows/widget_kit.h"

#include <QEvent>

namespace gallopa {

// Shows the three ticket slots as rows of two labels, selection and stake. The constructor lays
// the labels out empty, and showTickets alone fills them from the game: once at opening, then on
// each ticketsChanged and each change of language.
TicketHolderWindow::TicketHolderWindow(Game& game, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      game_(game) {
    setObjectName(QStringLiteral("frmBaken"));
    setWindowIcon(GameIcon());
    // Closing deletes the window, so it must be created with new, and a plain pointer kept to it
    // dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    FixWindowSize(this, 3585, 2550);
    // Tops fall at 240, 840 and 1440; labels 375 high leave 225 between rows.
    for (int i = 0; i < 3; ++i) {
        const int top = 240 + 600 * i;
        selections_[static_cast<std::size_t>(i)] =
            MakeLabel(this, QStringLiteral("lblBaken(%1)").arg(i), QString(), 240, top, 615, 375,
                      {Qt::AlignCenter, false, true});
        stakes_[static_cast<std::size_t>(i)] =
            MakeLabel(this, QStringLiteral("lblBetMoney(%1)").arg(i), QString(), 960, top, 2295,
                      375, {Qt::AlignRight | Qt::AlignVCenter, false, true});
    }
    ShowControlTexts(this);
    CentreOnScreen(this);
    // The signal tells only of later changes, hence the direct call after it; the connection ends
    // with the window.
    connect(&game_, &Game::ticketsChanged, this, &TicketHolderWindow::showTickets);
    showTickets();
}

void TicketHolderWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ShowControlTexts(this);
        showTickets();
    }
    QDialog::changeEvent(event);
}

// Rewrites every slot whatever changed, so calling it again is harmless.
void TicketHolderWindow::showTickets() {
    for (std::size_t i = 0; i < 3; ++i) {
        const Ticket& t = game_.tickets()[i];
        selections_[i]->setText(SelectionText(t.selection));
        stakes_[i]->setText(t.isFree() ? QString() : NumberToText(t.stake));
        // Read slot by slot: 「馬券1 単3」, then its stake; a free slot says so.
        selections_[i]->setAccessibleName(TicketSlotName(static_cast<int>(i) + 1, t.selection));
        // A freed slot must clear this name too, or the former ticket's stake would still be read
        // out.
        stakes_[i]->setAccessibleName(t.isFree() ? QString() : StakeName(t.stake));
    }
}

QAction* AddTicketHolderEntry(Game& game, QMenu* menu, Companions& companions) {
    return AddViewEntry<TicketHolderWindow>(game, menu, companions, QStringLiteral("frmBaken"),
                                            QStringLiteral("mnuBaken"));
}

} // namespace gallopa
