// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The words room as a table: a fact, and the text it becomes in Japanese and in English.
// The Japanese is the game's own, byte for byte; the English comes from the translation
// compiled into the room.

#include "game/words/accessible_words.h"
#include "game/words/analysis_words.h"
#include "game/words/box_words.h"
#include "game/words/captions.h"
#include "game/words/command_line_words.h"
#include "game/words/commentary_words.h"
#include "game/words/file_words.h"
#include "game/words/language.h"
#include "game/words/manual_words.h"
#include "game/words/settlement_words.h"
#include "game/words/start_words.h"
#include "game/words/window_words.h"
#include "tests/support/game_fixture.h"

#include <QCoreApplication>

#include <cerrno>
#include <functional>

using namespace gallopa;
using namespace gallopa::test;

// Lets a callable be held in a QVariant, and so be a column of a test table. The macro specialises
// a Qt template, so it has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(std::function<QString()>)

namespace {

// The text of `word` in a language; the game goes back to Japanese afterwards.
QString In(Language language, const std::function<QString()>& word) {
    // The word is made only after the language is set, which is why rows carry callables and not
    // finished strings: one callable run twice gives the two texts. The text is kept before the
    // switch back, so the language left to the next row is Japanese.
    UseLanguage(language);
    const QString text = word();
    UseLanguage(Language::Japanese);
    return text;
}

// The bar marks where the title ends, so a word that slips from the title into the text fails the
// row. Lines inside the text are parted by \r.
QString Joined(const BoxWords& box) {
    return box.title + u'|' + box.text;
}

// Looks for kana and Japanese punctuation (3000 to 30FF), kanji (4E00 to 9FFF) and full-width or
// half-width forms (FF00 to FFEF). The full-width yen sign ￥ (FFE5) counts as Japanese, the plain
// ¥ (00A5) does not. Empty text gives false, so a caller that wants proof of a translation must
// check for emptiness itself.
bool HasJapanese(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
            (u >= 0xFF00 && u <= 0xFFEF)) {
            return true;
        }
    }
    return false;
}

// Fills frame 3 and leaves the others as RaceCard makes them, so a row that asks for another frame
// gets one without this name. 12 starts less 3 wins, 2 seconds and 1 third leave 6, the last
// figure of the (3,2,1,6) the rows expect.
RaceCard CardOf(const QString& name) {
    RaceCard card;
    card.frame(3).record = MakeHorse(name);
    card.frame(3).record.wins = 3;
    card.frame(3).record.seconds = 2;
    card.frame(3).record.thirds = 1;
    card.frame(3).record.starts = 12;
    card.frame(3).record.comment = QStringLiteral("逃げタイプ");
    card.conditionsDrawn = true;
    card.frame(3).condition = Condition::Koukihai;
    return card;
}

} // namespace

