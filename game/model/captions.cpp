// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/model/captions.h"

namespace gallopa {

// Turns model values into the Japanese captions the player reads, keeping no state: each text
// follows from the arguments alone. The ticket captions build on each other, with SelectionText
// leaving pairs and empty selections to BetTargetText. A selection or place of 0 gives an empty
// string, so labels go blank.
QString RaceButtonCaption(RaceMode mode) {
    switch (mode) {
    case RaceMode::Idle:
        break;
    case RaceMode::Betting:
        return QStringLiteral("発走");
    case RaceMode::NormalRace:
        return QStringLiteral("ノーマル発走");
    case RaceMode::SpecialRace:
        return QStringLiteral("特別発走");
    }
    return QStringLiteral("出走馬");
}

QString CourseButtonCaption(race::Course course) {
    return course == race::Course::Standard ? QStringLiteral("1600M") : QStringLiteral("発走");
}

QString SelectionText(Selection selection) {
    if (selection.isWin()) {
        return QStringLiteral("単%1").arg(selection.low);
    }
    return BetTargetText(selection);
}

QString BetKindText(Selection selection) {
    return selection.isWin() ? QStringLiteral("単勝") : QStringLiteral("連複");
}

QString BetTargetText(Selection selection) {
    if (selection.isNone()) {
        return {};
    }
    if (selection.isWin()) {
        return QString::number(selection.low);
    }
    // Pair() has already put the lower frame first, so a bet on 5 and 3 reads "3-5".
    return QStringLiteral("%1-%2").arg(selection.low).arg(selection.high);
}

QString PlaceCaption(int frame, const QString& name) {
    // The name goes in last, so a "%1" inside a horse's name stays as it is.
    return frame == 0 ? QString() : QStringLiteral("%1.%2").arg(frame).arg(name);
}

QString PlaceCaption(const RaceCard& card, int frame) {
    // Tested before the lookup, since frames count from 1.
    return frame == 0 ? QString() : PlaceCaption(frame, card.frame(frame).record.name);
}

QString ConditionText(Condition condition) {
    const std::string_view name = ConditionName(condition);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace gallopa
