// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A card drawn from records alone is the card the game draws from the same files with
// the same draws, and drawing it leaves the folder as it was.

#include "game/rules/card_draw.h"
#include "game/rules/race_cycle.h"
#include "tests/support/game_fixture.h"

#include <QCoreApplication>

using namespace gallopa;
using namespace gallopa::test;

namespace {
std::vector<UmaRecord> RecordsOf(const QDir& folder) {
    std::vector<UmaRecord> records;
    for (const QString& name : ListHorseFiles(folder)) {
        records.push_back(Must(ReadUmaFile(folder.filePath(name), WithPrize::No)));
    }
    return records;
}
} // namespace

class TestCardDraw : public QObject {
    Q_OBJECT
private slots:
    void sameCardsAsTheGame_data() {
        QTest::addColumn<quint64>("seed");
        QTest::newRow("a") << quint64{1};
        QTest::newRow("b") << quint64{20261220};
        QTest::newRow("c") << quint64{77};
    }
    void sameCardsAsTheGame() {
        QFETCH(quint64, seed);
        GameFixture f;
        f.copyStarterFiles();
        f.random = ScriptedRandom(seed);
        const std::vector<UmaRecord> records = RecordsOf(f.folder);
        const auto before = f.snapshot();
        ScriptedRandom alone(seed);
        for (int card = 0; card < 3; ++card) {
            const DrawnCard drawn = DrawOrdinaryCard(alone, records);
            DrawOrdinaryRaceCard(*f.game);
            for (int k = 1; k <= 6; ++k) {
                QCOMPARE(drawn.card.frame(k).fileIndex, f.game->card().frame(k).fileIndex);
                QCOMPARE(drawn.card.frame(k).record.name, f.game->card().frame(k).record.name);
                QCOMPARE(drawn.card.frame(k).condition, f.game->card().frame(k).condition);
                QCOMPARE(drawn.card.frame(k).params, f.game->card().frame(k).params);
            }
            QVERIFY(drawn.odds == f.game->odds());
            QCOMPARE(drawn.course, f.game->course());
            QCOMPARE(CardParams(drawn.card)[2], f.game->card().frame(3).params);
            // As the settlement leaves the field for the next card.
            f.game->setMode(RaceMode::Idle);
            f.game->setCourse(race::Course::Standard);
        }
        // The game counted its starts; the draw from records touched nothing.
        QVERIFY(f.snapshot() != before);
        QCOMPARE(RecordsOf(f.folder).size(), records.size());
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestCardDraw)
#include "test_card_draw.moc"