// Qt Test pairs a slot with the one named the same plus _data: the table is filled first, then the
// slot runs once for each row. The language is the state the slots share, and In() is what changes
// it and puts it back.
class TestWords : public QObject {
    Q_OBJECT
private slots:
    // Callables are only stored here; none of them runs until facts() fetches its row. They must
    // therefore own or build what they use, and not refer to locals of this function.
    void facts_data() {
        QTest::addColumn<std::function<QString()>>("word");
        QTest::addColumn<QString>("japanese");
        QTest::addColumn<QString>("english");
        const auto row = [](const char* name, std::function<QString()> word, const char* ja,
                            const char* en) {
            // The parameter type has already turned the lambda into a std::function, which matters
            // because the type streamed into a row must be exactly that of its column.
            QTest::newRow(name) << word << QString::fromUtf8(ja) << QString::fromUtf8(en);
        };
        row(
            "race button, idle", [] { return RaceButtonCaption(RaceMode::Idle); }, "出走馬",
            "Next Race");
        row(
            "race button, betting", [] { return RaceButtonCaption(RaceMode::Betting); }, "発走",
            "Start");
        row(
            "race button, special", [] { return RaceButtonCaption(RaceMode::SpecialRace); },
            "特別発走", "Start Special");
        row(
            "course button", [] { return CourseButtonCaption(race::Course::Course1600); }, "発走",
            "Start");
        row(
            "win ticket", [] { return SelectionText(Selection::Win(3)); }, "単3", "Win 3");
        // The pair is given high frame first and comes out low first: 5 and 3 read 3-5 in both
        // languages.
        row(
            "quinella", [] { return SelectionText(Selection::Pair(5, 3)); }, "3-5", "3-5");
        // ConditionText is translated, while ConditionName in the next row stays Japanese in both
        // languages.
        row(
            "condition", [] { return ConditionText(Condition::Irekomi); }, "イレ込み", "Fretful");
        row(
            "condition's own name", [] { return ConditionName(Condition::Irekomi); }, "イレ込み",
            "イレ込み");
        row(
            "running type", [] { return RunningTypeName(RunningType::Futokutei); }, "不特定タイプ",
            "Wildcard");
        // The entry is in thousandths of a second, and the closing zero is not shown: 350 reads
        // 0.35.
        row(
            "speed entry", [] { return SpeedEntryCaption(350); }, "0.35秒", "0.35 s");
        // The comment is part of the horse's record and not of the game's own words, so it stays
        // Japanese in the English text.
        row(
            "card info", [] { return CardInfoText(CardOf(QStringLiteral("ハヤテ")).frame(3)); },
            "(3,2,1,6) 逃げタイプ", "(3,2,1,6) 逃げタイプ");
        // With a rival running type set, the info is that type alone, translated, with no figures
        // from the record.
        row(
            "rival's info",
            [] {
                Entrant rival;
                rival.record.name = RivalName(0);
                rival.rival = RunningType::Oikomi;
                return CardInfoText(rival);
            },
            "追い込みタイプ", "Closer");
        row(
            "rival's name", [] { return RivalName(0); }, "ライフサワー", "ライフサワー");
        // The two languages differ in the sign alone: full-width ￥ in Japanese, ¥ in English.
        // Thousands are parted by commas in both.
        row(
            "prize money", [] { return CurrencyCaption(1400000); }, "￥1,400,000", "¥1,400,000");

        // Frames count from 1 but the win odds are indexed from 0, so win[2] belongs to frame 3.
        // Odds are whole tenths: 65 reads 6.5.
        row(
            "frame description",
            [] {
                Odds odds;
                odds.win[2] = 65;
                return FrameDescription(CardOf(QStringLiteral("ハヤテ")), odds, 3);
            },
            "3枠 ハヤテ 好気配 (3,2,1,6) 逃げタイプ 単勝 6.5倍",
            "Frame 3, ハヤテ Keen (3,2,1,6) 逃げタイプ win odds 6.5");
        row(
            "ticket button", [] { return TicketButtonName(Selection::Pair(3, 5), 124); },
            "連複 3-5 12.4倍", "Quinella 3-5 at 12.4");
        row(
            "place", [] { return PlaceName(2, QStringLiteral("3.ハヤテ")); }, "2着 3.ハヤテ",
            "2nd 3.ハヤテ");
        row(
            "purse", [] { return PurseName(9800); }, "所持金 9800", "Coins in hand 9800");
        // An empty ticket still gives its slot a numbered text, so the slot is never nameless.
        row(
            "free ticket slot", [] { return TicketSlotName(2, {}); }, "馬券2 なし",
            "Ticket 2: none");

        row(
            "payouts box",
            [] {
                return Joined(PayoutsBox({Selection::Win(3), 450, Selection::Pair(3, 5), 1480}));
            },
            "払戻|単勝  3  450\r連複  3-5  1480", "Payouts|Win 3 pays 450\rQuinella 3-5 pays 1480");
        // An empty selection in place of the pair keeps its line and says that there is none; the
        // line is not left out.
        row(
            "payouts box, no pair",
            [] {
                return Joined(PayoutsBox({Selection::Win(6), 3000, {}, 0}));
            },
            "払戻|単勝  6  3000\r連複  なし", "Payouts|Win 6 pays 3000\rQuinella: no winner");
        row(
            "paid ticket box",
            [] {
                return Joined(PaidTicketBox({Selection::Pair(2, 4), 18600}));
            },
            "換金|連複  2-4  的中\r18600",
            "Cash In|Your quinella on 2-4 has won!\rIt pays 18600 coins.");
        // The gap in the Japanese text is a full-width space (U+3000). An ordinary space typed in
        // its place fails the row.
        row(
            "own horse wins",
            [] {
                return Joined(OwnHorseBox({true, 1, 1000000}));
            },
            "特別レース|優勝　1,000,000獲得",
            "Special Race|Your horse wins! 1,000,000 in prize money");
        row(
            "own horse beaten",
            [] {
                return Joined(OwnHorseBox({false, 0, 0}));
            },
            "ノーマルレース|惨敗", "Normal Race|Beaten: no prize money");
        // The first fee is the special race's and the second the normal race's; the row gives them
        // different values so that a swap shows.
        row(
            "entry prompt", [] { return Joined(EntryPromptBox(5000, 2000)); },
            "特別レース|特別レースに出走(5000) >> はい\rノーマルレースに出走(2000) >> いいえ\r"
            "出走しない >> キャンセル",
            "Special Race|Enter the special race (fee 5000) >> Yes\r"
            "Enter the normal race (fee 2000) >> No\rDo not enter >> Cancel");
        // The last figure is worked out from the starts: 12 less 1, 2 and 3 leaves 6. One win also
        // tries the English singular, "1 win".
        row(
            "own horse summary",
            [] {
                UmaRecord r = MakeHorse(QStringLiteral("ハヤテ"), 12);
                r.wins = 1;
                r.seconds = 2;
                r.thirds = 3;
                r.prize = 1400000;
                return Joined(OwnHorseSummaryBox(r));
            },
            "ハヤテ|12戦1勝 (1,2,3,6)\r獲得賞金 ￥1,400,000",
            "ハヤテ|12 starts, 1 win (1,2,3,6)\rPrize money won: ¥1,400,000");
        row(
            "a horse's refusal", [] { return HorseRefusalText(HorseRefusal::CommentLineEnd); },
            "コメントに改行は使えません", "A comment cannot hold a line break.");
        // Only the second line of the box is compared, the one that holds the count. A count of 1
        // tries the English singular.
        row(
            "kept coins", [] { return KeptCoinsBox(1, 10000).text.section(u'\r', 1, 1); },
            "そのとき手元にあったコインは 1 です。", "You had 1 coin in hand then.");
        // The text names the file without its folder: dir/KATIUMA.DAT is told as KATIUMA.DAT. The
        // reason after it comes from the errno value, here a full device.
        row(
            "file problem",
            [] {
                return FileProblemText(
                    FileProblem::System("dir/KATIUMA.DAT", FileAction::Append, ENOSPC));
            },
            "KATIUMA.DAT: デバイスに空き容量がありません", "KATIUMA.DAT: No space left on device");
        row(
            "game folder",
            [] {
                return GameFolderFaultText({GameFolderFault::Kind::NoDataHome, {}, {}});
            },
            "ゲームのフォルダを用意できません。\rデータフォルダが見つかりません",
            "The game folder cannot be made ready.\rThe desktop names no folder for the game's "
            "data.");

        row(
            "place said", [] { return PlaceUtterance(1, CardOf(QStringLiteral("ハヤテ")), 3); },
            "いっちゃく さんわく ハヤテ", "First past the post, number 3, Hayate");
        // A name in kanji is left out in both languages, and the place and frame number are still
        // said.
        row(
            "frame with a name the voice cannot read",
            [] { return PlaceUtterance(2, CardOf(QStringLiteral("疾風")), 3); },
            "にちゃく さんわく", "Second, number 3");
        // Two numbers in a row run together in the voice ("ご せん ごひゃく" is heard as
        // 5550): a 「、」, where the Japanese voice pauses, or English words keep them apart.
        row(
            "payouts said",
            [] {
                return PayoutsUtterance({Selection::Win(5), 1550, Selection::Pair(3, 5), 1240});
            },
            "はらいもどし たんしょう ご、せん ごひゃく ごじゅう れんぷく さんの ご、せん にひゃく "
            "よんじゅう",
            "Payouts: win 5 pays 1550, quinella 3 and 5 pays 1240");
        // Amounts are spelled out by place value in kana: 1550 is せん (1000), ごひゃく (500), ごじゅう
        // (50), and the zero at the end is silent.
        row(
            "winning ticket said",
            [] {
                return WinningTicketUtterance({Selection::Win(5), 1550});
            },
            "てきちゅう たんしょう ご、せん ごひゃく ごじゅう",
            "Winning ticket, win 5: 1550 coins");
        // The second argument is what is left after the bet and is said as given; the stake of 100
        // is not taken from it again.
        row(
            "ticket said",
            [] {
                return TicketUtterance({Selection::Win(5), 100}, 9900);
            },
            "ばけん たんしょう ご、ひゃく しょじきん きゅうせん きゅうひゃく",
            "Ticket bought: win 5 for 100. 9900 coins left");
        row(
            "quinella ticket said",
            [] {
                return TicketUtterance({Selection::Pair(2, 4), 1000}, 8000);
            },
            "ばけん れんぷく にの よん、せん しょじきん はっせん",
            "Ticket bought: quinella 2 and 4 for 1000. 8000 coins left");
        row(
            "stake said", [] { return StakeUtterance(200, 9800); },
            "かけきん にひゃく しょじきん きゅうせん はっぴゃく", "Stake 200, coins in hand 9800");
        // The odds are tenths here too: 124 is said as twelve point four, with てん for the point in
        // Japanese.
        row(
            "odds said",
            [] {
                Odds odds;
                odds.win[2] = 124;
                return CardFrameUtterance(CardOf(QStringLiteral("ハヤテ")), odds, RaceMode::Betting,
                                          3);
            },
            "さんわく ハヤテ こうけはい たんしょう じゅうにてんよんばい",
            "number 3, Hayate, keen, win odds 12.4");
        // Pairs stand in the order of kAllConditions and are matched by index alone. Adding or
        // moving a condition there means doing the same here.
        const std::array<std::pair<const char*, const char*>, 7> conditions{{
            {"ぜっこうちょう", "top form"},
            {"こうけはい", "keen"},
            {"まずまず", "fair"},
            {"へんかなし", "as usual"},
            {"ばたいふとめ", "heavy"},
            {"げんきない", "listless"},
            {"いれこみ", "fretful"},
        }};
        for (std::size_t i = 0; i < kAllConditions.size(); ++i) {
            // Copied out of the loop because the lambda below captures it by value and runs long
            // after the loop has ended.
            const Condition c = kAllConditions[i];
            QTest::newRow(qPrintable(QStringLiteral("condition said: ") + ConditionName(c)))
                << std::function<QString()>([c] { return SpokenCondition(c); })
                << QString::fromUtf8(conditions[i].first)
                << QString::fromUtf8(conditions[i].second);
        }
        // The current language is read inside the lambda, so it is the one In() has set. Frame 5
        // has no name on this card and is said by number alone. Japanese joins the places with 、
        // and English with a full stop.
        row(
            "places told together",
            [] {
                const RaceCard card = CardOf(QStringLiteral("ハヤテ"));
                return SpokenTogether(PlaceUtterance(1, card, 3), PlaceUtterance(2, card, 5),
                                      CurrentLanguage());
            },
            "いっちゃく さんわく ハヤテ、にちゃく ごわく",
            "First past the post, number 3, Hayate. Second, number 5");
        row(
            "purse said, one coin", [] { return PurseUtterance(1); }, "しょじきん いち",
            "You have 1 coin");
        // Japanese groups by ten thousand: 12300 is いちまん (10000), にせん (2000), さんびゃく (300).
        row(
            "purse said", [] { return PurseUtterance(12300); },
            "しょじきん いちまん にせん さんびゃく", "You have 12300 coins");

        // A caption is looked up by window name and control name, and the index of a control in an
        // array is part of that name.
        row(
            "menu entry", [] { return ControlText(u"frmTurf", u"mnuSystems(5)"); }, "金預けて終了",
            "Bank and Quit");
        row(
            "a bet window's purse label", [] { return ControlText(u"frmBet", u"Label6"); },
            "所持金", "Coins");
        // An empty control name asks for the title of the window itself.
        row(
            "window title", [] { return ControlText(u"frmPast", {}); }, "過去の勝ち馬",
            "Past Winners");
        // A control without a fixed caption gives empty text in both languages.
        row(
            "no fixed caption", [] { return ControlText(u"frmTurf", u"cmdRace"); }, "", "");
        row(
            "editor's confirm", [] { return EditorConfirmCaption(EditorMode::Purchase); }, "購入",
            "Buy");
        row(
            "question button", [] { return CancelButtonText(); }, "キャンセル", "Cancel");
        row(
            "analysis headings", [] { return AnalysisHeadings(true).join(u'|'); },
            "連複|オッズ|的中率|適正オッズ|100枚の期待値",
            "Quinella|Odds|Hit chance|Fair odds|Return on 100");
        row(
            "analysis races", [] { return AnalysisRacesText(250000, 1000000); },
            "250,000 / 1,000,000 レース", "250,000 / 1,000,000 races");
    }
    // Both texts are made from the same callable, so nothing may be remembered from the Japanese
    // run. A failed QCOMPARE leaves the slot at once, but by then In() has returned and the
    // language is Japanese again.
    void facts() {
        QFETCH(std::function<QString()>, word);
        QFETCH(QString, japanese);
        QFETCH(QString, english);
        QCOMPARE(In(Language::Japanese, word), japanese);
        QCOMPARE(In(Language::English, word), english);
    }

