// The race analysis window as the player meets it: its menu entry, what it shows of the
// card on the screen, how it closes in the middle of its work, and that it leaves the
// game's own draws alone.

#include "engine/race_analysis.h"
#include "game/rules/card_draw.h"
#include "game/rules/race_cycle.h"
#include "game/files/text_rules.h"
#include "tests/support/turf_fixture.h"
#include "windows/analysis_window.h"

#include <QApplication>
#include <QMenuBar>
#include <QPointer>

using namespace gallopa;
using namespace gallopa::test;

namespace {

const QString kEntry = QStringLiteral("mnuVersions(4)");

AnalysisWindow* OpenWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("frmAnalysis") && w->isVisible()) {
            return qobject_cast<AnalysisWindow*>(w);
        }
    }
    return nullptr;
}

QStringList Column(const QTableWidget* table, int column) {
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r) {
        texts.append(table->item(r, column)->text());
    }
    return texts;
}

QString Percent(double chance) {
    return QString::asprintf("%.2f%%", chance * 100.0);
}

// What a card leaves for the next draws to see: the horses, their conditions and
// parameters, the odds and the course.
struct CardSeen {
    QStringList names;
    QList<int> conditions;
    QList<race::Params> params;
    Odds odds;
    race::Course course = race::Course::Standard;
    bool operator==(const CardSeen&) const = default;
};

CardSeen Seen(const Game& game) {
    CardSeen seen;
    for (int k = 1; k <= 6; ++k) {
        seen.names.append(game.card().frame(k).record.name);
        seen.conditions.append(static_cast<int>(game.card().frame(k).condition));
        seen.params.append(game.card().frame(k).params);
    }
    seen.odds = game.odds();
    seen.course = game.course();
    return seen;
}

// Two ordinary cards from the starter horses; with `ran`, an analysis of the first is
// opened from the menu, left to count some races and closed before the second.
QList<CardSeen> TwoCards(TurfFixture& t, bool* ran) {
    t.copyStarterFiles();
    QList<CardSeen> cards;
    DrawOrdinaryRaceCard(*t.game);
    cards.append(Seen(*t.game));
    if (ran) {
        t.action(kEntry)->trigger();
        if (AnalysisWindow* w = OpenWindow()) {
            *ran = QTest::qWaitFor([w] { return w->analysis()->racesDone() > 0; });
            w->close();
        }
    }
    t.game->setMode(RaceMode::Idle);
    t.game->setCourse(race::Course::Standard);
    DrawOrdinaryRaceCard(*t.game);
    cards.append(Seen(*t.game));
    return cards;
}

} // namespace

class TestAnalysisWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TurfFixture> f_;
    TurfFixture& f() const { return *f_; }

