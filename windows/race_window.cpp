// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/race_window.h"

#include "assets/assets.h"
#include "game/files/text_rules.h"
#include "game/model/game_model.h"
#include "game/rules/race_cycle.h"
#include "game/words/accessible_words.h"
#include "game/words/captions.h"
#include "game/words/race_day_words.h"
#include "windows/bet_window.h"
#include "windows/companions.h"
#include "windows/frame_pacer.h"
#include "windows/race_menus.h"
#include "windows/track_scene.h"
#include "windows/twips.h"
#include "windows/widget_kit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include <algorithm>
#include <vector>

namespace gallopa {

namespace {

// A runner: its picture drawn pixel for pixel. A plain label smooths a picture it has
// to enlarge for a scaled screen, and a 33 x 33 sprite turns to mush.
class RunnerLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        DrawPixelArt(painter, rect(), pixmap());
    }
};

QString betWindowName(int frame) {
    return QStringLiteral("frmBet%1").arg(frame);
}

QString frameName(const char* prefix, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(prefix)).arg(index);
}

QWidget* makeStartLine(QWidget* parent, const QString& name, int x, int yFrom, int yTo) {
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    const int top = TwipsToPixels(std::min(yFrom, yTo));
    const int bottom = TwipsToPixels(std::max(yFrom, yTo));
    // 3 pixels wide at the layout scale, centred on its x.
    const int width = std::max(1, ScaledPixels(3));
    line->setGeometry(TwipsToPixels(x) - width / 2, top, width, bottom - top + 1);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, Qt::white);
    line->setPalette(p);
    line->hide();
    return line;
}

} // namespace

RaceWindow::RaceWindow(Game& game, QWidget* parent) : QMainWindow(parent), game_(game) {
    InitAssets();
    setObjectName(QStringLiteral("frmTurf"));
    setWindowIcon(GameIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    companions_ = new Companions(*this);
    companions_->setSights([this](Placement placement) { return controlsInSight(placement); });
    buildTrack();
    menus_ = new RaceMenus(game_, this, *companions_);
    ShowControlTexts(this);

    // Sized and centred; then every RunState 0 and every runner facing right, and the
    // saved speed with its menu tick, once start() runs.
    resize(sizeHint());
    CentreOnScreen(this);

    connectModel();
    showAll();
}

void RaceWindow::start() {
    StartUpRaceWindow(game_);
}

RaceWindow::~RaceWindow() {
    // Gone with the race window, not later: every companion works on the Game.
    delete companions_;
}

void RaceWindow::buildTrack() {
    track_ = new TrackScene(this);
    PaintTextOverTrack(track_);
    setCentralWidget(track_);
    buildRaceCard();
    buildPlaces();
    // The race buttons before the frame buttons: the tab chain starts at cmdRace, and
    // setTabOrder() cannot move a button ahead of the first one that takes the focus.
    buildRaceButtons();
    buildFrameButtons();
    buildPurse();
    buildStartLines();
    buildPost();
    buildRunners();
    buildKeyboard();
}

void RaceWindow::buildRaceCard() {
    static constexpr std::array<int, 6> infoHeights{375, 375, 390, 405, 390, 390};
    for (int i = 0; i < 6; ++i) {
        const int top = 120 + 360 * i;
        names_[i] = MakeLabel(track_, frameName("lblUmaName", i), QString(), 600, top, 2295, 375);
        states_[i] = MakeLabel(track_, frameName("lblStates", i), QString(), 2880, top, 1095, 375);
        infos_[i] = MakeLabel(track_, frameName("lblUmaInfo", i), QString(), 4080, top, 6735,
                              infoHeights[static_cast<std::size_t>(i)]);
    }
}

void RaceWindow::buildFrameButtons() {
    for (int n = 1; n <= 6; ++n) {
        QPushButton* b = MakeButton(track_, QStringLiteral("cmdOdds%1").arg(n), QString::number(n),
                                    10920 + 720 * (n - 1), 120, 615, 375);
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this, n] { openBetWindow(n); });
        frameButtons_[static_cast<std::size_t>(n - 1)] = b;
    }
}

void RaceWindow::buildPlaces() {
    for (int i = 0; i < 3; ++i) {
        places_[i] = MakeLabel(track_, frameName("lblKatiUma", i), QString(), 3720, 4320 + 480 * i,
                               2655, 375, {Qt::AlignLeft | Qt::AlignVCenter, true, false});
    }
    countdown_ = MakeLabel(track_, QStringLiteral("lblTokubetu"), QString(), 6720, 5400, 735, 375,
                           {Qt::AlignCenter, false, true});
    countdown_->hide();
}

