// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/commentary.h"

#include "game/rules/tickets.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace gallopa {

namespace {

// Turns race events into kana sentences and hands them to the game's speaker. The free functions
// build the text, from digit tables up through numbers, odds and tickets to whole utterances, and
// take what they need as arguments. RaceCommentary listens to the game's change signals, compares
// the new state with the copy it kept from the last signal, and speaks only about the difference.
// Each handler therefore has to store the new state after comparing. Card and ticket news is
// queued, so that it is spoken after the change in progress has finished.
const std::array<QString, 10> kDigits{QString(),
                                      QStringLiteral("いち"),
                                      QStringLiteral("に"),
                                      QStringLiteral("さん"),
                                      QStringLiteral("よん"),
                                      QStringLiteral("ご"),
                                      QStringLiteral("ろく"),
                                      QStringLiteral("なな"),
                                      QStringLiteral("はち"),
                                      QStringLiteral("きゅう")};

// d × 1000 and d × 100 as they are read, sound changes and all.
const std::array<QString, 10> kThousands{QString(),
                                         QStringLiteral("せん"),
                                         QStringLiteral("にせん"),
                                         QStringLiteral("さんぜん"),
                                         QStringLiteral("よんせん"),
                                         QStringLiteral("ごせん"),
                                         QStringLiteral("ろくせん"),
                                         QStringLiteral("ななせん"),
                                         QStringLiteral("はっせん"),
                                         QStringLiteral("きゅうせん")};
// Entry 0 here and in kThousands only keeps the digit equal to the index: groupWords skips a zero
// digit and never reads it.
const std::array<QString, 10> kHundreds{QString(),
                                        QStringLiteral("ひゃく"),
                                        QStringLiteral("にひゃく"),
                                        QStringLiteral("さんびゃく"),
                                        QStringLiteral("よんひゃく"),
                                        QStringLiteral("ごひゃく"),
                                        QStringLiteral("ろっぴゃく"),
                                        QStringLiteral("ななひゃく"),
                                        QStringLiteral("はっぴゃく"),
                                        QStringLiteral("きゅうひゃく")};

// Takes 0 to 99, since a larger value would index past kDigits. 35 gives "さんじゅうご", and 0 gives an
// empty string.
QString tensAndOnesWord(int v) {
    const int tens = v / 10;
    QString word;
    // Ten is read without its one: 14 is "じゅうよん", not "いちじゅうよん".
    if (tens == 1) {
        word = QStringLiteral("じゅう");
    } else if (tens > 1) {
        word = kDigits[static_cast<std::size_t>(tens)] + QStringLiteral("じゅう");
    }
    // A ones digit of 0 adds the empty first entry, so 20 stays "にじゅう".
    return word + kDigits[static_cast<std::size_t>(v % 10)];
}

// The words of 1 .. 9999: thousands, hundreds, and tens with ones.
QStringList groupWords(int v) {
    // Zero leaves the list empty, which KanaNumber relies on: in 10000 the last group is 0 and
    // adds no word after "いちまん". A value above 9999 would index past kThousands.
    QStringList words;
    if (v >= 1000) {
        words.append(kThousands[static_cast<std::size_t>(v / 1000)]);
    }
    // The remainder drops the thousands first: 2305 leaves 305, whose 3 picks "さんびゃく", and the 5
    // follows as its own word.
    if (v % 1000 >= 100) {
        words.append(kHundreds[static_cast<std::size_t>(v % 1000 / 100)]);
    }
    if (v % 100 > 0) {
        words.append(tensAndOnesWord(v % 100));
    }
    return words;
}

// The sound before a hard consonant doubles: いち → いっ, じゅう → じゅっ (いっちょう,
// じゅってん); which endings do so depends on the sound that follows.
QString doubled(QString word, const QStringList& endings) {
    // Only the last character of the matching ending is replaced, and only once: "じゅう" becomes
    // "じゅっ", and "ひゃく" with the ending "ゃく" becomes "ひゃっ". A word with none of the endings comes
    // back unchanged.
    for (const QString& end : endings) {
        if (word.endsWith(end)) {
            word.chop(end.size());
            return word + end.left(end.size() - 1) + QStringLiteral("っ");
        }
    }
    return word;
}

// The unit is the group's position counted from the right, each step worth ten thousand times the
// one before. Units 1 and 2 join without a sound change.
QString withUnit(const QString& group, int unit) {
    switch (unit) {
    case 1:
        return group + QStringLiteral("まん");
    case 2:
        return group + QStringLiteral("おく");
    case 3:
        // "ろく" is not in this list, because 6 keeps its full sound before "ちょう" but doubles before
        // "けい": "ろくちょう", yet "ろっけい".
        return doubled(group,
                       {QStringLiteral("いち"), QStringLiteral("はち"), QStringLiteral("じゅう")}) +
               QStringLiteral("ちょう");
    default:
        return doubled(group,
                       {QStringLiteral("いち"), QStringLiteral("ろく"), QStringLiteral("はち"),
                        QStringLiteral("じゅう"), QStringLiteral("ゃく")}) +
               QStringLiteral("けい");
    }
}

// Any rank other than 1 and 2 reads as third, so a caller has to keep the rank within 1 to 3.
// OwnHorseUtterance checks this before it calls.
QString rankWord(int rank) {
    switch (rank) {
    case 1:
        return QStringLiteral("いっちゃく");
    case 2:
        return QStringLiteral("にちゃく");
    default:
        return QStringLiteral("さんちゃく");
    }
}

// How far on within its leg a runner is, to tell who is in front of runners that
// reached the leg in the same period: the bends are reached going right and left along
// a straight, the last straight going right.
int progressInLeg(const race::Runner& r, RaceLeg leg) {
    // On the second bend the field runs left, so a smaller left is further on. The negation lets
    // callers take the larger result as the leader: -100 beats -140.
    return leg == RaceLeg::SecondBend ? -r.left : r.left;
}

} // namespace

