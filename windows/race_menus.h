// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The four menus of the race window: 「色々....」, 「購入....」, 「馬速度....」 and 「情報....」.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QObject>

#include <array>

namespace gallopa {

class Companions;
class Game;

class RaceMenus : public QObject {
    Q_OBJECT
public:
    // The windows the entries open are the race window's companions.
    RaceMenus(Game& game, QMainWindow* window, Companions& companions);

    // The captions that are not the window's fixed ones: the speed entries.
    void showWords();

private:
    void buildSystemMenu(QMenuBar* bar);
    void buildMakeMenu(QMenu* system);
    void buildPurchaseMenu(QMenuBar* bar);
    void buildSpeedMenu(QMenuBar* bar);
    void buildVersionMenu(QMenuBar* bar);
    QAction* addEntry(QMenu* menu, const QString& name);
    // Enabled states and the speed tick.
    void showMenuState();
    void showPurchaseEntries();

    Game& game_;
    Companions& companions_;
    std::array<QAction*, 7> systems_{};
    std::array<QAction*, 4> makeEntries_{};
    std::array<QAction*, 4> purchases_{};
    std::array<QAction*, 8> speeds_{};
    std::array<QAction*, 5> versions_{};
};

} // namespace gallopa