    // Hepburn as the English voice reads a name in kana: the sounds joined, the doubled
    // consonant doubled, the long vowel mark left out.
    void romaji_data() {
        QTest::addColumn<QString>("kana");
        QTest::addColumn<QString>("romaji");
        // Plain literals will do for a QString column, since Qt Test reads a const char* as UTF-8.
        QTest::newRow("katakana") << "ハヤテ"
                                  << "Hayate";
        QTest::newRow("hiragana") << "さくらふぶき"
                                  << "Sakurafubuki";
        QTest::newRow("long vowel") << "ライフサワー"
                                    << "Raifusawa";
        QTest::newRow("doubled consonant") << "アオゾラダッシュ"
                                           << "Aozoradasshu";
        // Before chi the doubled consonant is written t, so マッチ is Matchi and not Macchi.
        QTest::newRow("doubled before chi") << "マッチ"
                                            << "Matchi";
        // The small ya, yu or yo merges with the sound before it, but a written う is kept: キョウ is
        // Kyou, unlike the long vowel mark, which vanishes.
        QTest::newRow("small ya") << "キョウ"
                                  << "Kyou";
        // After shi, chi and ji the y is dropped as well: シャ is sha, チョ is cho, ジュ is ju.
        QTest::newRow("shi, chi, ji with ya") << "シャチョウジュ"
                                              << "Shachouju";
        QTest::newRow("foreign sounds") << "ファンティ"
                                        << "Fanti";
        QTest::newRow("wi") << "ウィンド"
                            << "Windo";
        QTest::newRow("she") << "シェフ"
                             << "Shefu";
        // The apostrophe keeps n and i apart; without it the name would read as ju-ni-chi.
        QTest::newRow("n before a vowel") << "ジュンイチ"
                                          << "Jun'ichi";
        QTest::newRow("n at the end") << "ダン"
                                      << "Dan";
    }
    void romaji() {
        QFETCH(QString, kana);
        QFETCH(QString, romaji);
        QCOMPARE(Romaji(kana), romaji);
    }

