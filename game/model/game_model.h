#pragma once

// The game model: every value the windows show, held as values, never as captions. It
// changes only through its operations, and each kind of change has its own signal,
// emitted by the one operation that makes it, so a window connects only what it shows.
// Turning the values into captions is the windows' work (see game/captions.h).

#include "engine/pair_slot.h"
#include "engine/race_engine.h"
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

// The places as frame numbers, first to third; 0 is an empty place.
using Places = std::array<int, 3>;

// Which controls of the race window can be pressed or are shown.
struct TurfButtons {
    bool raceEnabled = true;          // cmdRace
    bool raceShown = true;            //
    bool courseShown = false;         // cmdRace2
    bool courseEnabled = true;        //
    bool frameButtonsEnabled = false; // cmdOdds1 .. cmdOdds6
    bool cardDetailsShown = true;     // lblUmaInfo and lblStates
    bool startLineShown = false;      // linStart
    bool startLine2Shown = false;     // linStart2
    bool operator==(const TurfButtons&) const = default;
};

// The menu entries that follow the game (the purchase entries follow the purse and the
// mode: see PurchaseEntriesNow).
struct MenuState {
    bool specialEntryEnabled = true; // mnuSystems(3) 特別出走
    bool depositEnabled = true;      // mnuSystems(1) and (5)
    bool withdrawEnabled = true;     // mnuSystems(2)
    int tickedSpeedEntry = 4;        // mnuUmaSokudos: "0.5秒"
    bool operator==(const MenuState&) const = default;
};

class Game : public QObject {
    Q_OBJECT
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

    const TurfButtons& buttons() const { return buttons_; }
    void setButtons(const TurfButtons& buttons);
    const MenuState& menus() const { return menus_; }
    void setMenus(const MenuState& menus);
    // Frame buttons off, card details hidden, no special entry; every open bet window
    // closes, or it would still take tickets for a race already running, or already run.
    void closeBetting();

    // The card the race window shows and the race runs.
    const RaceCard& card() const { return card_; }
    void setCard(const RaceCard& card);

    const Odds& odds() const { return odds_; }
    void setOdds(const Odds& odds);

    const TicketHolder& tickets() const { return tickets_; }
    // Into the first free slot; false when all three are taken.
    bool addTicket(const Ticket& ticket);
    void clearTickets();

    const Places& places() const { return places_; }
    // Fills an empty place; a place once taken keeps its frame until clearPlaces().
    void fillPlace(int index, int frame);
    void clearPlaces();

    // Betting races left until the own horse is offered a start (lblTokubetu).
    int countdown() const { return countdown_; }
    void setCountdown(int races);

    // The horse-file list (filUmaData).
    const QStringList& horseFiles() const { return horseFiles_; }
    void refreshHorseFiles();

    // The six runners. They move only through these operations.
    const race::Race& race() const { return race_; }
    void placeFieldAtStandardStart();
    void placeFieldAtCourse1600Start();
    // Run states 0, every runner facing right: how the window opens.
    void faceFieldRight();
    void resetRunStates();
    // Each runner takes its frame's parameters from the card and the start is drawn.
    void startField();
    race::TickResult tickField();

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
    void buttonsChanged();
    void menuStateChanged();
    void cardChanged();
    void oddsChanged();
    void ticketsChanged();
    void placesChanged();
    void countdownChanged(int races);
    void horseFilesChanged();
    void runnersMoved();
    void raceClockChanged();
    void bettingClosed();
    void programEndRequested(int exitCode);

private:
    Prompter& prompter_;
    SilentSpeaker silent_;
    Speaker* speaker_ = nullptr;
    RandomSource& random_;
    QDir folder_;
    ProfileFile settings_;
    qint64 purse_ = kStartPurse;
    int raceSpeed_ = kDefaultRaceSpeed;
    RaceMode mode_ = RaceMode::Idle;
    race::Course course_ = race::Course::Standard;
    TurfButtons buttons_;
    MenuState menus_;
    RaceCard card_;
    Odds odds_;
    TicketHolder tickets_;
    Places places_{};
    int countdown_ = kCountdownStart;
    QStringList horseFiles_;
    race::Race race_;
    bool raceClockRunning_ = false;
    bool endingArmed_ = false;
};

} // namespace gallopa