void RaceWindow::buildRaceButtons() {
    race_ = MakeButton(track_, QStringLiteral("cmdRace"), QString(), 6720, 6000, 1575, 495);
    race_->setDefault(true);
    connect(race_, &QPushButton::clicked, this, [this] { PressRaceButton(game_); });
    course_ = MakeButton(track_, QStringLiteral("cmdRace2"), QString(), 8400, 6000, 1575, 495);
    course_->hide();
    connect(course_, &QPushButton::clicked, this, [this] { PressCourseButton(game_); });
}

void RaceWindow::buildPurse() {
    money_ = MakeLabel(track_, QStringLiteral("lblMoney"), QString(), 3600, 6240, 2655, 375,
                       {Qt::AlignRight | Qt::AlignVCenter, false, true});
    QFont purseFont = money_->font();
    purseFont.setBold(true);
    money_->setFont(purseFont);
}

void RaceWindow::buildStartLines() {
    startLine_ = makeStartLine(track_, QStringLiteral("linStart"), 4320, 9840, 6840);
    startLine2_ = makeStartLine(track_, QStringLiteral("linStart2"), 11520, 3840, 960);
}

void RaceWindow::buildPost() {
    post_ = MakeLabel(track_, QStringLiteral("Label5"), QString(), 10320, 6360, 495, 495);
    post_->installEventFilter(this);
}

void RaceWindow::buildRunners() {
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        // The two pictures are the window's values, not widgets: nothing hidden stands
        // in the accessibility tree for them.
        leftPictures_[i] = QPixmap::fromImage(BakedPicture(QStringLiteral("runner%1_left").arg(k)));
        rightPictures_[i] =
            QPixmap::fromImage(BakedPicture(QStringLiteral("runner%1_right").arg(k)));
        runners_[i] = new RunnerLabel(track_);
        runners_[i]->setObjectName(QStringLiteral("picUma%1").arg(k));
        runners_[i]->resize(ScaledPixels(33), ScaledPixels(33));
        runners_[i]->setAccessibleName(RunnerName(k));
    }
}

void RaceWindow::buildKeyboard() {
    // Enter presses the focused button, as a focused button takes over the default on
    // the desktop: with the focus on frame button 3 the player means bet window 3, not
    // the start. With the focus on no button, Enter presses the race button that shows,
    // cmdRace or, on a card set for the 1600M course, cmdRace2.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] {
            auto pressable = [](const QPushButton* b) {
                return b && b->isEnabled() && b->isVisible();
            };
            auto* focused = qobject_cast<QPushButton*>(focusWidget());
            if (focused && isAncestorOf(focused)) {
                if (pressable(focused)) {
                    focused->click();
                }
                return;
            }
            for (QPushButton* b : {race_, course_}) {
                if (pressable(b)) {
                    b->click();
                    return;
                }
            }
        });
    }
    // cmdRace first in the tab order, then the course button and the frame buttons.
    std::vector<QWidget*> chain{race_, course_};
    chain.insert(chain.end(), frameButtons_.begin(), frameButtons_.end());
    for (std::size_t i = 1; i < chain.size(); ++i) {
        setTabOrder(chain[i - 1], chain[i]);
    }
    race_->setFocus();
}

void RaceWindow::connectModel() {
    connect(&game_, &Game::purseChanged, this, &RaceWindow::showPurse);
    connect(&game_, &Game::modeChanged, this, &RaceWindow::showMode);
    connect(&game_, &Game::phaseChanged, this, [this] { showMode(game_.mode()); });
    connect(&game_, &Game::courseChanged, this, &RaceWindow::showCourse);
    // The controls follow the phase, with the course and the race mode.
    connect(&game_, &Game::phaseChanged, this, &RaceWindow::showButtons);
    connect(&game_, &Game::courseChanged, this, &RaceWindow::showButtons);
    connect(&game_, &Game::modeChanged, this, &RaceWindow::showButtons);
    connect(&game_, &Game::cardChanged, this, &RaceWindow::showCard);
    connect(&game_, &Game::oddsChanged, this, &RaceWindow::describeFrames);
    connect(&game_, &Game::placesChanged, this, &RaceWindow::showPlaces);
    // The race buttons' description ends in the purse while the race button is idle.
    connect(&game_, &Game::purseChanged, this, &RaceWindow::showPlaces);
    connect(&game_, &Game::modeChanged, this, &RaceWindow::showPlaces);
    connect(&game_, &Game::countdownChanged, this, &RaceWindow::showCountdown);
    // The engine steps at the race speed; the pictures move at most once a screen frame
    // while the race runs. A turn shows at once: it is rare, and it is the picture itself.
    auto* runnerFrames = new FramePacer([this] { moveRunners(); }, FrameIntervalMs(screen()), this);
    runnerFrames->setObjectName(QStringLiteral("runnerFrames"));
    connect(&game_, &Game::runnersMoved, this, [this, runnerFrames] {
        showFacings();
        if (game_.raceClockRunning()) {
            runnerFrames->request();
        } else {
            runnerFrames->serveNow();
        }
    });
    connect(&game_, &Game::bettingClosed, this, &RaceWindow::closeBetWindows);
}

