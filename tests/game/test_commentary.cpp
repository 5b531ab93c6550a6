// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The race commentary: numbers, odds and names in kana as the voice reads them, every
// utterance word for word, and what the commentary says as a card is drawn, a ticket
// bought and a race run.

#include "game/rules/cards.h"
#include "game/rules/commentary.h"
#include "game/rules/race_cycle.h"
#include "game/rules/speech_queue.h"
#include "game/rules/tickets.h"
#include "game/words/commentary_words.h"
#include "game/words/settlement_words.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_speaker.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <functional>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// Checks the spoken race commentary in two layers. The table tests call the text functions
// directly and compare their kana word for word, while the later tests drive a CommentedGame,
// whose RecordingSpeaker collects in said what the RaceCommentary speaks. Those tests queue the
// random draws first, press the game's buttons, let the event loop run where the telling waits for
// it, and then compare said with the expected list. These names are shared by both layers; the
// third has a digit and the fifth is kanji, so frames 3 and 5 are announced without a name.
const std::array<QString, 6> kNames{"ハヤテ",       "ライフサワー", "ウマ3",
                                    "さくらふぶき", "疾風",         "アオゾラダッシュ"};

// Six horse files with the names above, drawn in frame order by the ordinary card.
struct CommentedGame : GameFixture {
    RecordingSpeaker speaker;
    // The GameFixture base is built before the members, so game already exists when the commentary
    // is attached to it.
    RaceCommentary commentary{*game};

    CommentedGame() {
        for (int k = 1; k <= 6; ++k) {
            QVERIFY(WriteUmaFile(path(QStringLiteral("HORSE%1.HOR").arg(k)),
                                 MakeHorse(kNames[static_cast<std::size_t>(k - 1)]), WithPrize::No)
                        .ok());
        }
        // The Game was made before these six files were written, so its list must be read again
        // before a draw can pick from them.
        game->refreshHorseFiles();
        game->setSpeaker(&speaker);
    }

    // The ordinary card, frame k from the k-th file; frame 6's roll chooses the course.
    void drawCard(int frame6Roll) {
        for (int k = 0; k < 6; ++k) {
            random.pushWhole(0, 5, k);
        }
        for (int i = 0; i < 12; ++i) {
            random.push(0.5);
        }
        for (int k = 1; k <= 5; ++k) {
            random.pushWhole(0, 9, 5);
        }
        random.pushWhole(0, 9, frame6Roll);
        PressRaceButton(*game);
        QCoreApplication::processEvents();
    }
    QString oddsOf(int frame) const { return KanaOdds(game->odds().winOf(frame)); }
    // The start on the card's course, then the race to its end, `eachTick` after each tick.
    void runRace(const std::function<void()>& eachTick = [] {}) {
        if (game->course() == race::Course::Course1600) {
            PressCourseButton(*game);
        } else {
            PressRaceButton(*game);
        }
        for (int tick = 0; tick < 3000 && game->race().anyRunning(); ++tick) {
            StepRace(*game);
            eachTick();
        }
    }
};

// A voice of the test's own over the voice's queue: an utterance takes as long to say as
// its words are long, on a clock the test moves on.
class SlowVoice final : public Speaker {
public:
    struct Told {
        Utterance utterance;
        double at;
    };
    struct Begun {
        QString text;
        double at;
    };

    void say(const Utterance& u) override {
        told.push_back({u, now});
        if (queue.add({u, Language::Japanese}).cutShort) {
            freeAt = now;
        }
        speakWhenFree();
    }
    void wait(double seconds) {
        for (double until = now + seconds; now < until; now += 0.01) {
            speakWhenFree();
        }
    }
    // When the voice began to say what holds `u`, counted from when `u` was told; none
    // if it never did.
    std::optional<double> lagOf(const Told& t) const {
        for (const Begun& b : begun) {
            if (b.at >= t.at && b.text.contains(t.utterance.text)) {
                return b.at - t.at;
            }
        }
        return std::nullopt;
    }

