#include "game/rules/settlement.h"

#include "game/files/file_error.h"
#include "game/files/horse_file.h"
#include "game/files/text_rules.h"
#include "game/model/captions.h"
#include "game/model/game_model.h"
#include "game/rules/race_cycle.h"
#include "game/rules/records.h"
#include "game/rules/tickets.h"

namespace gallopa {

Prize SpecialRacePrize(int place) {
    switch (place) {
    case 0:
        return {QStringLiteral("優勝　1,000,000獲得"), 1000000};
    case 1:
        return {QStringLiteral("２着　400,000獲得"), 400000};
    case 2:
        return {QStringLiteral("３着　100,000獲得"), 100000};
    default:
        return {QStringLiteral("惨敗"), 0};
    }
}

Prize NormalRacePrize(int place) {
    switch (place) {
    case 0:
        return {QStringLiteral("優勝　100,000獲得"), 100000};
    case 1:
        return {QStringLiteral("２着　30,000獲得"), 30000};
    case 2:
        return {QStringLiteral("３着　10,000獲得"), 10000};
    default:
        return {QStringLiteral("惨敗"), 0};
    }
}

namespace {

const QString kTwoSpaces = QStringLiteral("  ");

// Step list Z: the window ready for the next race.
void resetForNextRace(Game& game) {
    game.stopAllTimers();
    game.resetRunStates();
    game.setMode(RaceMode::Idle);
    game.setCourse(race::Course::Standard);
    game.setPhase(RacePhase::Settled);
}

// A race in which nobody reached the post has no winner to record.
void recordWinner(Game& game, const QString& firstPlace) {
    if (!firstPlace.isEmpty()) {
        AppendWinner(game, firstPlace);
    }
}

// What a betting race paid out on: the winning frame and pair with their odds. A place
// left empty wins nothing, so its selection is none.
struct Result {
    Selection win;
    Selection pair;
    int winTenths = 0;
    int pairTenths = 0;
};

Result resultOf(const Game& game, const Places& places) {
    Result r;
    const int w = places[0];
    const int second = places[1];
    if (w != 0) {
        r.win = Selection::Win(w);
        r.winTenths = game.odds().winOf(w);
    }
    if (w != 0 && second != 0) {
        r.pair = Selection::Pair(w, second);
        r.pairTenths = game.odds().pairOf(w, second);
    }
    return r;
}

// One line of the announcement: what a stake of 100 on the selection pays, or "なし".
QString announcementLine(const QString& kind, Selection hit, int tenths) {
    if (hit.isNone()) {
        return kind + kTwoSpaces + QStringLiteral("なし");
    }
    return kind + kTwoSpaces + BetTargetText(hit) + kTwoSpaces +
           NumberToText(Payout(tenths, kStakeStep));
}

void announcePayouts(Game& game, const Result& r) {
    game.prompter().showMessage(QStringLiteral("払戻"),
                                announcementLine(QStringLiteral("単勝"), r.win, r.winTenths) +
                                    u'\r' +
                                    announcementLine(QStringLiteral("連複"), r.pair, r.pairTenths),
                                BoxIcon::Exclamation);
}

// Every ticket on the selection that hit is paid, each in a box of its own, the coins
// reaching the purse once the player has closed its box.
void payTickets(Game& game, const TicketHolder& tickets, Selection hit, int tenths) {
    if (hit.isNone()) {
        return;
    }
    for (const Ticket& t : tickets) {
        if (t.selection == hit) {
            const qint64 paid = Payout(tenths, t.stake);
            game.prompter().showMessage(QStringLiteral("換金"),
                                        BetKindText(hit) + kTwoSpaces + BetTargetText(hit) +
                                            kTwoSpaces + QStringLiteral("的中\r") +
                                            NumberToText(paid),
                                        BoxIcon::Exclamation);
            game.addToPurse(paid);
        }
    }
}

// One more win, second or third place in the horse file each placed frame was drawn from.
void countPlaces(Game& game, const Places& places) {
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int frame = places[i];
        if (frame == 0) {
            continue;
        }
        const QString path = game.folder().filePath(game.card().frame(frame).fileName);
        UmaRecord record = ReadUmaFile(path, WithPrize::No);
        QString& count = i == 0 ? record.wins : i == 1 ? record.seconds : record.thirds;
        count = RaiseCounter(count);
        WriteUmaFile(path, record, WithPrize::No);
    }
}

// After every fourth betting race the own horse is offered a start.
void countDownToTheOffer(Game& game) {
    game.setCountdown(game.countdown() - 1);
}

void offerOwnHorseStart(Game& game) {
    if (game.countdown() == 0) {
        game.setCountdown(kCountdownStart);
        RunEntryPrompt(game);
    }
}

void settleBettingRace(Game& game) {
    const Places places = game.places();
    const QString winner = PlaceCaption(game.card(), places[0]);
    resetForNextRace(game);
    countDownToTheOffer(game);

    const Result result = resultOf(game, places);
    announcePayouts(game, result);
    // Tickets are copied first: the boxes below spin an event loop.
    const TicketHolder tickets = game.tickets();
    payTickets(game, tickets, result.win, result.winTenths);
    payTickets(game, tickets, result.pair, result.pairTenths);

    {
        BusyPointer busy(game.prompter());
        countPlaces(game, places);
        recordWinner(game, winner);
    }
    offerOwnHorseStart(game);
}

// 0 first .. 2 third, 3 outside the first three.
int ownHorsePlace(const Game& game) {
    const Places& places = game.places();
    for (int i = 0; i < 3; ++i) {
        // The own horse is found by its frame, so a rival that happens to share its
        // name cannot win the own horse its prize.
        if (places[static_cast<std::size_t>(i)] == game.card().ownFrame) {
            return i;
        }
    }
    return 3;
}

void payPrize(Game& game, bool special, const Prize& prize) {
    game.prompter().showMessage(special ? QStringLiteral("特別レース")
                                        : QStringLiteral("ノーマルレース"),
                                prize.message, BoxIcon::Exclamation);
    game.addToPurse(prize.coins);
}

void recordOwnHorseRace(Game& game, int place, qint64 prize) {
    const QString path = OwnHorsePath(game.folder());
    UmaRecord own = ReadUmaFile(path, WithPrize::Yes);
    own.starts = RaiseCounter(own.starts);
    if (place < 3) {
        QString& count = place == 0 ? own.wins : place == 1 ? own.seconds : own.thirds;
        count = RaiseCounter(count);
    }
    own.prize = RaiseCounter(own.prize, prize);
    WriteUmaFile(path, own, WithPrize::Yes);
}

void settleOwnHorseRace(Game& game, bool special) {
    const int place = ownHorsePlace(game);
    const Prize prize = special ? SpecialRacePrize(place) : NormalRacePrize(place);
    payPrize(game, special, prize);
    recordOwnHorseRace(game, place, prize.coins);
    const QString winner = PlaceCaption(game.card(), game.places()[0]);
    resetForNextRace(game);
    recordWinner(game, winner);
}

} // namespace

void SettleRace(Game& game) {
    // Every timer stops before the first box: a box spins an event loop, and a tick
    // behind it would move runners or settle the same race a second time.
    game.stopAllTimers();
    game.setPhase(RacePhase::Settling);
    const RaceMode mode = game.mode();
    try {
        if (mode == RaceMode::Betting) {
            settleBettingRace(game);
        } else if (mode == RaceMode::SpecialRace || mode == RaceMode::NormalRace) {
            settleOwnHorseRace(game, mode == RaceMode::SpecialRace);
        } else {
            game.setPhase(RacePhase::Settled);
        }
    } catch (const FileError& e) {
        Warn(game.prompter(), e.text());
        // What was paid stays paid; but the race button must come back, or the player
        // would be left without a way to the next race.
        if (game.mode() == mode) {
            resetForNextRace(game);
        }
        // A countdown that ran out must start again, or the offer would never come back.
        if (game.countdown() <= 0) {
            game.setCountdown(kCountdownStart);
        }
    }
}

} // namespace gallopa
