// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/race_day_words.h"

#include "game/files/text_rules.h"

#include <QCoreApplication>
#include <QLocale>

namespace gallopa::words {

namespace {
// Turns facts a caller passes in, such as a path, a count or coin totals, into Japanese source
// text looked up through Qt's translator. This empty struct only supplies tr() and the context
// name under which the lookups are filed. Nothing is cached, so a caller gets the language
// installed at the moment of the call, and text already fetched stays as it was. Placeholders are
// filled after the lookup, which lets a translation reorder them.
struct RaceDayWords {
    Q_DECLARE_TR_FUNCTIONS(RaceDayWords)
};
} // namespace

QString ReplayStopCaption() {
    // The second argument is a note for translators and belongs to the lookup, so editing it can
    // part the caption from its translation. RaceDayManualText quotes this caption as 「止める」 and
    // has to change with it.
    return RaceDayWords::tr("止める", "the race button while the last race is shown again");
}
QString ReplayRefusedText(const QString& path) {
    return RaceDayWords::tr("前のレースの記録が壊れているため、もう一度見ることはできません。\r%1")
        .arg(path);
}

QString ResultsTitle() {
    return RaceDayWords::tr("成績");
}
QString PurseChartTitle() {
    return RaceDayWords::tr("所持金の推移");
}
QString RaceAxisTitle() {
    return RaceDayWords::tr("レース・預け入れ・引き出しの順");
}
QString PurseAxisTitle() {
    return RaceDayWords::tr("所持金");
}
QString PurseSeriesName() {
    return RaceDayWords::tr("レース後の所持金");
}
QString DepositSeriesName() {
    // ResultsKindText uses the same source string without a note, so both places share one
    // translation and cannot be worded apart there.
    return RaceDayWords::tr("金を預けた");
}
QString WithdrawalSeriesName() {
    return RaceDayWords::tr("金を引き出した");
}
QString PurseChartDescription() {
    // Names the table by its caption, so this text must follow any change to PurseTableCaption.
    return RaceDayWords::tr("所持金の推移のグラフです。同じ数字が「所持金の推移」の表にあります。");
}
QString ResultsKindText(ResultsKind kind) {
    switch (kind) {
    case ResultsKind::BettingRace:
        return RaceDayWords::tr("レース");
    case ResultsKind::NormalRace:
        return RaceDayWords::tr("ノーマルレース");
    case ResultsKind::SpecialRace:
        return RaceDayWords::tr("特別レース");
    case ResultsKind::Deposit:
        return RaceDayWords::tr("金を預けた");
    case ResultsKind::Withdrawal:
        return RaceDayWords::tr("金を引き出した");
    }
    // Reached only by a value outside the five kinds, which yields an empty string. With no
    // default case, compilers can warn when a new kind lacks its words.
    return {};
}

QString TicketsTableCaption() {
    return RaceDayWords::tr("馬券");
}
QString OwnHorsesTableCaption() {
    return RaceDayWords::tr("所有馬");
}
QString PurseTableCaption() {
    return RaceDayWords::tr("所持金の推移");
}
QString WinTicketText() {
    return RaceDayWords::tr("単勝");
}
QString PairTicketText() {
    return RaceDayWords::tr("連複");
}
QString TicketKindHeading() {
    return RaceDayWords::tr("馬券");
}
QString BoughtHeading() {
    return RaceDayWords::tr("購入数");
}
QString HitsHeading() {
    return RaceDayWords::tr("的中数");
}
QString StakedHeading() {
    return RaceDayWords::tr("賭け金");
}
QString ReturnedHeading() {
    return RaceDayWords::tr("払戻金");
}
QString ReturnRateHeading() {
    return RaceDayWords::tr("回収率");
}
QString HorseHeading() {
    return RaceDayWords::tr("馬名");
}
QString StartsHeading() {
    return RaceDayWords::tr("出走");
}
QString PlaceHeading(int place) {
    return RaceDayWords::tr("%1着").arg(place);
}
QString PrizesHeading() {
    return RaceDayWords::tr("獲得賞金");
}
QString NumberHeading() {
    return RaceDayWords::tr("番号");
}
QString WhatHeading() {
    return RaceDayWords::tr("内容");
}
QString PurseHeading() {
    return RaceDayWords::tr("所持金");
}
QString ReturnRateText(qint64 returned, qint64 staked) {
    // Guards the division below: with nothing staked there is no rate to show.
    if (staked <= 0) {
        return QStringLiteral("-");
    }
    // Tenths of a percent, rounded, in whole numbers: a rate is never decided by a double.
    const qint64 tenths = (returned * 1000 + staked / 2) / staked;
    // Splits the tenths into whole and decimal digits: 500 returned on 300 staked gives 500150 /
    // 300 = 1667, shown as 166.7%. The last percent sign has no digit after it, so arg() leaves it
    // alone.
    return RaceDayWords::tr("%1.%2%").arg(tenths / 10).arg(tenths % 10);
}
QString BestPayoutText(bool pair, int low, int high, qint64 coins) {
    // A win ticket names one frame, taken from low, and high is ignored; a pair shows both, as in
    // 3-5.
    return pair ? RaceDayWords::tr("最高払戻 連複 %1-%2 %3")
                      .arg(low)
                      .arg(high)
                      .arg(NumberToText(coins))
                : RaceDayWords::tr("最高払戻 単勝 %1 %2").arg(low).arg(NumberToText(coins));
}
QString NoBestPayoutText() {
    return RaceDayWords::tr("最高払戻 まだ的中がありません");
}
QString NoResultsText() {
    return RaceDayWords::tr("まだ記録がありません。レースが終わるたびに記録されます。");
}
QString SkippedLinesText(int lines) {
    // The count goes to tr() itself, not to arg(): it replaces %n and also picks the plural form
    // in languages that have several.
    return RaceDayWords::tr("壊れた行を %n 行読み飛ばしました。", nullptr, lines);
}
QString CutRecordText() {
    return RaceDayWords::tr("記録が長いため、新しいものだけを表示しています。");
}
QString ResultsUnreadableText(const QString& reason) {
    return RaceDayWords::tr("成績の記録を読めません。\r%1").arg(reason);
}

QString RaceDayManualText() {
    // The adjacent literals join into one string and one translation entry, so changing any
    // character detaches the existing translation and the Japanese shows instead.
    return RaceDayWords::tr(
        "<h3>効果音・もう一度見る・成績</h3>"
        "<p>「色々...."
        "」→「効果音」にチェックがあると、ゲートが開く音、走る馬の足音（馬速度に合わせて鳴ります）"
        "、"
        "最後の直線の歓声、1着の鐘、払戻のコインの音、自分の馬が勝ったときのファンファーレが鳴りま"
        "す。"
        "はじめは入っていて、選んだ設定は次の起動でも使われます。音を出せないときは、音なしでそのま"
        "ま遊べます。</p>"
        "<p>「情報...."
        "」→「もう一度見る」で、最後に払戻まで終わったレースを、同じ馬、同じコース、同じ動き、同じ"
        "着順で、"
        "いまの馬速度と実況と効果音つきでもう一度見られます。途中で1600Mコースに変えたレースもその"
        "ままです。"
        "コイン、馬券、ファイル、レースの数はなにも変わらず、次の出馬表も見なかったときと同じです。"
        "「ゴール前スロー」にチェックを入れると、最後の直線から3着が決まるまでを4分の1の速さで見せ"
        "ます。"
        "レースのボタン（「止める」）かEscapeで止められます。出馬表が出ている間とレース中は見られま"
        "せん。"
        "次に起動したあとも見られます。</p>"
        "<p>「情報....」→「成績...."
        "」で、これまでのレースごとの所持金のグラフ（金を預けた・引き出した印つき）、"
        "単勝と連複それぞれの購入数・的中数・賭け金・払戻金・回収率、最高払戻、自分の馬の出走・着順"
        "・獲得賞金が見られます。"
        "グラフの数字は「所持金の推移」の表にもあります。表は見出しを押すと並べ替えられ、選んだ行は"
        "Ctrl+Cで写せます。"
        "「記録を消す」で、確かめてから初めからやり直せます。</p>");
}

QString ClearResultsButton() {
    return RaceDayWords::tr("記録を消す");
}
QString ClearResultsQuestion() {
    return RaceDayWords::tr("成績の記録をすべて消して、初めからやり直しますか？");
}
QString CloseButton() {
    return RaceDayWords::tr("閉じる");
}

} // namespace gallopa::words