    std::vector<Told> told;
    std::vector<Begun> begun;

private:
    void speakWhenFree() {
        if (now < freeAt) {
            return;
        }
        if (const std::optional<SpokenLine> next = queue.next()) {
            begun.push_back({next->utterance.text, now});
            // Japanese as espeak-ng reads it: about 0.14 s a kana.
            freeAt = now + 0.14 * static_cast<double>(next->utterance.text.size());
        }
    }

    SpeechQueue queue;
    double now = 0;
    double freeAt = 0;
};

// Builds a card by hand, with names but no files or Game behind it, for the functions that only
// turn a card into words. Frames count from 1 and kNames from 0, hence the k - 1.
RaceCard NamedCard() {
    RaceCard card;
    for (int k = 1; k <= 6; ++k) {
        card.frame(k).record.name = kNames[static_cast<std::size_t>(k - 1)];
    }
    card.conditionsDrawn = true;
    return card;
}

} // namespace

class TestCommentary : public QObject {
    Q_OBJECT
private slots:
    // The rows are chosen for sound changes and dropped digits. 300, 600 and 800 change the sound
    // of the hundred, and 3000 and 8000 that of the thousand. A leading one is silent in 100 and
    // 1000 but spoken in 10000. The larger units change too: 1, 8 and 10 before ちょう, and 1, 6, 10
    // and 100 before けい.
    void numbersInKana_data() {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("kana");
        // Numbers are split into groups of four digits. A group with a unit is one word, while the
        // last group is spaced after its thousands and hundreds: 123456789 splits into 1, 2345 and
        // 6789, giving いちおく, then にせんさんびゃくよんじゅうごまん, then ろくせん ななひゃく はちじゅうきゅう. An empty group is
        // skipped, as in 100000001. The last row is the lowest 64-bit value, whose positive
        // counterpart does not fit in qint64.
        const std::initializer_list<std::pair<qint64, const char*>> rows{
            {0, "ぜろ"},
            {1, "いち"},
            {4, "よん"},
            {7, "なな"},
            {9, "きゅう"},
            {10, "じゅう"},
            {11, "じゅういち"},
            {20, "にじゅう"},
            {99, "きゅうじゅうきゅう"},
            {100, "ひゃく"},
            {200, "にひゃく"},
            {300, "さんびゃく"},
            {400, "よんひゃく"},
            {600, "ろっぴゃく"},
            {800, "はっぴゃく"},
            {900, "きゅうひゃく"},
            {650, "ろっぴゃく ごじゅう"},
            {1000, "せん"},
            {2000, "にせん"},
            {3000, "さんぜん"},
            {8000, "はっせん"},
            {9800, "きゅうせん はっぴゃく"},
            {1100, "せん ひゃく"},
            {1240, "せん にひゃく よんじゅう"},
            {10000, "いちまん"},
            {12300, "いちまん にせん さんびゃく"},
            {12345, "いちまん にせん さんびゃく よんじゅうご"},
            {100000, "じゅうまん"},
            {123456, "じゅうにまん さんぜん よんひゃく ごじゅうろく"},
            {1000000, "ひゃくまん"},
            {3000000, "さんびゃくまん"},
            {10000000, "せんまん"},
            {11000000, "せんひゃくまん"},
            {80000000, "はっせんまん"},
            {100000000, "いちおく"},
            {100000001, "いちおく いち"},
            {1000000000, "じゅうおく"},
            {123456789,
             "いちおく にせんさんびゃくよんじゅうごまん ろくせん ななひゃく はちじゅうきゅう"},
            {100000000000, "せんおく"},
            {1000000000000, "いっちょう"},
            {8000000000000, "はっちょう"},
            {10000000000000, "じゅっちょう"},
            {100000000000000, "ひゃくちょう"},
            {999999999999999,
             "きゅうひゃくきゅうじゅうきゅうちょう きゅうせんきゅうひゃくきゅうじゅうきゅうおく "
             "きゅうせんきゅうひゃくきゅうじゅうきゅうまん きゅうせん きゅうひゃく "
             "きゅうじゅうきゅう"},
            {10000000000000000, "いっけい"},
            {60000000000000000, "ろっけい"},
            {100000000000000000, "じゅっけい"},
            {1000000000000000000, "ひゃっけい"},
            {-5, "まいなす ご"},
            {-10000, "まいなす いちまん"},
            {std::numeric_limits<qint64>::min(),
             "まいなす きゅうひゃくにじゅうにけい さんぜんさんびゃくななじゅうにちょう "
             "さんびゃくろくじゅうはちおく ごせんよんひゃくななじゅうななまん "
             "ごせん はっぴゃく はち"},
        };
        for (const auto& [n, kana] : rows) {
            // The table holds plain UTF-8 bytes, so the kana is decoded here; the decimal number
            // serves as the row name.
            QTest::newRow(qPrintable(QString::number(n))) << n << QString::fromUtf8(kana);
        }
    }
    void numbersInKana() {
        QFETCH(qint64, n);
        QFETCH(QString, kana);
        QCOMPARE(KanaNumber(n), kana);
    }