void RaceWindow::showAll() {
    showPurse(game_.purse());
    showMode(game_.mode());
    showCourse(game_.course());
    showButtons();
    showCard();
    showPlaces();
    showCountdown(game_.countdown());
    moveRunners();
}

void RaceWindow::showWords() {
    ShowControlTexts(this);
    menus_->showWords();
    for (int k = 1; k <= 6; ++k) {
        runners_[static_cast<std::size_t>(k - 1)]->setAccessibleName(RunnerName(k));
    }
    showPurse(game_.purse());
    showMode(game_.mode());
    showCourse(game_.course());
    showCard();
    showPlaces();
}

void RaceWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        showWords();
    }
    QMainWindow::changeEvent(event);
}

void RaceWindow::showPurse(qint64 coins) {
    // The caption 「所持金」 is part of the track picture: the name says it for the ear.
    money_->setAccessibleName(PurseName(coins));
    money_->setText(NumberToText(coins));
}

void RaceWindow::showMode(RaceMode mode) {
    // While the last race is shown again, the race button stops it.
    const bool replaying = game_.phase() == RacePhase::Replaying;
    race_->setText(replaying ? words::ReplayStopCaption() : RaceButtonCaption(mode));
}

void RaceWindow::showCourse(race::Course course) {
    course_->setText(CourseButtonCaption(course));
}

void RaceWindow::showButtons() {
    QWidget* focused = focusWidget();
    const TurfButtons b = TurfButtonsNow(game_);
    for (std::size_t i = 0; i < 6; ++i) {
        states_[i]->setVisible(b.cardDetailsShown);
        infos_[i]->setVisible(b.cardDetailsShown);
        frameButtons_[i]->setEnabled(b.frameButtonsEnabled);
    }
    race_->setEnabled(b.raceEnabled);
    race_->setVisible(b.raceShown);
    course_->setVisible(b.courseShown);
    startLine_->setVisible(b.startLineShown);
    startLine2_->setVisible(b.startLine2Shown);
    followRaceKeys(focused);
}

