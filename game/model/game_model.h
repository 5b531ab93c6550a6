// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game model: every value the windows show, held as values, never as captions. It
// changes only through its operations, and each kind of change has its own signal,
// emitted by the one operation that makes it, so a window connects only what it shows.
// Turning the values into captions is the words room's work (game/words), asked for by
// the windows as they show them.

#include "engine/pair_slot.h"
#include "engine/race_engine.h"
#include "game/files/game_store.h"
#include "game/files/profile_file.h"
#include "game/model/prompter.h"
#include "game/model/race_card.h"
#include "game/model/speaker.h"

#include <QDir>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace gallopa {

class RandomSource;

// What the race button does next: draw an ordinary card (Idle), or start the race of
// the card drawn (an ordinary betting race, or the own horse's normal or special race).
enum class RaceMode { Idle, Betting, NormalRace, SpecialRace };

inline constexpr qint64 kStartPurse = 10000;
inline constexpr int kDefaultRaceSpeed = 500;
inline constexpr int kEndingInterval = 10000;
inline constexpr int kCountdownStart = 4;

// What a ticket is on: a win ticket on one frame, or a quinella on an unordered pair.
struct Selection {
    int low = 0;  // the frame of a win ticket, the lower frame of a pair; 0: no selection
    int high = 0; // the higher frame of a pair; 0 for a win ticket

    static Selection Win(int frame) { return {frame, 0}; }
    static Selection Pair(int a, int b) { return a < b ? Selection{a, b} : Selection{b, a}; }
    bool isNone() const { return low == 0; }
    bool isWin() const { return low != 0 && high == 0; }
    bool isPair() const { return low != 0 && high != 0; }
    bool operator==(const Selection&) const = default;
};

// One slot of the ticket holder: what it is on and its whole-coin stake.
struct Ticket {
    Selection selection;
    qint64 stake = 0;
    bool isFree() const { return selection.isNone(); }
    bool operator==(const Ticket&) const = default;
};
using TicketHolder = std::array<Ticket, 3>;

// The odds of the betting race in whole tenths (12.3 is 123): each frame's win odds and
// the fifteen pair odds of the odds board, by race::PairSlot.
struct Odds {
    std::array<int, 6> win{};
    std::array<int, race::kPairCount> pairs{};
    int winOf(int frame) const { return win.at(static_cast<std::size_t>(frame - 1)); }
    int pairOf(int a, int b) const {
        return pairs.at(static_cast<std::size_t>(race::PairSlot(a, b)));
    }
    bool operator==(const Odds&) const = default;
};

// The places as frame numbers, first to third (0 is an empty place): the race's own
// record of them, which the place labels show and the settlement reads.
using Places = race::Places;

// Where the race window stands in the cycle of one race. What the window shows and
// enables, and which menu entries are open, follow from the phase with the course and
// the race mode (see TurfButtonsNow and MenuStateNow): nothing of the window is stored.
enum class RacePhase {
    NoCard,              // no card stands: the window as it opens, or a draw that found
                         // too few horse files
    CardDrawn,           // a card stands at its start; an ordinary card takes tickets
    CourseOffered,       // a standing card whose race button the hidden offer swapped
                         // for the course button
    Running,             // the race is off, until its settlement
    CourseOfferedInRace, // the hidden offer taken while the race runs, frame 1 stopped
    Settling,            // SettleRace is under way
    Settled,             // the race is settled; its card and places stay on show
    CardRefused,         // an own-horse card stopped before it stood: idle, with the
                         // entry to the own horse's races closed until a settlement
    Replaying,           // the last race shown again: nothing of it counts, and the race
                         // clock's timers are the replay's own
};

// The player's last move with the bank: deposits and withdrawals take turns.
enum class BankMove { None, Deposited, Withdrawn };

struct RaceOutcome;

