// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The race day in the race window: the sounds at their moments of a race and none with
// 効果音 off; もう一度見る from the menu, stopped by Esc and by the race button, after a
// restart too, and a damaged kept race refused with a box; the record window's chart and
// tables, their sorting and copying, and starting the record afresh.

#include "game/files/replay_file.h"
#include "game/files/results_file.h"
#include "game/rules/race_cycle.h"
#include "tests/support/turf_fixture.h"
#include "windows/preferences.h"
#include "windows/race_day_entries.h"
#include "windows/sound_switch.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QLineSeries>
#include <QMenuBar>
#include <QScatterSeries>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// Every sound asked for, with where the race stood.
class RecordingSounds final : public SoundOutput {
public:
    struct Heard {
        RaceSound sound;
        bool clockRunning;
        int firstPlace;
        RacePhase phase;
    };
    explicit RecordingSounds(const Game& game) : game_(game) {}
    void prepare() override {
        if (preparedAt < 0) {
            preparedAt = static_cast<int>(heard.size());
        }
    }
    void play(RaceSound sound) override {
        heard.push_back({sound, game_.raceClockRunning(), game_.places()[0], game_.phase()});
    }
    void silence() override { ++silenced; }
    int count(RaceSound sound) const {
        return static_cast<int>(std::count_if(heard.begin(), heard.end(),
                                              [&](const Heard& h) { return h.sound == sound; }));
    }
    std::vector<Heard> heard;
    int silenced = 0;
    // How many sounds had been played when the output was first made ready.
    int preparedAt = -1;

private:
    const Game& game_;
};

// The race of the card on show run to its settlement at test speed; `beforeTheEnd` runs
// once the field has run out, before the settlement.
void runRace(TurfFixture& t, const std::function<void()>& beforeTheEnd = {}) {
    t.game->setRaceSpeed(0);
    t.clock->endingTimer().setInterval(50);
    QSignalSpy settled(t.clock.get(), &RaceClock::raceSettled);
    auto done = std::make_shared<bool>(!beforeTheEnd);
    QObject::connect(
        t.game.get(), &Game::raceClockChanged, t.window.get(), [&t, beforeTheEnd, done] {
            if (!*done && !t.game->raceClockRunning() && t.game->phase() == RacePhase::Running) {
                *done = true;
                beforeTheEnd();
            }
        });
    const bool on1600 = t.game->course() == race::Course::Course1600;
    t.press(on1600 ? QStringLiteral("cmdRace2") : QStringLiteral("cmdRace"));
    QVERIFY(settled.wait(20000));
}

RaceDayEntries* entriesOf(TurfFixture& t) {
    return t.window->findChild<RaceDayEntries*>();
}

} // namespace

