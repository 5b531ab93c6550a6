// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/model/game_model.h"

#include "game/files/horse_file.h"
#include "game/files/text_rules.h"

namespace gallopa {

namespace {
// Where the runners stand when the window opens, as it was laid out.
constexpr std::array<std::array<int, 2>, 6> kLaidOut{
    {{4080, 6840}, {3720, 7320}, {3960, 7800}, {2880, 8280}, {3240, 8760}, {3600, 9240}}};
} // namespace

// The horse list is read through store(), which is still folderStore_ here because no other store
// can have been set yet. After setStore() the list stays as it was until the next
// refreshHorseFiles().
Game::Game(Prompter& prompter, RandomSource& random, const QDir& folder,
           const QString& settingsPath, QObject* parent)
    : QObject(parent), prompter_(prompter), random_(random), folder_(folder),
      settings_(settingsPath), folderStore_(folder, settingsPath) {
    for (int k = 1; k <= 6; ++k) {
        race_.runner(k).left = kLaidOut[static_cast<std::size_t>(k - 1)][0];
        race_.runner(k).top = kLaidOut[static_cast<std::size_t>(k - 1)][1];
    }
    refreshHorseFiles();
}

Game::~Game() = default;

// The value is bounded before the comparison, so a purse already at the limit that is pushed
// further emits nothing. purse_ is assigned before the signal because PurseKeeper::keep ignores
// the argument and reads purse() again.
void Game::setPurse(qint64 coins) {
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
    emit raceSpeedChanged(milliseconds);
}

void Game::setMode(RaceMode mode) {
    if (mode != mode_) {
        mode_ = mode;
        emit modeChanged(mode_);
    }
}

void Game::setCourse(race::Course course) {
    if (course != course_) {
        course_ = course;
        emit courseChanged(course_);
    }
}

void Game::setPhase(RacePhase phase) {
    if (phase != phase_) {
        phase_ = phase;
        emit phaseChanged(phase_);
    }
}

// The phase changes first, so whoever answers bettingClosed already finds Running. bettingClosed
// is emitted even when the phase was Running before.
void Game::closeBetting() {
    setPhase(RacePhase::Running);
    emit bettingClosed();
}

// Nothing is stored here: the outcome is only passed on, so a listener that needs it later must
// keep its own copy.
void Game::recordOutcome(const RaceOutcome& outcome) {
    emit outcomeRecorded(outcome);
}

void Game::setBankMove(BankMove move) {
    if (move != bankMove_) {
        bankMove_ = move;
        emit bankMoveChanged(bankMove_);
    }
}

void Game::setCard(const RaceCard& card) {
    card_ = card;
    emit cardChanged();
}

void Game::setOdds(const Odds& odds) {
    odds_ = odds;
    emit oddsChanged();
}

// A slot counts as free when its selection's low frame is 0. With a ticket on 3, a free slot and a
// ticket on 3-5, the new ticket goes into the middle slot. Equal tickets are not merged; each
// takes a slot.
bool Game::addTicket(const Ticket& ticket) {
    for (Ticket& slot : tickets_) {
        if (slot.isFree()) {
            slot = ticket;
            emit ticketsChanged();
            return true;
        }
    }
    return false;
}

void Game::clearTickets() {
    tickets_ = {};
    emit ticketsChanged();
}

void Game::fillPlace(int index, int frame) {
    if (race_.takePlace(static_cast<std::size_t>(index), frame)) {
        emit placesChanged();
    }
}

void Game::clearPlaces() {
    race_.clearPlaces();
    emit placesChanged();
}

void Game::setCountdown(int races) {
    if (races != countdown_) {
        countdown_ = races;
        emit countdownChanged(countdown_);
    }
}

void Game::refreshHorseFiles() {
    const QStringList files = store().horseFiles();
    if (files != horseFiles_) {
        horseFiles_ = files;
        emit horseFilesChanged();
    }
}

void Game::placeFieldAtStandardStart() {
    race_.placeAtStandardStart();
    emit runnersMoved();
    emit placesChanged();
}

void Game::placeFieldAtCourse1600Start() {
    race_.placeAtCourse1600Start();
    emit runnersMoved();
}

void Game::faceFieldRight() {
    race_.resetRunStates();
    for (int k = 1; k <= 6; ++k) {
        race_.runner(k).facing = race::Facing::Right;
    }
    emit runnersMoved();
}

void Game::resetRunStates() {
    race_.resetRunStates();
    emit runnersMoved();
}

// The parameters must be in the runners before race_.start() draws the start, so the card has to
// be set before this call.
void Game::startField() {
    for (int k = 1; k <= 6; ++k) {
        race_.runner(k).p = card_.frame(k).params;
    }
    race_.start(random_);
    emit runnersMoved();
}

race::TickResult Game::tickField() {
    const race::TickResult result = race_.tick(course_);
    emit runnersMoved();
    if (result.placedMask != 0) {
        emit placesChanged();
    }
    return result;
}

// The places are compared before race_ is overwritten; afterwards both sides would be equal and
// placesChanged would never be emitted.
void Game::showField(const race::Race& field) {
    const bool samePlaces = field.places().frames == race_.places().frames;
    race_ = field;
    emit runnersMoved();
    if (!samePlaces) {
        emit placesChanged();
    }
}

void Game::startRaceClock() {
    if (!raceClockRunning_) {
        raceClockRunning_ = true;
        emit raceClockChanged();
    }
}

// Only the race timer stops: an armed ending stays armed, and stopAllTimers() is what disarms it.
void Game::stopRaceClock() {
    if (raceClockRunning_) {
        raceClockRunning_ = false;
        emit raceClockChanged();
    }
}

void Game::armEnding() {
    if (!endingArmed_) {
        endingArmed_ = true;
        emit raceClockChanged();
    }
}

// Both flags are cleared and the runners stopped before the signal, so a listener reading
// raceClockRunning() and endingArmed() sees the final state.
void Game::stopAllTimers() {
    raceClockRunning_ = false;
    endingArmed_ = false;
    race_.stopAll();
    // Always told, changed or not: a settlement must find every timer stopped before its
    // first box, whatever started them.
    emit raceClockChanged();
}

} // namespace gallopa
