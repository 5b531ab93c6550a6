// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/race_menus.h"

#include "game/model/game_model.h"
#include "game/rules/menu_rules.h"
#include "game/rules/race_cycle.h"
#include "game/words/captions.h"
#include "windows/analysis_window.h"
#include "windows/horse_editor.h"
#include "windows/language_switch.h"
#include "windows/manual_window.h"
#include "windows/odds_board.h"
#include "windows/race_day_entries.h"
#include "windows/records_windows.h"
#include "windows/sound_switch.h"
#include "windows/speech_switch.h"
#include "windows/ticket_holder_window.h"

#include <QMenuBar>

namespace gallopa {

namespace {
// Builds the race window's menu bar and keeps its entries in step with the game. Entries are made
// without a caption but with an object name, and choosing one calls a rule of the game or opens a
// window. Those whose state changes later are kept in arrays by index. Signals of the model lead
// to showMenuState() and showPurchaseEntries(), which read the state afresh and set it on the
// actions. The menus must be built before either runs, as both go through the stored pointers.
QString entryName(const char* array, int index) {
    // For example, "mnuSystems" and 3 give mnuSystems(3).
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

// The make and purchase menus share this order: entry 2 of either opens the editor for Oikomi. The
// flags of PurchaseEntriesNow() are applied by the same index, so a change of order here must be
// matched there.
constexpr std::array<RunningType, 4> kTypes{RunningType::Nige, RunningType::Futsuu,
                                            RunningType::Oikomi, RunningType::Futokutei};
} // namespace

RaceMenus::RaceMenus(Game& game, QMainWindow* window, Companions& companions)
    : QObject(window), game_(game), companions_(companions) {
    QMenuBar* bar = window->menuBar();
    buildSystemMenu(bar);
    buildPurchaseMenu(bar);
    buildSpeedMenu(bar);
    buildVersionMenu(bar);

    // The purchase entries follow every change of the purse, whoever makes it, and the
    // start and end of every own-horse race. The start purse buys nothing, so they start
    // disabled either way.
    connect(&game_, &Game::purseChanged, this, &RaceMenus::showPurchaseEntries);
    connect(&game_, &Game::modeChanged, this, &RaceMenus::showPurchaseEntries);
    // The entries that follow the game: 特別出走 the race phase, the bank entries the
    // last bank move, the speed ticks the race speed.
    connect(&game_, &Game::phaseChanged, this, &RaceMenus::showMenuState);
    connect(&game_, &Game::bankMoveChanged, this, &RaceMenus::showMenuState);
    connect(&game_, &Game::raceSpeedChanged, this, &RaceMenus::showMenuState);
    // Signals tell only of changes to come, so the first captions and states are set by hand, once
    // the arrays are filled.
    showWords();
    showMenuState();
    showPurchaseEntries();
}

// The slots of systems_ are fixed numbers: buildMakeMenu() fills 0, the separator takes 4, and
// showMenuState() reaches 1, 2, 3 and 5 directly. Renumbering an entry here means changing it
// there too.
void RaceMenus::buildSystemMenu(QMenuBar* bar) {
    QMenu* system = bar->addMenu(QString());
    system->setObjectName(QStringLiteral("mnuSystem"));
    buildMakeMenu(system);
    systems_[1] = addEntry(system, entryName("mnuSystems", 1));
    connect(systems_[1], &QAction::triggered, this, [this] { DepositFromMenu(game_); });
    systems_[2] = addEntry(system, entryName("mnuSystems", 2));
    connect(systems_[2], &QAction::triggered, this, [this] { WithdrawFromMenu(game_); });
    systems_[3] = addEntry(system, entryName("mnuSystems", 3));
    connect(systems_[3], &QAction::triggered, this, [this] { RunEntryPrompt(game_); });
    systems_[4] = system->addSeparator();
    systems_[4]->setObjectName(entryName("mnuSystems", 4));
    systems_[5] = addEntry(system, entryName("mnuSystems", 5));
    // A disabled action ignores its shortcut as well, so Ctrl+A does nothing while showMenuState()
    // has the deposit closed.
    systems_[5]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(systems_[5], &QAction::triggered, this, [this] { DepositAndExit(game_); });
    systems_[6] = addEntry(system, entryName("mnuSystems", 6));
    systems_[6]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(systems_[6], &QAction::triggered, this, [this] { ExitGame(game_); });
    AddLanguageMenu(system);
    AddCommentaryEntry(game_, system);
    AddSoundEntry(game_, system);
}

void RaceMenus::buildMakeMenu(QMenu* system) {
    QMenu* make = system->addMenu(QString());
    make->setObjectName(QStringLiteral("mnuSystemUmaMenu"));
    // A submenu appears in its parent through its menuAction(); that action takes slot 0 and a
    // name of its own, apart from the menu's.
    systems_[0] = make->menuAction();
    systems_[0]->setObjectName(entryName("mnuSystems", 0));
    for (int i = 0; i < 4; ++i) {
        QAction* a = addEntry(make, entryName("mnuSystemUma", i));
        // i is captured by value, since the loop variable is long gone when the entry is chosen.
        connect(a, &QAction::triggered, this,
                [this, i] { OpenHorseEditor(game_, EditorMode::Create, kTypes[i], &companions_); });
        makeEntries_[static_cast<std::size_t>(i)] = a;
    }
}

void RaceMenus::buildPurchaseMenu(QMenuBar* bar) {
    QMenu* purchase = bar->addMenu(QString());
    purchase->setObjectName(QStringLiteral("mnuKounyuu"));
    for (int i = 0; i < 4; ++i) {
        QAction* a = addEntry(purchase, entryName("mnuKounyuus", i));
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, i] {
            OpenHorseEditor(game_, EditorMode::Purchase, kTypes[i], &companions_);
        });
        purchases_[static_cast<std::size_t>(i)] = a;
    }
}