class TestRaceDay : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QSettings(PreferencesPath(), QSettings::IniFormat).clear();
        QFile::remove(ResultsFilePath());
    }

    // The gates as the race clock starts, a stride at every period while the field runs,
    // the crowd once as the field reaches the last straight, the bell as the first place
    // fills, the coins of each payout box; nothing of it with 効果音 off.
    void soundsAtTheirMoments_data() {
        QTest::addColumn<bool>("on");
        QTest::newRow("効果音 on") << true;
        QTest::newRow("効果音 off") << false;
    }
    void soundsAtTheirMoments() {
        QFETCH(bool, on);
        TurfFixture t;
        t.open();
        QAction* entry = t.action(QStringLiteral("mnuKoukaon"));
        QVERIFY(entry && entry->isCheckable());
        QVERIFY(entry->isChecked()); // on until the player turns it off
        QMenu* system = t.window->menuBar()->actions()[0]->menu();
        auto* recording = new RecordingSounds(*t.game);
        SoundSwitch sounds(*t.game, system, std::unique_ptr<SoundOutput>(recording));
        if (!on) {
            sounds.entry()->trigger();
        }
        QCOMPARE(sounds.entry()->isChecked(), on);
        QCOMPARE(QSettings(PreferencesPath(), QSettings::IniFormat)
                     .value(kSoundPreference, true)
                     .toBool(),
                 on);
        t.drawCard();
        int periods = 0;
        connect(t.game.get(), &Game::runnersMoved, t.window.get(),
                [&] { periods += t.game->raceClockRunning() ? 1 : 0; });
        // Two winning tickets, bought once the race has run: two boxes pay.
        runRace(t, [&t] {
            t.game->addTicket({Selection::Win(t.game->places()[0]), 100});
            t.game->addTicket({Selection::Pair(t.game->places()[0], t.game->places()[1]), 100});
        });
        if (!on) {
            QVERIFY(recording->heard.empty());
            QCOMPARE(recording->preparedAt, -1); // nothing of the sound server is woken
            return;
        }
        const auto& heard = recording->heard;
        QVERIFY(!heard.empty());
        QCOMPARE(recording->preparedAt, 0); // made ready before the gates
        QCOMPARE(heard.front().sound, RaceSound::Gate);
        QVERIFY(heard.front().clockRunning);
        QCOMPARE(heard.front().firstPlace, 0);
        QCOMPARE(recording->count(RaceSound::Gate), 1);
        QCOMPARE(recording->count(RaceSound::Crowd), 1);
        QCOMPARE(recording->count(RaceSound::Bell), 1);
        QCOMPARE(recording->count(RaceSound::Coins), 2);
        QCOMPARE(recording->count(RaceSound::Fanfare), 0);
        // At the race speed of 0 the strides come no closer than the shortest one.
        QVERIFY(recording->count(RaceSound::Hooves) >= 1);
        QVERIFY(recording->count(RaceSound::Hooves) < periods);
        for (const RecordingSounds::Heard& h : heard) {
            if (h.sound == RaceSound::Bell) {
                QVERIFY(h.firstPlace != 0 && h.clockRunning);
            }
            if (h.sound == RaceSound::Crowd || h.sound == RaceSound::Hooves) {
                QVERIFY(h.clockRunning);
            }
            if (h.sound == RaceSound::Coins) {
                QCOMPARE(h.phase, RacePhase::Settled);
            }
        }
    }

    // At a race speed the hooves can follow, one stride a period.
    void aStrideEveryPeriod() {
        TurfFixture t;
        t.open();
        auto* recording = new RecordingSounds(*t.game);
        SoundSwitch sounds(*t.game, t.window->menuBar()->actions()[0]->menu(),
                           std::unique_ptr<SoundOutput>(recording));
        t.drawCard();
        t.game->setRaceSpeed(RaceSounds::kShortestStrideMs + 20);
        int periods = 0;
        connect(t.game.get(), &Game::runnersMoved, t.window.get(),
                [&] { periods += t.game->raceClockRunning() ? 1 : 0; });
        t.press(QStringLiteral("cmdRace"));
        QTRY_VERIFY_WITH_TIMEOUT(periods >= 8, 10000);
        t.game->stopAllTimers();
        QCOMPARE(recording->count(RaceSound::Hooves), periods);
    }

    // An own-horse race won: the fanfare as the settlement begins, then the prize's coins.
    void fanfareWhenTheOwnHorseWins() {
        TurfFixture t;
        t.copyStarterFiles();
        t.open();
        auto* recording = new RecordingSounds(*t.game);
        SoundSwitch sounds(*t.game, t.window->menuBar()->actions()[0]->menu(),
                           std::unique_ptr<SoundOutput>(recording));
        t.prompter.answer(Answer::No);
        RunEntryPrompt(*t.game);
        QCOMPARE(t.game->mode(), RaceMode::NormalRace);
        // The winner is made the own horse once the race has run.
        runRace(t, [&t] {
            RaceCard card = t.game->card();
            card.ownFrame = t.game->places()[0];
            t.game->setCard(card);
        });
        QCOMPARE(recording->count(RaceSound::Fanfare), 1);
        QCOMPARE(recording->count(RaceSound::Coins), 1);
        const auto fanfare =
            std::find_if(recording->heard.begin(), recording->heard.end(),
                         [](const auto& h) { return h.sound == RaceSound::Fanfare; });
        QCOMPARE(fanfare->phase, RacePhase::Settling);
    }

    // もう一度見る: closed until a race is settled; then the race again, the race button
    // reading 止める; Esc or the race button stops it and the window is as it was.
    void replayFromTheMenu() {
        TurfFixture t;
        t.open();
        QAction* entry = t.action(QStringLiteral("mnuMouIchido"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("もう一度見る"));
        QVERIFY(!entry->isEnabled());
        QCOMPARE(t.action(QStringLiteral("mnuGoalMaeSlow"))->text(),
                 QStringLiteral("ゴール前スロー"));
        QVERIFY(t.action(QStringLiteral("mnuGoalMaeSlow"))->isCheckable());
        t.drawCard();
        QVERIFY(!entry->isEnabled());
        runRace(t);
        QVERIFY(entry->isEnabled());
        const std::array<QString, 3> places = PlaceCaptions(*t.game);
        QVERIFY(!places[2].isEmpty());

        for (const bool byEscape : {true, false}) {
            t.game->setRaceSpeed(20);
            entry->trigger();
            QCOMPARE(t.game->phase(), RacePhase::Replaying);
            QCOMPARE(t.text(QStringLiteral("cmdRace")), QStringLiteral("止める"));
            QVERIFY(t.button(QStringLiteral("cmdRace"))->isEnabled());
            QVERIFY(!entry->isEnabled());
            QVERIFY(!t.action(QStringLiteral("mnuSystems(3)"))->isEnabled());
            QVERIFY(!t.button(QStringLiteral("cmdOdds1"))->isEnabled());
            QTRY_VERIFY(t.game->race().runner(1).steps > 5);
            if (byEscape) {
                QTest::keyClick(t.window.get(), Qt::Key_Escape);
            } else {
                t.press(QStringLiteral("cmdRace"));
            }
            QCOMPARE(t.game->phase(), RacePhase::Settled);
            QCOMPARE(t.text(QStringLiteral("cmdRace")), kModeIdle);
            QVERIFY(PlaceCaptions(*t.game) == places);
            QVERIFY(entry->isEnabled());
        }

        // After a restart the kept race is there, and shows to its end with its places.
        t.close();
        t.restart();
        t.open();
        entry = t.action(QStringLiteral("mnuMouIchido"));
        QVERIFY(entry->isEnabled());
        t.game->setRaceSpeed(0);
        QSignalSpy finished(&entriesOf(t)->replayer(), &RaceReplayer::finished);
        std::array<QString, 3> shownPlaces;
        connect(t.game.get(), &Game::placesChanged, t.window.get(), [&] {
            if (t.game->phase() == RacePhase::Replaying) {
                shownPlaces = {t.text(QStringLiteral("lblKatiUma(0)")),
                               t.text(QStringLiteral("lblKatiUma(1)")),
                               t.text(QStringLiteral("lblKatiUma(2)"))};
            }
        });
        entry->trigger();
        QVERIFY(finished.wait(20000));
        QVERIFY(shownPlaces == places);
        QCOMPARE(t.game->phase(), RacePhase::NoCard);
        QVERIFY(PlaceCaptions(*t.game)[0].isEmpty());
    }

    // A kept race that cannot be read back is refused with a box naming its file; the
    // game plays on.
    void damagedReplayIsRefused() {
        TurfFixture t;
        const QString path = ReplayFilePath(t.folder);
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteBytes(path, "gallopa-replay 1\nname 1 x\n");
        t.open();
        QAction* entry = t.action(QStringLiteral("mnuMouIchido"));
        QVERIFY(entry->isEnabled());
        t.prompter.clear();
        entry->trigger();
        QCOMPARE(t.prompter.boxes.size(), 1);
        QCOMPARE(t.prompter.boxes[0].title, QStringLiteral("警告"));
        QVERIFY(t.prompter.boxes[0].text.contains(path));
        QCOMPARE(t.game->phase(), RacePhase::NoCard);
        t.drawCard();
        QCOMPARE(t.game->mode(), RaceMode::Betting);
    }

    // 成績....: the chart holds the purse after each line of the record, the bank's moves
    // marked; the tables hold the figures, sort and copy; 記録を消す asks first.
    void resultsWindow() {
        TurfFixture t;
        t.open();
        const QString path = ResultsFilePath();
        auto entry = [](ResultsKind kind, qint64 purse) {
            ResultsEntry e;
            e.kind = kind;
            e.run = 1;
            e.purse = purse;
            return e;
        };
        ResultsEntry first = entry(ResultsKind::BettingRace, 10350);
        first.tickets = {{3, 0, 100, 650}, {2, 5, 200, 0}};
        ResultsEntry second = entry(ResultsKind::BettingRace, 9850);
        second.tickets = {{1, 0, 500, 0}};
        ResultsEntry own = entry(ResultsKind::SpecialRace, 1004850);
        own.ownHorse = QStringLiteral("ハヤテ");
        own.ownPlace = 1;
        own.prize = 1000000;
        for (const ResultsEntry& e : {first, second, entry(ResultsKind::Deposit, 0),
                                      entry(ResultsKind::Withdrawal, 9850), own}) {
            QVERIFY(AppendResults(path, e).ok());
        }
        QAction* open = t.action(QStringLiteral("mnuSeiseki"));
        QVERIFY(open);
        QCOMPARE(open->text(), QStringLiteral("成績...."));
        QWidget* w = t.openView(QStringLiteral("mnuSeiseki"), QStringLiteral("frmSeiseki"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("成績"));
        auto* view = Find<QChartView>(w, QStringLiteral("chtPurse"));
        QVERIFY(view);
        const QList<QAbstractSeries*> series = view->chart()->series();
        QCOMPARE(series.size(), 3);
        QCOMPARE(static_cast<QLineSeries*>(series[0])->count(), 5);
        QCOMPARE(static_cast<QLineSeries*>(series[0])->at(4).y(), 1004850.0);
        QCOMPARE(static_cast<QScatterSeries*>(series[1])->count(), 1); // the deposit
        QCOMPARE(static_cast<QScatterSeries*>(series[2])->points().front().x(), 4.0);

        auto* tickets = Find<QTableView>(w, QStringLiteral("tblTickets"));
        QVERIFY(tickets);
        auto row = [](QTableView* table, int r) {
            QStringList cells;
            for (int c = 0; c < table->model()->columnCount(); ++c) {
                cells << table->model()->index(r, c).data().toString();
            }
            return cells;
        };
        QCOMPARE(row(tickets, 0), (QStringList{"単勝", "2", "1", "600", "650", "108.3%"}));
        QCOMPARE(row(tickets, 1), (QStringList{"連複", "1", "0", "200", "0", "0.0%"}));
        QCOMPARE(Text(w, QStringLiteral("lblBestPayout")), QStringLiteral("最高払戻 単勝 3 650"));
        auto* horses = Find<QTableView>(w, QStringLiteral("tblOwnHorses"));
        QCOMPARE(row(horses, 0), (QStringList{"ハヤテ", "1", "1", "0", "0", "1000000"}));
        auto* purse = Find<QTableView>(w, QStringLiteral("tblPurse"));
        QCOMPARE(purse->model()->rowCount(), 5);
        QCOMPARE(row(purse, 2), (QStringList{"3", "金を預けた", "0"}));

        // Sorted by the purse, largest first, and copied as tab-separated lines.
        purse->sortByColumn(2, Qt::DescendingOrder);
        QCOMPARE(row(purse, 0).last(), QStringLiteral("1004850"));
        QCOMPARE(row(purse, 4).last(), QStringLiteral("0"));
        purse->selectRow(0);
        purse->setFocus();
        QTest::keySequence(purse, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("5\t特別レース\t1004850\n"));

        // Asked first: いいえ keeps the record, はい starts it afresh.
        t.prompter.answer(Answer::No);
        Click(w, QStringLiteral("cmdClearResults"));
        QCOMPARE(purse->model()->rowCount(), 5);
        t.prompter.answer(Answer::Yes);
        Click(w, QStringLiteral("cmdClearResults"));
        QCOMPARE(t.prompter.boxes.back().title, QStringLiteral("成績"));
        QCOMPARE(purse->model()->rowCount(), 0);
        QCOMPARE(static_cast<QLineSeries*>(view->chart()->series()[0])->count(), 0);
        QCOMPARE(Must(ReadResults(path)).entries.size(), std::size_t{0});

        // A race settled while it is open shows at once.
        t.drawCard();
        runRace(t);
        QCOMPARE(purse->model()->rowCount(), 1);
        w->close();
    }
};

GALLOPA_TEST_MAIN(QApplication, TestRaceDay)
#include "test_race_day.moc"
