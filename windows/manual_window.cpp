// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/manual_window.h"

#include "game/words/manual_words.h"
#include "windows/companions.h"
#include "windows/twips.h"
#include "windows/widget_kit.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace gallopa {

namespace {

// The size the manual opens at, in twips: wide enough for its longest lines at the game's
// font, and tall enough for a section or two; the rest scrolls.
constexpr int kWidthTwips = 9600;
constexpr int kHeightTwips = 9000;

} // namespace

ManualWindow::ManualWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmManual"));
    setWindowIcon(GameIcon());

    auto* text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("txtManual"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    showWords();

    // The laid-out size at the game's scale; shown, it is fitted to the screen like every
    // dialog of the game (KeepWindowsOnScreen).
    resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
    text->setFocus();
}

void ManualWindow::showWords() {
    ShowControlTexts(this);
    auto* text = findChild<QTextBrowser*>(QStringLiteral("txtManual"));
    text->setHtml(ManualText());
    // The text box is read as the manual itself.
    text->setAccessibleName(windowTitle());
}

void ManualWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        showWords();
    }
    QDialog::changeEvent(event);
}

void AddManualEntry(QMenu* menu, Companions& companions) {
    QAction* entry = menu->addAction(QString());
    entry->setObjectName(QStringLiteral("mnuManual"));
    // F1, as every desktop program opens its help; from any window of the game but one
    // that holds the player (Qt lets no shortcut past a modal window).
    entry->setShortcut(QKeySequence::HelpContents);
    entry->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(entry, &QAction::triggered, menu, [&companions] {
        // One manual at a time: the entry again brings the open one to the front.
        companions.show<ManualWindow>(QStringLiteral("frmManual"), [] {
            auto* manual = new ManualWindow;
            manual->setAttribute(Qt::WA_DeleteOnClose);
            return manual;
        });
    });
}

} // namespace gallopa
