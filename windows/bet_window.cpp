// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/bet_window.h"

#include "game/files/text_rules.h"
#include "game/model/game_model.h"
#include "game/words/accessible_words.h"
#include "game/words/captions.h"
#include "windows/widget_kit.h"

#include <QEvent>

namespace gallopa {

namespace {
// Where the six windows differ: the 「所持金」 label's name and place, and the Left and
// Width of lblBet, lblBetMoney, lblMoney and cmdCancel.
struct Layout {
    const char* purseLabel;
    int purseLeft, purseWidth;
    int betLeft, betWidth;
    int betMoneyLeft, betMoneyWidth;
    int moneyLeft, moneyWidth;
    int cancelLeft, cancelWidth;
};
constexpr std::array<Layout, 6> kLayouts{{
    {"Label2", 960, 855, 1080, 735, 1920, 1815, 1920, 1815, 960, 1335},
    {"Label7", 1080, 735, 1080, 735, 2040, 1695, 2040, 1695, 1080, 1215},
    {"Label6", 960, 735, 960, 615, 1680, 2055, 1800, 1935, 960, 1335},
    {"Label5", 960, 735, 960, 615, 1680, 2055, 1800, 1935, 960, 1335},
    {"Label4", 960, 735, 960, 615, 1680, 2055, 1800, 1935, 960, 1335},
    {"Label3", 1080, 735, 960, 615, 1680, 2055, 1920, 1815, 1080, 1215},
}};
constexpr LabelStyle kOddsStyle{Qt::AlignCenter, true, false};
} // namespace

BetWindow::BetWindow(Game& game, int frame, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      game_(game), frame_(frame) {
    const Layout& L = kLayouts.at(static_cast<std::size_t>(frame - 1));
    setObjectName(QStringLiteral("frmBet%1").arg(frame));
    // Closing it from its frame is the same as Cancel: nothing is bought.
    setAttribute(Qt::WA_DeleteOnClose);
    FixWindowSize(this, 4035, 3180);

    const auto pairs = PairsOfFrame(frame);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto [a, b] = pairs[i];
        const QString digits = QStringLiteral("%1%2").arg(a).arg(b);
        const Selection selection = Selection::Pair(a, b);
        const int left = 240 + 720 * static_cast<int>(i);
        QPushButton* button =
            MakeButton(this, QStringLiteral("cmdOdds") + digits, {}, left, 240, 615, 375);
        tickets_.push_back({button, selection, game.odds().pairOf(a, b)});
        connect(button, &QPushButton::clicked, this, [this, selection] { clickTicket(selection); });
        // The board's odds as they stand now: a later change does not reach this window.
        MakeLabel(this, QStringLiteral("lblOdds") + digits, TenthsToText(game.odds().pairOf(a, b)),
                  left, 600, 615, 375, kOddsStyle);
    }
    const Selection win = Selection::Win(frame);
    QPushButton* winButton =
        MakeButton(this, QStringLiteral("cmdOdds%1").arg(frame), {}, 240, 1200, 615, 375);
    tickets_.push_back({winButton, win, game.odds().winOf(frame)});
    connect(winButton, &QPushButton::clicked, this, [this, win] { clickTicket(win); });
    MakeLabel(this, QStringLiteral("lblOdds%1").arg(frame), TenthsToText(game.odds().winOf(frame)),
              240, 1560, 615, 375, kOddsStyle);

    bet_ = MakeLabel(this, QStringLiteral("lblBet"), QString(), L.betLeft, 1200, L.betWidth, 375,
                     {Qt::AlignCenter, false, true});
    betMoney_ =
        MakeLabel(this, QStringLiteral("lblBetMoney"), QStringLiteral("0"), L.betMoneyLeft, 1200,
                  L.betMoneyWidth, 375, {Qt::AlignRight | Qt::AlignVCenter, false, true});
    MakeLabel(this, QString::fromLatin1(L.purseLabel), {}, L.purseLeft, 1800, L.purseWidth, 375,
              {Qt::AlignCenter, false, true});
    money_ = MakeLabel(this, QStringLiteral("lblMoney"), QString(), L.moneyLeft, 1800, L.moneyWidth,
                       375, {Qt::AlignRight | Qt::AlignVCenter, false, true});
    QPushButton* cancel =
        MakeButton(this, QStringLiteral("cmdCancel"), {}, L.cancelLeft, 2280, L.cancelWidth, 375);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    commit_ = MakeButton(this, QStringLiteral("cmdBet"), {}, 2400, 2280, 1335, 375);
    commit_->setEnabled(false);
    // No button takes Enter for itself, so Enter always means Bet; a disabled Bet leaves
    // it unanswered. Escape rejects the dialog, which closes it like Cancel.
    commit_->setDefault(true);
    connect(commit_, &QPushButton::clicked, this, &BetWindow::commit);

    pending_ = OpenPendingTicket(game);
    showWords();
    CentreOnScreen(this);
}

void BetWindow::showWords() {
    ShowControlTexts(this);
    for (const TicketButton& t : tickets_) {
        t.button->setText(SelectionText(t.selection));
        t.button->setAccessibleName(TicketButtonName(t.selection, t.oddsTenths));
    }
    // The title says only "Bet On...": the description says whose window it is.
    setAccessibleDescription(CardRowName(frame_, game_.card().frame(frame_).record.name));
    showPending();
}

void BetWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        showWords();
    }
    QDialog::changeEvent(event);
}

void BetWindow::clickTicket(Selection selection) {
    const qint64 before = pending_.stake;
    if (ClickTicketButton(game_, pending_, selection)) {
        showPending();
    }
    // A change of the pending stake opens the commit.
    if (pending_.stake != before) {
        commit_->setEnabled(true);
    }
}

void BetWindow::showPending() {
    bet_->setText(SelectionText(pending_.selection));
    betMoney_->setText(NumberToText(pending_.stake));
    money_->setText(NumberToText(pending_.workingPurse));
    betMoney_->setAccessibleName(StakeName(pending_.stake));
    money_->setAccessibleName(PurseName(pending_.workingPurse));
}

void BetWindow::commit() {
    if (CommitTicket(game_, pending_)) {
        close();
    }
}

} // namespace gallopa
