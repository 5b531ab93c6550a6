// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the commentary keeps up with the race: what the voice says, cuts short and drops
// when utterances come faster than it speaks. Each row is a run of the race's utterances
// and the voice coming free, and what a player hears of it.

#include "game/rules/speech_queue.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>

using namespace gallopa;

namespace {

using Kind = Utterance::Kind;

const QMap<QString, Kind> kKinds{
    {"card", Kind::Card},     {"frame", Kind::Frame},   {"stake", Kind::Stake},
    {"ticket", Kind::Ticket}, {"start", Kind::Start},   {"leader", Kind::Leader},
    {"place", Kind::Place},   {"payout", Kind::Payout}, {"purse", Kind::Purse},
};

// Plays `steps` through a queue: "kind:text" is an utterance told, "free" the voice free
// to speak. What the voice does: "say X" when it starts saying X, "cut" when it must stop
// what it is saying, "drop X" for what will never be said, "quiet" when nothing is left.
QStringList Heard(const QStringList& steps, Language language = Language::Japanese) {
    SpeechQueue queue;
    QStringList heard;
    for (const QString& step : steps) {
        if (step == QStringLiteral("free")) {
            const std::optional<SpokenLine> next = queue.next();
            heard << (next ? QStringLiteral("say ") + next->utterance.text
                           : QStringLiteral("quiet"));
            continue;
        }
        const QString kind = step.section(u':', 0, 0);
        if (!kKinds.contains(kind)) {
            qFatal("no such kind: %s", qPrintable(kind));
        }
        const SpeechQueue::Verdict verdict =
            queue.add({{kKinds.value(kind), step.section(u':', 1)}, language});
        for (const Utterance& u : verdict.dropped) {
            heard << QStringLiteral("drop ") + u.text;
        }
        if (verdict.cutShort) {
            heard << QStringLiteral("cut");
        }
    }
    return heard;
}

} // namespace

class TestSpeechQueue : public QObject {
    Q_OBJECT
private slots:
    void keepsUpWithTheRace_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("heard");

        QTest::newRow("the card, told in turn while nothing happens")
            << QStringList{"card:しゅつばひょう",
                           "frame:いちわく",
                           "frame:にわく",
                           "free",
                           "free",
                           "free",
                           "free"}
            << QStringList{"say しゅつばひょう", "say いちわく", "say にわく", "quiet"};
        QTest::newRow("the start drops what is left of the card")
            << QStringList{"card:しゅつばひょう",
                           "free",
                           "frame:いちわく",
                           "frame:にわく",
                           "start:はっそう",
                           "free",
                           "free"}
            << QStringList{"say しゅつばひょう",
                           "drop いちわく",
                           "drop にわく",
                           "drop しゅつばひょう",
                           "cut",
                           "say はっそう",
                           "quiet"};
        QTest::newRow("a ticket at once, the frame it cut short said again after it")
            << QStringList{"frame:いちわく", "frame:にわく", "free", "ticket:ばけん",
                           "free",           "free",         "free", "free"}
            << QStringList{"say いちわく", "cut",        "say ばけん",
                           "say いちわく", "say にわく", "quiet"};
        QTest::newRow("only the last stake counts, and a ticket bought drops it")
            << QStringList{"frame:いちわく",
                           "free",
                           "stake:ひゃく",
                           "free",
                           "stake:にひゃく",
                           "free",
                           "stake:さんびゃく",
                           "ticket:ばけん",
                           "free",
                           "free",
                           "free"}
            << QStringList{"say いちわく",  "cut",          "say ひゃく",
                           "drop ひゃく",   "cut",          "say にひゃく",
                           "drop にひゃく", "cut",          "drop さんびゃく",
                           "say ばけん",    "say いちわく", "quiet"};
        QTest::newRow("a leader overtaken, waiting or being said, is dropped")
            << QStringList{"start:はっそう", "free", "leader:だいいち",
                           "leader:だいに",  "free", "place:いっちゃく",
                           "free",           "free"}
            << QStringList{"say はっそう", "drop だいいち",  "say だいに", "drop だいに",
                           "cut",          "say いっちゃく", "quiet"};
        QTest::newRow("places never dropped: one that fills while another is told joins it")
            << QStringList{"place:いっちゃく",
                           "free",
                           "place:にちゃく",
                           "free",
                           "place:さんちゃく",
                           "free",
                           "free"}
            << QStringList{"say いっちゃく",
                           "cut",
                           "say いっちゃく、にちゃく",
                           "cut",
                           "say いっちゃく、にちゃく、さんちゃく",
                           "quiet"};
        QTest::newRow("places filled in one tick are told as one")
            << QStringList{"place:いっちゃく", "place:にちゃく", "free", "free"}
            << QStringList{"say いっちゃく、にちゃく", "quiet"};
        QTest::newRow("a box's words give way to the next box's; the purse waits for them")
            << QStringList{"payout:はらいもどし",
                           "free",
                           "payout:てきちゅう",
                           "purse:しょじきん",
                           "free",
                           "free",
                           "free"}
            << QStringList{"say はらいもどし", "drop はらいもどし", "cut",
                           "say てきちゅう",   "say しょじきん",    "quiet"};
        QTest::newRow("the next card waits for the settlement's words")
            << QStringList{"purse:しょじきん", "free", "card:しゅつばひょう", "free", "free"}
            << QStringList{"say しょじきん", "say しゅつばひょう", "quiet"};
        QTest::newRow("the next race's start overtakes the last one's settlement")
            << QStringList{"payout:はらいもどし", "free", "purse:しょじきん",
                           "start:はっそう",      "free", "free"}
            << QStringList{"say はらいもどし",  "drop しょじきん",
                           "drop はらいもどし", "cut",
                           "say はっそう",      "quiet"};
    }
    void keepsUpWithTheRace() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, heard);
        QCOMPARE(Heard(steps), heard);
    }

    // In English the places told together are sentences of their own.
    void placesTogetherInEnglish() {
        QCOMPARE(
            Heard({"place:First past the post, number 3", "free", "place:Second, number 5", "free"},
                  Language::English),
            (QStringList{"say First past the post, number 3", "cut",
                         "say First past the post, number 3. Second, number 5"}));
    }

    // The race's events before the betting, the betting before the settlement's words,
    // those before the card; a place before all.
    void urgencyOrder() {
        const QList<Kind> order{Kind::Card, Kind::Purse, Kind::Stake, Kind::Leader, Kind::Place};
        for (qsizetype i = 1; i < order.size(); ++i) {
            QVERIFY(Urgency(order[i]) > Urgency(order[i - 1]));
        }
        QCOMPARE(Urgency(Kind::Payout), Urgency(Kind::Purse));
        QCOMPARE(Urgency(Kind::Ticket), Urgency(Kind::Stake));
        QCOMPARE(Urgency(Kind::Start), Urgency(Kind::Leader));
        // A place is overtaken only by the next card or the next start, long after it was
        // said.
        for (Kind later : kKinds) {
            QCOMPARE(Overtakes(later, Kind::Place), later == Kind::Card || later == Kind::Start);
        }
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestSpeechQueue)
#include "test_speech_queue.moc"