    // Odds come in tenths, so 65 is 6.5. Before てん the readings of 1, 8 and 10 are shortened to
    // いっ, はっ and じゅっ, also at the end of a longer number, as in 150.2. A whole part of zero is れい
    // here, not ぜろ, and a zero tenth is left out, so 70 is just なな.
    void oddsInKana_data() {
        QTest::addColumn<int>("tenths");
        QTest::addColumn<QString>("kana");
        QTest::newRow("6.5") << 65 << QStringLiteral("ろくてんご");
        QTest::newRow("12.4") << 124 << QStringLiteral("じゅうにてんよん");
        QTest::newRow("1.5") << 15 << QStringLiteral("いってんご");
        QTest::newRow("8.3") << 83 << QStringLiteral("はってんさん");
        QTest::newRow("10.7") << 107 << QStringLiteral("じゅってんなな");
        QTest::newRow("7") << 70 << QStringLiteral("なな");
        QTest::newRow("0.9") << 9 << QStringLiteral("れいてんきゅう");
        QTest::newRow("150.2") << 1502 << QStringLiteral("ひゃく ごじゅってんに");
    }
    void oddsInKana() {
        QFETCH(int, tenths);
        QFETCH(QString, kana);
        QCOMPARE(KanaOdds(tenths), kana);
    }

    // A name is said only when the voice can read it; otherwise the frame stands alone.
    void runnersInKana_data() {
        QTest::addColumn<int>("frame");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kana");
        QTest::newRow("katakana") << 1 << "ハヤテ" << QStringLiteral("いちわく ハヤテ");
        QTest::newRow("long vowel")
            << 4 << "ライフサワー" << QStringLiteral("よんわく ライフサワー");
        QTest::newRow("hiragana") << 3 << "さくらふぶき" << QStringLiteral("さんわく さくらふぶき");
        QTest::newRow("digit") << 6 << "ウマ3" << QStringLiteral("ろくわく");
        QTest::newRow("kanji") << 5 << "疾風" << QStringLiteral("ごわく");
        QTest::newRow("latin") << 2 << "Hayate" << QStringLiteral("にわく");
        QTest::newRow("middle dot") << 2 << "ハヤ・テ" << QStringLiteral("にわく");
        QTest::newRow("empty") << 1 << "" << QStringLiteral("いちわく");
    }
    void runnersInKana() {
        QFETCH(int, frame);
        QFETCH(QString, name);
        QFETCH(QString, kana);
        QCOMPARE(SpokenRunner(frame, name), kana);
    }

