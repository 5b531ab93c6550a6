#include "windows/odds_board.h"

#include "game/files/text_rules.h"
#include "game/model/game_model.h"
#include "windows/widget_kit.h"

namespace gallopa {

OddsBoardWindow::OddsBoardWindow(Game& game, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), game_(game) {
    setObjectName(QStringLiteral("frmUmaInfo"));
    setWindowTitle(QStringLiteral("Odds"));
    FixWindowSize(this, 7035, 2340);
    int slot = 0;
    for (int a = 1; a <= 6; ++a) {
        for (int b = a + 1; b <= 6; ++b) {
            const int row = slot / 8;
            const int column = slot % 8;
            labels_[static_cast<std::size_t>(race::PairSlot(a, b))] = MakeLabel(
                this, QStringLiteral("lblOdds%1%2").arg(a).arg(b), QString(), 240 + 840 * column,
                960 + 480 * row, 735, 375, {Qt::AlignCenter, true, false});
            ++slot;
        }
    }
    CentreOnScreen(this);
    connect(&game_, &Game::oddsChanged, this, &OddsBoardWindow::showOdds);
    showOdds();
}

void OddsBoardWindow::showOdds() {
    const Odds& odds = game_.odds();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        // A board that no card has filled yet is blank.
        labels_[i]->setText(odds.pairs[i] == 0 ? QString() : TenthsToText(odds.pairs[i]));
    }
}

} // namespace gallopa
