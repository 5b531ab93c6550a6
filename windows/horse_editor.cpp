// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/horse_editor.h"

#include "engine/random_source.h"
#include "game/model/game_model.h"
#include "game/rules/horse_maker.h"
#include "game/words/captions.h"
#include "game/words/window_words.h"
#include "windows/companions.h"
#include "windows/widget_kit.h"

#include <QLabel>

namespace gallopa {

namespace {
constexpr int kWidth = 7410;
constexpr int kHeight = 2085;
} // namespace

HorseEditor::HorseEditor(Game& game, EditorMode mode, RunningType type, const Figures& figures,
                         QWidget* parent)
    : QDialog(parent), game_(game), mode_(mode), type_(type), figures_(figures) {
    setObjectName(QStringLiteral("frmMake"));
    // The caption is the running type: the player sees which kind of horse is made.
    setWindowTitle(RunningTypeName(type));
    FixWindowSize(this, kWidth, kHeight);
    CentreOnScreen(this, kWidth, kHeight);

    QLabel* nameLabel =
        MakeLabel(this, QStringLiteral("Label1"), {}, 120, 240, 1095, 375, kPlainLabel);
    QLabel* fileLabel =
        MakeLabel(this, QStringLiteral("Label3"), {}, 3720, 240, 1335, 375, kPlainLabel);
    QLabel* commentLabel =
        MakeLabel(this, QStringLiteral("Label2"), {}, 120, 720, 1095, 375, kPlainLabel);
    txtUmaName_ = MakeTextBox(this, QStringLiteral("txtUmaName"), {}, 1320, 240, 2295, 405);
    txtFileName_ = MakeTextBox(this, QStringLiteral("txtFileName"), QStringLiteral(".HOR"), 5160,
                               240, 2055, 405);
    txtUmaInfo_ = MakeTextBox(this, QStringLiteral("txtUmaInfo"), {}, 1320, 720, 5895, 405);
    // Each box is named by the label beside it, as a screen reader reads a form.
    nameLabel->setBuddy(txtUmaName_);
    fileLabel->setBuddy(txtFileName_);
    commentLabel->setBuddy(txtUmaInfo_);
    cmdMake_ = MakeButton(this, QStringLiteral("cmdMake"), EditorConfirmCaption(mode), 6000, 1200,
                          1215, 375);
    cmdCancel_ = MakeButton(this, QStringLiteral("cmdCancel"), {}, 4680, 1200, 1215, 375);
    ShowControlTexts(this);
    cmdMake_->setDefault(true);
    setTabOrder(txtUmaName_, txtFileName_);
    setTabOrder(txtFileName_, txtUmaInfo_);
    setTabOrder(txtUmaInfo_, cmdMake_);
    setTabOrder(cmdMake_, cmdCancel_);
    txtUmaName_->setFocus();

    if (mode == EditorMode::Purchase) {
        // The own horse always lives in DEFAULT.UMA; the player cannot name its file.
        txtFileName_->setText(QString::fromLatin1(kOwnHorseFileName));
        txtFileName_->setEnabled(false);
    }

    connect(cmdMake_, &QPushButton::clicked, this, &HorseEditor::confirm);
    // Cancel writes and charges nothing. Closing the dialog from the window frame does
    // the same (QDialog turns it into reject()), and so does Escape, as in every dialog
    // of the desktop.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void HorseEditor::confirm() {
    const NewHorse horse{type_, figures_, txtUmaName_->text(), txtFileName_->text(),
                         txtUmaInfo_->text()};
    const bool done =
        mode_ == EditorMode::Create ? ConfirmCreate(game_, horse) : ConfirmPurchase(game_, horse);
    // A refusal or a file error keeps the dialog open with the texts as typed and the
    // same figures, so the player can correct them and confirm again.
    if (done) {
        accept();
    }
}

void OpenHorseEditor(Game& game, EditorMode mode, RunningType type, Companions* companions) {
    game.random().reseed();
    const Figures figures = DrawFigures(game.random(), type, mode);
    Companions::runModal(companions, new HorseEditor(game, mode, type, figures));
}

} // namespace gallopa
