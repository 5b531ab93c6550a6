// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/settlement_words.h"

#include "game/files/text_rules.h"
#include "game/words/captions.h"
#include "game/words/commentary_words.h"
#include "game/words/counts.h"

#include <QCoreApplication>

namespace gallopa {

namespace {
struct Settlement {
    Q_DECLARE_TR_FUNCTIONS(Settlement)
};
} // namespace

std::vector<Announcement> Announcements(const RaceOutcome& outcome) {
    std::vector<Announcement> told;
    if (outcome.mode == RaceMode::Betting) {
        told.push_back({PayoutsBox(outcome.payouts), 0, PayoutsUtterance(outcome.payouts)});
        for (const PaidTicket& t : outcome.paid) {
            told.push_back({PaidTicketBox(t), t.coins, WinningTicketUtterance(t)});
        }
    } else if (outcome.mode != RaceMode::Idle) {
        told.push_back({OwnHorseBox(outcome.ownHorse), outcome.ownHorse.prize,
                        OwnHorseUtterance(outcome.ownHorse)});
    }
    return told;
}

BoxWords PayoutsBox(const Payouts& p) {
    const auto line = [](Selection hit, qint64 pays, const char* kind, const char* none) {
        return hit.isNone() ? QCoreApplication::translate("Settlement", none)
                            : QCoreApplication::translate("Settlement", kind)
                                  .arg(BetTargetText(hit), NumberToText(pays));
    };
    return {//: The payouts box: what a stake of 100 returns on the winning win ticket
            //: and on the winning quinella
            Settlement::tr("払戻"),
            //: %1 the winning frame, %2 what 100 coins on it return
            line(p.win, p.winPays, QT_TRANSLATE_NOOP("Settlement", "単勝  %1  %2"),
                 //: No horse reached the post: no win ticket wins
                 QT_TRANSLATE_NOOP("Settlement", "単勝  なし")) +
                u'\r' +
                //: %1 the winning pair, %2 what 100 coins on it return
                line(p.pair, p.pairPays, QT_TRANSLATE_NOOP("Settlement", "連複  %1  %2"),
                     //: Fewer than two horses reached the post: no quinella wins
                     QT_TRANSLATE_NOOP("Settlement", "連複  なし"))};
}

BoxWords PaidTicketBox(const PaidTicket& t) {
    //: The box of a ticket that hit: %1 what it is on, %2 the coins it pays
    const QString text = t.selection.isWin() ? Settlement::tr("単勝  %1  的中\r%2")
                                             : Settlement::tr("連複  %1  的中\r%2");
    //: The title of the box of a ticket that hit: its coins are paid out
    return {Settlement::tr("換金"), text.arg(BetTargetText(t.selection), NumberToText(t.coins))};
}

BoxWords OwnHorseBox(const OwnHorseResult& r) {
    const QString title =
        r.special ? Settlement::tr("特別レース") : Settlement::tr("ノーマルレース");
    //: The own horse's prize: %1 the coins won
    switch (r.place) {
    case 1:
        return {title, Settlement::tr("優勝　%1獲得").arg(GroupedNumberText(r.prize))};
    case 2:
        return {title, Settlement::tr("２着　%1獲得").arg(GroupedNumberText(r.prize))};
    case 3:
        return {title, Settlement::tr("３着　%1獲得").arg(GroupedNumberText(r.prize))};
    default:
        //: The own horse finished outside the first three and wins nothing
        return {title, Settlement::tr("惨敗")};
    }
}

QString PayoutsUtterance(const Payouts& p) {
    //: A winning ticket and what a stake of 100 on it returns
    const auto line = [](Selection hit, qint64 pays) {
        return Settlement::tr("%1、%2", "ticket and return")
            .arg(SpokenSelection(hit), SpokenNumber(pays));
    };
    //: No horse reached the post: no win ticket wins
    const QString winLine =
        p.win.isNone() ? Settlement::tr("たんしょう なし") : line(p.win, p.winPays);
    //: Fewer than two horses reached the post: no quinella wins
    const QString pairLine =
        p.pair.isNone() ? Settlement::tr("れんぷく なし") : line(p.pair, p.pairPays);
    //: As the payouts box says it: %1 the win ticket's line, %2 the quinella's
    return Settlement::tr("はらいもどし %1 %2").arg(winLine, pairLine);
}

QString WinningTicketUtterance(const PaidTicket& t) {
    //: A ticket that hit: %1 what it is on, %2 the coins it pays
    return Settlement::tr("てきちゅう %1、%2")
        .arg(SpokenSelection(t.selection), SpokenNumber(t.coins));
}

QString OwnHorseUtterance(const OwnHorseResult& r) {
    const QString prize = SpokenNumber(r.prize);
    switch (r.place) {
    case 1:
        //: The own horse won: %1 is its prize
        return Settlement::tr("じぶんのうま ゆうしょう しょうきん %1").arg(prize);
    case 2:
        //: The own horse was second: %1 is its prize
        return Settlement::tr("じぶんのうま にちゃく しょうきん %1").arg(prize);
    case 3:
        //: The own horse was third: %1 is its prize
        return Settlement::tr("じぶんのうま さんちゃく しょうきん %1").arg(prize);
    default:
        //: The own horse finished outside the first three
        return Settlement::tr("じぶんのうま ざんぱい");
    }
}

QString PurseUtterance(qint64 purse) {
    //: The coins in hand once the race is settled
    return Settlement::tr("しょじきん %1", nullptr, PluralCount(purse)).arg(SpokenNumber(purse));
}

} // namespace gallopa
