// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows on a screen too small for the race window: one factor shrinks the track,
// the runners, the controls, the fonts and every window the game opens, the race itself
// stays in twips, and the shrunk pictures are smoothed rather than torn. On a screen with
// room to spare the race window grows with its frame, its whole scene scaled alike and
// centred on the turf, and comes back at the size the player left it; every window is
// kept inside the screen as it is shown.

#include "game/model/prompter.h"
#include "tests/support/turf_fixture.h"
#include "windows/bet_window.h"
#include "windows/horse_editor.h"
#include "windows/message_boxes.h"
#include "windows/odds_board.h"
#include "windows/preferences.h"
#include "windows/records_windows.h"
#include "windows/screen_fit.h"
#include "windows/ticket_holder_window.h"
#include "windows/track_scene.h"
#include "windows/widget_kit.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSet>
#include <QSettings>

#include <cmath>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// The game sets its face once the scale is decided; so do these tests.
void UseScale(double scale) {
    SetLayoutScale(scale);
    QApplication::setFont(GameFont());
}

QImage TrackPicture() {
    return QImage(QStringLiteral(":/assets/track.png")).convertToFormat(QImage::Format_RGB32);
}

// Gives the race window's scene a room of `room` pixels under the menu bar.
void GiveRoom(RaceWindow& window, QSize room) {
    window.resize(room.width(), room.height() + window.menuBar()->height());
    QTRY_COMPARE(window.centralWidget()->size(), room);
}

} // namespace

class TestLayoutScale : public QObject {
    Q_OBJECT

    std::unique_ptr<TurfFixture> f_;

private slots:
    void init() { f_ = std::make_unique<TurfFixture>(); }
    void cleanup() {
        f_->close();
        f_.reset();
        UseScale(1.0);
    }