    // The English voice says a name in Latin letters as it stands, one in kana in romaji,
    // and of any other only the frame.
    void englishRunners_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said");
        QTest::newRow("kana") << "オボロヅキヨ"
                              << "number 2, Oborozukiyo";
        QTest::newRow("latin") << "Thunder Bolt"
                               << "number 2, Thunder Bolt";
        QTest::newRow("kanji") << "疾風"
                               << "number 2";
        // One character that is not kana is enough to drop the whole name; it is not read in part.
        QTest::newRow("kana and digit") << "ウマ3"
                                        << "number 2";
    }
    // Capturing by reference is sound here, as In() calls the lambda before it returns.
    void englishRunners() {
        QFETCH(QString, name);
        QFETCH(QString, said);
        QCOMPARE(In(Language::English, [&] { return SpokenRunner(2, name); }), said);
    }

    // Every text a translator could leave Japanese is English: each manual section, the
    // help, the version box.
    void englishHoldsNoJapanese_data() {
        QTest::addColumn<std::function<QString()>>("word");
        QTest::newRow("manual") << std::function<QString()>([] { return ManualText(); });
        // The help takes its language as an argument, so the lambda has to read the current one
        // when it runs; read any earlier, it would miss the language In() sets.
        QTest::newRow("help") << std::function<QString()>(
            [] { return CommandLineHelp(CurrentLanguage()); });
        QTest::newRow("version") << std::function<QString()>([] { return Joined(VersionBox()); });
        // The folder is plain ASCII, so any Japanese found comes from the text itself.
        QTest::newRow("second game")
            << std::function<QString()>([] { return SecondGameText(QStringLiteral("/g")); });
    }
    void englishHoldsNoJapanese() {
        QFETCH(std::function<QString()>, word);
        const QString english = In(Language::English, word);
        // Checked first because empty text would pass the next check without showing anything.
        QVERIFY(!english.isEmpty());
        QVERIFY2(!HasJapanese(english), qPrintable(english));
        // The Japanese run shows that the language really changes the text and that HasJapanese
        // finds what it looks for; without it, a word that is English in both languages would
        // pass.
        QVERIFY(HasJapanese(In(Language::Japanese, word)));
    }

    // The help follows the terminal, and the English help is the one the game always had.
    void helpInBothLanguages() {
        QVERIFY(CommandLineHelp(Language::English).startsWith(QStringLiteral("Usage: gallopa ")));
        QVERIFY(CommandLineHelp(Language::Japanese)
                    .startsWith(QStringLiteral("使い方: gallopa [オプション]...")));
        for (Language language : {Language::Japanese, Language::English}) {
            const QString help = CommandLineHelp(language);
            // What a user types or looks up on disk must read the same in both languages, so a
            // translation may not touch these. A failure names the one that is gone.
            for (const char* kept : {"--help", "--version", "~/.local/share/gallopa",
                                     "~/.config/Gallopa2.INI", "-style Fusion"}) {
                QVERIFY2(help.contains(QString::fromLatin1(kept)), kept);
            }
        }
    }
};

// The words need no window, so a QCoreApplication is enough. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
GALLOPA_TEST_MAIN(QCoreApplication, TestWords)
#include "test_words.moc"
