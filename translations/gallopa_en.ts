<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Accessible</name>
    <message>
        <source>単勝 %1倍</source>
        <extracomment>A frame&apos;s win odds, told after its horse: %1 the odds</extracomment>
        <translation>win odds %1</translation>
    </message>
    <message>
        <source>%1枠 %2</source>
        <extracomment>Frame %1 and its horse %2</extracomment>
        <translation>Frame %1, %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>ticket</comment>
        <extracomment>A ticket: its kind (win or quinella), then what it is on</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 %2倍</source>
        <extracomment>A ticket and its odds %2</extracomment>
        <translation>%1 at %2</translation>
    </message>
    <message>
        <source>賭け金 %1</source>
        <extracomment>The coins staked on a ticket</extracomment>
        <translation>Stake %1</translation>
    </message>
    <message>
        <source>所持金 %1</source>
        <extracomment>The coins in hand</extracomment>
        <translation>Coins in hand %1</translation>
    </message>
    <message>
        <source>%1番の馬</source>
        <extracomment>The picture of the runner in frame %1</extracomment>
        <translation>Runner %1</translation>
    </message>
    <message>
        <source>馬券%1 %2</source>
        <extracomment>A slot of the ticket holder: slot %1 and the ticket in it, %2</extracomment>
        <translation>Ticket %1: %2</translation>
    </message>
    <message>
        <source>なし</source>
        <extracomment>A free slot of the ticket holder</extracomment>
        <translation>none</translation>
    </message>
    <message>
        <source>1着 %1</source>
        <extracomment>A place as it fills, %1 its label: the horse that passed the post first</extracomment>
        <translation>1st %1</translation>
    </message>
    <message>
        <source>2着 %1</source>
        <extracomment>The horse that passed the post second</extracomment>
        <translation>2nd %1</translation>
    </message>
    <message>
        <source>3着 %1</source>
        <extracomment>The horse that passed the post third</extracomment>
        <translation>3rd %1</translation>
    </message>
</context>
<context>
    <name>Analysis</name>
    <message>
        <source>%1 期待値が最も高い券: 単%2 %3枚、%4-%5 %6枚</source>
        <extracomment>Under the tables: the win ticket on frame %2 and the quinella %4-%5 that return the most for 100 coins on average (%3 and %6 coins); %1 is the mark ★</extracomment>
        <translation>%1 Best expected return: win %2, %3 coins; quinella %4-%5, %6 coins</translation>
    </message>
    <message>
        <source>連複</source>
        <extracomment>The quinella table&apos;s headings: the pair, its odds on the board, the chance it hits, the fair odds, what 100 coins on it return on average
----------
The two tables as a screen reader names them: win tickets, quinellas</extracomment>
        <translation>Quinella</translation>
    </message>
    <message>
        <source>オッズ</source>
        <translation>Odds</translation>
    </message>
    <message>
        <source>的中率</source>
        <translation>Hit chance</translation>
    </message>
    <message>
        <source>適正オッズ</source>
        <translation>Fair odds</translation>
    </message>
    <message>
        <source>100枚の期待値</source>
        <translation>Return on 100</translation>
    </message>
    <message>
        <source>枠</source>
        <extracomment>The win table&apos;s headings: the frame, the horse, its win odds on the board, the chance it wins, the fair odds, what 100 coins on it return on average</extracomment>
        <translation>Frame</translation>
    </message>
    <message>
        <source>馬名</source>
        <translation>Horse</translation>
    </message>
    <message>
        <source>単勝オッズ</source>
        <translation>Win odds</translation>
    </message>
    <message>
        <source>勝率</source>
        <translation>Win chance</translation>
    </message>
    <message>
        <source>単勝</source>
        <translation>Win</translation>
    </message>
    <message>
        <source>期待値が最も高い券</source>
        <extracomment>What a screen reader says of the row of the best ticket</extracomment>
        <translation>the best expected return</translation>
    </message>
    <message numerus="yes">
        <source>%1 / %2 レース</source>
        <extracomment>The races counted so far (%1) of those the analysis runs (%2)</extracomment>
        <translation>
            <numerusform>%1 / %2 race</numerusform>
            <numerusform>%1 / %2 races</numerusform>
        </translation>
    </message>
    <message>
        <source>分析の進み具合</source>
        <extracomment>The progress bar of the analysis, as a screen reader names it</extracomment>
        <translation>Analysis progress</translation>
    </message>
    <message>
        <source>レース分析をCSVで保存</source>
        <extracomment>The title of the file dialog of 「CSVで保存....」</extracomment>
        <translation>Save the Race Analysis as CSV</translation>
    </message>
    <message>
        <source>レース分析.csv</source>
        <extracomment>The name the file dialog suggests for the saved figures</extracomment>
        <translation>race-analysis.csv</translation>
    </message>
</context>
<context>
    <name>Boxes</name>
    <message>
        <source>警告</source>
        <extracomment>The title of every box that tells of a failure or a refusal</extracomment>
        <translation>Warning</translation>
    </message>
    <message>
        <source>お金がありません</source>
        <extracomment>A ticket button clicked with no coins in hand</extracomment>
        <translation>You have no coins to stake.</translation>
    </message>
    <message>
        <source>馬券は３点までです</source>
        <extracomment>Bet pressed with three tickets already bought for this race</extracomment>
        <translation>You can buy three tickets a race, no more.</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <extracomment>Fewer than six horse files in the game folder to draw a race card from</extracomment>
        <translation>There are not enough horse files to draw a race card from.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>この馬は出走させず、ほかの馬を選びます</source>
        <extracomment>%1 is a file&apos;s name and why it cannot be read as a horse</extracomment>
        <translation>%1<byte value="xd"/>This horse is left out, and another one is drawn in its place.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>プログラムを強制終了します</source>
        <extracomment>%1 is a file&apos;s name and why it failed; the game ends after this box</extracomment>
        <translation>%1<byte value="xd"/>The game has to end now.</translation>
    </message>
    <message>
        <source>%1はもう出走できません</source>
        <extracomment>The own horse %1 has run its 20 races</extracomment>
        <translation>%1 has run its 20 races and cannot start again.</translation>
    </message>
    <message>
        <source>設定ファイルに書き込めません。<byte value="xd"/>%1</source>
        <extracomment>%1 is the whole path of the settings file Gallopa2.INI</extracomment>
        <translation>The settings file cannot be written.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>馬の名前が記述されていません</source>
        <translation>Please give the horse a name.</translation>
    </message>
    <message>
        <source>馬の名前に使えない文字があります（&quot;）</source>
        <translation>A horse&apos;s name cannot hold a double quote (&quot;).</translation>
    </message>
    <message>
        <source>馬の名前に Shift-JIS で表せない文字があります</source>
        <translation>The horse&apos;s name holds a character that Shift-JIS cannot store.</translation>
    </message>
    <message>
        <source>馬の名前に改行は使えません</source>
        <translation>A horse&apos;s name cannot hold a line break.</translation>
    </message>
    <message>
        <source>馬の名前に制御文字は使えません</source>
        <translation>A horse&apos;s name cannot hold a control character.</translation>
    </message>
    <message>
        <source>コメントに使えない文字があります（&quot;）</source>
        <translation>A comment cannot hold a double quote (&quot;).</translation>
    </message>
    <message>
        <source>コメントに Shift-JIS で表せない文字があります</source>
        <translation>The comment holds a character that Shift-JIS cannot store.</translation>
    </message>
    <message>
        <source>コメントに改行は使えません</source>
        <translation>A comment cannot hold a line break.</translation>
    </message>
    <message>
        <source>コメントに制御文字は使えません</source>
        <translation>A comment cannot hold a control character.</translation>
    </message>
    <message>
        <source>ファイル名が正しくありません。</source>
        <translation>That is not a file name a horse file can have.</translation>
    </message>
    <message>
        <source>ファイル名が長すぎます。</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>自分の馬のレースが終わるまで購入できません</source>
        <extracomment>購入 pressed in the horse editor while the own horse&apos;s race card stands</extracomment>
        <translation>You cannot buy a horse until your own horse&apos;s race is over.</translation>
    </message>
    <message>
        <source>リストから選択されていません。</source>
        <extracomment>選択削除 pressed in the memorial window with no line selected</extracomment>
        <translation>Select a line in the list first.</translation>
    </message>
    <message>
        <source>特別レース</source>
        <extracomment>The title of the question that enters the own horse, and of the special race&apos;s prize box</extracomment>
        <translation>Special Race</translation>
    </message>
    <message>
        <source>特別レースに出走(%1) &gt;&gt; はい<byte value="xd"/>ノーマルレースに出走(%2) &gt;&gt; いいえ<byte value="xd"/>出走しない &gt;&gt; キャンセル</source>
        <extracomment>はい, いいえ and キャンセル are the names of the box&apos;s three buttons; %1 and %2 are the entry fees</extracomment>
        <translation>Enter the special race (fee %1) &gt;&gt; Yes<byte value="xd"/>Enter the normal race (fee %2) &gt;&gt; No<byte value="xd"/>Do not enter &gt;&gt; Cancel</translation>
    </message>
    <message numerus="yes">
        <source>%1戦</source>
        <extracomment>The own horse&apos;s starts, as the summary box begins</extracomment>
        <translation>
            <numerusform>%1 start</numerusform>
            <numerusform>%1 starts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1勝</source>
        <extracomment>The own horse&apos;s wins, after its starts</extracomment>
        <translation>
            <numerusform>%1 win</numerusform>
            <numerusform>%1 wins</numerusform>
        </translation>
    </message>
    <message>
        <source>%1%2 (%3,%4,%5,%6)<byte value="xd"/>獲得賞金 %7</source>
        <extracomment>%1 the starts, %2 the wins, then wins, seconds, thirds and the other starts, and the prize money won so far</extracomment>
        <translation>%1, %2 (%3,%4,%5,%6)<byte value="xd"/>Prize money won: %7</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About Gallopa</translation>
    </message>
    <message>
        <source>Gallopa Version2.2<byte value="xd"/>六頭立てのコイン競馬ゲーム<byte value="xd"/>企画・プログラム・絵: Gallopa 開発チーム<byte value="xd"/>Qt 6 で作られています</source>
        <translation>Gallopa Version 2.2<byte value="xd"/>A coin horse-racing game for six runners<byte value="xd"/>Idea, program and pictures: the Gallopa developers<byte value="xd"/>Made with Qt 6</translation>
    </message>
