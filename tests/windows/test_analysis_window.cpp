// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The race analysis window as the player meets it: its menu entry, what it shows of the
// card on the screen, how it closes in the middle of its work, and that it leaves the
// game's own draws alone.

#include "engine/race_analysis.h"
#include "game/files/text_rules.h"
#include "game/rules/card_draw.h"
#include "game/rules/race_cycle.h"
#include "game/words/captions.h"
#include "tests/support/turf_fixture.h"
#include "windows/analysis_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include <chrono>
#include <limits>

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

// A cell of a table as the view shows it, row by row from the top.
QModelIndex Cell(const QTableView* table, int row, int column) {
    return table->model()->index(row, column);
}

QStringList Column(const QTableView* table, int column) {
    QStringList texts;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        texts.append(Cell(table, r, column).data().toString());
    }
    return texts;
}

int RowCount(const QTableView* table) {
    return table->model()->rowCount();
}

QString Percent(double chance) {
    return QString::asprintf("%.2f%%", chance * 100.0);
}

// A small analysis that finishes in a moment, always the same for the same card.
const AnalysisRun kShortRun{20'000, 7, 3};

bool Finished(const AnalysisWindow& w) {
    return QTest::qWaitFor([&w] { return w.analysis()->finished(); }, 60'000) &&
           QTest::qWaitFor([&w] { return w.report().figures.races == 20'000; });
}

// A click on a column's header, as the player sorts a table.
void ClickHeader(QTableView* table, int column) {
    QHeaderView* header = table->horizontalHeader();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
               header->height() / 2));
}

// A click on a row, with Ctrl or Shift held to add to the selection.
void ClickRow(QTableView* table, int row, Qt::KeyboardModifiers modifiers = {}) {
    const QModelIndex cell = table->model()->index(row, 0);
    table->scrollTo(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                      table->visualRect(cell).center());
}

// The figure of a cell as the player reads it ("12.34%", "★102.5", "—").
double Figure(const QTableView* table, int row, int column) {
    QString text = table->model()->index(row, column).data().toString();
    text.remove(QStringLiteral("★")).remove(u'%');
    return text == QStringLiteral("—") ? std::numeric_limits<double>::infinity() : text.toDouble();
}

// The rows as Ctrl+C should give them: the cells between tabs, without the mark.
QString RowsText(const QTableView* table, const QList<int>& rows) {
    QString text;
    for (const int r : rows) {
        QStringList cells;
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            cells << table->model()->index(r, c).data().toString().remove(QStringLiteral("★"));
        }
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}

// 「CSVで保存....」 clicked and `path` chosen in the file dialog; the dialog's title.
QString SaveAs(QWidget* window, const QString& path) {
    QString title;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // as 保存 does
    });
    Click(window, "cmdSaveCsv");
    return title;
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
    std::unique_ptr<AnalysisWindow> window_;
    TurfFixture& f() const { return *f_; }

    // The drawn card's analysis window, shown, with all its races counted.
    bool openFinished() {
        f().drawCard();
        window_ = std::make_unique<AnalysisWindow>(*f().game, f().window.get(), kShortRun);
        window_->show();
        return Finished(*window_);
    }

private slots:
    void init() {
        f_ = std::make_unique<TurfFixture>();
        f().open();
    }
    void cleanup() {
        window_.reset();
        f_.reset();
    }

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

    // The last race counted shows at once: the figures do not wait for the clock that
    // shows them firming up, which no event handled here lets tick.
    void showsTheLastRaceWithoutWaitingForTheClock() {
        f().drawCard();
        AnalysisWindow w(*f().game, f().window.get(), AnalysisRun{200'000, 7, 3});
        w.show();
        QVERIFY(w.analysis()->waitFor(std::chrono::minutes(1)));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(w.report().figures.races, std::uint64_t{200'000});
        QCOMPARE(Text(&w, "lblRaces"), QStringLiteral("200,000 / 200,000 レース"));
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

        const auto* frames = Find<QTableView>(&w, "tblFrames");
        const auto* pairs = Find<QTableView>(&w, "tblPairs");
        QVERIFY(frames && pairs);
        QCOMPARE(RowCount(frames), 6);
        QCOMPARE(RowCount(pairs), 15);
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
        const auto marked = [](const QTableView* table, int column) {
            QList<int> rows;
            for (int r = 0; r < RowCount(table); ++r) {
                if (Cell(table, r, column).data().toString().startsWith(QStringLiteral("★"))) {
                    rows.append(r);
                }
            }
            return rows;
        };
        QCOMPARE(marked(frames, 5), QList<int>{bestFrame});
        QCOMPARE(marked(pairs, 4), QList<int>{bestPair});
        QVERIFY(Cell(frames, bestFrame, 1).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!Cell(frames, (bestFrame + 1) % 6, 1).data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(Cell(frames, bestFrame, 1).data(Qt::AccessibleDescriptionRole).toString(),
                 QStringLiteral("期待値が最も高い券"));
        const auto [a, b] = race::PairFrames(bestPair);
        const QString best = Find<QLabel>(&w, "lblBest")->accessibleName();
        QVERIFY2(best.contains(QStringLiteral("単%1 ").arg(bestFrame + 1)), qPrintable(best));
        QVERIFY2(best.contains(QStringLiteral("%1-%2 ").arg(a).arg(b)), qPrintable(best));
    }

    // A click on a header sorts by that column's figures, a second click the other way
    // round; the best ticket keeps its star wherever it goes, and the ticket column
    // brings back the board's order.
    void sortsByAHeaderClick() {
        QVERIFY(openFinished());
        AnalysisWindow& w = *window_;
        auto* frames = Find<QTableView>(&w, "tblFrames");
        const QList<int> bestRows = [&] {
            QList<int> rows;
            for (int r = 0; r < 6; ++r) {
                if (Cell(frames, r, 5).data().toString().startsWith(QStringLiteral("★"))) {
                    rows << r;
                }
            }
            return rows;
        }();
        QCOMPARE(bestRows.size(), 1);
        const QString bestName = Cell(frames, bestRows[0], 1).data().toString();

        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            if (frames->horizontalHeader()->sortIndicatorSection() != 3 ||
                frames->horizontalHeader()->sortIndicatorOrder() != order) {
                ClickHeader(frames, 3); // 勝率
            }
            if (frames->horizontalHeader()->sortIndicatorOrder() != order) {
                ClickHeader(frames, 3);
            }
            QCOMPARE(frames->horizontalHeader()->sortIndicatorSection(), 3);
            QCOMPARE(frames->horizontalHeader()->sortIndicatorOrder(), order);
            for (int r = 1; r < 6; ++r) {
                const double before = Figure(frames, r - 1, 3);
                const double after = Figure(frames, r, 3);
                QVERIFY2(order == Qt::AscendingOrder ? before <= after : before >= after,
                         qPrintable(Column(frames, 3).join(u' ')));
            }
            QStringList marked;
            for (int r = 0; r < 6; ++r) {
                if (Cell(frames, r, 5).data().toString().startsWith(QStringLiteral("★"))) {
                    marked << Cell(frames, r, 1).data().toString();
                }
            }
            QCOMPARE(marked, QStringList{bestName});
        }
        ClickHeader(frames, 0);
        if (frames->horizontalHeader()->sortIndicatorOrder() != Qt::AscendingOrder) {
            ClickHeader(frames, 0);
        }
        QCOMPARE(Column(frames, 0), (QStringList{"1", "2", "3", "4", "5", "6"}));
    }

    // Ctrl+C copies the selected rows as they show, one line each, the cells between
    // tabs and without the star, so they paste into a spreadsheet as numbers.
    void copiesTheSelectedRows() {
        QVERIFY(openFinished());
        AnalysisWindow& w = *window_;
        auto* pairs = Find<QTableView>(&w, "tblPairs");
        ClickRow(pairs, 0);
        ClickRow(pairs, 14, Qt::ControlModifier);
        QTest::keyClick(pairs, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, RowsText(pairs, {0, 14}));
        QVERIFY2(copied.startsWith(
                     QStringLiteral("1-2\t%1\t").arg(TenthsToText(f().game->odds().pairOf(1, 2)))),
                 qPrintable(copied));
        QCOMPARE(copied.count(u'\n'), 2);
        QVERIFY(!copied.contains(QStringLiteral("★")));

        // Sorted by chance, highest first: the first two rows shown, in that order.
        ClickHeader(pairs, 2);
        if (pairs->horizontalHeader()->sortIndicatorOrder() != Qt::DescendingOrder) {
            ClickHeader(pairs, 2);
        }
        ClickRow(pairs, 0);
        ClickRow(pairs, 1, Qt::ShiftModifier);
        QTest::keyClick(pairs, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), RowsText(pairs, {0, 1}));
        QVERIFY(Figure(pairs, 0, 2) >= Figure(pairs, 1, 2));
    }

    // 「CSVで保存....」 asks where, and writes the whole report there: every ticket with
    // its figures, the board's odds and the best ticket, and the seed and races that make
    // it again.
    void savesTheReportAsCsv() {
        QVERIFY(openFinished());
        AnalysisWindow& w = *window_;
        QCOMPARE(Text(&w, "cmdSaveCsv"), QStringLiteral("CSVで保存...."));
        const QString path = QDir(SandboxRoot()).filePath(QStringLiteral("saved.csv"));
        QCOMPARE(SaveAs(&w, path), QStringLiteral("レース分析をCSVで保存"));
        const QStringList lines =
            QString::fromUtf8(ReadBytes(path)).split(QStringLiteral("\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + 6 + 15);
        QVERIFY(lines[0].startsWith(QStringLiteral("ticket,frames,name,condition,file,count,")));

        race::RaceAnalysis reference({CardParams(f().game->card()), f().game->course(), 20'000, 7});
        reference.run(1);
        const race::AnalysisCounts counts = reference.counts();
        const RaceCard& card = f().game->card();
        int bestLines = 0;
        for (int k = 1; k <= 6; ++k) {
            const QString line = lines[k];
            QVERIFY2(line.startsWith(QStringLiteral("win,%1,\"%2\",%3,\"%4\",%5,")
                                         .arg(k)
                                         .arg(card.frame(k).record.name,
                                              ConditionText(card.frame(k).condition),
                                              card.frame(k).fileName)
                                         .arg(counts.wins[static_cast<std::size_t>(k - 1)])),
                     qPrintable(line));
            QVERIFY2(
                line.contains(QStringLiteral(",%1,").arg(TenthsToText(f().game->odds().winOf(k)))),
                qPrintable(line));
            QVERIFY2(line.endsWith(QStringLiteral(",standard,20000,7")), qPrintable(line));
            bestLines += line.contains(QStringLiteral(",yes,")) ? 1 : 0;
        }
        QCOMPARE(bestLines, 1);
        QVERIFY2(
            lines.last().startsWith(QStringLiteral("quinella,5-6,,,,%1,").arg(counts.pairs[14])),
            qPrintable(lines.last()));
        QVERIFY(f().prompter.boxes.isEmpty());
    }

    // A folder that is not there: the 警告 box names the file and the reason, and
    // nothing is written.
    void refusedSaveSaysWhy() {
        QVERIFY(openFinished());
        AnalysisWindow& w = *window_;
        const QString path = QDir(SandboxRoot()).filePath(QStringLiteral("gone/saved.csv"));
        SaveAs(&w, path);
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(f().prompter.boxes[0].text,
                 QStringLiteral("saved.csv: ファイルまたはフォルダが見つかりません"));
        QVERIFY(!QFileInfo::exists(path));
    }

    // The window opens inside the screen's free area, and the player can make it
    // smaller, where the pairs scroll and the frames keep two rows, or larger, where the
    // pairs take the room.
    void resizesInsideTheScreen() {
        f().drawCard();
        AnalysisWindow w(*f().game, f().window.get(), kShortRun);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect screen = w.screen()->availableGeometry();
        const auto text = [](const QRect& r) {
            return QStringLiteral("%1x%2 at %3,%4")
                .arg(r.width())
                .arg(r.height())
                .arg(r.x())
                .arg(r.y());
        };
        QVERIFY2(screen.contains(w.frameGeometry()),
                 qPrintable(text(w.frameGeometry()) + QStringLiteral(" on ") + text(screen)));
        QVERIFY(w.minimumHeight() < w.maximumHeight() && w.minimumWidth() < w.maximumWidth());
        auto* frames = Find<QTableView>(&w, "tblFrames");
        auto* pairs = Find<QTableView>(&w, "tblPairs");

        const QSize opened = w.size();
        const int framesOpened = frames->height();
        const int pairsOpened = pairs->height();
        w.resize(w.minimumSize());
        QTRY_COMPARE(w.size(), w.minimumSize());
        QVERIFY(w.height() < opened.height());
        QVERIFY(pairs->verticalScrollBar()->maximum() > 0);
        QVERIFY(frames->viewport()->height() >= 2 * frames->rowHeight(0));
        QVERIFY(pairs->viewport()->height() >= 3 * pairs->rowHeight(0));

        const QSize larger = opened + QSize(100, 100);
        w.resize(larger);
        QTRY_COMPARE(w.size(), larger);
        QVERIFY(pairs->height() - pairsOpened > frames->height() - framesOpened);
        QVERIFY(frames->width() > opened.width());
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

    // The races a new card or a close cancels stay the window's to the end: it lets each
    // go, its threads joined, once it has stopped, and a closed window goes only after
    // that; with the race window, whatever is still finishing goes at once.
    void cancelledRacesEndWithTheWindow() {
        f().copyStarterFiles();
        DrawOrdinaryRaceCard(*f().game);
        f().action(kEntry)->trigger();
        QPointer<AnalysisWindow> w = OpenWindow();
        QVERIFY(w);
        const std::weak_ptr<const race::RaceAnalysis> first = w->analysis();
        QTRY_VERIFY(w->analysis()->racesDone() > 0);
        f().game->setMode(RaceMode::Idle);
        DrawOrdinaryRaceCard(*f().game);
        QTRY_VERIFY(w->analysis() != first.lock());
        QTRY_VERIFY(first.expired());

        const std::weak_ptr<const race::RaceAnalysis> second = w->analysis();
        QTRY_VERIFY(w->analysis()->racesDone() > 0);
        QTest::keyClick(w.data(), Qt::Key_Escape);
        QVERIFY(w && !w->isVisible());
        QTRY_VERIFY(w.isNull());
        QVERIFY(second.expired());

        f().action(kEntry)->trigger();
        w = OpenWindow();
        QVERIFY(w);
        const std::weak_ptr<const race::RaceAnalysis> third = w->analysis();
        QTRY_VERIFY(w->analysis()->racesDone() > 0);
        QTest::keyClick(w.data(), Qt::Key_Escape);
        f().window.reset();
        QVERIFY(w.isNull());
        QVERIFY(third.expired());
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
