#include "game/rules/commentary.h"

namespace gallopa {

QString PayoutsUtterance(int, int, int, int, int) { return {}; }
QString WinningTicketUtterance(Selection, qint64) { return {}; }
QString OwnHorseUtterance(int, qint64) { return {}; }
QString PurseUtterance(qint64) { return {}; }

} // namespace gallopa
