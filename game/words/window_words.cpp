// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/window_words.h"

#include <QCoreApplication>

namespace gallopa {

namespace {

struct Windows {
    Q_DECLARE_TR_FUNCTIONS(Windows)
};

struct Fixed {
    const char* window;
    // The controls that show the text, their names a space apart; "" is the window itself.
    const char* controls;
    // The text, and what the translator is told of it.
    struct {
        const char* source;
        const char* comment;
    } text;
};

// clang-format off
constexpr Fixed kFixed[] = {
    // The race window and its menus.
    {"frmTurf", "", QT_TRANSLATE_NOOP3("frmTurf", "GallopaVer2.2", "the race window's title")},
    {"frmTurf", "mnuSystem", QT_TRANSLATE_NOOP3("frmTurf", "色々....", "the first menu: the bank, the own horse's entry, the end")},
    {"frmTurf", "mnuSystemUmaMenu", QT_TRANSLATE_NOOP3("frmTurf", "馬を作成....", "a submenu: create a horse file of a running type")},
    {"frmTurf", "mnuSystemUma(0)", QT_TRANSLATE_NOOP3("frmTurf", "逃げタイプ....", "create a front-runner")},
    {"frmTurf", "mnuSystemUma(1)", QT_TRANSLATE_NOOP3("frmTurf", "普通タイプ....", "create an all-rounder")},
    {"frmTurf", "mnuSystemUma(2)", QT_TRANSLATE_NOOP3("frmTurf", "追い込みタイプ....", "create a closer")},
    {"frmTurf", "mnuSystemUma(3)", QT_TRANSLATE_NOOP3("frmTurf", "不特定タイプ....", "create a horse of no type")},
    {"frmTurf", "mnuSystems(1)", QT_TRANSLATE_NOOP3("frmTurf", "金を預ける", "put the coins in hand in the bank")},
    {"frmTurf", "mnuSystems(2)", QT_TRANSLATE_NOOP3("frmTurf", "金を引き出す", "take the banked coins back")},
    {"frmTurf", "mnuSystems(3)", QT_TRANSLATE_NOOP3("frmTurf", "特別出走", "enter the own horse in a race")},
    {"frmTurf", "mnuSystems(5)", QT_TRANSLATE_NOOP3("frmTurf", "金預けて終了", "bank the coins in hand and quit")},
    {"frmTurf", "mnuSystems(6)", QT_TRANSLATE_NOOP3("frmTurf", "終了", "quit; the coins in hand are lost")},
    {"frmTurf", "mnuJikkyou", QT_TRANSLATE_NOOP3("frmTurf", "実況", "switches the race commentary spoken aloud")},
    {"frmTurf", "mnuKoukaon", QT_TRANSLATE_NOOP3("frmTurf", "効果音", "switches the sound effects: gates, hooves, crowd, bell, coins")},
    {"frmTurf", "mnuKounyuu", QT_TRANSLATE_NOOP3("frmTurf", "購入....", "the menu that buys an own horse")},
    {"frmTurf", "mnuKounyuus(0)", QT_TRANSLATE_NOOP3("frmTurf", "逃げ馬(40000)....", "buy a front-runner for 40000 coins")},
    {"frmTurf", "mnuKounyuus(1)", QT_TRANSLATE_NOOP3("frmTurf", "普通馬(20000)....", "buy an all-rounder for 20000 coins")},
    {"frmTurf", "mnuKounyuus(2)", QT_TRANSLATE_NOOP3("frmTurf", "追い込み馬(30000)....", "buy a closer for 30000 coins")},
    {"frmTurf", "mnuKounyuus(3)", QT_TRANSLATE_NOOP3("frmTurf", "不特定馬(100000)....", "buy a horse of no type for 100000 coins")},
    {"frmTurf", "mnuUmaSokudo", QT_TRANSLATE_NOOP3("frmTurf", "馬速度....", "the menu of the race speeds")},
    {"frmTurf", "mnuVersion", QT_TRANSLATE_NOOP3("frmTurf", "情報....", "the menu of the records, the views and the manual")},
    {"frmTurf", "mnuVersions(0)", QT_TRANSLATE_NOOP3("frmTurf", "所有馬....", "the own horse's record")},
    {"frmTurf", "mnuVersions(1)", QT_TRANSLATE_NOOP3("frmTurf", "過去の馬の記録....", "the memorial of retired own horses")},
    {"frmTurf", "mnuVersions(2)", QT_TRANSLATE_NOOP3("frmTurf", "過去の勝ち馬....", "the winners of past races")},
    {"frmTurf", "mnuVersions(3)", QT_TRANSLATE_NOOP3("frmTurf", "バージョン情報....", "about the game")},
    {"frmTurf", "mnuBaken", QT_TRANSLATE_NOOP3("frmTurf", "馬券....", "the tickets bought for this race")},
    {"frmTurf", "mnuUmaInfo", QT_TRANSLATE_NOOP3("frmTurf", "オッズ表....", "the odds board")},
    {"frmTurf", "mnuVersions(4)", QT_TRANSLATE_NOOP3("frmTurf", "レース分析....", "the race analysis: the true chances of the card")},
    {"frmTurf", "mnuMouIchido", QT_TRANSLATE_NOOP3("frmTurf", "もう一度見る", "the last race shown again, exactly as it ran")},
    {"frmTurf", "mnuGoalMaeSlow", QT_TRANSLATE_NOOP3("frmTurf", "ゴール前スロー", "a checkable entry: the last straight of a replay at a quarter of the speed")},
    {"frmTurf", "mnuSeiseki", QT_TRANSLATE_NOOP3("frmTurf", "成績....", "the player's record: the purse over the races, the tickets' returns")},
    {"frmTurf", "mnuManual", QT_TRANSLATE_NOOP3("frmTurf", "遊び方....", "the manual")},

    // A bet window.
    {"frmBet", "", QT_TRANSLATE_NOOP3("frmBet", "Bet On...", "a bet window's title")},
    {"frmBet", "Label2 Label3 Label4 Label5 Label6 Label7", QT_TRANSLATE_NOOP3("frmBet", "所持金", "before the coins in hand")},
    {"frmBet", "cmdCancel", QT_TRANSLATE_NOOP3("frmBet", "Cancel", "closes the window, buying nothing")},
    {"frmBet", "cmdBet", QT_TRANSLATE_NOOP3("frmBet", "Bet", "buys the ticket")},

    // The views beside the race window.
    {"frmBaken", "", QT_TRANSLATE_NOOP3("frmBaken", "馬券", "the title of the window of the race's three tickets")},
    {"frmUmaInfo", "", QT_TRANSLATE_NOOP3("frmUmaInfo", "Odds", "the odds board's title")},

    // The history windows.
    {"frmPast", "", QT_TRANSLATE_NOOP3("frmPast", "過去の勝ち馬", "the winners window's title")},
    {"frmPast", "cmdclose", QT_TRANSLATE_NOOP3("frmPast", "閉じる", "closes the window")},
    {"frmPast", "cmddel2", QT_TRANSLATE_NOOP3("frmPast", "記録消去", "clears the winners file")},
    {"frmMemorial", "", QT_TRANSLATE_NOOP3("frmMemorial", "過去の馬の記録", "the memorial window's title")},
    {"frmMemorial", "cmdclose", QT_TRANSLATE_NOOP3("frmMemorial", "閉じる", "closes the window")},
    {"frmMemorial", "cmddel", QT_TRANSLATE_NOOP3("frmMemorial", "選択削除", "deletes the selected line")},

    // The horse editor.
    {"frmMake", "Label1", QT_TRANSLATE_NOOP3("frmMake", "馬の名前", "the label of the horse's name")},
    {"frmMake", "Label3", QT_TRANSLATE_NOOP3("frmMake", "ファイル名", "the label of the horse file's name")},
    {"frmMake", "Label2", QT_TRANSLATE_NOOP3("frmMake", "コメント", "the label of the horse's comment")},
    {"frmMake", "cmdCancel", QT_TRANSLATE_NOOP3("frmMake", "Cancel", "closes the editor, writing nothing")},

    // The manual and the race analysis.
    {"frmManual", "", QT_TRANSLATE_NOOP3("frmManual", "遊び方", "the manual's title, and what a screen reader calls its text")},
    {"frmManual", "cmdClose", QT_TRANSLATE_NOOP3("frmManual", "閉じる", "closes the manual")},
    {"frmAnalysis", "", QT_TRANSLATE_NOOP3("frmAnalysis", "レース分析", "the race analysis window's title")},
    {"frmAnalysis", "cmdSaveCsv", QT_TRANSLATE_NOOP3("frmAnalysis", "CSVで保存....", "saves the figures as a CSV file")},
};
// clang-format on

bool listed(const char* controls, QStringView control) {
    const QString names = QString::fromLatin1(controls);
    if (control.isEmpty()) {
        return names.isEmpty();
    }
    for (QStringView name : QStringView(names).split(u' ')) {
        if (name == control) {
            return true;
        }
    }
    return false;
}

} // namespace

QString ControlText(QStringView window, QStringView control) {
    for (const Fixed& f : kFixed) {
        if (window == QLatin1String(f.window) && listed(f.controls, control)) {
            return QCoreApplication::translate(f.window, f.text.source, f.text.comment);
        }
    }
    return {};
}

QString EditorConfirmCaption(EditorMode mode) {
    //: The horse editor's confirm button: write the horse file, or buy the horse as the
    //: own horse
    return mode == EditorMode::Create ? Windows::tr("作成") : Windows::tr("購入");
}

QString OkButtonText() {
    return Windows::tr("OK");
}

QString YesButtonText() {
    //: A question box's button; the entry prompt's text names it
    return Windows::tr("はい");
}

QString NoButtonText() {
    //: A question box's button; the entry prompt's text names it
    return Windows::tr("いいえ");
}

QString CancelButtonText() {
    //: A question box's button; the entry prompt's text names it
    return Windows::tr("キャンセル");
}

QString NoSpeechEngineText() {
    //: The tooltip and accessible description of the disabled 「実況」 entry: Qt has no speech engine at all
    return Windows::tr("音声合成のエンジンが入っていません");
}

QString SpeechServiceTroubleText(const QString& detail) {
    //: The tooltip and accessible description of the disabled 「実況」 entry: the desktop's speech service failed
    const QString why = Windows::tr("音声合成サービスが使えません");
    //: The speech service failed, and Qt's own words say why (%1 why, %2 Qt's words)
    return detail.isEmpty() ? why : Windows::tr("%1（%2）").arg(why, detail);
}

} // namespace gallopa
