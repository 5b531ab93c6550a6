#pragma once

// The race commentary (実況): what the game says aloud, in kana, as a race goes on.

#include "game/model/game_model.h"

#include <QString>

namespace gallopa {

// The settlement's words, one utterance each, said in the order its boxes come.
// The result of the race: the winner's frame and win odds, the pair and its odds.
QString PayoutsUtterance(int winFrame, int winOddsTenths, int pairLow, int pairHigh,
                         int pairOddsTenths);
// A winning ticket and the coins it pays.
QString WinningTicketUtterance(Selection selection, qint64 coins);
// The own horse's place (1 to 3, 0 when out of the first three) and its prize.
QString OwnHorseUtterance(int place, qint64 prize);
// The coins in hand once the race is settled.
QString PurseUtterance(qint64 purse);

} // namespace gallopa
