// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The records the append child writes until it is killed, so that the test reading
// the file after the kill knows what every whole one must say.

#include <QString>

namespace gallopa::test {

// Long enough that some lines straddle a page of the file, in Shift-JIS and ASCII.
inline QString KilledAppendValue(int round, int index) {
    return QStringLiteral("%1-%2 ").arg(round).arg(index) +
           QStringLiteral("ライフサワー,ハヤテノカゼ 12戦3勝 (3,2,1,6) ￥1,400,000 ").repeated(6);
}

} // namespace gallopa::test