// Splits the number into groups of four digits and words each one. For -120045 the groups are 45
// and 12, giving "まいなす じゅうにまん よんじゅうご".
QString KanaNumber(qint64 n) {
    // Without this case every group would be empty and zero would be read as silence.
    if (n == 0) {
        return QStringLiteral("ぜろ");
    }
    // The magnitude as unsigned: the most negative number has no positive twin.
    quint64 rest = n < 0 ? 0 - static_cast<quint64>(n) : static_cast<quint64>(n);
    // Lowest group first. Five groups hold twenty digits, enough for any 64-bit magnitude.
    std::array<int, 5> groups{};
    for (int& g : groups) {
        g = static_cast<int>(rest % 10000);
        rest /= 10000;
    }
    QStringList words;
    if (n < 0) {
        words.append(QStringLiteral("まいなす"));
    }
    // Runs from the highest group down, as numbers are read, and skips empty groups with their
    // unit: 100000005 is "いちおく ご". Joining a group's words without spaces keeps its ending next to
    // the unit, where the sound change happens.
    for (int unit = static_cast<int>(groups.size()) - 1; unit >= 1; --unit) {
        if (const int g = groups[static_cast<std::size_t>(unit)]; g != 0) {
            words.append(withUnit(groupWords(g).join(QString()), unit));
        }
    }
    words.append(groupWords(groups[0]));
    return words.join(QLatin1Char(' '));
}

QString KanaOdds(qint64 tenths) {
    // Division truncates towards zero, so -15 gives -1 and a remainder of -5. The remainder is
    // made positive because it indexes kDigits.
    const qint64 whole = tenths / 10;
    const int tenth = static_cast<int>(std::abs(tenths % 10));
    if (tenth == 0) {
        return KanaNumber(whole);
    }
    // Before a decimal point zero is read "れい", not the "ぜろ" that KanaNumber gives.
    QString spoken = whole == 0 ? QStringLiteral("れい") : KanaNumber(whole);
    // With a whole part of 0 the sign is lost in the division, so it is added here: -5 becomes
    // "まいなす れいてんご". For -15 KanaNumber has already said it.
    if (tenths < 0 && whole == 0) {
        spoken = QStringLiteral("まいなす ") + spoken;
    }
    // The whole part's ending doubles before "てん": 18 is "いってんはち" and 105 is "じゅってんご".
    return doubled(spoken,
                   {QStringLiteral("いち"), QStringLiteral("はち"), QStringLiteral("じゅう")}) +
           QStringLiteral("てん") + kDigits[static_cast<std::size_t>(tenth)];
}

QString KanaFrame(int frame) {
    return KanaNumber(frame) + QStringLiteral("わく");
}

bool IsKana(const QString& text) {
    // all_of is true for an empty range, so without this test an empty name would count as
    // readable and KanaRunner would add a stray space.
    if (text.isEmpty()) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        // The hiragana, the full-width katakana and the long-vowel mark. Spaces, the middle dot
        // and half-width katakana fail, and one such character rejects the whole name.
        return (u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC;
    });
}

QString KanaRunner(int frame, const QString& name) {
    return IsKana(name) ? KanaFrame(frame) + u' ' + name : KanaFrame(frame);
}

QString KanaSelection(Selection selection) {
    if (selection.isPair()) {
        return QStringLiteral("れんぷく %1の %2")
            .arg(KanaNumber(selection.low), KanaNumber(selection.high));
    }
    return QStringLiteral("たんしょう ") + KanaNumber(selection.low);
}

