// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The race commentary (実況): what the game says aloud, in kana, as a race goes on.
// Debian's Japanese voice reads kana only: a kanji comes out as "Chinese letter" and a
// row of digits as something else again, so every word and every number is written
// here in kana before it reaches the speaker.

#include "engine/race_engine.h"
#include "game/model/game_model.h"

#include <QObject>
#include <QString>

#include <array>

namespace gallopa {

// A whole number as it is read aloud: 12300 → "いちまん にせん さんびゃく", -5 → "まいなす ご".
// Each group of ten thousand above the last is one word ("じゅうにまん"); in the last group
// the thousands, the hundreds and the rest are words of their own.
QString KanaNumber(qint64 n);
// Odds in whole tenths as a spoken decimal: 65 → "ろくてんご", 124 → "じゅうにてんよん",
// 70 → "なな".
QString KanaOdds(qint64 tenths);
// "さんわく": the frame as the race card calls it.
QString KanaFrame(int frame);
// Whether a name can be read as it stands: hiragana, katakana and ー only.
bool IsKana(const QString& text);
// A frame and its horse: "さんわく ハヤテ"; the frame alone when the name is not kana.
QString KanaRunner(int frame, const QString& name);
// A ticket: "たんしょう さん", "れんぷく さんの ご".
QString KanaSelection(Selection selection);

// Where the leading runner is: the commentary calls each bend and the last straight once.
enum class RaceLeg { Start, FirstBend, SecondBend, LastStraight };
// How far round the course a runner is, from its place on the track and its run state.
RaceLeg LegOf(const race::Runner& runner, race::Course course);

// The card as it is drawn: the race, then one utterance a frame.
QString CardHeadingUtterance(RaceMode mode, race::Course course);
// "いちわく ハヤテ たんしょう にてんごばい" on a betting card; "じぶんのうま" on the own frame.
QString CardFrameUtterance(const RaceCard& card, const Odds& odds, RaceMode mode, int frame);
// A ticket bought, its stake and the purse left.
QString TicketUtterance(const Ticket& ticket, qint64 purseLeft);
QString StartUtterance();
// The runner in front as it reaches a bend or the last straight.
QString LeaderUtterance(RaceLeg leg, const RaceCard& card, int frame);
// A place as it fills: rank 1 to 3.
QString PlaceUtterance(int rank, const RaceCard& card, int frame);

// The settlement's words, one utterance each, said in the order its boxes come.
// The result of the race: the winning frame and its win odds, the pair and its odds (none
// of either when its places stayed empty).
QString PayoutsUtterance(Selection win, int winOddsTenths, Selection pair, int pairOddsTenths);
// A winning ticket and the coins it pays.
QString WinningTicketUtterance(Selection selection, qint64 coins);
// The own horse's place (1 to 3, 0 when out of the first three) and its prize.
QString OwnHorseUtterance(int place, qint64 prize);
// The coins in hand once the race is settled.
QString PurseUtterance(qint64 purse);

// Follows the model and says, through the game's speaker, what happens before and
// during a race: the card, each ticket bought, the start, the leader at each bend and
// on the last straight, each place as it fills. The settlement speaks for itself.
class RaceCommentary : public QObject {
    Q_OBJECT
public:
    explicit RaceCommentary(Game& game, QObject* parent = nullptr);

private:
    void noteCard();
    void sayCard();
    void noteTickets();
    void noteRaceClock();
    void noteRunners();
    void notePlaces();

    Game& game_;
    bool cardDue_ = false;
    TicketHolder ticketsSeen_{};
    Places placesSeen_{};
    bool clockRunning_ = false;
    RaceLeg leadingLeg_ = RaceLeg::Start;
};

} // namespace gallopa