    void utterances_data() {
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("expected");
        const RaceCard card = NamedCard();
        RaceCard own = card;
        own.ownFrame = 2;
        Odds odds;
        odds.win = {25, 65, 124, 70, 15, 300};
        QTest::newRow("heading") << CardHeadingUtterance(RaceMode::Betting, race::Course::Standard)
                                 << "しゅつばひょう";
        QTest::newRow("heading 1600")
            << CardHeadingUtterance(RaceMode::Betting, race::Course::Course1600)
            << "しゅつばひょう せんろっぴゃくメートル";
        QTest::newRow("heading special")
            << CardHeadingUtterance(RaceMode::SpecialRace, race::Course::Standard)
            << "とくべつレース しゅつばひょう";
        QTest::newRow("heading normal")
            << CardHeadingUtterance(RaceMode::NormalRace, race::Course::Course1600)
            << "ノーマルレース しゅつばひょう せんろっぴゃくメートル";
        RaceCard inForm = card;
        inForm.frame(1).condition = Condition::Zekkouchou;
        QTest::newRow("frame") << CardFrameUtterance(inForm, odds, RaceMode::Betting, 1)
                               << "いちわく ハヤテ ぜっこうちょう たんしょう にてんごばい";
        QTest::newRow("frame, kanji name") << CardFrameUtterance(card, odds, RaceMode::Betting, 5)
                                           << "ごわく へんかなし たんしょう いってんごばい";
        QTest::newRow("own frame, no odds")
            << CardFrameUtterance(own, odds, RaceMode::NormalRace, 2)
            << "にわく ライフサワー じぶんのうま へんかなし";
        QTest::newRow("rival, no odds") << CardFrameUtterance(own, odds, RaceMode::SpecialRace, 6)
                                        << "ろくわく アオゾラダッシュ へんかなし";
        QTest::newRow("win ticket")
            << TicketUtterance({Selection::Win(3), 200}, 9800)
            << "ばけん たんしょう さん、にひゃく しょじきん きゅうせん はっぴゃく";
        QTest::newRow("pair ticket")
            << TicketUtterance({Selection::Pair(5, 3), 1000}, -600)
            << "ばけん れんぷく さんの ご、せん しょじきん まいなす ろっぴゃく";
        QTest::newRow("stake") << StakeUtterance(300, 9700)
                               << "かけきん さんびゃく しょじきん きゅうせん ななひゃく";
        QTest::newRow("start") << StartUtterance() << "はっそう";
        QTest::newRow("first bend") << LeaderUtterance(RaceLeg::FirstBend, card, 3)
                                    << "だいいちコーナー せんとうは さんわく";
        QTest::newRow("second bend") << LeaderUtterance(RaceLeg::SecondBend, card, 6)
                                     << "だいにコーナー せんとうは ろくわく アオゾラダッシュ";
        QTest::newRow("last straight") << LeaderUtterance(RaceLeg::LastStraight, card, 4)
                                       << "さいごの ちょくせん せんとうは よんわく さくらふぶき";
        QTest::newRow("first place")
            << PlaceUtterance(1, card, 2) << "いっちゃく にわく ライフサワー";
        QTest::newRow("second place") << PlaceUtterance(2, card, 5) << "にちゃく ごわく";
        QTest::newRow("third place") << PlaceUtterance(3, card, 1) << "さんちゃく いちわく ハヤテ";
        QTest::newRow("payouts") << PayoutsUtterance(
                                        {Selection::Win(3), 650, Selection::Pair(3, 5), 1240})
                                 << "はらいもどし たんしょう さん、ろっぴゃく ごじゅう "
                                    "れんぷく さんの ご、せん にひゃく よんじゅう";
        QTest::newRow("payouts, no pair")
            << PayoutsUtterance({Selection::Win(6), 3000, Selection{}, 0})
            << "はらいもどし たんしょう ろく、さんぜん れんぷく なし";
        QTest::newRow("payouts, no winner")
            << PayoutsUtterance({}) << "はらいもどし たんしょう なし れんぷく なし";
        QTest::newRow("winning win ticket") << WinningTicketUtterance({Selection::Win(3), 1300})
                                            << "てきちゅう たんしょう さん、せん さんびゃく";
        QTest::newRow("winning pair ticket")
            << WinningTicketUtterance({Selection::Pair(2, 4), 18600})
            << "てきちゅう れんぷく にの よん、いちまん はっせん ろっぴゃく";
        QTest::newRow("own horse wins") << OwnHorseUtterance({true, 1, 1000000})
                                        << "じぶんのうま ゆうしょう しょうきん ひゃくまん";
        QTest::newRow("own horse second")
            << OwnHorseUtterance({false, 2, 30000}) << "じぶんのうま にちゃく しょうきん さんまん";
        QTest::newRow("own horse third") << OwnHorseUtterance({true, 3, 100000})
                                         << "じぶんのうま さんちゃく しょうきん じゅうまん";
        QTest::newRow("own horse beaten")
            << OwnHorseUtterance({true, 0, 0}) << "じぶんのうま ざんぱい";
        QTest::newRow("purse") << PurseUtterance(10000) << "しょじきん いちまん";
        QTest::newRow("purse, large")
            << PurseUtterance(1234567)
            << "しょじきん ひゃくにじゅうさんまん よんせん ごひゃく ろくじゅうなな";
    }
    void utterances() {
        QFETCH(QString, said);
        QFETCH(QString, expected);
        QCOMPARE(said, expected);
        // Every word is one the voice can read; 「、」 is its pause.
        static const QRegularExpression kBetweenWords(QStringLiteral("[ 、]"));
        for (const QString& word : said.split(kBetweenWords)) {
            QVERIFY2(IsKana(word), qPrintable(word));
        }
    }