RaceLeg LegOf(const race::Runner& r, race::Course course) {
    // Tested before any position, so a runner in this state is never put back on a bend by its
    // coordinates.
    if (r.finished || r.runState >= 1) {
        return RaceLeg::LastStraight;
    }
    // Going left past the end of the back straight is the second bend on either course;
    // the bend bands lie between the straights, so a field still at the start of the
    // standard course is never taken for one.
    if (r.facing == race::Facing::Left && r.left <= r.p[2] && r.top < race::detail::kBendLowY) {
        return RaceLeg::SecondBend;
    }
    // The 1600M course has no first bend to call, so its runners go from Start straight to
    // SecondBend.
    if (course == race::Course::Standard && r.left >= r.p[0]) {
        return RaceLeg::FirstBend;
    }
    // Also the answer between the two bends, where a runner has left the first and not reached
    // p[2]. The result can thus fall back from FirstBend to Start, and noteRunners keeps the
    // furthest leg called so that no bend is called twice.
    return RaceLeg::Start;
}

QString CardHeadingUtterance(RaceMode mode, race::Course course) {
    QString heading = QStringLiteral("しゅつばひょう");
    if (mode == RaceMode::SpecialRace) {
        heading = QStringLiteral("とくべつレース ") + heading;
    } else if (mode == RaceMode::NormalRace) {
        heading = QStringLiteral("ノーマルレース ") + heading;
    }
    if (course == race::Course::Course1600) {
        heading += QStringLiteral(" せんろっぴゃくメートル");
    }
    return heading;
}

QString CardFrameUtterance(const RaceCard& card, const Odds& odds, RaceMode mode, int frame) {
    QString said = KanaRunner(frame, card.frame(frame).record.name);
    // Odds of zero or less are left out rather than spoken as a price.
    if (mode == RaceMode::Betting && odds.winOf(frame) > 0) {
        said +=
            QStringLiteral(" たんしょう ") + KanaOdds(odds.winOf(frame)) + QStringLiteral("ばい");
    }
    if (card.ownFrame == frame) {
        said += QStringLiteral(" じぶんのうま");
    }
    return said;
}

QString TicketUtterance(const Ticket& ticket, qint64 purseLeft) {
    return QStringLiteral("ばけん %1 %2 しょじきん %3")
        .arg(KanaSelection(ticket.selection), KanaNumber(ticket.stake), KanaNumber(purseLeft));
}

QString StartUtterance() {
    return QStringLiteral("はっそう");
}

QString LeaderUtterance(RaceLeg leg, const RaceCard& card, int frame) {
    // The last straight is the default. Start would get the same words, but noteRunners never
    // passes it, since it speaks only of a leg beyond the one stored.
    QString where = QStringLiteral("さいごの ちょくせん");
    if (leg == RaceLeg::FirstBend) {
        where = QStringLiteral("だいいちコーナー");
    } else if (leg == RaceLeg::SecondBend) {
        where = QStringLiteral("だいにコーナー");
    }
    return where + QStringLiteral(" せんとうは ") +
           KanaRunner(frame, card.frame(frame).record.name);
}

QString PlaceUtterance(int rank, const RaceCard& card, int frame) {
    return rankWord(rank) + u' ' + KanaRunner(frame, card.frame(frame).record.name);
}

QString PayoutsUtterance(Selection win, int winOddsTenths, Selection pair, int pairOddsTenths) {
    // As the 払戻 box says it: what a stake of 100 on the winning ticket pays.
    const auto line = [](Selection hit, int tenths) {
        return KanaSelection(hit) + u' ' + KanaNumber(Payout(tenths, kStakeStep));
    };
    // A selection of none is caught before the lambda runs, so its odds are not used.
    const QString winLine =
        win.isNone() ? QStringLiteral("たんしょう なし") : line(win, winOddsTenths);
    const QString pairLine =
        pair.isNone() ? QStringLiteral("れんぷく なし") : line(pair, pairOddsTenths);
    return QStringLiteral("はらいもどし ") + winLine + u' ' + pairLine;
}

QString WinningTicketUtterance(Selection selection, qint64 coins) {
    return QStringLiteral("てきちゅう ") + KanaSelection(selection) + u' ' + KanaNumber(coins);
}

QString OwnHorseUtterance(int place, qint64 prize) {
    // Outside the first three the prize is not spoken, whatever value was passed.
    if (place < 1 || place > 3) {
        return QStringLiteral("じぶんのうま ざんぱい");
    }
    const QString rank = place == 1 ? QStringLiteral("ゆうしょう") : rankWord(place);
    return QStringLiteral("じぶんのうま %1 しょうきん %2").arg(rank, KanaNumber(prize));
}

