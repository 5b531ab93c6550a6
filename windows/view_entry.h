// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A menu entry that opens a view of the model beside the race window: built when the
// player asks for it, brought forward when it is already open, gone once closed (the
// view deletes itself on close) and at the latest with the menu, so no hidden window
// ever holds the game's state. A window of its own, like the bet windows: the race
// window's controls and the view's keep their names apart.

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace gallopa {

class Game;

// The entry's caption is the window's to word (ShowControlTexts), by its name.
template <typename View> QAction* AddViewEntry(Game& game, QMenu* menu, const QString& name) {
    QAction* entry = menu->addAction(QString());
    entry->setObjectName(name);
    auto open = std::make_shared<QPointer<View>>();
    QObject::connect(entry, &QAction::triggered, menu, [&game, open] {
        if (!*open) {
            *open = new View(game);
        }
        (*open)->show();
        (*open)->raise();
        (*open)->activateWindow();
    });
    // A view works on the Game: it goes with the race window that opened it.
    QObject::connect(menu, &QObject::destroyed, [open] { delete open->data(); });
    return entry;
}

} // namespace gallopa