</context>
<context>
    <name>Captions</name>
    <message>
        <source>発走</source>
        <extracomment>cmdRace while a betting card stands: starts its race</extracomment>
        <translation>Start</translation>
    </message>
    <message>
        <source>ノーマル発走</source>
        <extracomment>cmdRace: starts the own horse&apos;s normal race</extracomment>
        <translation>Start Normal</translation>
    </message>
    <message>
        <source>特別発走</source>
        <extracomment>cmdRace: starts the own horse&apos;s special race</extracomment>
        <translation>Start Special</translation>
    </message>
    <message>
        <source>出走馬</source>
        <extracomment>cmdRace while no card stands: draws the next race card</extracomment>
        <translation>Next Race</translation>
    </message>
    <message>
        <source>1600M</source>
        <extracomment>cmdRace2 on the standard course: moves the field to the 1600M start</extracomment>
        <translation>1600M</translation>
    </message>
    <message>
        <source>単%1</source>
        <extracomment>A win ticket on frame %1, as its button and the ticket holder show it</extracomment>
        <translation>Win %1</translation>
    </message>
    <message>
        <source>単勝</source>
        <extracomment>The kinds of ticket: a win ticket on one frame, a quinella on two</extracomment>
        <translation>Win</translation>
    </message>
    <message>
        <source>連複</source>
        <translation>Quinella</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>ticket and odds</comment>
        <extracomment>The odds board: a win ticket (%1) and its odds (%2)</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1.%2</source>
        <extracomment>A place label: the frame, then the horse&apos;s name</extracomment>
        <translation>%1.%2</translation>
    </message>
    <message>
        <source>絶好調</source>
        <translation>Top form</translation>
    </message>
    <message>
        <source>好気配</source>
        <translation>Keen</translation>
    </message>
    <message>
        <source>まずまず</source>
        <translation>Fair</translation>
    </message>
    <message>
        <source>変化なし</source>
        <translation>As usual</translation>
    </message>
    <message>
        <source>馬体太め</source>
        <translation>Heavy</translation>
    </message>
    <message>
        <source>元気ない</source>
        <translation>Listless</translation>
    </message>
    <message>
        <source>イレ込み</source>
        <translation>Fretful</translation>
    </message>
    <message>
        <source>逃げタイプ</source>
        <extracomment>The running types: a front-runner, an all-rounder, a closer, and one of no type</extracomment>
        <translation>Front-runner</translation>
    </message>
    <message>
        <source>普通タイプ</source>
        <translation>All-rounder</translation>
    </message>
    <message>
        <source>追い込みタイプ</source>
        <translation>Closer</translation>
    </message>
    <message>
        <source>不特定タイプ</source>
        <translation>Wildcard</translation>
    </message>
    <message>
        <source>(%1,%2,%3,%4) %5</source>
        <extracomment>A horse&apos;s record on the race card: wins, seconds, thirds, the other starts, and the comment its file holds</extracomment>
        <translation>(%1,%2,%3,%4) %5</translation>
    </message>
    <message>
        <source>%1秒</source>
        <extracomment>A speed entry: the seconds between two steps of a runner</extracomment>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>使い方: gallopa [オプション]...
Gallopa、日本のコイン競馬ゲームです。6頭が走り、単勝と連複の馬券を買い、
自分の馬を賞金のかかったレースに出します。

  -h, --help     このヘルプを出して終わります
  -v, --version  版を出して終わります

Qt のオプションはほかの Qt のプログラムと同じように使えます。たとえば -style Fusion、
-platform wayland、-reverse（Qt の右から左への配置：メニューバーと Qt が並べる窓は
左右が入れ替わり、コースとゲーム自身の窓はそのままです）。

ゲームのフォルダは、DEFAULT.UMA か *.HOR ファイルのある今のフォルダです。
なければ ~/.local/share/gallopa で、初めて起動したときに最初の馬たちが入ります。
設定は ~/.config/Gallopa2.INI にあります。
</source>
        <extracomment>gallopa --help. Keep the options as they are and the lines within 80 columns.</extracomment>
        <translation>Usage: gallopa [OPTION]...
Gallopa, a Japanese coin horse-racing game: six runners, win and quinella tickets,
an own horse that races for prizes.

  -h, --help     show this help and exit
  -v, --version  show the version and exit

Qt&apos;s own options work as in every Qt program, for example -style Fusion,
-platform wayland or -reverse (Qt&apos;s right-to-left layout: the menu bar and the
windows Qt lays out mirrored, the track and the game&apos;s own windows as they are).

The game folder is the current folder when it holds DEFAULT.UMA or a *.HOR file,
otherwise ~/.local/share/gallopa, filled with the starter horses on the first run.
The settings are kept in ~/.config/Gallopa2.INI.
</translation>
    </message>
