// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/accessibility.h"

#include "game/files/text_rules.h"
#include "game/model/captions.h"

#include <QStringList>

namespace gallopa {

// Builds the strings a screen reader speaks from plain values and keeps no state. Each description
// is assembled from the parts that exist, so a missing condition, info text or price leaves no
// stray space. FrameDescription starts with the CardRowName text, and RaceButtonDescription joins
// finished place texts, adding PurseName's result when the mode is idle.
QString FrameDescription(const RaceCard& card, const Odds& odds, int frame) {
    const Entrant& e = card.frame(frame);
    if (e.record.name.isEmpty()) {
        return {};
    }
    QStringList parts{CardRowName(frame, e.record.name)};
    if (card.conditionsDrawn) {
        parts.append(ConditionText(e.condition));
    }
    if (!e.info.isEmpty()) {
        parts.append(e.info);
    }
    // Zero or less means there is no price to tell; 25 tenths is read as 2.5倍.
    if (const int tenths = odds.winOf(frame); tenths > 0) {
        parts.append(QStringLiteral("単勝 %1倍").arg(TenthsToText(tenths)));
    }
    return parts.join(QLatin1Char(' '));
}

QString CardRowName(int frame, const QString& horse) {
    return horse.isEmpty() ? QString() : QStringLiteral("%1枠 %2").arg(frame).arg(horse);
}

QString TicketButtonName(Selection selection, int oddsTenths) {
    QString name = BetKindText(selection) + u' ' + BetTargetText(selection);
    if (oddsTenths > 0) {
        name += QStringLiteral(" %1倍").arg(TenthsToText(oddsTenths));
    }
    return name;
}

QString StakeName(qint64 coins) {
    return QStringLiteral("賭け金 %1").arg(NumberToText(coins));
}

QString PurseName(qint64 coins) {
    return QStringLiteral("所持金 %1").arg(NumberToText(coins));
}

QString PlaceName(int rank, const QString& caption) {
    return caption.isEmpty() ? QString() : QStringLiteral("%1着 %2").arg(rank).arg(caption);
}

QString RaceButtonDescription(const QStringList& places, RaceMode mode, qint64 coins) {
    // A copy, so that adding the purse leaves the caller's places as they were.
    QStringList told = places;
    if (mode == RaceMode::Idle) {
        told.append(PurseName(coins));
    }
    return told.join(QLatin1Char(' '));
}

} // namespace gallopa
