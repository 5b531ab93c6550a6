// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/manual_words.h"

#include "game/words/race_day_words.h"

#include "game/words/language.h"

#include <QCoreApplication>

namespace gallopa {

namespace {

// The manual a section at a time, read top to bottom as the player reads it: how a race
// goes, the tickets and their odds, the payouts, the own horse, the special race and the
// offer, the bank, the speed, the keys, the horse files and the records. Every line of the
// Japanese ends in Japanese text or a tag, never inside a word of Latin letters.
constexpr const char* kSections[] = {
    QT_TRANSLATE_NOOP("Manual", R"(<h3>レースの流れ</h3>
<p>「出走馬」を押すと、馬のファイルから6頭が選ばれて出馬表が出ます（馬の名前、その日の調子、成績）。
ボタンは「発走」に変わり、馬券が買えるようになります。半分ほどのレースは1600Mコースになり、
そのときは右の「発走」ボタンで走ります。</p>
<p>「発走」でレースが始まり、馬券はもう買えません。4頭目がゴールしてから10秒後に払戻です。</p>)"),
    QT_TRANSLATE_NOOP("Manual", R"(<h3>馬券とオッズ</h3>
<p>上の枠番ボタン「1」〜「6」で、その馬の馬券の窓が開きます。窓には単勝と、その馬を含む連複5通りが、
オッズといっしょに並びます。</p>
<ul>
<li><b>単勝</b>（「単3」など）：選んだ馬が1着なら当たりです。</li>
<li><b>連複</b>（「3-5」など）：選んだ2頭が1着と2着なら、どちらが先でも当たりです。</li>
</ul>
<p>馬券のボタンを1回押すごとに100コイン賭けます。別の馬券を押すと、それまでの賭け金がそっくりその馬券に移ります。
「Bet」で買い、「Cancel」を押すか窓を閉じれば買いません。買った分は所持金から引かれます。
1レースに買えるのは3枚までで、同じ馬券を2枚買うこともできます。所持金が0のときは賭けられません。</p>
<p>オッズはレースごとに新しく決まります。6頭を能力の合計で順位づけし、1番手は1.1〜2.9倍、2番手は1.1〜3.9倍、
3番手は3.1〜15.9倍、残りの3頭は5.1〜40.9倍の中からくじで選ばれます。連複のオッズは2頭の単勝オッズの和です。
順位が決めるのはオッズの幅だけで、勝つ見込みそのものではありません。</p>
<p>その日の調子はオッズが決まったあとに引かれるので、オッズには表れません。絶好調と好気配は速く、まずまずは少し速く、
変化なしはそのまま、馬体太め・元気ない・イレ込みは遅く走ります。</p>
<p>本当の見込みは、馬券を買える間に「情報....」→「レース分析....」で確かめられます。</p>)"),
    QT_TRANSLATE_NOOP("Manual", R"(<h3>払戻</h3>
<p>まず「払戻」の窓に、そのレースの単勝と連複が100コインあたりいくらになるかが出ます。
続いて当たった馬券ごとに「換金」の窓が出て、オッズ × 賭け金が所持金に入ります。
賭け金が別に戻ることはありません。たとえば4.5倍の単勝に300コインなら1350コインです。</p>)"),
    QT_TRANSLATE_NOOP("Manual", R"(<h3>自分の馬</h3>
<p>「購入....」で自分の馬を買えます：逃げ馬40000、普通馬20000、追い込み馬30000、不特定馬100000。
選べるのは所持金で買える馬だけで、自分の馬のレースの間は買えません。馬の力はタイプの範囲でくじで決まります。
新しい馬を買うと、前の馬は引退して「過去の馬の記録」に残ります。</p>
<p>自分の馬が走るのは特別レースとノーマルレースだけで、そのレースの馬券はありません。
20戦走ると引退で、もう出走できません。新しい馬を買えば、また出走できます。
成績と獲得賞金は「情報....」→「所有馬....」で見られます。</p>)"),
    QT_TRANSLATE_NOOP("Manual", R"(<h3>特別レースと出走のおさそい</h3>
<p>レースとレースの間に「色々....」→「特別出走」を選ぶか、馬券のレースを4回終えるごとに出る問いで、
自分の馬を出走させます。</p>
<table border="1" cellpadding="3" cellspacing="0">
<tr><th></th><th>出走料</th><th>相手</th><th>1着</th><th>2着</th><th>3着</th></tr>
<tr><td>はい：特別レース</td><td>5000</td><td>ゲームの中の5頭</td><td>1,000,000</td><td>400,000</td><td>100,000</td></tr>
<tr><td>いいえ：ノーマルレース</td><td>2000</td><td>馬のファイルの5頭</td><td>100,000</td><td>30,000</td><td>10,000</td></tr>
</table>
<p>4着より後ろは「惨敗」で、賞金はありません。「キャンセル」なら出走しません。
出走料が足りないときは、同じ問いがもう一度出ます。自分の馬のレースは4回の数に入りません。</p>)"),
    QT_TRANSLATE_NOOP("Manual", R"(<h3>銀行</h3>
<p>コインは設定ファイルの銀行に置いておけます。銀行はコインを<b>しまって戻す</b>だけで、足し算はしません。</p>
<ul>
<li>「金を預ける」：所持金が銀行の額になり、所持金は0になります。銀行にあった額は上書きされます。</li>
<li>「金を引き出す」：銀行の額が所持金になります。いまの所持金に足されるのではなく、置き換わります。銀行は0になります。</li>
<li>「金預けて終了」（Ctrl+A）：所持金で銀行の額を置き換えてから終わります。</li>
<li>「終了」（Ctrl+Q）やウィンドウを閉じると、預けていないコインはなくなります。</li>
</ul>
<p>預けたあとは引き出すまで「金を預ける」と「金預けて終了」は選べません（「終了」で終えても、預けたコインは銀行に残ります）。
引き出したあとは、預けるまで「金を引き出す」は選べません。</p>
<p>起動するたびに所持金は10000から始まります。前に預けたコインは「金を引き出す」で戻り、その10000と置き換わります。
起動してすぐ「金を預ける」を選ぶと、銀行の額がその10000で上書きされるので、先に引き出してください。</p>)"),
    QT_TRANSLATE_NOOP("Manual", R"(<h3>馬速度</h3>
<p>「馬速度....」の0.3秒〜0.7秒は、馬が1歩進む間隔です。小さいほど速く、大きいほどゆっくり走ります。
0.3秒がいちばん速く、0.7秒がいちばん遅く、はじめは0.5秒です。レース中に変えても、次の1歩から変わります。
選んだ速さは「金預けて終了」か「終了」で終えたときに保存され、次に起動したときも使われます。</p>)"),
    QT_TRANSLATE_NOOP("Manual", R"(<h3>キー</h3>
<ul>
<li>Enter：フォーカスのあるボタンを押します。ボタンにフォーカスがないときは、見えているレースのボタン
（「出走馬」「発走」、1600Mコースなら右の「発走」）を押します。</li>
<li>Tab：レースのボタン、1600Mのボタン、枠番ボタン1〜6の順に移ります。</li>
<li>馬券の窓：Enterで「Bet」、Escapeで「Cancel」です。</li>
<li>馬を作る窓と記録の窓：Escapeで、何も書かずに閉じます。</li>
<li>Ctrl+A「金預けて終了」、Ctrl+Q「終了」、Ctrl+V「バージョン情報」。</li>
<li>F1：どの窓からでも、この「遊び方」を開きます。</li>
<li>「もう一度見る」の間：Escapeで止めます。</li>
<li>この窓：Escapeか「閉じる」で閉じます。</li>
</ul>)"),
    QT_TRANSLATE_NOOP("Manual", R"(<h3>馬のファイルと記録</h3>
<p>「色々....」→「馬を作成....」で新しい馬のファイルを作ると、次の出馬表から選ばれるようになります。
勝ち馬は「過去の勝ち馬....」、引退した自分の馬は「過去の馬の記録....」で見られます。</p>)"),
};

} // namespace

QString ManualText() {
    QString text;
    for (const char* section : kSections) {
        text += QCoreApplication::translate("Manual", section);
    }
    text += words::RaceDayManualText();
    // The lines are broken for the source's sake. In a Japanese paragraph a line break
    // would show as a space; between English words it must.
    if (CurrentLanguage() == Language::Japanese) {
        text.remove(u'\n');
    }
    return text;
}

} // namespace gallopa