QString PurseUtterance(qint64 purse) {
    return QStringLiteral("しょじきん ") + KanaNumber(purse);
}

// The copies start from the game's present state, so tickets, places or a running clock that are
// already there are not announced as new.
RaceCommentary::RaceCommentary(Game& game, QObject* parent)
    : QObject(parent), game_(game), ticketsSeen_(game.tickets()), placesSeen_(game.places()),
      clockRunning_(game.raceClockRunning()) {
    connect(&game_, &Game::cardChanged, this, &RaceCommentary::noteCard);
    connect(&game_, &Game::ticketsChanged, this, &RaceCommentary::noteTickets);
    connect(&game_, &Game::raceClockChanged, this, &RaceCommentary::noteRaceClock);
    connect(&game_, &Game::runnersMoved, this, &RaceCommentary::noteRunners);
    connect(&game_, &Game::placesChanged, this, &RaceCommentary::notePlaces);
}

void RaceCommentary::noteCard() {
    // A card is set once with its horses and again with the condition of the day, and
    // the 1600M course and the odds come in between or after: it is told once the draw
    // is over, as the player finds it.
    if (!game_.card().conditionsDrawn || cardDue_) {
        return;
    }
    cardDue_ = true;
    QMetaObject::invokeMethod(this, &RaceCommentary::sayCard, Qt::QueuedConnection);
}

void RaceCommentary::sayCard() {
    // Cleared before the early return, or a card that is not told would block the telling of later
    // ones.
    cardDue_ = false;
    // A card that stopped half-way is not raced, so it is not told either.
    if (!game_.card().conditionsDrawn || game_.mode() == RaceMode::Idle) {
        return;
    }
    game_.speaker().say(CardHeadingUtterance(game_.mode(), game_.course()));
    for (int k = 1; k <= 6; ++k) {
        game_.speaker().say(CardFrameUtterance(game_.card(), game_.odds(), game_.mode(), k));
    }
}

void RaceCommentary::noteTickets() {
    const TicketHolder& now = game_.tickets();
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Only a slot that goes from free to held is a purchase. Tickets being cleared say
        // nothing, but the copy below must record it so that the next purchase in that slot is
        // noticed.
        if (ticketsSeen_[i].isFree() && !now[i].isFree()) {
            // The stake leaves the purse once the ticket is held: the purse left is
            // read when the purchase is over.
            const Ticket bought = now[i];
            QMetaObject::invokeMethod(
                this,
                [this, bought] { game_.speaker().say(TicketUtterance(bought, game_.purse())); },
                Qt::QueuedConnection);
        }
    }
    ticketsSeen_ = now;
}

void RaceCommentary::noteRaceClock() {
    const bool running = game_.raceClockRunning();
    // Only the change from stopped to running counts. It also resets the furthest leg, without
    // which the bends of a second race would stay silent.
    if (running && !clockRunning_) {
        leadingLeg_ = RaceLeg::Start;
        game_.speaker().say(StartUtterance());
    }
    clockRunning_ = running;
}

void RaceCommentary::noteRunners() {
    // Runners also move when a card places them at the start, and such moves are not commentary.
    if (!clockRunning_) {
        return;
    }
    RaceLeg furthest = RaceLeg::Start;
    int leader = 0;
    int leaderProgress = std::numeric_limits<int>::min();
    for (int k = 1; k <= 6; ++k) {
        const race::Runner& r = game_.race().runner(k);
        const RaceLeg leg = LegOf(r, game_.course());
        // Relies on RaceLeg being declared in running order. The leader is dropped with the old
        // leg because progress does not compare across legs: a value of 300 from the first bend
        // would beat every negative value on the second.
        if (leg > furthest) {
            furthest = leg;
            leader = 0;
            leaderProgress = std::numeric_limits<int>::min();
        }
        // The strict comparison leaves a tie with the lower frame number.
        if (leg == furthest && progressInLeg(r, leg) > leaderProgress) {
            leader = k;
            leaderProgress = progressInLeg(r, leg);
        }
    }
    // Each leg is called once, by whichever runner gets there first. If a leg is passed between
    // two signals, only the later one is called.
    if (furthest > leadingLeg_) {
        leadingLeg_ = furthest;
        game_.speaker().say(LeaderUtterance(furthest, game_.card(), leader));
    }
}

void RaceCommentary::notePlaces() {
    const Places& now = game_.places();
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Zero marks an empty place. Two places filled by one signal are both said, in rank order.
        if (placesSeen_[i] == 0 && now[i] != 0) {
            game_.speaker().say(PlaceUtterance(static_cast<int>(i) + 1, game_.card(), now[i]));
        }
    }
    // Also records places emptied for a new card, so the next race's finishers are seen as new.
    placesSeen_ = now;
}

} // namespace gallopa