    void fitScale_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<double>("scale");
        const QSize laidOut(1024, 736);
        const QMargins frame(8, 40, 8, 8);
        QTest::newRow("1920x1080: as laid out") << laidOut << frame << QSize(1920, 1080) << 1.0;
        QTest::newRow("just fits") << laidOut << frame << QSize(1040, 784) << 1.0;
        QTest::newRow("a pixel too narrow") << laidOut << frame << QSize(1039, 784) << 0.999;
        QTest::newRow("a pixel too low") << laidOut << frame << QSize(1040, 783) << 0.998;
        // 1280x1024 at scale 2: the width decides.
        QTest::newRow("640x512") << laidOut << frame << QSize(640, 512) << 0.609;
        // 1280x720 at scale 2: the height decides.
        QTest::newRow("640x360") << laidOut << frame << QSize(640, 360) << 0.423;
        QTest::newRow("no frame") << laidOut << QMargins() << QSize(512, 368) << 0.5;
        QTest::newRow("a postage stamp") << laidOut << frame << QSize(60, 60) << 0.1;
    }
    void fitScale() {
        QFETCH(QSize, window);
        QFETCH(QMargins, frame);
        QFETCH(QSize, available);
        QFETCH(double, scale);
        QCOMPARE(FitScale(window, frame, available), scale);
    }

    // Every control at half its laid-out place and size, the runners too; the race
    // itself keeps its twips.
    void raceWindowAtHalfScale() {
        UseScale(0.5);
        f_->open();
        RaceWindow& w = *f_->window;
        QCOMPARE(w.centralWidget()->size(), QSize(512, 356));
        QCOMPARE(w.width(), 512);
        QCOMPARE(f_->button("cmdRace")->geometry(), QRect(224, 200, 53, 17));
        QCOMPARE(f_->label("lblUmaName(1)")->geometry(), QRect(20, 16, 77, 13));
        QCOMPARE(f_->find("linStart")->geometry(), QRect(143, 228, 2, 101));
        QCOMPARE(f_->label("lblMoney")->font().pointSizeF(), 4.5);
        QCOMPARE(f_->button("cmdOdds1")->font().pointSizeF(), 4.5);
        QCOMPARE(f_->label("picUma1")->size(), QSize(17, 17));

        f_->drawCard(kStandardRoll);
        QCOMPARE(f_->game->race().runner(1).left, 3720);
        QCOMPARE(f_->game->race().runner(1).top, 6840);
        QCOMPARE(f_->label("picUma1")->pos(), QPoint(124, 228));
        QCOMPARE(f_->label("picUma6")->pos(), QPoint(124, 308));
    }

    // The windows it opens shrink with it.
    void openedWindowsAtHalfScale() {
        UseScale(0.5);
        f_->open();
        QCOMPARE(f_->openView("mnuUmaInfo", "frmUmaInfo")->size(), QSize(233, 77));
        QCOMPARE(f_->openView("mnuBaken", "frmBaken")->size(), QSize(118, 73));
        f_->drawCard(kStandardRoll);
        f_->window->openBetWindow(3);
        BetWindow* bet = f_->window->betWindow(3);
        QVERIFY(bet);
        QCOMPARE(bet->size(), QSize(133, 94));
        QCOMPARE(Find(bet, QStringLiteral("cmdBet"))->geometry(), QRect(80, 76, 45, 13));

        QSize editor;
        WhenModal([&](QWidget* dialog) {
            editor = dialog->size();
            Click(dialog, "cmdCancel");
        });
        OpenHorseEditor(*f_->game, EditorMode::Create, RunningType::Nige,
                        &f_->window->companions());
        QCOMPARE(editor, QSize(245, 58));

        QSize winners;
        WhenModal([&](QWidget* dialog) {
            winners = dialog->size();
            Click(dialog, "cmdclose");
        });
        ShowWinners(*f_->game, &f_->window->companions());
        QCOMPARE(winners, QSize(163, 200));
    }

    void messageBoxesTakeTheScaledFace() {
        UseScale(0.5);
        MessageBoxPrompter prompter;
        double pointSize = 0;
        WhenModal([&](QWidget* box) {
            pointSize = box->font().pointSizeF();
            QTest::keyClick(box, Qt::Key_Return);
        });
        prompter.showMessage(QStringLiteral("警告"), QStringLiteral("ファイルがありません"),
                             BoxIcon::Exclamation);
        QCOMPARE(pointSize, 4.5);
    }

    void fitScene_data() {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<double>("layoutScale");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("as laid out") << QSize(1024, 712) << 1.0 << 1.0 << QPoint(0, 0);
        QTest::newRow("twice the size") << QSize(2048, 1424) << 1.0 << 2.0 << QPoint(0, 0);
        QTest::newRow("wide: margins left and right")
            << QSize(2448, 1424) << 1.0 << 2.0 << QPoint(200, 0);
        QTest::newRow("tall: margins above and below")
            << QSize(1024, 812) << 1.0 << 1.0 << QPoint(0, 50);
        QTest::newRow("an odd pixel goes to the far margin")
            << QSize(1025, 713) << 1.0 << 1.0 << QPoint(0, 0);
        // 1920x1080 maximised under a title bar of 19 and a menu bar of 25.
        QTest::newRow("maximised on 1920x1080")
            << QSize(1920, 1036) << 1.0 << 1.455 << QPoint(215, 0);
        QTest::newRow("4K") << QSize(3840, 2111) << 1.0 << 2.964 << QPoint(402, 0);
        QTest::newRow("never below the layout scale")
            << QSize(900, 600) << 1.0 << 1.0 << QPoint(-62, -56);
        // Fitted to 1280x720 at scale 2: the room the window opened with rounds to a
        // thousandth less than the layout scale, which stands.
        QTest::newRow("opened at 0.423") << QSize(433, 301) << 0.423 << 0.423 << QPoint(0, 0);
        QTest::newRow("maximised at 0.423") << QSize(640, 316) << 0.423 << 0.443 << QPoint(93, 0);
    }
    void fitScene() {
        QFETCH(QSize, room);
        QFETCH(double, layoutScale);
        QFETCH(double, scale);
        QFETCH(QPoint, offset);
        const SceneFit fit = FitScene(room, layoutScale);
        QCOMPARE(fit.scale, scale);
        QCOMPARE(fit.offset, offset);
    }

    // The window grown: every control, runner and start line in its place at the scene's
    // scale, the fonts with them, the whole centred in the room; the menu bar stays the
    // desktop's.
    void sceneFollowsTheWindow_data() {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QRect>("raceButton");
        QTest::addColumn<QRect>("runner");
        QTest::addColumn<QRect>("startLine");
        QTest::addColumn<QPoint>("runnerAtStart");
        QTest::addColumn<double>("pointSize");
        QTest::newRow("as opened")
            << QSize(1024, 712) << QRect(448, 400, 105, 33) << QRect(272, 456, 33, 33)
            << QRect(287, 456, 3, 201) << QPoint(248, 456) << 9.0;
        QTest::newRow("twice, wide")
            << QSize(2448, 1424) << QRect(1096, 800, 210, 66) << QRect(744, 912, 66, 66)
            << QRect(774, 912, 6, 402) << QPoint(696, 912) << 18.0;
        QTest::newRow("tall") << QSize(1024, 812) << QRect(448, 450, 105, 33)
                              << QRect(272, 506, 33, 33) << QRect(287, 506, 3, 201)
                              << QPoint(248, 506) << 9.0;
        QTest::newRow("maximised on 1920x1080")
            << QSize(1920, 1036) << QRect(867, 582, 153, 48) << QRect(611, 663, 48, 48)
            << QRect(633, 663, 4, 292) << QPoint(576, 663) << 13.095;
    }
    void sceneFollowsTheWindow() {
        QFETCH(QSize, room);
        QFETCH(QRect, raceButton);
        QFETCH(QRect, runner);
        QFETCH(QRect, startLine);
        QFETCH(QPoint, runnerAtStart);
        QFETCH(double, pointSize);
        f_->open();
        RaceWindow& w = *f_->window;
        const double menuPointSize = w.menuBar()->font().pointSizeF();
        GiveRoom(w, room);

        QCOMPARE(f_->button("cmdRace")->geometry(), raceButton);
        QCOMPARE(f_->label("picUma1")->geometry(), runner);
        QCOMPARE(f_->find("linStart")->geometry(), startLine);
        QCOMPARE(f_->button("cmdRace")->font().pointSizeF(), pointSize);
        QCOMPARE(f_->label("lblUmaName(0)")->font().pointSizeF(), pointSize);
        QCOMPARE(f_->label("lblMoney")->font().pointSizeF(), pointSize);
        QVERIFY(f_->label("lblMoney")->font().bold());
        QCOMPARE(w.menuBar()->geometry(), QRect(0, 0, w.width(), w.menuBar()->height()));
        QCOMPARE(w.menuBar()->font().pointSizeF(), menuPointSize);
        QCOMPARE(w.centralWidget()->y(), w.menuBar()->height());

        // The race moves in twips as ever; the runners are shown at the scene's scale.
        f_->drawCard(kStandardRoll);
        QCOMPARE(f_->game->race().runner(1).left, 3720);
        QCOMPARE(f_->label("picUma1")->pos(), runnerAtStart);
        f_->press(QStringLiteral("cmdRace"));
        QVERIFY(f_->game->raceClockRunning());
    }

    // Grown to twice its size in a wider room, the track is the picture in two-by-two
    // blocks, centred, and the lawn goes on into the margins on either side: its squares on
    // the picture's own grid (the square the picture's right edge cuts through finished in
    // the margin), from where the lawn first reaches the side down, and plain turf above,
    // beside the plain turf of the race card and the frame buttons.
    void grownTrackKeepsItsAspect() {
        f_->open();
        GiveRoom(*f_->window, QSize(2448, 1424));
        QWidget* track = f_->window->centralWidget();
        QImage shown(track->size(), QImage::Format_RGB32);
        track->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QImage picture = TrackPicture();
        const QImage wanted =
            picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QCOMPARE(shown.copy(200, 0, 2048, 1424), wanted);
        // The picture's own lawn lies on that grid: the top right lawn by its right edge.
        for (int y = 44; y < 132; ++y) {
            const bool dark =
                (picture.width() / kLawnSquarePixels + y / kLawnSquarePixels) % 2 == 0;
            QCOMPARE(picture.pixel(picture.width() - 2, y), dark ? kLawnDarkGreen : kTurfGreen);
        }
        // Down each side the margin is plain beside the plain turf at the top of the
        // picture, down to the first row of squares whose two squares at the edge hold
        // some of the lawn's darker green.
        auto firstLawnRow = [&picture](bool right) {
            const int from = right ? picture.width() - 2 * kLawnSquarePixels : 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = from; x < from + 2 * kLawnSquarePixels; ++x) {
                    if (picture.pixel(x, y) == kLawnDarkGreen) {
                        return y / kLawnSquarePixels;
                    }
                }
            }
            return -1;
        };
        const int leftLawn = firstLawnRow(false);
        const int rightLawn = firstLawnRow(true);
        QVERIFY2(leftLawn > 0 && leftLawn < 20, qPrintable(QString::number(leftLawn)));
        QVERIFY2(rightLawn > 0 && rightLawn < 20, qPrintable(QString::number(rightLawn)));
        auto margin = [&](int x, int y) {
            const int column = static_cast<int>(std::floor((x - 200) / 2.0 / kLawnSquarePixels));
            const int row = y / 2 / kLawnSquarePixels;
            const bool dark = (column + row) % 2 == 0 && row >= (x > 1000 ? rightLawn : leftLawn);
            return dark ? kLawnDarkGreen : kTurfGreen;
        };
        for (const QRect& side : {QRect(0, 0, 200, 1424), QRect(2248, 0, 200, 1424)}) {
            for (int y = side.top(); y <= side.bottom(); ++y) {
                for (int x = side.left(); x <= side.right(); ++x) {
                    if (shown.pixel(x, y) != margin(x, y)) {
                        QFAIL(qPrintable(QStringLiteral("the margin at %1,%2").arg(x).arg(y)));
                    }
                }
            }
        }
        QCOMPARE(shown.pixel(2248, 120), shown.pixel(2247, 120));
    }

    // Back to the size it opened at, the window is exactly as laid out again.
    void shrunkBackToTheLayout() {
        f_->open();
        RaceWindow& w = *f_->window;
        const QSize opened = w.size();
        GiveRoom(w, QSize(1920, 1036));
        w.resize(opened);
        QTRY_COMPARE(w.centralWidget()->size(), QSize(1024, 712));
        QCOMPARE(f_->button("cmdRace")->geometry(), Twips(6720, 6000, 1575, 495));
        QCOMPARE(f_->label("lblUmaName(1)")->geometry(), Twips(600, 480, 2295, 375));
        QCOMPARE(f_->find("linStart")->geometry(), QRect(287, 456, 3, 201));
        QCOMPARE(f_->label("lblMoney")->font().pointSizeF(), 9.0);
        // Smaller than it opened it cannot be made: the layout scale already fits.
        w.resize(opened - QSize(100, 100));
        QTRY_COMPARE(w.size(), opened);
    }

    // The size and place the player left the window at, maximised or not, come back with
    // the next game; a kept value that cannot be read leaves the window as it opens.
    void windowComesBackAsLeft_data() {
        QTest::addColumn<QString>("left");
        QTest::newRow("resized") << "resized";
        QTest::newRow("maximised") << "maximised";
        QTest::newRow("damaged") << "damaged";
    }
    void windowComesBackAsLeft() {
        QFETCH(QString, left);
        QFile::remove(PreferencesPath());
        f_->open();
        RaceWindow& first = *f_->window;
        const QSize opened = first.size();
        if (left == QLatin1String("maximised")) {
            first.showMaximized();
            QTRY_VERIFY(first.isMaximized());
        } else {
            first.setGeometry(QRect(QPoint(300, 100), QSize(1300, 900)));
            QTRY_COMPARE(first.size(), QSize(1300, 900));
        }
        KeepRaceWindowGeometry(first);
        if (left == QLatin1String("damaged")) {
            QSettings(PreferencesPath(), QSettings::IniFormat)
                .setValue(kRaceWindowGeometryPreference, QByteArray("\x01\x02 not a geometry"));
        }
        f_->window.reset();

        f_->restart();
        f_->window = std::make_unique<RaceWindow>(*f_->game);
        RaceWindow& next = *f_->window;
        RestoreRaceWindowGeometry(next);
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        const QRect available = next.screen()->availableGeometry();
        if (left == QLatin1String("maximised")) {
            QTRY_VERIFY(next.isMaximized());
            QTRY_COMPARE(next.frameGeometry().size(), available.size());
            QVERIFY(static_cast<TrackScene*>(next.centralWidget())->fit().scale > 1.0);
        } else if (left == QLatin1String("resized")) {
            QCOMPARE(next.geometry(), QRect(QPoint(300, 100), QSize(1300, 900)));
            QVERIFY(static_cast<TrackScene*>(next.centralWidget())->fit().scale > 1.0);
        } else {
            QCOMPARE(next.size(), opened);
            QVERIFY(!next.isMaximized());
        }
    }

    void fitFrame_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("smallest");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("fitted");
        const QRect screen(0, 0, 1280, 720);
        QTest::newRow("fits: left alone")
            << QRect(100, 100, 400, 300) << QSize() << screen << QRect(100, 100, 400, 300);
        QTest::newRow("off the right")
            << QRect(1000, 100, 400, 300) << QSize() << screen << QRect(880, 100, 400, 300);
        QTest::newRow("off the top left")
            << QRect(-50, -20, 400, 300) << QSize() << screen << QRect(0, 0, 400, 300);
        QTest::newRow("too tall, resizable")
            << QRect(100, 50, 556, 762) << QSize(200, 200) << screen << QRect(100, 0, 556, 720);
        QTest::newRow("too tall, down to its smallest")
            << QRect(100, 50, 556, 762) << QSize(200, 740) << screen << QRect(100, 0, 556, 740);
        QTest::newRow("under a panel") << QRect(10, 10, 300, 200) << QSize()
                                       << QRect(0, 30, 1280, 690) << QRect(10, 30, 300, 200);
    }
    void fitFrame() {
        QFETCH(QRect, frame);
        QFETCH(QSize, smallest);
        QFETCH(QRect, area);
        QFETCH(QRect, fitted);
        QCOMPARE(FitFrame(frame, smallest, area), fitted);
    }

    // Shown, a window too tall for the screen shrinks to fit it, and one the game placed
    // partly off the screen is moved onto it; one that fits stays where it was put.
    void windowsShownInsideTheScreen_data() {
        QTest::addColumn<QRect>("placed");
        QTest::addColumn<bool>("moved");
        QTest::newRow("too tall") << QRect(0, 0, 600, 3000) << false;
        QTest::newRow("off the corner") << QRect(1700, 900, 400, 300) << true;
        QTest::newRow("fits") << QRect(100, 120, 400, 300) << true;
    }
    void windowsShownInsideTheScreen() {
        QFETCH(QRect, placed);
        QFETCH(bool, moved);
        QDialog dialog;
        dialog.resize(placed.size());
        if (moved) {
            dialog.move(placed.topLeft());
        }
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect available = dialog.screen()->availableGeometry();
        QVERIFY2(available.contains(dialog.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(dialog.frameGeometry().x())
                                .arg(dialog.frameGeometry().y())
                                .arg(dialog.frameGeometry().width())
                                .arg(dialog.frameGeometry().height())));
        if (available.contains(placed.marginsAdded(kFrameEstimate))) {
            QCOMPARE(dialog.pos(), placed.topLeft());
            QCOMPARE(dialog.size(), placed.size());
        }
    }

    void smoothingFollowsTheFactor_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("smooth");
        QTest::newRow("1") << 1.0 << false;
        QTest::newRow("2") << 2.0 << false;
        QTest::newRow("3") << 3.0 << false;
        QTest::newRow("0.5") << 0.5 << true;
        QTest::newRow("1.218") << 1.218 << true;
        QTest::newRow("0.846") << 0.846 << true;
    }
    void smoothingFollowsTheFactor() {
        QFETCH(double, factor);
        QFETCH(bool, smooth);
        QCOMPARE(SmoothAtFactor(factor), smooth);
    }

    // Shrunk by three quarters, the track is smoothed: it shows blends of neighbouring
    // colours that the picture, whose pixels a plain shrink would only drop, never has.
    void shrunkTrackIsSmoothed() {
        UseScale(0.75);
        f_->open();
        QWidget* track = f_->window->centralWidget();
        QCOMPARE(track->size(), QSize(768, 534));
        QImage shown(track->size(), QImage::Format_RGB32);
        track->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        QSet<QRgb> colours;
        const QImage picture =
            QImage(QStringLiteral(":/assets/track.png")).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                colours.insert(picture.pixel(x, y));
            }
        }
        int blended = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                blended += colours.contains(shown.pixel(x, y)) ? 0 : 1;
            }
        }
        QVERIFY2(blended > shown.width() * shown.height() / 100,
                 qPrintable(QString::number(blended)));
    }
};

int main(int argc, char** argv) {
    gallopa::test::IsolateEnvironment();
    // A 1920x1080 screen, with room for the race window to grow and to be maximised.
    const QString screens = gallopa::test::SandboxRoot() + QStringLiteral("/screens.json");
    gallopa::test::WriteBytes(screens, R"({"screens": [{"name": "wide", "x": 0, "y": 0,
        "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toLocal8Bit());
    QApplication app(argc, argv);
    KeepWindowsOnScreen(app);
    TestLayoutScale tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "test_layout_scale.moc"
