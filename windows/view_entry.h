// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A menu entry that opens a view of the model beside the race window: built when the
// player asks for it, brought forward when it is already open, gone once closed (the
// view deletes itself on close) and at the latest with the race window, so no hidden
// window ever holds the game's state. One of the race window's companions, like the bet
// windows.

#include "windows/companions.h"

#include <QAction>
#include <QMenu>

namespace gallopa {

class Game;

// `kind` is the view's object name. A view is followed during the race: it opens beside
// the track. The entry's caption is the window's to word (ShowControlTexts), by its name.
template <typename View>
QAction* AddViewEntry(Game& game, QMenu* menu, Companions& companions, const QString& kind,
                      const QString& name) {
    QAction* entry = menu->addAction(QString());
    entry->setObjectName(name);
    QObject::connect(entry, &QAction::triggered, menu, [&game, &companions, kind] {
        companions.show<View>(
            kind, [&game] { return new View(game); }, Placement::BesideTheTrack);
    });
    return entry;
}

} // namespace gallopa
