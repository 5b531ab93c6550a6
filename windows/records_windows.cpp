// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/records_windows.h"

#include "game/files/history_list.h"
#include "game/model/game_model.h"
#include "game/model/prompter.h"
#include "game/rules/warn.h"
#include "game/words/box_words.h"
#include "game/words/file_words.h"
#include "windows/companions.h"
#include "windows/widget_kit.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>

namespace gallopa {

namespace {

// Both windows were laid out at one size and are shown a little larger: the corner is
// where the designed size would be centred, the window then grows to the right and
// downwards from there.
void placeWindow(QWidget* window, int designedWidth, int designedHeight, int workingWidth,
                 int workingHeight) {
    CentreOnScreen(window, designedWidth, designedHeight);
    FixWindowSize(window, workingWidth, workingHeight);
}

// The 「警告」 box of a file that failed; true when it did.
bool warnOnFailure(Game& game, const FileOutcome& outcome) {
    if (!outcome.ok()) {
        Warn(game.prompter(), FileProblemText(outcome.problem()));
    }
    return !outcome.ok();
}

// A file that cannot be read leaves the list empty; one that cannot be written back
// leaves it as read.
void loadHistory(Game& game, HistoryFile file, HistoryList& entries) {
    warnOnFailure(game, game.store().loadHistory(file, entries));
}

} // namespace

WinnersWindow::WinnersWindow(Game& game, QWidget* parent)
    : QDialog(parent), game_(game), entries_(new HistoryList(this)) {
    setObjectName(QStringLiteral("frmPast"));
    placeWindow(this, 4845, 5940, 4935, 6360);

    // Created in tab order, so the focus chain starts at 閉じる, the default button.
    cmdclose_ = MakeButton(this, QStringLiteral("cmdclose"), {}, 3240, 120, 1455, 495,
                           EnterPresses::FocusedButton);
    cmddel2_ = MakeButton(this, QStringLiteral("cmddel2"), {}, 3240, 720, 1455, 495,
                          EnterPresses::FocusedButton);
    lstPast_ = MakeList(this, QStringLiteral("lstPast"), entries_, 120, 120, 3015, 5700);
    ShowControlTexts(this);
    cmdclose_->setDefault(true);
    cmdclose_->setFocus();

    connect(cmdclose_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmddel2_, &QPushButton::clicked, this, &WinnersWindow::clearRecords);

    loadHistory(game_, HistoryFile::Winners, *entries_);
}

void WinnersWindow::clearRecords() {
    // No confirmation: the player asked for exactly this.
    if (warnOnFailure(game_, game_.store().clearWinners())) {
        return;
    }
    // The heading is in the file but shows only from the next opening on.
    entries_->clear();
}

MemorialWindow::MemorialWindow(Game& game, QWidget* parent)
    : QDialog(parent), game_(game), entries_(new HistoryList(this)) {
    setObjectName(QStringLiteral("frmMemorial"));
    placeWindow(this, 8055, 3225, 8145, 3645);

    // Created in tab order: the list first, then 閉じる and 選択削除.
    lstpast_ = MakeList(this, QStringLiteral("lstpast"), entries_, 120, 120, 6255, 3000);
    cmdclose_ = MakeButton(this, QStringLiteral("cmdclose"), {}, 6480, 120, 1455, 495,
                           EnterPresses::FocusedButton);
    cmddel_ = MakeButton(this, QStringLiteral("cmddel"), {}, 6480, 720, 1455, 495,
                         EnterPresses::FocusedButton);
    ShowControlTexts(this);
    cmdclose_->setDefault(true);
    lstpast_->setFocus();

    connect(cmdclose_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmddel_, &QPushButton::clicked, this, &MemorialWindow::deleteSelected);

    loadHistory(game_, HistoryFile::Memorial, *entries_);
}

void MemorialWindow::deleteSelected() {
    // The current entry alone is not a choice: only a selected one is deleted.
    const QModelIndexList selected = lstpast_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        Warn(game_.prompter(), NothingSelectedText());
        return;
    }
    // The file is written before the entry leaves the list, so after a failed write
    // the list still shows what the memorial holds.
    if (warnOnFailure(game_,
                      game_.store().removeMemorialEntry(*entries_, selected.front().row()))) {
        return;
    }
    // Nothing stays selected, so a second press never deletes a neighbour the
    // player did not pick.
    lstpast_->clearSelection();
}

// The window lives only while it is shown, so a long history's entries are given back
// as soon as it closes.
void ShowWinners(Game& game, Companions* companions) {
    Companions::runModal(companions, new WinnersWindow(game));
}

void ShowMemorial(Game& game, Companions* companions) {
    Companions::runModal(companions, new MemorialWindow(game));
}

} // namespace gallopa
