#pragma once

// The state the windows share. The race window, the bet windows, the ticket holder
// and the odds board all show this one object; every rule changes it here and the
// windows repaint from its signals.

#include "core/profile_file.h"
#include "core/prompter.h"
#include "core/race_card.h"
#include "race/race_engine.h"

#include <QDir>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>

namespace gallopa {

class RandomSource;

// Captions of the race button: the race mode.
inline const QString kModeIdle = QStringLiteral("出走馬");
inline const QString kModeBetting = QStringLiteral("発走");
inline const QString kModeSpecial = QStringLiteral("特別発走");
inline const QString kModeNormal = QStringLiteral("ノーマル発走");
// Captions of the course button: "1600M" means the standard course is run.
inline const QString kCourseIdle = QStringLiteral("1600M");
inline const QString kCourseReady = QStringLiteral("発走");

inline constexpr qint64 kStartPurse = 10000;
inline constexpr int kDefaultRaceSpeed = 500;
inline constexpr int kEndingInterval = 10000;
inline constexpr int kCountdownStart = 4;

// What the race window shows besides the runners, as the player sees it.
struct TurfControls {
    QString raceCaption = kModeIdle; // cmdRace
    bool raceEnabled = true;
    bool raceVisible = true;
    QString courseCaption = kCourseIdle; // cmdRace2
    bool courseVisible = false;
    bool courseEnabled = true;
    bool frameButtonsEnabled = false; // cmdOdds1 .. cmdOdds6
    bool cardDetailsVisible = true;   // lblUmaInfo and lblStates
    bool startLineVisible = false;    // linStart
    bool startLine2Visible = false;   // linStart2
    std::array<QString, 6> names;     // lblUmaName
    std::array<QString, 6> states;    // lblStates
    std::array<QString, 6> infos;     // lblUmaInfo
    std::array<QString, 3> places;    // lblKatiUma
    int countdown = kCountdownStart;  // lblTokubetu
    bool specialEntryEnabled = true;  // mnuSystems(3) 特別出走
    bool depositEnabled = true;       // mnuSystems(1) and (5)
    bool withdrawEnabled = true;      // mnuSystems(2)
    int tickedSpeedEntry = 4;         // mnuUmaSokudos: "0.5秒"
};

// One slot of the ticket holder: selection ("単3", "3-5") and stake, as captions.
struct Ticket {
    QString selection;
    QString stake;
    bool isFree() const { return selection.isEmpty(); }
};
using TicketHolder = std::array<Ticket, 3>;

// The fifteen pair captions of the odds board, pairs in the order 12, 13 .. 56.
using OddsBoard = std::array<QString, 15>;
int PairIndex(int a, int b);    // a < b, both 1..6
QString PairText(int a, int b); // "3-5" for either order

class Game : public QObject {
    Q_OBJECT
public:
    Game(Prompter& prompter, RandomSource& random, const QDir& folder, const QString& settingsPath,
         QObject* parent = nullptr);
    ~Game() override;

    Prompter& prompter() { return prompter_; }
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

    TurfControls& controls() { return controls_; }
    const TurfControls& controls() const { return controls_; }
    // Tells the windows that controls(), the tickets or the odds board changed.
    void notifyChanged() { emit stateChanged(); }

    RaceCard& card() { return card_; }
    const RaceCard& card() const { return card_; }
    race::Race& race() { return race_; }
    const race::Race& race() const { return race_; }
    TicketHolder& tickets() { return tickets_; }
    const TicketHolder& tickets() const { return tickets_; }
    OddsBoard& oddsBoard() { return oddsBoard_; }
    const OddsBoard& oddsBoard() const { return oddsBoard_; }

    // The horse-file list (filUmaData).
    const QStringList& horseFiles() const { return horseFiles_; }
    void refreshHorseFiles();

    // The race timer steps every running runner once per period; tmrEnding settles.
    QTimer& raceTimer() { return raceTimer_; }
    QTimer& endingTimer() { return endingTimer_; }
    // Stops all seven timers: the six runners and the end of the race.
    void stopAllTimers();

    // Asks the program to end (the exit commands, a fatal card failure).
    void requestProgramEnd(int exitCode) { emit programEndRequested(exitCode); }

signals:
    void purseChanged(qint64 coins);
    void raceSpeedChanged(int milliseconds);
    void stateChanged();
    void runnersMoved();
    void bettingClosed();
    void programEndRequested(int exitCode);

private:
    Prompter& prompter_;
    RandomSource& random_;
    QDir folder_;
    ProfileFile settings_;
    qint64 purse_ = kStartPurse;
    int raceSpeed_ = kDefaultRaceSpeed;
    TurfControls controls_;
    RaceCard card_;
    race::Race race_;
    TicketHolder tickets_;
    OddsBoard oddsBoard_;
    QStringList horseFiles_;
    QTimer raceTimer_;
    QTimer endingTimer_;
};

} // namespace gallopa