    // A drawn card is told once, when the draw is over: the heading, then each frame
    // with its horse, its condition of the day and its win odds, all of them the card's
    // (what the start drops).
    void cardToldOnceAsDrawn() {
        CommentedGame f;
        f.drawCard(5);
        QStringList expected{QStringLiteral("しゅつばひょう")};
        for (int k = 1; k <= 6; ++k) {
            expected.append(SpokenRunner(k, kNames[static_cast<std::size_t>(k - 1)]) + u' ' +
                            SpokenCondition(f.game->card().frame(k).condition) +
                            QStringLiteral(" たんしょう ") + f.oddsOf(k) + QStringLiteral("ばい"));
        }
        QCOMPARE(f.speaker.said, expected);
        QCOMPARE(f.speaker.kinds, QList<Utterance::Kind>{Utterance::Kind::Card} +
                                      QList<Utterance::Kind>(6, Utterance::Kind::Frame));
        QVERIFY(
            f.speaker.said[1].startsWith(QStringLiteral("いちわく ハヤテ へんかなし たんしょう ")));
        QVERIFY(f.speaker.said[3].startsWith(QStringLiteral("さんわく へんかなし たんしょう ")));
    }

    // Each frame's condition of the day as the card drew it, the one the card's label shows.
    void conditionsToldAsDrawn() {
        CommentedGame f;
        for (int k = 0; k < 6; ++k) {
            f.random.pushWhole(0, 5, k);
        }
        for (int i = 0; i < 12; ++i) {
            f.random.push(0.5);
        }
        for (int roll : {0, 4, 6, 7, 1, 5}) {
            f.random.pushWhole(0, 9, roll);
        }
        PressRaceButton(*f.game);
        QCoreApplication::processEvents();
        QCOMPARE(f.speaker.said.size(), 7);
        const QStringList kana{"ぜっこうちょう", "こうけはい", "げんきない",
                               "ばたいふとめ",   "いれこみ",   "へんかなし"};
        for (int k = 1; k <= 6; ++k) {
            QVERIFY2(
                f.speaker.said[k].contains(u' ' + kana[k - 1] + QStringLiteral(" たんしょう ")),
                qPrintable(f.speaker.said[k]));
        }
    }

