// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/command_line_words.h"

#include <QCoreApplication>
#include <QLocale>

namespace gallopa {

namespace {
//: gallopa --help. Keep the options as they are and the lines within 80 columns.
constexpr const char* kHelp = QT_TRANSLATE_NOOP(
    "CommandLine",
    "使い方: gallopa [オプション]...\n"
    "Gallopa、日本のコイン競馬ゲームです。6頭が走り、単勝と連複の馬券を買い、\n"
    "自分の馬を賞金のかかったレースに出します。\n"
    "\n"
    "  -h, --help     このヘルプを出して終わります\n"
    "  -v, --version  版を出して終わります\n"
    "\n"
    "Qt のオプションはほかの Qt のプログラムと同じように使えます。たとえば -style Fusion、\n"
    "-platform wayland、-reverse（Qt の右から左への配置：メニューバーと Qt が並べる窓は\n"
    "左右が入れ替わり、コースとゲーム自身の窓はそのままです）。\n"
    "\n"
    "ゲームのフォルダは、DEFAULT.UMA か *.HOR ファイルのある今のフォルダです。\n"
    "なければ ~/.local/share/gallopa で、初めて起動したときに最初の馬たちが入ります。\n"
    "設定は ~/.config/Gallopa2.INI にあります。\n");
} // namespace

Language TerminalLanguage() {
    // Only the language part of the locale is compared, so ja_JP.UTF-8 gives Japanese whatever its
    // territory or encoding, while de_DE or the plain C locale falls to English.
    return QLocale::system().language() == QLocale::Japanese ? Language::Japanese
                                                             : Language::English;
}

QString CommandLineHelp(Language language) {
    // The context must stay the same as in kHelp's QT_TRANSLATE_NOOP, since translations are filed
    // under context and source text together. The language comes from the caller, so the game's
    // current language is not consulted here.
    return TranslatedText(language, "CommandLine", kHelp);
}

} // namespace gallopa
