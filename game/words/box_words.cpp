// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/box_words.h"

#include "game/files/text_rules.h"
#include "game/words/captions.h"
#include "game/words/counts.h"
#include "game/words/file_words.h"

#include <QCoreApplication>

namespace gallopa {

namespace {
struct Boxes {
    Q_DECLARE_TR_FUNCTIONS(Boxes)
};
} // namespace

QString WarningTitle() {
    //: The title of every box that tells of a failure or a refusal
    return Boxes::tr("警告");
}

QString NoMoneyText() {
    //: A ticket button clicked with no coins in hand
    return Boxes::tr("お金がありません");
}

QString TicketLimitText() {
    //: Bet pressed with three tickets already bought for this race
    return Boxes::tr("馬券は３点までです");
}

QString NoHorseFilesText() {
    //: Fewer than six horse files in the game folder to draw a race card from
    return Boxes::tr("ファイルがありません");
}

QString LeftOutHorseText(const FileProblem& problem) {
    //: %1 is a file's name and why it cannot be read as a horse
    return Boxes::tr("%1\rこの馬は出走させず、ほかの馬を選びます").arg(FileProblemText(problem));
}

QString ForcedEndText(const FileProblem& problem) {
    //: %1 is a file's name and why it failed; the game ends after this box
    return Boxes::tr("%1\rプログラムを強制終了します").arg(FileProblemText(problem));
}

QString RetiredOwnHorseText(const QString& name) {
    //: The own horse %1 has run its 20 races
    return Boxes::tr("%1はもう出走できません").arg(name);
}

QString SettingsUnwritableText(const QString& path) {
    //: %1 is the whole path of the settings file Gallopa2.INI
    return Boxes::tr("設定ファイルに書き込めません。\r%1").arg(path);
}

QString HorseRefusalText(HorseRefusal refusal) {
    switch (refusal) {
    case HorseRefusal::NoName:
        return Boxes::tr("馬の名前が記述されていません");
    case HorseRefusal::NameQuote:
        return Boxes::tr("馬の名前に使えない文字があります（\"）");
    case HorseRefusal::NameNotShiftJis:
        return Boxes::tr("馬の名前に Shift-JIS で表せない文字があります");
    case HorseRefusal::NameLineEnd:
        return Boxes::tr("馬の名前に改行は使えません");
    case HorseRefusal::NameControl:
        return Boxes::tr("馬の名前に制御文字は使えません");
    case HorseRefusal::CommentQuote:
        return Boxes::tr("コメントに使えない文字があります（\"）");
    case HorseRefusal::CommentNotShiftJis:
        return Boxes::tr("コメントに Shift-JIS で表せない文字があります");
    case HorseRefusal::CommentLineEnd:
        return Boxes::tr("コメントに改行は使えません");
    case HorseRefusal::CommentControl:
        return Boxes::tr("コメントに制御文字は使えません");
    case HorseRefusal::BadFileName:
        return Boxes::tr("ファイル名が正しくありません。");
    case HorseRefusal::FileNameTooLong:
        return Boxes::tr("ファイル名が長すぎます。");
    case HorseRefusal::OwnHorseRacing:
        break;
    }
    //: 購入 pressed in the horse editor while the own horse's race card stands
    return Boxes::tr("自分の馬のレースが終わるまで購入できません");
}

QString NothingSelectedText() {
    //: 選択削除 pressed in the memorial window with no line selected
    return Boxes::tr("リストから選択されていません。");
}

BoxWords EntryPromptBox(qint64 specialFee, qint64 normalFee) {
    //: The title of the question that enters the own horse, and of the special race's
    //: prize box
    return {Boxes::tr("特別レース"),
            //: はい, いいえ and キャンセル are the names of the box's three buttons; %1 and
            //: %2 are the entry fees
            Boxes::tr("特別レースに出走(%1) >> はい\r"
                      "ノーマルレースに出走(%2) >> いいえ\r"
                      "出走しない >> キャンセル")
                .arg(NumberToText(specialFee), NumberToText(normalFee))};
}

BoxWords OwnHorseSummaryBox(const UmaRecord& r) {
    //: The own horse's starts, as the summary box begins
    const QString starts =
        Boxes::tr("%1戦", nullptr, PluralCount(r.starts)).arg(NumberToText(r.starts));
    //: The own horse's wins, after its starts
    const QString wins = Boxes::tr("%1勝", nullptr, PluralCount(r.wins)).arg(NumberToText(r.wins));
    //: %1 the starts, %2 the wins, then wins, seconds, thirds and the other starts, and the
    //: prize money won so far
    return {r.name,
            Boxes::tr("%1%2 (%3,%4,%5,%6)\r獲得賞金 %7")
                .arg(starts, wins, NumberToText(r.wins), NumberToText(r.seconds),
                     NumberToText(r.thirds), NumberToText(UmaOthers(r)), CurrencyCaption(r.prize))};
}

BoxWords VersionBox() {
    return {Boxes::tr("バージョン情報"), Boxes::tr("Gallopa Version2.2\r"
                                                   "六頭立てのコイン競馬ゲーム\r"
                                                   "企画・プログラム・絵: Gallopa 開発チーム\r"
                                                   "Qt 6 で作られています")};
}

} // namespace gallopa
