// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// frmTurf, the race window: the track, the six runners, the race card, the places, the
// purse, the frame buttons, the race and course buttons and the menus. It shows the Game
// and forwards the player's events to it.

#include "game/model/game_model.h"
#include "windows/companions.h"

#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

#include <array>
#include <optional>

namespace gallopa {

class BetWindow;
class RaceMenus;
class TrackScene;

class RaceWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window over the game as it stands; nothing of the game runs yet.
    explicit RaceWindow(Game& game, QWidget* parent = nullptr);
    ~RaceWindow() override;

    // The start-up, once, when the window is about to open: every runner facing right,
    // the saved race speed read and written back to the settings file.
    void start();

    Game& game() { return game_; }
    // Every other window of the game: opened for this one, closed and gone with it.
    Companions& companions() const { return *companions_; }
    // The open bet window of a frame, or null.
    BetWindow* betWindow(int frame) const;
    // Opens (or brings forward) the bet window of a frame, as cmdOdds1 .. cmdOdds6 do.
    void openBetWindow(int frame);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTrack();
    void buildRaceCard();
    void buildFrameButtons();
    void buildPlaces();
    void buildRaceButtons();
    void buildPurse();
    void buildStartLines();
    void buildPost();
    void buildRunners();
    void buildKeyboard();

    // The model's values as captions: each part of the window follows its own signal.
    void connectModel();
    void showAll();
    // Every caption and name worded again, in the language the game speaks now.
    void showWords();
    void showPurse(qint64 coins);
    void showMode(RaceMode mode);
    void showCourse(race::Course course);
    void showButtons();
    void followRaceKeys(QWidget* focused);
    void showCard();
    void describeFrames();
    void showPlaces();
    void showCountdown(int races);
    // Each runner's picture for its facing; moveRunners() shows them too, and the positions.
    void showFacings();
    void moveRunners();
    void closeBetWindows();
    // What a window the game opens beside this one must leave in sight, in global pixels.
    QList<QRect> controlsInSight(Placement placement) const;

    Game& game_;
    TrackScene* track_ = nullptr;
    std::array<QLabel*, 6> names_{};
    std::array<QLabel*, 6> states_{};
    std::array<QLabel*, 6> infos_{};
    std::array<QPushButton*, 6> frameButtons_{};
    std::array<QLabel*, 3> places_{};
    QLabel* countdown_ = nullptr;
    QPushButton* race_ = nullptr;
    QPushButton* course_ = nullptr;
    QLabel* money_ = nullptr;
    QLabel* post_ = nullptr;
    std::array<QLabel*, 6> runners_{};
    // Each frame's runner facing left and facing right.
    std::array<QPixmap, 6> leftPictures_{};
    std::array<QPixmap, 6> rightPictures_{};
    std::array<std::optional<race::Facing>, 6> shownFacings_{};
    QWidget* startLine_ = nullptr;
    QWidget* startLine2_ = nullptr;
    Companions* companions_ = nullptr;
    RaceMenus* menus_ = nullptr;
    // The focus was on a race button when that button went away, and follows the next
    // race button that shows.
    bool raceKeysHoldFocus_ = false;
};

} // namespace gallopa
