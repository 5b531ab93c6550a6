#pragma once

// The end of a race, on the tick of tmrEnding: payouts or prize, place counts in the
// horse files, the winner on record, the window reset for the next race, and after
// every fourth betting race the offer to enter the own horse.

#include <QString>

#include <array>

namespace gallopa {

class Game;

void SettleRace(Game& game);

// The prize of the own horse's place (0 first .. 2 third, 3 outside the first three).
struct Prize {
    QString message;
    qint64 coins;
};
Prize SpecialRacePrize(int place);
Prize NormalRacePrize(int place);

} // namespace gallopa