    // The 1600M course is chosen after the card is set: the heading says it all the same.
    void course1600ToldWithTheCard() {
        CommentedGame f;
        f.drawCard(0);
        // One heading and six frames, so the late choice of course has not caused a second
        // telling.
        QCOMPARE(f.speaker.said.size(), 7);
        QCOMPARE(f.speaker.said[0], QStringLiteral("しゅつばひょう せんろっぴゃくメートル"));
    }

    // The own horse's card has no odds; the own frame is called so.
    void ownHorseCardTold() {
        CommentedGame f;
        f.writeOwnHorse(MakeHorse(QStringLiteral("マイホース")));
        f.game->setMode(RaceMode::NormalRace);
        for (int k = 0; k < 6; ++k) {
            f.random.pushWhole(0, 5, k);
        }
        f.random.pushWhole(0, 5, 2); // the own horse in frame 3
        for (int k = 1; k <= 6; ++k) {
            f.random.pushWhole(0, 9, 5);
        }
        QVERIFY(MakeNormalRaceCard(*f.game).ok());
        QCoreApplication::processEvents();
        QCOMPARE(f.speaker.said,
                 QStringList({"ノーマルレース しゅつばひょう", "いちわく ハヤテ へんかなし",
                              "にわく ライフサワー へんかなし",
                              "さんわく マイホース じぶんのうま へんかなし",
                              "よんわく さくらふぶき へんかなし", "ごわく へんかなし",
                              "ろくわく アオゾラダッシュ へんかなし"}));
    }

    // Each click on a ticket button tells the window's stake and purse, each ticket
    // bought its stake and the purse left after it.
    void ticketsTold() {
        CommentedGame f;
        f.drawCard(5);
        f.speaker.clear();
        PendingTicket pending = OpenPendingTicket(*f.game);
        QVERIFY(ClickTicketButton(*f.game, pending, Selection::Pair(2, 5)));
        QVERIFY(ClickTicketButton(*f.game, pending, Selection::Pair(2, 5)));
        QVERIFY(CommitTicket(*f.game, pending));
        QCoreApplication::processEvents();
        pending = OpenPendingTicket(*f.game);
        QVERIFY(ClickTicketButton(*f.game, pending, Selection::Win(6)));
        QVERIFY(CommitTicket(*f.game, pending));
        QCoreApplication::processEvents();
        QCOMPARE(f.speaker.said,
                 QStringList({"かけきん ひゃく しょじきん きゅうせん きゅうひゃく",
                              "かけきん にひゃく しょじきん きゅうせん はっぴゃく",
                              "ばけん れんぷく にの ご、にひゃく しょじきん きゅうせん はっぴゃく",
                              "かけきん ひゃく しょじきん きゅうせん ななひゃく",
                              "ばけん たんしょう ろく、ひゃく しょじきん きゅうせん ななひゃく"}));
        using Kind = Utterance::Kind;
        QCOMPARE(f.speaker.kinds,
                 (QList<Kind>{Kind::Stake, Kind::Stake, Kind::Ticket, Kind::Stake, Kind::Ticket}));
    }

