// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/accessible_words.h"

#include "game/files/text_rules.h"
#include "game/words/captions.h"

#include <QCoreApplication>
#include <QStringList>

namespace gallopa {

namespace {
struct Accessible {
    Q_DECLARE_TR_FUNCTIONS(Accessible)
};
} // namespace

QString FrameDescription(const RaceCard& card, const Odds& odds, int frame) {
    const Entrant& e = card.frame(frame);
    if (e.record.name.isEmpty()) {
        return {};
    }
    QStringList parts{CardRowName(frame, e.record.name)};
    if (card.conditionsDrawn) {
        parts.append(ConditionText(e.condition));
    }
    if (const QString info = CardInfoText(e); !info.isEmpty()) {
        parts.append(info);
    }
    if (const int tenths = odds.winOf(frame); tenths > 0) {
        //: A frame's win odds, told after its horse: %1 the odds
        parts.append(Accessible::tr("単勝 %1倍").arg(TenthsToText(tenths)));
    }
    return parts.join(QLatin1Char(' '));
}

QString CardRowName(int frame, const QString& horse) {
    //: Frame %1 and its horse %2
    return horse.isEmpty() ? QString() : Accessible::tr("%1枠 %2").arg(frame).arg(horse);
}

QString TicketButtonName(Selection selection, int oddsTenths) {
    //: A ticket: its kind (win or quinella), then what it is on
    QString name =
        Accessible::tr("%1 %2", "ticket").arg(BetKindText(selection), BetTargetText(selection));
    if (oddsTenths > 0) {
        //: A ticket and its odds %2
        name = Accessible::tr("%1 %2倍").arg(name, TenthsToText(oddsTenths));
    }
    return name;
}

QString StakeName(qint64 coins) {
    //: The coins staked on a ticket
    return Accessible::tr("賭け金 %1").arg(NumberToText(coins));
}

QString PurseName(qint64 coins) {
    //: The coins in hand
    return Accessible::tr("所持金 %1").arg(NumberToText(coins));
}

QString PlaceName(int rank, const QString& caption) {
    if (caption.isEmpty()) {
        return {};
    }
    switch (rank) {
    case 1:
        //: A place as it fills, %1 its label: the horse that passed the post first
        return Accessible::tr("1着 %1").arg(caption);
    case 2:
        //: The horse that passed the post second
        return Accessible::tr("2着 %1").arg(caption);
    default:
        //: The horse that passed the post third
        return Accessible::tr("3着 %1").arg(caption);
    }
}

QString RaceButtonDescription(const QStringList& places, RaceMode mode, qint64 coins) {
    QStringList told = places;
    if (mode == RaceMode::Idle) {
        told.append(PurseName(coins));
    }
    return told.join(QLatin1Char(' '));
}

QString RunnerName(int frame) {
    //: The picture of the runner in frame %1
    return Accessible::tr("%1番の馬").arg(frame);
}

QString TicketSlotName(int slot, Selection selection) {
    //: A slot of the ticket holder: slot %1 and the ticket in it, %2
    return Accessible::tr("馬券%1 %2")
        .arg(slot)
        //: A free slot of the ticket holder
        .arg(selection.isNone() ? Accessible::tr("なし") : SelectionText(selection));
}

} // namespace gallopa