</context>
<context>
    <name>Commentary</name>
    <message>
        <source>%1わく</source>
        <extracomment>A frame as the commentary calls it: %1 is the frame&apos;s number, spoken</extracomment>
        <translation>number %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>frame and name</comment>
        <extracomment>A frame and its horse: %1 the frame as called above, %2 the horse&apos;s name</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>れんぷく %1の %2</source>
        <extracomment>A quinella ticket on two frames, spoken</extracomment>
        <translation>quinella %1 and %2</translation>
    </message>
    <message>
        <source>たんしょう %1</source>
        <extracomment>A win ticket on one frame, spoken</extracomment>
        <translation>win %1</translation>
    </message>
    <message>
        <source>とくべつレース しゅつばひょう</source>
        <extracomment>Said before the frames of a newly drawn card: the own horse&apos;s special race</extracomment>
        <translation>The special race card</translation>
    </message>
    <message>
        <source>ノーマルレース しゅつばひょう</source>
        <extracomment>The own horse&apos;s normal race</extracomment>
        <translation>The normal race card</translation>
    </message>
    <message>
        <source>しゅつばひょう</source>
        <extracomment>An ordinary betting race</extracomment>
        <translation>The race card</translation>
    </message>
    <message>
        <source>%1 せんろっぴゃくメートル</source>
        <extracomment>%1 is the heading above; the card runs on the 1600 metre course</extracomment>
        <translation>%1, over 1600 metres</translation>
    </message>
    <message>
        <source>%1 たんしょう %2ばい</source>
        <extracomment>%1 a frame, its horse and its condition, %2 its win odds</extracomment>
        <translation>%1, win odds %2</translation>
    </message>
    <message>
        <source>%1 じぶんのうま</source>
        <extracomment>%1 a frame and its horse: the player&apos;s own horse</extracomment>
        <translation>%1, your horse</translation>
    </message>
    <message>
        <source>はっそう</source>
        <extracomment>The race starts</extracomment>
        <translation>And they&apos;re off!</translation>
    </message>
    <message>
        <source>だいいちコーナー せんとうは %1</source>
        <extracomment>%1, a frame and its horse, leads at the first bend</extracomment>
        <translation>At the first bend, %1 leads</translation>
    </message>
    <message>
        <source>だいにコーナー せんとうは %1</source>
        <extracomment>%1 leads at the second bend</extracomment>
        <translation>At the second bend, %1 leads</translation>
    </message>
    <message>
        <source>さいごの ちょくせん せんとうは %1</source>
        <extracomment>%1 leads on the last straight</extracomment>
        <translation>Into the final straight, %1 in front</translation>
    </message>
    <message>
        <source>いっちゃく %1</source>
        <extracomment>%1, a frame and its horse, passed the post first</extracomment>
        <translation>First past the post, %1</translation>
    </message>
    <message>
        <source>にちゃく %1</source>
        <extracomment>%1 passed the post second</extracomment>
        <translation>Second, %1</translation>
    </message>
    <message>
        <source>さんちゃく %1</source>
        <extracomment>%1 passed the post third</extracomment>
        <translation>Third, %1</translation>
    </message>
    <message>
        <source>ぜっこうちょう</source>
        <extracomment>The conditions of the day as the commentary says them (絶好調, 好気配, まずまず, 変化なし, 馬体太め, 元気ない, イレ込み), in words of a sentence</extracomment>
        <translation>top form</translation>
    </message>
    <message>
        <source>こうけはい</source>
        <translation>keen</translation>
    </message>
    <message>
        <source>まずまず</source>
        <translation>fair</translation>
    </message>
    <message>
        <source>ばたいふとめ</source>
        <translation>heavy</translation>
    </message>
    <message>
        <source>げんきない</source>
        <translation>listless</translation>
    </message>
    <message>
        <source>いれこみ</source>
        <translation>fretful</translation>
    </message>
    <message>
        <source>へんかなし</source>
        <translation>as usual</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>runner and condition</comment>
        <extracomment>%1 a frame and its horse, %2 its condition of the day</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>ばけん %1、%2 しょじきん %3</source>
        <extracomment>A ticket bought: %1 what it is on, %2 its stake, %3 the coins left in hand</extracomment>
        <translation>Ticket bought: %1 for %2. %3 coins left</translation>
    </message>
    <message>
        <source>かけきん %1 しょじきん %2</source>
        <extracomment>A ticket button clicked in a bet window: %1 the stake so far, %2 the window&apos;s purse</extracomment>
        <translation>Stake %1, coins in hand %2</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>シンボリックリンク</source>
        <translation>a symbolic link</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>名前付きパイプ</source>
        <translation>a named pipe</translation>
    </message>
    <message>
        <source>デバイス</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>特殊なファイル</source>
        <translation>a special file</translation>
    </message>
    <message>
        <source>通常のファイルではありません（%1）。ゲームのファイルとして使えません</source>
        <extracomment>%1 names what stands under the file&apos;s name: a link, a folder, a pipe, ...</extracomment>
        <translation>Not a regular file (%1): it cannot serve as a game file</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（%1 MiB まで）</source>
        <extracomment>%1 is the most a game file may hold, in MiB</extracomment>
        <translation>The file is too large (a game file holds at most %1 MiB)</translation>
    </message>
    <message>
        <source>馬のデータが足りません（%1 項目のうち %2 項目）</source>
        <extracomment>A horse file too short: %2 of the %1 values a horse needs</extracomment>
        <translation>Not a whole horse: %2 of the %1 values a horse needs</translation>
    </message>
    <message>
        <source>Shift-JIS で表せない文字があります</source>
        <translation>It holds a character that Shift-JIS cannot store</translation>
    </message>
    <message>
        <source>Shift-JIS として読めない文字があります</source>
        <translation>It holds bytes that cannot be read as Shift-JIS</translation>
    </message>
    <message>
        <source>改行を含む値は書けません</source>
        <translation>A value holding a line break cannot be written</translation>
    </message>
    <message>
        <source>&quot; を含む値は書けません</source>
        <translation>A value holding a double quote cannot be written</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A file&apos;s name, and why it failed</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>デバイスに空き容量がありません</source>
        <extracomment>The system&apos;s reasons a player meets with files, as a box tells them</extracomment>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>ディスクの使用量の制限を超えています</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>アクセスが許可されていません</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>操作が許可されていません</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>読み出し専用のファイルシステムです</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>ファイルまたはフォルダが見つかりません</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>フォルダではありません</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>フォルダです</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>同じ名前のファイルがすでにあります</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>入出力エラーが起きました</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>シンボリックリンクをたどれません</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>ファイル名が長すぎます</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>使用中です</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>デバイスがありません</source>
        <translation>No such device</translation>
    </message>
</context>
<context>
    <name>LifecycleWords</name>
    <message>
        <source>別のコンピュータのゲーム</source>
        <translation>A Game on Another Computer</translation>
    </message>
    <message>
        <source>このゲームのフォルダでは、別のコンピュータ「%1」の Gallopa（プロセス %2）が遊んでいることになっています。<byte value="xd"/>%3<byte value="xd"/><byte value="xd"/>そのゲームがもう終わっているなら、このコンピュータで遊べます。<byte value="xd"/>はい: このコンピュータで遊びます（%4 を引き継ぎます）<byte value="xd"/>いいえ: 遊ばずに終わります</source>
        <translation>The lock of this game folder says that Gallopa is playing in it on another computer, &quot;%1&quot; (process %2):<byte value="xd"/>%3<byte value="xd"/><byte value="xd"/>If that game has ended, you can play here.<byte value="xd"/>Yes: play on this computer (taking over %4)<byte value="xd"/>No: quit without playing</translation>
    </message>
    <message>
        <source>ゲームのフォルダのロックファイルの名前に、ファイルではないもの（フォルダやリンク）があります。<byte value="xd"/>%1<byte value="xd"/>これを消すか別の名前に変えてから、もう一度起動してください。</source>
        <translation>Something that is not a file (a folder or a link) stands where the game folder&apos;s lock file should be:<byte value="xd"/>%1<byte value="xd"/>Remove it or give it another name, then start the game again.</translation>
    </message>
    <message>
        <source>手元のコインを記録する保存先に書き込めません。<byte value="xd"/>%1: %2<byte value="xd"/>このまま遊べますが、ゲームが途中で止まると、預けていないコインはなくなります。</source>
        <translation>The coins in hand cannot be saved against a crash:<byte value="xd"/>%1: %2<byte value="xd"/>You can play on, but if the game stops unexpectedly, any coins you have not banked will be lost.</translation>
    </message>
</context>
<context>
    <name>Manual</name>
    <message>
        <source>&lt;h3&gt;レースの流れ&lt;/h3&gt;
