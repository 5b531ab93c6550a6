// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/start_words.h"

#include "game/files/text_rules.h"
#include "game/words/counts.h"

#include <QCoreApplication>
#include <QDir>

namespace gallopa {

namespace {
struct Start {
    Q_DECLARE_TR_FUNCTIONS(Start)
};

QString why(const GameFolderFault& fault) {
    switch (fault.kind) {
    case GameFolderFault::Kind::NoDataHome:
        //: The desktop names no folder for the programs' data (XDG_DATA_HOME)
        return Start::tr("データフォルダが見つかりません");
    case GameFolderFault::Kind::CannotCreate:
        break;
    }
    if (!fault.detail.isEmpty()) {
        // Qt's own words for a folder it could not make: it names the folder itself.
        return fault.detail;
    }
    //: %1 is the whole path of a folder or file the first run could not make
    return Start::tr("%1 を作れません").arg(QDir::toNativeSeparators(fault.path));
}
} // namespace

QString GameFolderFaultText(const GameFolderFault& fault) {
    //: The game cannot start: %1 says why
    return Start::tr("ゲームのフォルダを用意できません。\r%1").arg(why(fault));
}

QString SecondGameText(const QString& folder) {
    //: %1 is the whole path of the game folder another Gallopa plays in
    return Start::tr("このゲームのフォルダでは、もう一つの Gallopa が遊ばれています。\r"
                     "%1\r"
                     "一つのフォルダで遊べるゲームは一つだけです。"
                     "そちらのウィンドウで続けてください。")
        .arg(folder);
}

BoxWords KeptCoinsBox(qint64 coins, qint64 startPurse) {
    //: The title of the box that offers the coins the last run left in hand
    return {Start::tr("前回のコイン"),
            //: 「終了」 and 「金預けて終了」 are the menu entries that end a game; はい and いいえ
            //: the box's buttons. %1 the coins the last run left in hand, %2 the coins every
            //: game starts with
            Start::tr("前回のゲームは「終了」も「金預けて終了」もしないまま止まりました。\r"
                      "そのとき手元にあったコインは %1 です。\r"
                      "\r"
                      "このコインで続けますか？\r"
                      "はい: 所持金 %1 で始めます\r"
                      "いいえ: 所持金 %2 で始めます（前回のコインはなくなります）",
                      nullptr, PluralCount(coins))
                .arg(NumberToText(coins), NumberToText(startPurse))};
}

} // namespace gallopa
