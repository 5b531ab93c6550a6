// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/lifecycle_words.h"

#include <QCoreApplication>

namespace gallopa {

// Each text is looked up by its Japanese source under "LifecycleWords" and filled in afterwards,
// so a translation may reorder the placeholders, but a changed source no longer finds its old
// translation.
QString OtherComputerTitle() {
    return QCoreApplication::translate("LifecycleWords", "別のコンピュータのゲーム");
}

QString OtherComputerQuestion(const QString& host, qint64 process, const QString& folder,
                              const QString& lockPath) {
    // One arg call fills all four places in a single pass: a folder named "a%4" stays as it is,
    // where chained calls would put lockPath into it. That overload takes only strings, hence
    // QString::number.
    return QCoreApplication::translate(
               "LifecycleWords",
               "このゲームのフォルダでは、別のコンピュータ「%1」の Gallopa（プロセス %2）が"
               "遊んでいることになっています。\r"
               "%3\r"
               "\r"
               "そのゲームがもう終わっているなら、このコンピュータで遊べます。\r"
               "はい: このコンピュータで遊びます（%4 を引き継ぎます）\r"
               "いいえ: 遊ばずに終わります")
        .arg(host, QString::number(process), folder, lockPath);
}

QString NotALockText(const QString& lockPath) {
    return QCoreApplication::translate(
               "LifecycleWords",
               "ゲームのフォルダのロックファイルの名前に、ファイルではないもの（フォルダや"
               "リンク）があります。\r"
               "%1\r"
               "これを消すか別の名前に変えてから、もう一度起動してください。")
        .arg(lockPath);
}

QString GuardOffText(const QString& path, const QString& reason) {
    // Here too a "%2" inside path is left alone, not replaced by reason.
    return QCoreApplication::translate(
               "LifecycleWords",
               "手元のコインを記録する保存先に書き込めません。\r"
               "%1: %2\r"
               "このまま遊べますが、ゲームが途中で止まると、預けていないコインはなくなります。")
        .arg(path, reason);
}

} // namespace gallopa