&lt;p&gt;「出走馬」を押すと、馬のファイルから6頭が選ばれて出馬表が出ます（馬の名前、その日の調子、成績）。
ボタンは「発走」に変わり、馬券が買えるようになります。半分ほどのレースは1600Mコースになり、
そのときは右の「発走」ボタンで走ります。&lt;/p&gt;
&lt;p&gt;「発走」でレースが始まり、馬券はもう買えません。4頭目がゴールしてから10秒後に払戻です。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;How a race goes&lt;/h3&gt;
&lt;p&gt;Press “Next Race” and six horses are drawn from the horse files onto the race card: each horse&apos;s name, its condition of the day and its record. The button turns into “Start”, and tickets are on sale. About half the races run on the 1600M course; such a race is started with the “Start” button on the right.&lt;/p&gt;
&lt;p&gt;“Start” sends the field off, and no more tickets are sold. Ten seconds after the fourth horse passes the post, the race is paid out.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;馬券とオッズ&lt;/h3&gt;
&lt;p&gt;上の枠番ボタン「1」〜「6」で、その馬の馬券の窓が開きます。窓には単勝と、その馬を含む連複5通りが、
オッズといっしょに並びます。&lt;/p&gt;
&lt;ul&gt;
&lt;li&gt;&lt;b&gt;単勝&lt;/b&gt;（「単3」など）：選んだ馬が1着なら当たりです。&lt;/li&gt;
&lt;li&gt;&lt;b&gt;連複&lt;/b&gt;（「3-5」など）：選んだ2頭が1着と2着なら、どちらが先でも当たりです。&lt;/li&gt;
&lt;/ul&gt;
&lt;p&gt;馬券のボタンを1回押すごとに100コイン賭けます。別の馬券を押すと、それまでの賭け金がそっくりその馬券に移ります。
「Bet」で買い、「Cancel」を押すか窓を閉じれば買いません。買った分は所持金から引かれます。
1レースに買えるのは3枚までで、同じ馬券を2枚買うこともできます。所持金が0のときは賭けられません。&lt;/p&gt;
&lt;p&gt;オッズはレースごとに新しく決まります。6頭を能力の合計で順位づけし、1番手は1.1〜2.9倍、2番手は1.1〜3.9倍、
3番手は3.1〜15.9倍、残りの3頭は5.1〜40.9倍の中からくじで選ばれます。連複のオッズは2頭の単勝オッズの和です。
順位が決めるのはオッズの幅だけで、勝つ見込みそのものではありません。&lt;/p&gt;
&lt;p&gt;その日の調子はオッズが決まったあとに引かれるので、オッズには表れません。絶好調と好気配は速く、まずまずは少し速く、
変化なしはそのまま、馬体太め・元気ない・イレ込みは遅く走ります。&lt;/p&gt;
&lt;p&gt;本当の見込みは、馬券を買える間に「情報....」→「レース分析....」で確かめられます。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Tickets and odds&lt;/h3&gt;
&lt;p&gt;The frame buttons “1” to “6” at the top open that horse&apos;s bet window. It shows the horse&apos;s win ticket and the five quinellas that include it, each with its odds.&lt;/p&gt;
&lt;ul&gt;
&lt;li&gt;&lt;b&gt;Win&lt;/b&gt; (“Win 3” and so on): wins when the horse you chose comes first.&lt;/li&gt;
&lt;li&gt;&lt;b&gt;Quinella&lt;/b&gt; (“3-5” and so on): wins when the two horses you chose come first and second, in either order.&lt;/li&gt;
&lt;/ul&gt;
&lt;p&gt;Each click on a ticket button stakes 100 coins. A click on another ticket moves the whole stake so far onto that ticket. “Bet” buys it; “Cancel” or closing the window buys nothing. What you buy comes out of your coins in hand. You can buy three tickets a race, the same one twice if you like. With no coins in hand you cannot stake.&lt;/p&gt;
&lt;p&gt;The odds are drawn afresh for every race. The six horses are ranked by the sum of their abilities: the first draws odds from 1.1 to 2.9, the second from 1.1 to 3.9, the third from 3.1 to 15.9 and the other three from 5.1 to 40.9. A quinella&apos;s odds are the sum of its two horses&apos; win odds. The rank decides only the range of the odds, not the chance of winning itself.&lt;/p&gt;
&lt;p&gt;The condition of the day is drawn after the odds, so the odds do not show it. Top form and Keen run faster, Fair a little faster, As usual as ever, and Heavy, Listless and Fretful run slower.&lt;/p&gt;
&lt;p&gt;The true chances are there to see while tickets are on sale, under “Info” → “Race Analysis...”.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;払戻&lt;/h3&gt;
&lt;p&gt;まず「払戻」の窓に、そのレースの単勝と連複が100コインあたりいくらになるかが出ます。
続いて当たった馬券ごとに「換金」の窓が出て、オッズ × 賭け金が所持金に入ります。
賭け金が別に戻ることはありません。たとえば4.5倍の単勝に300コインなら1350コインです。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Payouts&lt;/h3&gt;
&lt;p&gt;First the “Payouts” box tells what the race&apos;s winning win ticket and quinella return for every 100 coins. Then a “Cash In” box comes for each ticket of yours that won, and odds × stake goes into your coins in hand. The stake is not handed back on top: 300 coins on a win ticket at 4.5 pay 1350 coins.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;自分の馬&lt;/h3&gt;
&lt;p&gt;「購入....」で自分の馬を買えます：逃げ馬40000、普通馬20000、追い込み馬30000、不特定馬100000。
選べるのは所持金で買える馬だけで、自分の馬のレースの間は買えません。馬の力はタイプの範囲でくじで決まります。
新しい馬を買うと、前の馬は引退して「過去の馬の記録」に残ります。&lt;/p&gt;
&lt;p&gt;自分の馬が走るのは特別レースとノーマルレースだけで、そのレースの馬券はありません。
20戦走ると引退で、もう出走できません。新しい馬を買えば、また出走できます。
成績と獲得賞金は「情報....」→「所有馬....」で見られます。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Your own horse&lt;/h3&gt;
&lt;p&gt;“Buy” sells you a horse of your own: a front-runner for 40000, an all-rounder for 20000, a closer for 30000, a wildcard for 100000. Only the horses your coins can pay for are offered, and none while your own horse&apos;s race is under way. A horse&apos;s strength is drawn by lot within its type&apos;s ranges. When you buy a new horse, the old one retires into “Retired Horses”.&lt;/p&gt;
&lt;p&gt;Your horse runs only in the special race and the normal race, and those races sell no tickets. After 20 starts it retires and cannot start again; buy a new horse to race again. Its record and its prize money are under “Info” → “Your Horse...”.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;特別レースと出走のおさそい&lt;/h3&gt;
&lt;p&gt;レースとレースの間に「色々....」→「特別出走」を選ぶか、馬券のレースを4回終えるごとに出る問いで、
自分の馬を出走させます。&lt;/p&gt;
&lt;table border=&quot;1&quot; cellpadding=&quot;3&quot; cellspacing=&quot;0&quot;&gt;
&lt;tr&gt;&lt;th&gt;&lt;/th&gt;&lt;th&gt;出走料&lt;/th&gt;&lt;th&gt;相手&lt;/th&gt;&lt;th&gt;1着&lt;/th&gt;&lt;th&gt;2着&lt;/th&gt;&lt;th&gt;3着&lt;/th&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;はい：特別レース&lt;/td&gt;&lt;td&gt;5000&lt;/td&gt;&lt;td&gt;ゲームの中の5頭&lt;/td&gt;&lt;td&gt;1,000,000&lt;/td&gt;&lt;td&gt;400,000&lt;/td&gt;&lt;td&gt;100,000&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;いいえ：ノーマルレース&lt;/td&gt;&lt;td&gt;2000&lt;/td&gt;&lt;td&gt;馬のファイルの5頭&lt;/td&gt;&lt;td&gt;100,000&lt;/td&gt;&lt;td&gt;30,000&lt;/td&gt;&lt;td&gt;10,000&lt;/td&gt;&lt;/tr&gt;
&lt;/table&gt;
&lt;p&gt;4着より後ろは「惨敗」で、賞金はありません。「キャンセル」なら出走しません。
出走料が足りないときは、同じ問いがもう一度出ます。自分の馬のレースは4回の数に入りません。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;The special race and the offer to start&lt;/h3&gt;
&lt;p&gt;Between races, choose “Game” → “Enter Your Horse”, or answer the question that comes after every fourth betting race, to send your horse to the start.&lt;/p&gt;
&lt;table border=&quot;1&quot; cellpadding=&quot;3&quot; cellspacing=&quot;0&quot;&gt;
&lt;tr&gt;&lt;th&gt;&lt;/th&gt;&lt;th&gt;Fee&lt;/th&gt;&lt;th&gt;Against&lt;/th&gt;&lt;th&gt;1st&lt;/th&gt;&lt;th&gt;2nd&lt;/th&gt;&lt;th&gt;3rd&lt;/th&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;Yes: the special race&lt;/td&gt;&lt;td&gt;5000&lt;/td&gt;&lt;td&gt;five horses of the game&apos;s own&lt;/td&gt;&lt;td&gt;1,000,000&lt;/td&gt;&lt;td&gt;400,000&lt;/td&gt;&lt;td&gt;100,000&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;No: the normal race&lt;/td&gt;&lt;td&gt;2000&lt;/td&gt;&lt;td&gt;five horses from the horse files&lt;/td&gt;&lt;td&gt;100,000&lt;/td&gt;&lt;td&gt;30,000&lt;/td&gt;&lt;td&gt;10,000&lt;/td&gt;&lt;/tr&gt;
&lt;/table&gt;
&lt;p&gt;Fourth or worse is “Beaten”, with no prize. “Cancel” enters no race. When your coins do not cover the fee, the same question comes again. Your horse&apos;s own races do not count towards the four.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;銀行&lt;/h3&gt;
&lt;p&gt;コインは設定ファイルの銀行に置いておけます。銀行はコインを&lt;b&gt;しまって戻す&lt;/b&gt;だけで、足し算はしません。&lt;/p&gt;
&lt;ul&gt;
&lt;li&gt;「金を預ける」：所持金が銀行の額になり、所持金は0になります。銀行にあった額は上書きされます。&lt;/li&gt;
&lt;li&gt;「金を引き出す」：銀行の額が所持金になります。いまの所持金に足されるのではなく、置き換わります。銀行は0になります。&lt;/li&gt;
&lt;li&gt;「金預けて終了」（Ctrl+A）：所持金で銀行の額を置き換えてから終わります。&lt;/li&gt;
&lt;li&gt;「終了」（Ctrl+Q）やウィンドウを閉じると、預けていないコインはなくなります。&lt;/li&gt;
&lt;/ul&gt;
&lt;p&gt;預けたあとは引き出すまで「金を預ける」と「金預けて終了」は選べません（「終了」で終えても、預けたコインは銀行に残ります）。
引き出したあとは、預けるまで「金を引き出す」は選べません。&lt;/p&gt;
&lt;p&gt;起動するたびに所持金は10000から始まります。前に預けたコインは「金を引き出す」で戻り、その10000と置き換わります。
起動してすぐ「金を預ける」を選ぶと、銀行の額がその10000で上書きされるので、先に引き出してください。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;The bank&lt;/h3&gt;
&lt;p&gt;Coins can be kept in the bank, in the settings file. The bank only &lt;b&gt;keeps and gives back&lt;/b&gt; coins; it never adds them up.&lt;/p&gt;
&lt;ul&gt;
&lt;li&gt;“Bank Coins”: the bank takes your coins in hand, and your coins in hand become 0. Whatever the bank held before is overwritten.&lt;/li&gt;
&lt;li&gt;“Withdraw Coins”: the bank&apos;s coins become your coins in hand. They replace the coins in hand rather than adding to them. The bank becomes 0.&lt;/li&gt;
&lt;li&gt;“Bank and Quit” (Ctrl+A): puts your coins in hand in the bank in place of its coins, then quits.&lt;/li&gt;
&lt;li&gt;“Quit” (Ctrl+Q), or closing the window, loses the coins you have not banked.&lt;/li&gt;
&lt;/ul&gt;
&lt;p&gt;Once you have banked, “Bank Coins” and “Bank and Quit” stay closed until you withdraw (banked coins stay in the bank even when you end with “Quit”). Once you have withdrawn, “Withdraw Coins” stays closed until you bank.&lt;/p&gt;
&lt;p&gt;Every start gives you 10000 coins in hand. Coins banked before come back with “Withdraw Coins” and take the place of those 10000. “Bank Coins” straight after a start would overwrite the bank with those 10000, so withdraw first.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;馬速度&lt;/h3&gt;
&lt;p&gt;「馬速度....」の0.3秒〜0.7秒は、馬が1歩進む間隔です。小さいほど速く、大きいほどゆっくり走ります。
0.3秒がいちばん速く、0.7秒がいちばん遅く、はじめは0.5秒です。レース中に変えても、次の1歩から変わります。
選んだ速さは「金預けて終了」か「終了」で終えたときに保存され、次に起動したときも使われます。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Speed&lt;/h3&gt;
&lt;p&gt;The 0.3 s to 0.7 s under “Speed” are the time between two steps of a horse: the smaller, the faster the race. 0.3 s is the fastest, 0.7 s the slowest, and the game begins at 0.5 s. A change during a race applies from the next step. The speed you choose is saved when you end with “Bank and Quit” or “Quit”, and is used again at the next start.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;キー&lt;/h3&gt;
&lt;ul&gt;
&lt;li&gt;Enter：フォーカスのあるボタンを押します。ボタンにフォーカスがないときは、見えているレースのボタン
（「出走馬」「発走」、1600Mコースなら右の「発走」）を押します。&lt;/li&gt;
&lt;li&gt;Tab：レースのボタン、1600Mのボタン、枠番ボタン1〜6の順に移ります。&lt;/li&gt;
&lt;li&gt;馬券の窓：Enterで「Bet」、Escapeで「Cancel」です。&lt;/li&gt;
&lt;li&gt;馬を作る窓と記録の窓：Escapeで、何も書かずに閉じます。&lt;/li&gt;
&lt;li&gt;Ctrl+A「金預けて終了」、Ctrl+Q「終了」、Ctrl+V「バージョン情報」。&lt;/li&gt;
&lt;li&gt;F1：どの窓からでも、この「遊び方」を開きます。&lt;/li&gt;
&lt;li&gt;「もう一度見る」の間：Escapeで止めます。&lt;/li&gt;
&lt;li&gt;この窓：Escapeか「閉じる」で閉じます。&lt;/li&gt;
&lt;/ul&gt;</source>
        <translation>&lt;h3&gt;Keys&lt;/h3&gt;