private slots:
    void init() {
        f_ = std::make_unique<TurfFixture>();
        f().open();
    }
    void cleanup() { f_.reset(); }

    // Last in the 情報 menu, and only while a betting card stands.
    void menuEntryOnlyWhileBetting() {
        QAction* entry = f().action(kEntry);
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("レース分析...."));
        QVERIFY(f().window->menuBar()->actions()[3]->menu()->actions().contains(entry));
        QVERIFY(!entry->isEnabled());
        f().drawCard();
        QCOMPARE(f().text("cmdRace"), kModeBetting);
        QVERIFY(entry->isEnabled());
        f().game->setMode(RaceMode::NormalRace);
        QVERIFY(!entry->isEnabled());
        f().game->setMode(RaceMode::Idle);
        QVERIFY(!entry->isEnabled());
    }

    // Every frame's name and board odds, the fifteen pairs, the chances the analysis
    // counts for the same seed, and one best ticket marked in each table.
    void showsTheCardAndItsChances_data() {
        QTest::addColumn<int>("frame6Roll");
        QTest::newRow("standard") << kStandardRoll;
        QTest::newRow("1600M") << kCourse1600Roll;
    }
    void showsTheCardAndItsChances() {
        QFETCH(int, frame6Roll);
        f().drawCard(frame6Roll);
        const AnalysisRun run{20'000, 7, 3};
        AnalysisWindow w(*f().game, f().window.get(), run);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("レース分析"));
        QTRY_VERIFY_WITH_TIMEOUT(w.analysis()->finished(), 60'000);
        QTRY_COMPARE(Text(&w, "lblRaces"), QStringLiteral("20,000 / 20,000 レース"));

        race::RaceAnalysis reference({CardParams(f().game->card()), f().game->course(), 20'000, 7});
        reference.run(1);
        const race::AnalysisCounts counts = reference.counts();
        const Odds& odds = f().game->odds();

        const auto* frames = Find<QTableWidget>(&w, "tblFrames");
        const auto* pairs = Find<QTableWidget>(&w, "tblPairs");
        QVERIFY(frames && pairs);
        QCOMPARE(frames->rowCount(), 6);
        QCOMPARE(pairs->rowCount(), 15);
        QStringList names, boardOdds, chances;
        int bestFrame = 0;
        for (int k = 1; k <= 6; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            names.append(f().game->card().frame(k).record.name);
            boardOdds.append(TenthsToText(odds.winOf(k)));
            chances.append(Percent(race::Chance(counts.wins[i], counts.races)));
            const auto best = static_cast<std::size_t>(bestFrame);
            if (race::ExpectedReturn(odds.winOf(k), race::Chance(counts.wins[i], counts.races)) >
                race::ExpectedReturn(odds.win[best],
                                     race::Chance(counts.wins[best], counts.races))) {
                bestFrame = k - 1;
            }
        }
        QCOMPARE(Column(frames, 1), names);
        QCOMPARE(Column(frames, 2), boardOdds);
        QCOMPARE(Column(frames, 3), chances);
        QStringList pairNames, pairChances;
        int bestPair = 0;
        for (int slot = 0; slot < 15; ++slot) {
            const auto [a, b] = race::PairFrames(slot);
            pairNames.append(QStringLiteral("%1-%2").arg(a).arg(b));
            const auto i = static_cast<std::size_t>(slot);
            pairChances.append(Percent(race::Chance(counts.pairs[i], counts.races)));
            const auto best = static_cast<std::size_t>(bestPair);
            if (race::ExpectedReturn(odds.pairs[i], race::Chance(counts.pairs[i], counts.races)) >
                race::ExpectedReturn(odds.pairs[best],
                                     race::Chance(counts.pairs[best], counts.races))) {
                bestPair = slot;
            }
        }
        QCOMPARE(Column(pairs, 0).first(), QStringLiteral("1-2"));
        QCOMPARE(Column(pairs, 0), pairNames);
        QCOMPARE(Column(pairs, 2), pairChances);
        QCOMPARE(Column(pairs, 1).last(), TenthsToText(odds.pairOf(5, 6)));

        // The one star of each table, on the ticket whose return is highest, said in words
        // to a screen reader too.
        const auto marked = [](const QTableWidget* table, int column) {
            QList<int> rows;
            for (int r = 0; r < table->rowCount(); ++r) {
                if (table->item(r, column)->text().startsWith(QStringLiteral("★"))) {
                    rows.append(r);
                }
            }
            return rows;
        };
        QCOMPARE(marked(frames, 5), QList<int>{bestFrame});
        QCOMPARE(marked(pairs, 4), QList<int>{bestPair});
        QVERIFY(frames->item(bestFrame, 1)->font().bold());
        QVERIFY(!frames->item((bestFrame + 1) % 6, 1)->font().bold());
        QCOMPARE(frames->item(bestFrame, 1)->data(Qt::AccessibleDescriptionRole).toString(),
                 QStringLiteral("期待値が最も高い券"));
        const auto [a, b] = race::PairFrames(bestPair);
        const QString best = Find<QLabel>(&w, "lblBest")->accessibleName();
        QVERIFY2(best.contains(QStringLiteral("単%1 ").arg(bestFrame + 1)), qPrintable(best));
        QVERIFY2(best.contains(QStringLiteral("%1-%2 ").arg(a).arg(b)), qPrintable(best));
    }

    // Escape closes the window at once, its races cancelled where they stood, and the
    // race window stays usable.
    void closingCancelsTheRun() {
        f().drawCard();
        f().action(kEntry)->trigger();
        QPointer<AnalysisWindow> w = OpenWindow();
        QVERIFY(w);
        const std::shared_ptr<const race::RaceAnalysis> analysis = w->analysis();
        QCOMPARE(analysis->racesPlanned(), std::uint64_t{1'000'000});
        QTRY_VERIFY(analysis->racesDone() > 0);
        QTest::keyClick(w.data(), Qt::Key_Escape);
        QTRY_VERIFY(w.isNull());
        QVERIFY(analysis->cancelled());
        QTRY_VERIFY(analysis->finished());
        QVERIFY(analysis->racesDone() < analysis->racesPlanned());
        QVERIFY(f().button("cmdRace")->isEnabled());
    }

    // The same draws give the same two cards whether or not an analysis ran between.
    void gameDrawsUnchanged() {
        bool ran = false;
        const QList<CardSeen> analysed = TwoCards(f(), &ran);
        QVERIFY(ran);
        TurfFixture plain;
        plain.open();
        QCOMPARE(TwoCards(plain, nullptr), analysed);
        QVERIFY(analysed[0] != analysed[1]);
        QCOMPARE(plain.random.pending(), f().random.pending());
    }
};

GALLOPA_TEST_MAIN(QApplication, TestAnalysisWindow)
#include "test_analysis_window.moc"
