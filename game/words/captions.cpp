// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/captions.h"

#include "game/files/text_rules.h"
#include "game/words/language.h"

#include <QCoreApplication>
#include <QLocale>

namespace gallopa {

namespace {
struct Captions {
    Q_DECLARE_TR_FUNCTIONS(Captions)
};
} // namespace

QString RaceButtonCaption(RaceMode mode) {
    switch (mode) {
    case RaceMode::Idle:
        break;
    case RaceMode::Betting:
        //: cmdRace while a betting card stands: starts its race
        return Captions::tr("発走");
    case RaceMode::NormalRace:
        //: cmdRace: starts the own horse's normal race
        return Captions::tr("ノーマル発走");
    case RaceMode::SpecialRace:
        //: cmdRace: starts the own horse's special race
        return Captions::tr("特別発走");
    }
    //: cmdRace while no card stands: draws the next race card
    return Captions::tr("出走馬");
}

QString CourseButtonCaption(race::Course course) {
    //: cmdRace2 on the standard course: moves the field to the 1600M start
    return course == race::Course::Standard ? Captions::tr("1600M")
                                            //: cmdRace2 with the field at the 1600M start
                                            : Captions::tr("発走");
}

QString SelectionText(Selection selection) {
    if (selection.isWin()) {
        //: A win ticket on frame %1, as its button and the ticket holder show it
        return Captions::tr("単%1").arg(selection.low);
    }
    return BetTargetText(selection);
}

QString BetKindText(Selection selection) {
    //: The kinds of ticket: a win ticket on one frame, a quinella on two
    return selection.isWin() ? Captions::tr("単勝") : Captions::tr("連複");
}

QString BetTargetText(Selection selection) {
    if (selection.isNone()) {
        return {};
    }
    if (selection.isWin()) {
        return QString::number(selection.low);
    }
    return QStringLiteral("%1-%2").arg(selection.low).arg(selection.high);
}

QString SelectionOddsCaption(Selection selection, int oddsTenths) {
    //: The odds board: a win ticket (%1) and its odds (%2)
    return Captions::tr("%1 %2", "ticket and odds")
        .arg(SelectionText(selection), TenthsToText(oddsTenths));
}

QString PlaceCaption(int frame, const QString& name) {
    //: A place label: the frame, then the horse's name
    return frame == 0 ? QString() : Captions::tr("%1.%2").arg(frame).arg(name);
}

QString PlaceCaption(const RaceCard& card, int frame) {
    return frame == 0 ? QString() : PlaceCaption(frame, card.frame(frame).record.name);
}

namespace {
// The conditions of the day in Condition's order, as the race card shows them beside each
// horse.
constexpr const char* kConditions[] = {
    QT_TRANSLATE_NOOP("Captions", "絶好調"),   QT_TRANSLATE_NOOP("Captions", "好気配"),
    QT_TRANSLATE_NOOP("Captions", "まずまず"), QT_TRANSLATE_NOOP("Captions", "変化なし"),
    QT_TRANSLATE_NOOP("Captions", "馬体太め"), QT_TRANSLATE_NOOP("Captions", "元気ない"),
    QT_TRANSLATE_NOOP("Captions", "イレ込み"),
};
} // namespace

QString ConditionText(Condition condition) {
    return QCoreApplication::translate("Captions",
                                       kConditions[static_cast<std::size_t>(condition)]);
}

QString ConditionName(Condition condition) {
    return QString::fromUtf8(kConditions[static_cast<std::size_t>(condition)]);
}

QString RunningTypeName(RunningType type) {
    switch (type) {
    case RunningType::Nige:
        //: The running types: a front-runner, an all-rounder, a closer, and one of no type
        return Captions::tr("逃げタイプ");
    case RunningType::Futsuu:
        return Captions::tr("普通タイプ");
    case RunningType::Oikomi:
        return Captions::tr("追い込みタイプ");
    case RunningType::Futokutei:
        break;
    }
    return Captions::tr("不特定タイプ");
}

QString RivalName(int rival) {
    static constexpr const char16_t* kRivals[] = {
        u"ライフサワー",   u"シンポリアドルフ", u"メグロバーマー",     u"メグロマッグイーン",
        u"スーパーホース", u"ドウカイテイヨー", u"メグロライヤン",     u"ミポノブルポン",
        u"アグリギャップ", u"ザンシン",         u"サワラパクチンオー", u"スーハークリック",
        u"イワリナン",     u"メスタージービー", u"ナタリプライアン",   u"ナースフロイト",
    };
    return QString::fromUtf16(kRivals[rival]);
}

QString UmaInfoLine(const UmaRecord& r) {
    //: A horse's record on the race card: wins, seconds, thirds, the other starts, and
    //: the comment its file holds
    return Captions::tr("(%1,%2,%3,%4) %5")
        .arg(NumberToText(r.wins), NumberToText(r.seconds), NumberToText(r.thirds),
             NumberToText(UmaOthers(r)), r.comment);
}

QString CardInfoText(const Entrant& entrant) {
    if (entrant.rival) {
        return RunningTypeName(*entrant.rival);
    }
    return entrant.record.name.isEmpty() ? QString() : UmaInfoLine(entrant.record);
}

QString SpeedEntryCaption(int milliseconds) {
    //: A speed entry: the seconds between two steps of a runner
    return Captions::tr("%1秒").arg(NumberToText(milliseconds / 1000.0));
}

QString CurrencyCaption(qint64 coins) {
    if (CurrentLanguage() == Language::English) {
        return QLocale(QLocale::English, QLocale::UnitedStates)
            .toCurrencyString(coins, QStringLiteral("¥"));
    }
    return CurrencyText(coins);
}

} // namespace gallopa