void RaceWindow::followRaceKeys(QWidget* focused) {
    // The focus stays with whichever race button is showing: when the 1600M card swaps
    // cmdRace for cmdRace2 (and back after the race), the focus goes along, so a
    // keyboard player is never left on a hidden button, and a screen reader reads the
    // button that takes over; Enter still starts the race. A control the player chose
    // keeps the focus while it can.
    if (focused == race_ || focused == course_) {
        raceKeysHoldFocus_ = true;
    } else if (focused && focused->isVisible() && focused->isEnabled()) {
        raceKeysHoldFocus_ = false;
    }
    QWidget* now = focusWidget();
    const bool lost = !now || !now->isVisible() || !now->isEnabled();
    if (!lost && (!raceKeysHoldFocus_ || now == race_ || now == course_)) {
        return;
    }
    for (QPushButton* key : {course_, race_}) {
        if (key->isVisible() && key->isEnabled()) {
            key->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // No race button can take it yet (the 1600M race runs): the focus waits on nothing
    // rather than on a hidden button.
    if (now && !now->isVisible()) {
        now->clearFocus();
    }
}

void RaceWindow::showCard() {
    const RaceCard& card = game_.card();
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const Entrant& e = card.frame(k);
        names_[i]->setText(e.record.name);
        states_[i]->setText(card.conditionsDrawn ? ConditionText(e.condition) : QString());
        infos_[i]->setText(CardInfoText(e));
        names_[i]->setAccessibleName(CardRowName(k, e.record.name));
    }
    describeFrames();
}

void RaceWindow::describeFrames() {
    for (int k = 1; k <= 6; ++k) {
        frameButtons_[static_cast<std::size_t>(k - 1)]->setAccessibleDescription(
            FrameDescription(game_.card(), game_.odds(), k));
    }
}

void RaceWindow::showPlaces() {
    QStringList standings;
    for (std::size_t i = 0; i < 3; ++i) {
        // Only a place that changes is told again (or a name worded in another language).
        const QString caption = PlaceCaption(game_.card(), game_.places()[i]);
        const QString name = PlaceName(static_cast<int>(i) + 1, caption);
        if (places_[i]->text() != caption || places_[i]->accessibleName() != name) {
            places_[i]->setAccessibleName(name);
            places_[i]->setText(caption);
        }
        if (!name.isEmpty()) {
            standings.append(name);
        }
    }
    // Qt here has no way to have a line spoken whatever holds the focus. A screen
    // reader speaks a change to the control it last had the focus on, and that is a
    // race button for the whole race: both carry the places so far as their
    // description.
    const QString told = RaceButtonDescription(standings, game_.mode(), game_.purse());
    race_->setAccessibleDescription(told);
    course_->setAccessibleDescription(told);
}

void RaceWindow::showCountdown(int races) {
    countdown_->setText(NumberToText(races));
}

void RaceWindow::showFacings() {
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const race::Runner& r = game_.race().runner(k);
        // The picture changes only when the facing does: the runners move every tick.
        if (shownFacings_[i] != r.facing) {
            shownFacings_[i] = r.facing;
            const bool left = r.facing == race::Facing::Left;
            runners_[i]->setPixmap((left ? leftPictures_ : rightPictures_)[i]);
        }
    }
}

void RaceWindow::moveRunners() {
    showFacings();
    std::array<TrackPlacement, 6> moves;
    for (int k = 1; k <= 6; ++k) {
        const race::Runner& r = game_.race().runner(k);
        moves[static_cast<std::size_t>(k - 1)] = {runners_[static_cast<std::size_t>(k - 1)], r.left,
                                                  r.top};
    }
    track_->placeAll(moves);
}

BetWindow* RaceWindow::betWindow(int frame) const {
    return companions_->find<BetWindow>(betWindowName(frame));
}

void RaceWindow::openBetWindow(int frame) {
    companions_->show<BetWindow>(
        betWindowName(frame),
        [this, frame] {
            auto* window = new BetWindow(game_, frame);
            window->setWindowIcon(windowIcon());
            return window;
        },
        Placement::ClearOfTheRaceButtons);
}

void RaceWindow::closeBetWindows() {
    for (int frame = 1; frame <= 6; ++frame) {
        companions_->close(betWindowName(frame));
    }
}

QList<QRect> RaceWindow::controlsInSight(Placement placement) const {
    auto onScreen = [](const QWidget* control) {
        return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    };
    // Both race buttons, whichever shows: the hidden course offer can swap them.
    QList<QRect> sights{onScreen(race_), onScreen(course_)};
    if (placement == Placement::BesideTheTrack) {
        // What the player follows the race and the next card by: the card's rows, the
        // frame buttons, the places and the purse.
        QRect card;
        for (std::size_t i = 0; i < 6; ++i) {
            card |= onScreen(names_[i]) | onScreen(states_[i]) | onScreen(infos_[i]);
            sights.append(onScreen(frameButtons_[i]));
        }
        sights.append(card);
        for (const QLabel* place : places_) {
            sights.append(onScreen(place));
        }
        sights.append(onScreen(money_));
    }
    return sights;
}

void RaceWindow::closeEvent(QCloseEvent* event) {
    // Closing from the window frame runs none of the game's handlers: the coins in
    // hand are not banked and the speed is not saved. The program ends; no runner may
    // move and no race may be settled behind a window that is gone.
    event->accept();
    game_.stopAllTimers();
    companions_->closeAll();
    game_.requestProgramEnd(0);
}

bool RaceWindow::eventFilter(QObject* watched, QEvent* event) {
    // The second press of a quick double click arrives as a double click: it is a
    // button going down on the post all the same.
    if (watched == post_ && (event->type() == QEvent::MouseButtonPress ||
                             event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        PressFinishingPost(game_, mouse->button() == Qt::RightButton);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace gallopa