void RaceMenus::buildSpeedMenu(QMenuBar* bar) {
    QMenu* speed = bar->addMenu(QString());
    speed->setObjectName(QStringLiteral("mnuUmaSokudo"));
    // The speed entries carry check marks; they are kept one at a time by showMenuState(),
    // not by an exclusive action group, which the menu would draw as radio buttons.
    for (int i = 0; i < 8; ++i) {
        QAction* a = addEntry(speed, entryName("mnuUmaSokudos", i));
        a->setCheckable(true);
        // This tick stands only until the constructor calls showMenuState(), which sets it from
        // the model.
        a->setChecked(i == 4);
        // triggered and not toggled: the setChecked() calls in showMenuState() emit toggled, which
        // would choose a speed again while the ticks are being put right.
        connect(a, &QAction::triggered, this, [this, i] {
            ChooseSpeed(game_, i);
            // A click on the ticked entry unticks it; the model did not change, so the
            // tick is put back here.
            showMenuState();
        });
        speeds_[static_cast<std::size_t>(i)] = a;
    }
}

// Entries stand in the order of the calls, so the ticket holder and the odds board come between
// slots 3 and 4 of versions_, though they have no slot themselves.
void RaceMenus::buildVersionMenu(QMenuBar* bar) {
    QMenu* version = bar->addMenu(QString());
    version->setObjectName(QStringLiteral("mnuVersion"));
    versions_[0] = addEntry(version, entryName("mnuVersions", 0));
    connect(versions_[0], &QAction::triggered, this, [this] { ShowOwnHorseSummary(game_); });
    versions_[1] = addEntry(version, entryName("mnuVersions", 1));
    connect(versions_[1], &QAction::triggered, this, [this] { ShowMemorial(game_, &companions_); });
    versions_[2] = addEntry(version, entryName("mnuVersions", 2));
    connect(versions_[2], &QAction::triggered, this, [this] { ShowWinners(game_, &companions_); });
    versions_[3] = addEntry(version, entryName("mnuVersions", 3));
    versions_[3]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    connect(versions_[3], &QAction::triggered, this, [this] { ShowVersion(game_); });
    AddTicketHolderEntry(game_, version, companions_);
    AddOddsBoardEntry(game_, version, companions_);
    versions_[4] = addEntry(version, entryName("mnuVersions", 4));
    connect(versions_[4], &QAction::triggered, this,
            [this] { OpenAnalysisWindow(game_, companions_); });
    // Only a betting card has odds to weigh its chances against.
    const auto showAnalysisEntry = [this] {
        versions_[4]->setEnabled(game_.mode() == RaceMode::Betting);
    };
    // The lambda uses this object's members; naming the object as context ends the connection when
    // it is destroyed.
    connect(&game_, &Game::modeChanged, this, showAnalysisEntry);
    showAnalysisEntry();
    // This adds a separator before and after its own entries, so the manual's entry ends up below
    // a line.
    AddRaceDayEntries(game_, version, companions_);
    AddManualEntry(version, companions_);
}

// The menu owns the action, so the arrays hold plain pointers that are not to be deleted here.
QAction* RaceMenus::addEntry(QMenu* menu, const QString& name) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(name);
    return a;
}

void RaceMenus::showWords() {
    // The fixed captions are the window's (ShowControlTexts); the speeds are numbers.
    for (std::size_t i = 0; i < speeds_.size(); ++i) {
        // speeds_ and kSpeedTable go by one index: entry i shows kSpeedTable[i] and passes i to
        // ChooseSpeed(), so the two must keep the same order.
        speeds_[i]->setText(SpeedEntryCaption(kSpeedTable[i]));
    }
}

void RaceMenus::showMenuState() {
    const MenuState m = MenuStateNow(game_);
    systems_[1]->setEnabled(m.depositEnabled);
    // Depositing and depositing on the way out open and close together; the plain exit in slot 6
    // is left alone and stays open.
    systems_[5]->setEnabled(m.depositEnabled);
    systems_[2]->setEnabled(m.withdrawEnabled);
    systems_[3]->setEnabled(m.specialEntryEnabled);
    for (std::size_t i = 0; i < speeds_.size(); ++i) {
        // Setting every entry clears the old tick along with placing the new one. With 2 as the
        // ticked entry, only speeds_[2] compares equal; a number outside the array would leave
        // none ticked.
        speeds_[i]->setChecked(static_cast<int>(i) == m.tickedSpeedEntry);
    }
}

void RaceMenus::showPurchaseEntries() {
    const std::array<bool, 4> enabled = PurchaseEntriesNow(game_);
    // The loop is bounded by purchases_ but also indexes the four flags, so the two must stay the
    // same length.
    for (std::size_t i = 0; i < purchases_.size(); ++i) {
        purchases_[i]->setEnabled(enabled[i]);
    }
}

} // namespace gallopa