class Game : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("game/model/facts.h")
public:
    Game(Prompter& prompter, RandomSource& random, const QDir& folder, const QString& settingsPath,
         QObject* parent = nullptr);
    ~Game() override;

    Prompter& prompter() { return prompter_; }
    // The race commentary's voice; silent until a window gives it one.
    Speaker& speaker() { return speaker_ ? *speaker_ : silent_; }
    void setSpeaker(Speaker* speaker) { speaker_ = speaker; }
    RandomSource& random() { return random_; }
    const QDir& folder() const { return folder_; }
    const ProfileFile& settings() const { return settings_; }
    // The files the rules read and write: the folder's and the settings file, unless a
    // test gives a store of its own.
    GameStore& store() { return store_ ? *store_ : folderStore_; }
    void setStore(GameStore* store) { store_ = store; }

    // The coins in hand (lblMoney), always within ±kMaxWhole: a bank value edited by
    // hand to the 64-bit edge must not wrap round on the next stake.
    qint64 purse() const { return purse_; }
    void setPurse(qint64 coins);
    void addToPurse(qint64 coins);

    // The interval of the race timer in milliseconds; a change applies from the next tick.
    int raceSpeed() const { return raceSpeed_; }
    void setRaceSpeed(int milliseconds);

    RaceMode mode() const { return mode_; }
    void setMode(RaceMode mode);

    // The course the field is set up for: the 1600M course once the field stands at its
    // start, the standard course otherwise.
    race::Course course() const { return course_; }
    void setCourse(race::Course course);

    RacePhase phase() const { return phase_; }
    void setPhase(RacePhase phase);
    // The race is off: the phase is Running, and every open bet window closes, or it
    // would still take tickets for a race already running, or already run.
    void closeBetting();
    // A race is settled: its files are written, and what it came to is told to whoever
    // keeps a record of it.
    void recordOutcome(const gallopa::RaceOutcome& outcome);

    BankMove bankMove() const { return bankMove_; }
    void setBankMove(BankMove move);

    // The card the race window shows and the race runs.
    const RaceCard& card() const { return card_; }
    void setCard(const RaceCard& card);

    const Odds& odds() const { return odds_; }
    void setOdds(const Odds& odds);

    const TicketHolder& tickets() const { return tickets_; }
    // Into the first free slot; false when all three are taken.
    bool addTicket(const Ticket& ticket);
    void clearTickets();

    // The race fills them as the runners pass the post.
    const Places& places() const { return race_.places(); }
    // Fills an empty place by hand; a place once taken keeps its frame until
    // clearPlaces() or the next standard start.
    void fillPlace(int index, int frame);
    void clearPlaces();

    // Betting races left until the own horse is offered a start (lblTokubetu).
    int countdown() const { return countdown_; }
    void setCountdown(int races);

    // The horse-file list the ordinary cards draw from (filUmaData).
    const QStringList& horseFiles() const { return horseFiles_; }
    void refreshHorseFiles();

    // The six runners. They move only through these operations.
    const race::Race& race() const { return race_; }
    // The places are emptied with it.
    void placeFieldAtStandardStart();
    void placeFieldAtCourse1600Start();
    // Run states 0, every runner facing right: how the window opens.
    void faceFieldRight();
    void resetRunStates();
    // Each runner takes its frame's parameters from the card and the start is drawn.
    void startField();
    race::TickResult tickField();
    // A field run elsewhere put on show as it stands, places and all: the last race
    // shown again, or the field the window showed before it.
    void showField(const race::Race& field);

    // The race clock, run by the race cycle's timers: whether the race timer ticks, and
    // whether the ten-second end of the race is armed.
    bool raceClockRunning() const { return raceClockRunning_; }
    bool endingArmed() const { return endingArmed_; }
    void startRaceClock();
    void stopRaceClock();
    // A second arming does not restart the end: it comes ten seconds after the first.
    void armEnding();
    // Stops all seven timers: the six runners and the end of the race.
    void stopAllTimers();

    // Asks the program to end (the exit commands, a fatal card failure).
    void requestProgramEnd(int exitCode) { emit programEndRequested(exitCode); }

signals:
    void purseChanged(qint64 coins);
    void raceSpeedChanged(int milliseconds);
    void modeChanged(gallopa::RaceMode mode);
    void courseChanged(gallopa::race::Course course);
    void phaseChanged(gallopa::RacePhase phase);
    void bankMoveChanged(gallopa::BankMove move);
    void cardChanged();
    void oddsChanged();
    void ticketsChanged();
    void placesChanged();
    void countdownChanged(int races);
    void horseFilesChanged();
    void runnersMoved();
    void raceClockChanged();
    void bettingClosed();
    void outcomeRecorded(const gallopa::RaceOutcome& outcome);
    void programEndRequested(int exitCode);

private:
    Prompter& prompter_;
    SilentSpeaker silent_;
    Speaker* speaker_ = nullptr;
    RandomSource& random_;
    QDir folder_;
    ProfileFile settings_;
    FolderStore folderStore_;
    GameStore* store_ = nullptr;
    qint64 purse_ = kStartPurse;
    int raceSpeed_ = kDefaultRaceSpeed;
    RaceMode mode_ = RaceMode::Idle;
    race::Course course_ = race::Course::Standard;
    RacePhase phase_ = RacePhase::NoCard;
    BankMove bankMove_ = BankMove::None;
    RaceCard card_;
    Odds odds_;
    TicketHolder tickets_;
    int countdown_ = kCountdownStart;
    QStringList horseFiles_;
    race::Race race_;
    bool raceClockRunning_ = false;
    bool endingArmed_ = false;
};

} // namespace gallopa
