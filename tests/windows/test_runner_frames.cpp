// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The runner pictures move no more often than the screen shows frames: at the fastest
// speed the steps that crowd into one frame move them once, to where the engine has
// them by its end; at the usual speeds every step shows the moment it is taken.

#include "game/rules/race_cycle.h"
#include "tests/support/turf_fixture.h"
#include "windows/frame_pacer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// Counts the moves of one widget.
class MoveCounter : public QObject {
public:
    explicit MoveCounter(QWidget* watched) { watched->installEventFilter(this); }
    int moves = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move) {
            ++moves;
        }
        return false;
    }
};

} // namespace

class TestRunnerFrames : public QObject {
    Q_OBJECT

    std::unique_ptr<TurfFixture> f_;
    TurfFixture& f() const { return *f_; }

    // Where the pictures stand against where the engine has the runners; empty when
    // they agree.
    QString misplaced() const {
        for (int k = 1; k <= 6; ++k) {
            const race::Runner& r = f().game->race().runner(k);
            const QPoint engine(TwipsToPixels(r.left), TwipsToPixels(r.top));
            const QPoint shown = f().find(QStringLiteral("picUma%1").arg(k))->pos();
            if (shown != engine) {
                return QStringLiteral("runner %1 shown at %2,%3, the engine has %4,%5")
                    .arg(k)
                    .arg(shown.x())
                    .arg(shown.y())
                    .arg(engine.x())
                    .arg(engine.y());
            }
        }
        return QString();
    }

private slots:
    void init() {
        f_ = std::make_unique<TurfFixture>();
        f().open();
    }
    void cleanup() { f_.reset(); }

    void oneMovePerFrameAtTheFastestSpeed() {
        const auto* pacer = f().window->findChild<FramePacer*>("runnerFrames");
        QVERIFY(pacer);
        QCOMPARE(pacer->intervalMs(), FrameIntervalMs(f().window->screen()));
        QCOMPARE(FrameIntervalMs(nullptr), 16);

        f().game->setRaceSpeed(0);
        f().drawCard();
        f().press("cmdRace");
        QVERIFY(f().game->raceClockRunning());
        // The start is shown at once: the race clock was not running when it was drawn.
        QCOMPARE(misplaced(), QString());

        MoveCounter counter(f().find("picUma1"));
        QElapsedTimer clock;
        clock.start();
        const race::Runner before = f().game->race().runner(1);
        for (int step = 0; step < 40; ++step) {
            StepRace(*f().game);
        }
        const qint64 frames = clock.elapsed() / pacer->intervalMs() + 1;
        QVERIFY(f().game->race().runner(1).left != before.left ||
                f().game->race().runner(1).top != before.top);
        QVERIFY2(
            counter.moves <= frames,
            qPrintable(QStringLiteral("%1 moves in %2 frames").arg(counter.moves).arg(frames)));

        // Once the frame is over, the pictures stand where the engine says.
        f().game->stopRaceClock();
        QTRY_COMPARE(misplaced(), QString());
        QVERIFY(counter.moves >= 1);
    }

    void everyStepShownAtTheUsualSpeed() {
        f().game->setRaceSpeed(500);
        f().drawCard();
        QStringList seen;
        QSignalSpy moved(f().game.get(), &Game::runnersMoved);
        connect(f().game.get(), &Game::runnersMoved, this, [&] { seen.append(misplaced()); });
        f().press("cmdRace");
        QTRY_VERIFY_WITH_TIMEOUT(moved.count() >= 4, 10'000); // the start and three steps
        disconnect(f().game.get(), &Game::runnersMoved, this, nullptr);
        QCOMPARE(seen.size(), static_cast<qsizetype>(moved.count()));
        QCOMPARE(seen, QStringList(seen.size(), QString()));
    }
};

GALLOPA_TEST_MAIN(QApplication, TestRunnerFrames)
#include "test_runner_frames.moc"
