#pragma once

// frmTurf, the race window: the track, the six runners, the race card, the places, the
// purse, the frame buttons, the race and course buttons and the menus. It shows the Game
// and forwards the player's events to it.

#include "game/model/game_model.h"

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include <array>
#include <optional>

namespace gallopa {

class BetWindow;
class RaceMenus;

class RaceWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit RaceWindow(Game& game, QWidget* parent = nullptr);
    ~RaceWindow() override;

    Game& game() { return game_; }
    // The open bet window of a frame, or null.
    BetWindow* betWindow(int frame) const;
    // Opens (or brings forward) the bet window of a frame, as cmdOdds1 .. cmdOdds6 do.
    void openBetWindow(int frame);

protected:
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
    void buildHorseList();
    void buildRunners();
    void buildKeyboard();

    // The model's values as captions: each part of the window follows its own signal.
    void connectModel();
    void showAll();
    void showPurse(qint64 coins);
    void showMode(RaceMode mode);
    void showCourse(race::Course course);
    void showButtons();
    void followRaceKeys(QWidget* focused);
    void showCard();
    void describeFrames();
    void showPlaces();
    void showCountdown(int races);
    void showHorseFiles();
    // The facing labels and pictures; moveRunners() shows them too, and the positions.
    void showFacings();
    void moveRunners();
    void closeBetWindows();

    Game& game_;
    QWidget* track_ = nullptr;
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
    QListWidget* horseList_ = nullptr;
    std::array<QLabel*, 6> runners_{};
    std::array<QLabel*, 6> leftPictures_{};
    std::array<QLabel*, 6> rightPictures_{};
    std::array<QLabel*, 6> facings_{};
    std::array<std::optional<race::Facing>, 6> shownFacings_{};
    QWidget* startLine_ = nullptr;
    QWidget* startLine2_ = nullptr;
    RaceMenus* menus_ = nullptr;
    std::array<QPointer<BetWindow>, 6> betWindows_{};
    // The focus was on a race button when that button went away, and follows the next
    // race button that shows.
    bool raceKeysHoldFocus_ = false;
};

} // namespace gallopa