&lt;ul&gt;
&lt;li&gt;Enter: presses the button that has the focus. With no button focused, it presses the race button that shows (“Next Race”, “Start”, or on the 1600M course the “Start” on the right).&lt;/li&gt;
&lt;li&gt;Tab: goes from the race button to the 1600M button and on to the frame buttons 1 to 6.&lt;/li&gt;
&lt;li&gt;A bet window: Enter is “Bet”, Escape is “Cancel”.&lt;/li&gt;
&lt;li&gt;The horse editor and the record windows: Escape closes them without writing anything.&lt;/li&gt;
&lt;li&gt;Ctrl+A “Bank and Quit”, Ctrl+Q “Quit”, Ctrl+V “About Gallopa”.&lt;/li&gt;
&lt;li&gt;F1: opens this manual from any window of the game.&lt;/li&gt;
&lt;li&gt;While a race is shown again (“Watch Again”): Escape stops it.&lt;/li&gt;
&lt;li&gt;This window: Escape or “Close” closes it.&lt;/li&gt;
&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;馬のファイルと記録&lt;/h3&gt;
&lt;p&gt;「色々....」→「馬を作成....」で新しい馬のファイルを作ると、次の出馬表から選ばれるようになります。
勝ち馬は「過去の勝ち馬....」、引退した自分の馬は「過去の馬の記録....」で見られます。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Horse files and records&lt;/h3&gt;
&lt;p&gt;A new horse file made with “Game” → “Create a Horse” can be drawn onto the race cards from the next one on. The winners of past races are under “Past Winners...”, your retired horses under “Retired Horses...”.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>RaceDayWords</name>
    <message>
        <source>止める</source>
        <comment>the race button while the last race is shown again</comment>
        <translation>Stop</translation>
    </message>
    <message>
        <source>前のレースの記録が壊れているため、もう一度見ることはできません。<byte value="xd"/>%1</source>
        <translation>The last race cannot be shown again: its saved copy is damaged.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>成績</source>
        <translation>Your Record</translation>
    </message>
    <message>
        <source>所持金の推移</source>
        <translation>Coins over time</translation>
    </message>
    <message>
        <source>レース・預け入れ・引き出しの順</source>
        <translation>Races, deposits and withdrawals, in order</translation>
    </message>
    <message>
        <source>所持金</source>
        <translation>Coins</translation>
    </message>
    <message>
        <source>レース後の所持金</source>
        <translation>Coins after each race</translation>
    </message>
    <message>
        <source>金を預けた</source>
        <translation>Banked</translation>
    </message>
    <message>
        <source>金を引き出した</source>
        <translation>Withdrawn</translation>
    </message>
    <message>
        <source>所持金の推移のグラフです。同じ数字が「所持金の推移」の表にあります。</source>
        <translation>A chart of your coins over time. The same figures are in the &quot;Coins over time&quot; table.</translation>
    </message>
    <message>
        <source>レース</source>
        <translation>Race</translation>
    </message>
    <message>
        <source>ノーマルレース</source>
        <translation>Normal race</translation>
    </message>
    <message>
        <source>特別レース</source>
        <translation>Special race</translation>
    </message>
    <message>
        <source>馬券</source>
        <translation>Tickets</translation>
    </message>
    <message>
        <source>所有馬</source>
        <translation>Your horses</translation>
    </message>
    <message>
        <source>単勝</source>
        <translation>Win</translation>
    </message>
    <message>
        <source>連複</source>
        <translation>Quinella</translation>
    </message>
    <message>
        <source>購入数</source>
        <translation>Bought</translation>
    </message>
    <message>
        <source>的中数</source>
        <translation>Hits</translation>
    </message>
    <message>
        <source>賭け金</source>
        <translation>Staked</translation>
    </message>
    <message>
        <source>払戻金</source>
        <translation>Returned</translation>
    </message>
    <message>
        <source>回収率</source>
        <translation>Return rate</translation>
    </message>
    <message>
        <source>馬名</source>
        <translation>Horse</translation>
    </message>
    <message>
        <source>出走</source>
        <translation>Starts</translation>
    </message>
    <message>
        <source>%1着</source>
        <translation>Place %1</translation>
    </message>
    <message>
        <source>獲得賞金</source>
        <translation>Prize money</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>What</translation>
    </message>
    <message>
        <source>%1.%2%</source>
        <translation>%1.%2%</translation>
    </message>
    <message>
        <source>最高払戻 連複 %1-%2 %3</source>
        <translation>Best payout: quinella %1-%2, %3 coins</translation>
    </message>
    <message>
        <source>最高払戻 単勝 %1 %2</source>
        <translation>Best payout: win %1, %2 coins</translation>
    </message>
    <message>
        <source>最高払戻 まだ的中がありません</source>
        <translation>Best payout: no ticket has won yet</translation>
    </message>
    <message>
        <source>まだ記録がありません。レースが終わるたびに記録されます。</source>
        <translation>Nothing recorded yet. Every race is recorded once it is settled.</translation>
    </message>
    <message numerus="yes">
        <source>壊れた行を %n 行読み飛ばしました。</source>
        <translation>
            <numerusform>%n damaged line was skipped.</numerusform>
            <numerusform>%n damaged lines were skipped.</numerusform>
        </translation>
    </message>
    <message>
        <source>記録が長いため、新しいものだけを表示しています。</source>
        <translation>The record is long: only its latest part is shown.</translation>
    </message>
    <message>
        <source>成績の記録を読めません。<byte value="xd"/>%1</source>
        <translation>Your record cannot be read.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>&lt;h3&gt;効果音・もう一度見る・成績&lt;/h3&gt;&lt;p&gt;「色々....」→「効果音」にチェックがあると、ゲートが開く音、走る馬の足音（馬速度に合わせて鳴ります）、最後の直線の歓声、1着の鐘、払戻のコインの音、自分の馬が勝ったときのファンファーレが鳴ります。はじめは入っていて、選んだ設定は次の起動でも使われます。音を出せないときは、音なしでそのまま遊べます。&lt;/p&gt;&lt;p&gt;「情報....」→「もう一度見る」で、最後に払戻まで終わったレースを、同じ馬、同じコース、同じ動き、同じ着順で、いまの馬速度と実況と効果音つきでもう一度見られます。途中で1600Mコースに変えたレースもそのままです。コイン、馬券、ファイル、レースの数はなにも変わらず、次の出馬表も見なかったときと同じです。「ゴール前スロー」にチェックを入れると、最後の直線から3着が決まるまでを4分の1の速さで見せます。レースのボタン（「止める」）かEscapeで止められます。出馬表が出ている間とレース中は見られません。次に起動したあとも見られます。&lt;/p&gt;&lt;p&gt;「情報....」→「成績....」で、これまでのレースごとの所持金のグラフ（金を預けた・引き出した印つき）、単勝と連複それぞれの購入数・的中数・賭け金・払戻金・回収率、最高払戻、自分の馬の出走・着順・獲得賞金が見られます。グラフの数字は「所持金の推移」の表にもあります。表は見出しを押すと並べ替えられ、選んだ行はCtrl+Cで写せます。「記録を消す」で、確かめてから初めからやり直せます。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Sounds, replays and your record&lt;/h3&gt;&lt;p&gt;With Game → Sound Effects ticked you hear the gates open, the hooves of the running field (in time with the race speed), the crowd on the final straight, a bell for the winner, coins falling at each payout and a fanfare when your own horse wins. Sound is on to begin with, and your choice is kept for the next game. Without a sound device the game simply plays on silently.&lt;/p&gt;&lt;p&gt;Info → Watch Again shows the last race that was settled once more: the same horses, course, moves and places, at the current race speed, with the commentary and the sounds. A race switched to the 1600M course halfway is shown as it ran. Nothing changes: no coins, tickets, files or race counts, and the next race card is the one you would have had anyway. With Slow Finish ticked, the final straight runs at a quarter of the speed until third place is decided. The race button (Stop) or Escape ends it. It cannot be watched while a race card stands or a race runs, and it is still there after a restart.&lt;/p&gt;&lt;p&gt;Info → Your Record... charts your coins after every race (deposits and withdrawals marked), and lists for win and quinella tickets the tickets bought, hits, coins staked, coins returned and the return rate, the best payout, and your own horses&apos; starts, places and prize money. The chart&apos;s figures are also in the &quot;Coins over time&quot; table. Click a heading to sort a table, and Ctrl+C copies the selected rows. Clear Record starts the record afresh, after asking.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>記録を消す</source>
        <translation>Clear Record</translation>
    </message>
    <message>
        <source>成績の記録をすべて消して、初めからやり直しますか？</source>
        <translation>Clear your whole record and start it afresh?</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>Settlement</name>
    <message>
        <source>払戻</source>
        <extracomment>The payouts box: what a stake of 100 returns on the winning win ticket and on the winning quinella</extracomment>
        <translation>Payouts</translation>
    </message>
    <message>
        <source>単勝  %1  %2</source>
        <extracomment>%1 the winning frame, %2 what 100 coins on it return</extracomment>
        <translation>Win %1 pays %2</translation>
    </message>
    <message>
        <source>単勝  なし</source>
        <extracomment>No horse reached the post: no win ticket wins</extracomment>
        <translation>Win: no winner</translation>
    </message>
    <message>
        <source>連複  %1  %2</source>
        <extracomment>%1 the winning pair, %2 what 100 coins on it return</extracomment>
        <translation>Quinella %1 pays %2</translation>
    </message>
    <message>
        <source>連複  なし</source>
        <extracomment>Fewer than two horses reached the post: no quinella wins</extracomment>
        <translation>Quinella: no winner</translation>
    </message>
    <message>
        <source>単勝  %1  的中<byte value="xd"/>%2</source>
        <extracomment>The box of a ticket that hit: %1 what it is on, %2 the coins it pays</extracomment>
        <translation>Your win ticket on %1 has won!<byte value="xd"/>It pays %2 coins.</translation>
    </message>
    <message>
        <source>連複  %1  的中<byte value="xd"/>%2</source>
        <translation>Your quinella on %1 has won!<byte value="xd"/>It pays %2 coins.</translation>
    </message>
    <message>
        <source>換金</source>
        <extracomment>The title of the box of a ticket that hit: its coins are paid out</extracomment>
        <translation>Cash In</translation>
    </message>
    <message>
        <source>特別レース</source>
        <translation>Special Race</translation>
    </message>
    <message>
        <source>ノーマルレース</source>
        <translation>Normal Race</translation>
    </message>
    <message>
        <source>優勝&#x3000;%1獲得</source>
        <extracomment>The own horse&apos;s prize: %1 the coins won</extracomment>
        <translation>Your horse wins! %1 in prize money</translation>
    </message>
    <message>
        <source>２着&#x3000;%1獲得</source>
        <translation>Second place: %1 in prize money</translation>
    </message>
    <message>
        <source>３着&#x3000;%1獲得</source>
        <translation>Third place: %1 in prize money</translation>
    </message>
    <message>
        <source>惨敗</source>
        <extracomment>The own horse finished outside the first three and wins nothing</extracomment>
        <translation>Beaten: no prize money</translation>
    </message>
    <message>
        <source>たんしょう なし</source>
        <extracomment>No horse reached the post: no win ticket wins</extracomment>
        <translation>no winning win ticket</translation>
    </message>
    <message>
        <source>れんぷく なし</source>
        <extracomment>Fewer than two horses reached the post: no quinella wins</extracomment>
        <translation>no winning quinella</translation>
    </message>
    <message>
        <source>はらいもどし %1 %2</source>
        <extracomment>As the payouts box says it: %1 the win ticket&apos;s line, %2 the quinella&apos;s</extracomment>
        <translation>Payouts: %1, %2</translation>
    </message>
    <message>
        <source>じぶんのうま ゆうしょう しょうきん %1</source>
        <extracomment>The own horse won: %1 is its prize</extracomment>
        <translation>Your horse wins! Prize money %1</translation>
    </message>
    <message>
        <source>じぶんのうま にちゃく しょうきん %1</source>
        <extracomment>The own horse was second: %1 is its prize</extracomment>
        <translation>Your horse is second. Prize money %1</translation>
    </message>
    <message>
        <source>じぶんのうま さんちゃく しょうきん %1</source>
        <extracomment>The own horse was third: %1 is its prize</extracomment>
        <translation>Your horse is third. Prize money %1</translation>
    </message>
    <message>
        <source>じぶんのうま ざんぱい</source>
        <extracomment>The own horse finished outside the first three</extracomment>
        <translation>Your horse is beaten</translation>
    </message>
    <message numerus="yes">
        <source>しょじきん %1</source>
        <extracomment>The coins in hand once the race is settled</extracomment>
        <translation>
            <numerusform>You have %1 coin</numerusform>
            <numerusform>You have %1 coins</numerusform>
        </translation>
    </message>
    <message>
        <source>%1、%2</source>
        <comment>ticket and return</comment>
        <extracomment>A winning ticket and what a stake of 100 on it returns</extracomment>
        <translation>%1 pays %2</translation>
    </message>
    <message>
        <source>てきちゅう %1、%2</source>
        <extracomment>A ticket that hit: %1 what it is on, %2 the coins it pays</extracomment>
        <translation>Winning ticket, %1: %2 coins</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <source>データフォルダが見つかりません</source>
        <extracomment>The desktop names no folder for the programs&apos; data (XDG_DATA_HOME)</extracomment>
        <translation>The desktop names no folder for the game&apos;s data.</translation>
    </message>
    <message>
        <source>%1 を作れません</source>
        <extracomment>%1 is the whole path of a folder or file the first run could not make</extracomment>
        <translation>%1 cannot be made.</translation>
    </message>
    <message>
        <source>ゲームのフォルダを用意できません。<byte value="xd"/>%1</source>
        <extracomment>The game cannot start: %1 says why</extracomment>
        <translation>The game folder cannot be made ready.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>このゲームのフォルダでは、もう一つの Gallopa が遊ばれています。<byte value="xd"/>%1<byte value="xd"/>一つのフォルダで遊べるゲームは一つだけです。そちらのウィンドウで続けてください。</source>
        <extracomment>%1 is the whole path of the game folder another Gallopa plays in</extracomment>
        <translation>Another Gallopa is already playing in this game folder:<byte value="xd"/>%1<byte value="xd"/>Only one game can play in a folder at a time. Please carry on in that window.</translation>
    </message>
    <message>
        <source>前回のコイン</source>
        <extracomment>The title of the box that offers the coins the last run left in hand</extracomment>
        <translation>Coins From Last Time</translation>
    </message>
    <message numerus="yes">
        <source>前回のゲームは「終了」も「金預けて終了」もしないまま止まりました。<byte value="xd"/>そのとき手元にあったコインは %1 です。<byte value="xd"/><byte value="xd"/>このコインで続けますか？<byte value="xd"/>はい: 所持金 %1 で始めます<byte value="xd"/>いいえ: 所持金 %2 で始めます（前回のコインはなくなります）</source>
        <extracomment>「終了」 and 「金預けて終了」 are the menu entries that end a game; はい and いいえ the box&apos;s buttons. %1 the coins the last run left in hand, %2 the coins every game starts with</extracomment>
        <translation>
            <numerusform>Your last game stopped without “Quit” or “Bank and Quit”.<byte value="xd"/>You had %1 coin in hand then.<byte value="xd"/><byte value="xd"/>Carry on with it?<byte value="xd"/>Yes: start with %1 coin in hand<byte value="xd"/>No: start with %2 coins in hand (the coin of last time is lost)</numerusform>
            <numerusform>Your last game stopped without “Quit” or “Bank and Quit”.<byte value="xd"/>You had %1 coins in hand then.<byte value="xd"/><byte value="xd"/>Carry on with them?<byte value="xd"/>Yes: start with %1 coins in hand<byte value="xd"/>No: start with %2 coins in hand (the coins of last time are lost)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Windows</name>
    <message>
        <source>作成</source>
        <extracomment>The horse editor&apos;s confirm button: write the horse file, or buy the horse as the own horse</extracomment>
        <translation>Create</translation>
    </message>
    <message>
        <source>購入</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>はい</source>
        <extracomment>A question box&apos;s button; the entry prompt&apos;s text names it</extracomment>
        <translation>Yes</translation>
    </message>
    <message>
        <source>いいえ</source>
        <extracomment>A question box&apos;s button; the entry prompt&apos;s text names it</extracomment>
        <translation>No</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <extracomment>A question box&apos;s button; the entry prompt&apos;s text names it</extracomment>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>音声合成のエンジンが入っていません</source>
        <extracomment>The tooltip and accessible description of the disabled 「実況」 entry: Qt has no speech engine at all</extracomment>
        <translation>No speech engine is installed</translation>
    </message>
    <message>
        <source>音声合成サービスが使えません</source>
        <extracomment>The tooltip and accessible description of the disabled 「実況」 entry: the desktop&apos;s speech service failed</extracomment>
        <translation>The speech service cannot be used</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <extracomment>The speech service failed, and Qt&apos;s own words say why (%1 why, %2 Qt&apos;s words)</extracomment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>frmAnalysis</name>
    <message>
        <source>レース分析</source>
        <comment>the race analysis window&apos;s title</comment>
        <translation>Race Analysis</translation>
    </message>
    <message>
        <source>CSVで保存....</source>
        <comment>saves the figures as a CSV file</comment>
        <translation>Save as CSV...</translation>
    </message>