    // The start, the leader at each bend and on the last straight once each, and each
    // place at the moment it fills, in that order.
    void raceTold_data() {
        QTest::addColumn<int>("frame6Roll");
        QTest::addColumn<QStringList>("legs");
        QTest::newRow("standard") << 5
                                  << QStringList{"だいいちコーナー", "だいにコーナー",
                                                 "さいごの ちょくせん"};
        QTest::newRow("1600M") << 0 << QStringList{"だいにコーナー", "さいごの ちょくせん"};
    }
    void raceTold() {
        QFETCH(int, frame6Roll);
        QFETCH(QStringList, legs);
        CommentedGame f;
        f.drawCard(frame6Roll);
        f.speaker.clear();
        QStringList saidAsPlacesFilled;
        connect(f.game.get(), &Game::placesChanged, this, [&] {
            if (!f.speaker.said.isEmpty()) {
                saidAsPlacesFilled.append(f.speaker.said.last());
            }
        });
        f.runRace();
        const Places places = f.game->places();
        QVERIFY(places[2] != 0);

        QStringList expected{QStringLiteral("はっそう")};
        QStringList told = f.speaker.said.mid(1, legs.size());
        for (int i = 0; i < legs.size(); ++i) {
            QVERIFY2(told[i].startsWith(legs[i] + QStringLiteral(" せんとうは ")),
                     qPrintable(told[i]));
            expected.append(told[i]);
        }
        for (int i = 0; i < 3; ++i) {
            expected.append(
                PlaceUtterance(i + 1, f.game->card(), places[static_cast<std::size_t>(i)]));
        }
        QCOMPARE(f.speaker.said, expected);
        using Kind = Utterance::Kind;
        QList<Kind> kinds{Kind::Start};
        kinds << QList<Kind>(legs.size(), Kind::Leader) << QList<Kind>(3, Kind::Place);
        QCOMPARE(f.speaker.kinds, kinds);
        // Each place was said by the time the place was filled.
        QCOMPARE(saidAsPlacesFilled, expected.mid(expected.size() - 3));
    }

    // The race moves faster than the voice at the fastest speed (a tick every 0.3 s, a
    // place two seconds to say): told through the voice's queue, every event is begun
    // within a second of happening, the card left untold at the start is dropped and no
    // place is ever lost.
    void toldByAVoiceSlowerThanTheRace_data() {
        QTest::addColumn<int>("frame6Roll");
        for (int roll : {5, 0, 7, 4}) {
            QTest::addRow("frame 6 rolls %d", roll) << roll;
        }
    }
    void toldByAVoiceSlowerThanTheRace() {
        QFETCH(int, frame6Roll);
        CommentedGame f;
        SlowVoice voice;
        f.game->setSpeaker(&voice);
        f.drawCard(frame6Roll);
        voice.wait(3);
        PendingTicket pending = OpenPendingTicket(*f.game);
        QVERIFY(ClickTicketButton(*f.game, pending, Selection::Win(1)));
        voice.wait(0.5);
        QVERIFY(CommitTicket(*f.game, pending));
        QCoreApplication::processEvents();
        voice.wait(2);
        f.runRace([&] { voice.wait(0.3); });
        voice.wait(20);
        using Kind = Utterance::Kind;
        int places = 0;
        for (const SlowVoice::Told& t : voice.told) {
            const std::optional<double> lag = voice.lagOf(t);
            switch (t.utterance.kind) {
            case Kind::Frame:
                // The six frames take longer to tell than the player waits before the start.
                break;
            case Kind::Place:
                ++places;
                [[fallthrough]];
            default:
                QVERIFY2(lag && *lag <= 1.0, qPrintable(t.utterance.text));
            }
        }
        QCOMPARE(places, 3);
        // What was left of the card at the start was never said.
        const auto lastFrame =
            std::find_if(voice.told.rbegin(), voice.told.rend(),
                         [](const SlowVoice::Told& t) { return t.utterance.kind == Kind::Frame; });
        QVERIFY(!voice.lagOf(*lastFrame));
        f.game->setSpeaker(nullptr);
    }

    // Nothing is said while the commentary is switched off: the game's own speaker is silent.
    void silentWithoutSpeaker() {
        CommentedGame f;
        f.game->setSpeaker(nullptr);
        // drawCard() also runs the waiting events, so the silence is not merely a telling that has
        // yet to happen.
        f.drawCard(5);
        QVERIFY(f.speaker.said.isEmpty());
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestCommentary)
#include "test_commentary.moc"
