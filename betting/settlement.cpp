#include "betting/settlement.h"

#include "betting/tickets.h"
#include "core/file_error.h"
#include "core/game_state.h"
#include "core/text_rules.h"
#include "race/race_cycle.h"
#include "roster/horse_file.h"
#include "roster/records.h"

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
    game.race().resetRunStates();
    TurfControls& c = game.controls();
    c.raceCaption = kModeIdle;
    c.courseCaption = kCourseIdle;
    c.raceEnabled = true;
    // The idle window shows the race button and hides the course button. A right click
    // on the post after frame 1 stopped has swapped them; left so, the next press
    // would run the old field and no ordinary card could ever be drawn again.
    c.raceVisible = true;
    c.courseVisible = false;
    game.notifyChanged();
}

// The frame of a place caption ("3.ライフサワー" is frame 3); 0 for an empty place.
int frameOfPlace(const QString& caption) {
    const int frame = static_cast<int>(TextToWhole(caption.left(1)));
    return frame >= 1 && frame <= 6 ? frame : 0;
}

void appendWinnerOf(Game& game, const QString& firstPlace) {
    // A race in which nobody reached the post has no winner to record.
    if (!firstPlace.isEmpty()) {
        AppendWinner(game, firstPlace);
    }
}

void settleBettingRace(Game& game) {
    const QString first = game.controls().places[0];
    const QString second = game.controls().places[1];
    const QString third = game.controls().places[2];
    resetForNextRace(game);
    game.controls().countdown -= 1;
    game.notifyChanged();

    const int w = frameOfPlace(first);
    const int r = frameOfPlace(second);
    const QString pair = w != 0 && r != 0 ? PairText(w, r) : QString();
    const qint64 winTenths = w != 0 ? game.card().frame(w).winOddsTenths : 0;
    const qint64 pairTenths =
        pair.isEmpty() ? 0
                       : TextToTenths(game.oddsBoard()[static_cast<std::size_t>(PairIndex(w, r))]);

    // Frames that did not place leave their line of the announcement without a payout,
    // and no ticket can match them.
    const QString winLine = w != 0 ? QStringLiteral("単勝") + kTwoSpaces + NumberToText(w) +
                                         kTwoSpaces + NumberToText(Payout(winTenths, 100))
                                   : QStringLiteral("単勝") + kTwoSpaces + QStringLiteral("なし");
    const QString pairLine = !pair.isEmpty()
                                 ? QStringLiteral("連複") + kTwoSpaces + pair + kTwoSpaces +
                                       NumberToText(Payout(pairTenths, 100))
                                 : QStringLiteral("連複") + kTwoSpaces + QStringLiteral("なし");
    game.prompter().showMessage(QStringLiteral("払戻"), winLine + u'\r' + pairLine,
                                BoxIcon::Exclamation);

    // Tickets are copied first: the boxes below spin an event loop.
    const TicketHolder tickets = game.tickets();
    if (w != 0) {
        for (const Ticket& t : tickets) {
            if (t.selection == WinSelection(w)) {
                const qint64 paid = Payout(winTenths, TextToBoundedWhole(t.stake));
                game.prompter().showMessage(QStringLiteral("換金"),
                                            QStringLiteral("単勝") + kTwoSpaces + NumberToText(w) +
                                                kTwoSpaces + QStringLiteral("的中\r") +
                                                NumberToText(paid),
                                            BoxIcon::Exclamation);
                game.addToPurse(paid);
            }
        }
    }
    if (!pair.isEmpty()) {
        for (const Ticket& t : tickets) {
            if (t.selection == pair) {
                const qint64 paid = Payout(pairTenths, TextToBoundedWhole(t.stake));
                game.prompter().showMessage(QStringLiteral("換金"),
                                            QStringLiteral("連複") + kTwoSpaces + pair +
                                                kTwoSpaces + QStringLiteral("的中\r") +
                                                NumberToText(paid),
                                            BoxIcon::Exclamation);
                game.addToPurse(paid);
            }
        }
    }

    {
        BusyPointer busy(game.prompter());
        const std::array<QString, 3> places{first, second, third};
        for (std::size_t i = 0; i < places.size(); ++i) {
            const int frame = frameOfPlace(places[i]);
            if (frame == 0) {
                continue;
            }
            Entrant& e = game.card().frame(frame);
            const QString path = game.folder().filePath(e.fileName);
            e.record = ReadUmaFile(path, WithPrize::No);
            QString& count = i == 0 ? e.record.wins : i == 1 ? e.record.seconds : e.record.thirds;
            count = RaiseCounter(count);
            WriteUmaFile(path, e.record, WithPrize::No);
        }
        appendWinnerOf(game, first);
    }

    if (game.controls().countdown == 0) {
        game.controls().countdown = kCountdownStart;
        game.notifyChanged();
        RunEntryPrompt(game);
    }
}

void settleOwnHorseRace(Game& game, bool special) {
    const RaceCard& card = game.card();
    // The own horse is found by its frame as well as its name, so a rival that happens
    // to share the name cannot win the own horse its prize.
    const QString ownCaption = QStringLiteral("%1.%2").arg(card.ownFrame).arg(card.ownHorseName);
    int place = 3;
    for (int i = 0; i < 3; ++i) {
        if (game.controls().places[static_cast<std::size_t>(i)] == ownCaption) {
            place = i;
            break;
        }
    }
    const Prize prize = special ? SpecialRacePrize(place) : NormalRacePrize(place);
    game.prompter().showMessage(special ? QStringLiteral("特別レース")
                                        : QStringLiteral("ノーマルレース"),
                                prize.message, BoxIcon::Exclamation);
    game.addToPurse(prize.coins);

    const QString path = OwnHorsePath(game.folder());
    UmaRecord own = ReadUmaFile(path, WithPrize::Yes);
    own.starts = RaiseCounter(own.starts);
    if (place < 3) {
        QString& count = place == 0 ? own.wins : place == 1 ? own.seconds : own.thirds;
        count = RaiseCounter(count);
    }
    own.prize = RaiseCounter(own.prize, prize.coins);
    WriteUmaFile(path, own, WithPrize::Yes);

    const QString first = game.controls().places[0];
    resetForNextRace(game);
    appendWinnerOf(game, first);
}

} // namespace

void SettleRace(Game& game) {
    // Every timer stops before the first box: a box spins an event loop, and a tick
    // behind it would move runners or settle the same race a second time.
    game.stopAllTimers();
    game.controls().specialEntryEnabled = true;
    game.notifyChanged();
    const QString mode = game.controls().raceCaption;
    try {
        if (mode == kModeBetting) {
            settleBettingRace(game);
        } else if (mode == kModeSpecial || mode == kModeNormal) {
            settleOwnHorseRace(game, mode == kModeSpecial);
        }
    } catch (const FileError& e) {
        Warn(game.prompter(), e.text());
        // What was paid stays paid; but the race button must come back, or the player
        // would be left without a way to the next race.
        if (game.controls().raceCaption == mode) {
            resetForNextRace(game);
        }
        // A countdown that ran out must start again, or the offer would never come back.
        if (game.controls().countdown <= 0) {
            game.controls().countdown = kCountdownStart;
            game.notifyChanged();
        }
    }
}

} // namespace gallopa