</context>
<context>
    <name>frmBaken</name>
    <message>
        <source>馬券</source>
        <comment>the title of the window of the race&apos;s three tickets</comment>
        <translation>Tickets</translation>
    </message>
</context>
<context>
    <name>frmBet</name>
    <message>
        <source>Bet On...</source>
        <comment>a bet window&apos;s title</comment>
        <translation>Bet On...</translation>
    </message>
    <message>
        <source>所持金</source>
        <comment>before the coins in hand</comment>
        <translation>Coins</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>closes the window, buying nothing</comment>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Bet</source>
        <comment>buys the ticket</comment>
        <translation>Bet</translation>
    </message>
</context>
<context>
    <name>frmMake</name>
    <message>
        <source>馬の名前</source>
        <comment>the label of the horse&apos;s name</comment>
        <translation>Name</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <comment>the label of the horse file&apos;s name</comment>
        <translation>File name</translation>
    </message>
    <message>
        <source>コメント</source>
        <comment>the label of the horse&apos;s comment</comment>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>closes the editor, writing nothing</comment>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>frmManual</name>
    <message>
        <source>遊び方</source>
        <comment>the manual&apos;s title, and what a screen reader calls its text</comment>
        <translation>How to Play</translation>
    </message>
    <message>
        <source>閉じる</source>
        <comment>closes the manual</comment>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>frmMemorial</name>
    <message>
        <source>過去の馬の記録</source>
        <comment>the memorial window&apos;s title</comment>
        <translation>Retired Horses</translation>
    </message>
    <message>
        <source>閉じる</source>
        <comment>closes the window</comment>
        <translation>Close</translation>
    </message>
    <message>
        <source>選択削除</source>
        <comment>deletes the selected line</comment>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>frmPast</name>
    <message>
        <source>過去の勝ち馬</source>
        <comment>the winners window&apos;s title</comment>
        <translation>Past Winners</translation>
    </message>
    <message>
        <source>閉じる</source>
        <comment>closes the window</comment>
        <translation>Close</translation>
    </message>
    <message>
        <source>記録消去</source>
        <comment>clears the winners file</comment>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>frmTurf</name>
    <message>
        <source>GallopaVer2.2</source>
        <comment>the race window&apos;s title</comment>
        <translation>GallopaVer2.2</translation>
    </message>
    <message>
        <source>色々....</source>
        <comment>the first menu: the bank, the own horse&apos;s entry, the end</comment>
        <translation>Game</translation>
    </message>
    <message>
        <source>馬を作成....</source>
        <comment>a submenu: create a horse file of a running type</comment>
        <translation>Create a Horse</translation>
    </message>
    <message>
        <source>逃げタイプ....</source>
        <comment>create a front-runner</comment>
        <translation>Front-runner...</translation>
    </message>
    <message>
        <source>普通タイプ....</source>
        <comment>create an all-rounder</comment>
        <translation>All-rounder...</translation>
    </message>
    <message>
        <source>追い込みタイプ....</source>
        <comment>create a closer</comment>
        <translation>Closer...</translation>
    </message>
    <message>
        <source>不特定タイプ....</source>
        <comment>create a horse of no type</comment>
        <translation>Wildcard...</translation>
    </message>
    <message>
        <source>金を預ける</source>
        <comment>put the coins in hand in the bank</comment>
        <translation>Bank Coins</translation>
    </message>
    <message>
        <source>金を引き出す</source>
        <comment>take the banked coins back</comment>
        <translation>Withdraw Coins</translation>
    </message>
    <message>
        <source>特別出走</source>
        <comment>enter the own horse in a race</comment>
        <translation>Enter Your Horse</translation>
    </message>
    <message>
        <source>金預けて終了</source>
        <comment>bank the coins in hand and quit</comment>
        <translation>Bank and Quit</translation>
    </message>
    <message>
        <source>終了</source>
        <comment>quit; the coins in hand are lost</comment>
        <translation>Quit</translation>
    </message>
    <message>
        <source>実況</source>
        <comment>switches the race commentary spoken aloud</comment>
        <translation>Commentary</translation>
    </message>
    <message>
        <source>購入....</source>
        <comment>the menu that buys an own horse</comment>
        <translation>Buy</translation>
    </message>
    <message>
        <source>逃げ馬(40000)....</source>
        <comment>buy a front-runner for 40000 coins</comment>
        <translation>Front-runner (40000)...</translation>
    </message>
    <message>
        <source>普通馬(20000)....</source>
        <comment>buy an all-rounder for 20000 coins</comment>
        <translation>All-rounder (20000)...</translation>
    </message>
    <message>
        <source>追い込み馬(30000)....</source>
        <comment>buy a closer for 30000 coins</comment>
        <translation>Closer (30000)...</translation>
    </message>
    <message>
        <source>不特定馬(100000)....</source>
        <comment>buy a horse of no type for 100000 coins</comment>
        <translation>Wildcard (100000)...</translation>
    </message>
    <message>
        <source>馬速度....</source>
        <comment>the menu of the race speeds</comment>
        <translation>Speed</translation>
    </message>
    <message>
        <source>情報....</source>
        <comment>the menu of the records, the views and the manual</comment>
        <translation>Info</translation>
    </message>
    <message>
        <source>所有馬....</source>
        <comment>the own horse&apos;s record</comment>
        <translation>Your Horse...</translation>
    </message>
    <message>
        <source>過去の馬の記録....</source>
        <comment>the memorial of retired own horses</comment>
        <translation>Retired Horses...</translation>
    </message>
    <message>
        <source>過去の勝ち馬....</source>
        <comment>the winners of past races</comment>
        <translation>Past Winners...</translation>
    </message>
    <message>
        <source>バージョン情報....</source>
        <comment>about the game</comment>
        <translation>About Gallopa...</translation>
    </message>
    <message>
        <source>馬券....</source>
        <comment>the tickets bought for this race</comment>
        <translation>Tickets...</translation>
    </message>
    <message>
        <source>オッズ表....</source>
        <comment>the odds board</comment>
        <translation>Odds Board...</translation>
    </message>
    <message>
        <source>レース分析....</source>
        <comment>the race analysis: the true chances of the card</comment>
        <translation>Race Analysis...</translation>
    </message>
    <message>
        <source>遊び方....</source>
        <comment>the manual</comment>
        <translation>How to Play...</translation>
    </message>
    <message>
        <source>効果音</source>
        <comment>switches the sound effects: gates, hooves, crowd, bell, coins</comment>
        <translation>Sound Effects</translation>
    </message>
    <message>
        <source>もう一度見る</source>
        <comment>the last race shown again, exactly as it ran</comment>
        <translation>Watch Again</translation>
    </message>
    <message>
        <source>ゴール前スロー</source>
        <comment>a checkable entry: the last straight of a replay at a quarter of the speed</comment>
        <translation>Slow Finish</translation>
    </message>
    <message>
        <source>成績....</source>
        <comment>the player&apos;s record: the purse over the races, the tickets&apos; returns</comment>
        <translation>Your Record...</translation>
    </message>
</context>
<context>
    <name>frmUmaInfo</name>
    <message>
        <source>Odds</source>
        <comment>the odds board&apos;s title</comment>
        <translation>Odds</translation>
    </message>
</context>
</TS>
