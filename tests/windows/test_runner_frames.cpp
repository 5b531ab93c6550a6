// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The runner pictures move no more often than the screen shows frames: at the fastest
// speed the steps that crowd into one frame move them once, to where the engine has
// them by its end; at the usual speeds every step shows the moment it is taken.

#include "game/rules/race_cycle.h"
#include "tests/support/turf_fixture.h"
#include "windows/frame_pacer.h"
#include "windows/track_scene.h"
#include "windows/widget_kit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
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

// The rectangles of each repaint of a widget: the most in one, and how many repaints.
class RepaintRects : public QObject {
public:
    explicit RepaintRects(QWidget* watched) { watched->installEventFilter(this); }
    int most = 0;
    int repaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            most = std::max(
                most, static_cast<int>(static_cast<QPaintEvent*>(event)->region().rectCount()));
            ++repaints;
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

    // What moves in a frame is repainted as a few rectangles that cover it all: one for
    // a runner's old and new places, one for a pack, and never more than the bound,
    // however the field is spread.
    void repaintIsCoalesced_data() {
        QTest::addColumn<QList<QRect>>("changed");
        QTest::addColumn<int>("rects");
        const auto runner = [](int x, int y) { return QRect(x, y, 33 + 10, 33); };
        QTest::newRow("one runner") << QList<QRect>{runner(100, 400)} << 1;
        QTest::newRow("a pack") << QList<QRect>{runner(100, 460), runner(120, 492),
                                                runner(90, 524),  runner(140, 556),
                                                runner(110, 588), runner(130, 620)}
                                << 1;
        QTest::newRow("two apart") << QList<QRect>{runner(100, 460), runner(800, 200)} << 2;
        QTest::newRow("strung out")
            << QList<QRect>{runner(60, 460),  runner(260, 492), runner(460, 524),
                            runner(660, 556), runner(860, 200), runner(900, 620)}
            << 4;
    }
    void repaintIsCoalesced() {
        QFETCH(QList<QRect>, changed);
        QFETCH(int, rects);
        const std::vector<QRect> repaint =
            CoalescedRepaint(std::vector<QRect>(changed.begin(), changed.end()), 4 * 33 * 33, 4);
        QRegion covered;
        for (const QRect& r : repaint) {
            covered += r;
        }
        QVERIFY(covered.rectCount() <= rects);
        for (const QRect& r : changed) {
            QCOMPARE(covered.intersected(r), QRegion(r));
        }
    }

    // After a stretch of the race, every frame of it repainted in a few rectangles, the
    // track on the screen is the track drawn afresh: no runner left behind where it
    // was, none missing where it is, as laid out and enlarged.
    void theTrackOnScreenIsTheTrackDrawnAfresh_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("as laid out") << QSize();
        QTest::newRow("enlarged") << QSize(1500, 1000);
    }
    void theTrackOnScreenIsTheTrackDrawnAfresh() {
        QFETCH(QSize, size);
        if (size.isValid()) {
            f().window->resize(size);
        }
        f().game->setRaceSpeed(17);
        f().drawCard();
        QTest::qWait(50);
        QSignalSpy moved(f().game.get(), &Game::runnersMoved);
        f().press("cmdRace");
        // Counted from once the start is shown, which hides the card's details.
        QTRY_VERIFY_WITH_TIMEOUT(moved.count() >= 3, 20'000);
        QTest::qWait(20);
        RepaintRects repaints(f().find("track"));
        QTRY_VERIFY_WITH_TIMEOUT(moved.count() >= 60, 20'000);
        f().game->stopAllTimers();
        QTest::qWait(50);
        QVERIFY(repaints.most <= 4);
        QVERIFY(repaints.repaints >= 30);
        const QImage onScreen = f().window->screen()
                                    ->grabWindow(f().window->winId())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen, f().window->grab().toImage().convertToFormat(QImage::Format_RGB32));

        // Between the controls, the track is its picture drawn whole at the scene's
        // place and scale (the lawn of the margins where the room is wider has a test of
        // its own, with the layout).
        auto* track = static_cast<TrackScene*>(f().find("track"));
        QImage picture(track->size(), QImage::Format_RGB32);
        picture.fill(QColor(kTurfGreen));
        {
            QPainter painter(&picture);
            DrawPixelArt(painter, track->pictureRect(), QPixmap(":/assets/track.png"));
        }
        QRegion bare(track->pictureRect());
        for (const QWidget* control : track->findChildren<QWidget*>()) {
            if (control->isVisible()) {
                bare -= control->geometry();
            }
        }
        const QPoint at = track->mapTo(f().window.get(), QPoint());
        int differing = 0;
        for (const QRect& r : bare) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    differing += onScreen.pixel(at + QPoint(x, y)) != picture.pixel(x, y);
                }
            }
        }
        QCOMPARE(differing, 0);
    }
};

GALLOPA_TEST_MAIN(QApplication, TestRunnerFrames)
#include "test_runner_frames.moc"
