/*
 * Holds the shared state behind the windows and announces its changes. The constructor ties the
 * race timer to StepRace and the ending timer to SettleRace but starts neither. The setters store
 * the new value before they emit, so a slot that reads the game back sees the value it was told
 * about.
 */
#include "core/game_state.h"

#include "betting/settlement.h"
#include "core/text_rules.h"
#include "race/race_cycle.h"
#include "roster/horse_file.h"

namespace gallopa {

int PairIndex(int a, int b) {
    if (a > b) {
        std::swap(a, b);
    }
    // Pairs of frame 1 take 0..4, of frame 2 take 5..8, and so on.
    static constexpr std::array<int, 6> firstOf{0, 0, 5, 9, 12, 14};
    // Pair 5-3 is swapped to 3-5 and gives 9 + (5 - 3 - 1) = 10; entry 0 is only padding, as
    // frames count from 1.
    return firstOf[static_cast<std::size_t>(a)] + (b - a - 1);
}

QString PairText(int a, int b) {
    if (a > b) {
        std::swap(a, b);
    }
    return QStringLiteral("%1-%2").arg(a).arg(b);
}

Game::Game(Prompter& prompter, RandomSource& random, const QDir& folder,
           const QString& settingsPath, QObject* parent)
    : QObject(parent), prompter_(prompter), random_(random), folder_(folder),
      settings_(settingsPath) {
    raceTimer_.setObjectName(QStringLiteral("tmrUma"));
    raceTimer_.setTimerType(Qt::PreciseTimer);
    raceTimer_.setInterval(raceSpeed_);
    endingTimer_.setObjectName(QStringLiteral("tmrEnding"));
    endingTimer_.setInterval(kEndingInterval);
    connect(&raceTimer_, &QTimer::timeout, this, [this] { StepRace(*this); });
    connect(&endingTimer_, &QTimer::timeout, this, [this] { SettleRace(*this); });
    refreshHorseFiles();
}

Game::~Game() = default;

void Game::setPurse(qint64 coins) {
    // Bounded before the comparison, so adding to a purse already at the limit emits no signal.
    coins = BoundWhole(coins);
    if (coins == purse_) {
        return;
    }
    purse_ = coins;
    emit purseChanged(purse_);
}

void Game::addToPurse(qint64 coins) {
    setPurse(AddBounded(purse_, coins));
}

void Game::setRaceSpeed(int milliseconds) {
    raceSpeed_ = milliseconds;
    raceTimer_.setInterval(milliseconds);
    emit raceSpeedChanged(milliseconds);
}

void Game::refreshHorseFiles() {
    const QStringList files = ListHorseFiles(folder_);
    if (files != horseFiles_) {
        horseFiles_ = files;
        emit stateChanged();
    }
}

void Game::stopAllTimers() {
    raceTimer_.stop();
    endingTimer_.stop();
    race_.stopAll();
}

} // namespace gallopa
