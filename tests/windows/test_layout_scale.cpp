// The windows on a screen too small for the race window: one factor shrinks the track,
// the runners, the controls, the fonts and every window the game opens, the race itself
// stays in twips, and the shrunk pictures are smoothed rather than torn.

#include "game/model/prompter.h"
#include "tests/support/turf_fixture.h"
#include "windows/bet_window.h"
#include "windows/horse_editor.h"
#include "windows/message_boxes.h"
#include "windows/odds_board.h"
#include "windows/records_windows.h"
#include "windows/ticket_holder_window.h"
#include "windows/widget_kit.h"

#include <QApplication>
#include <QMessageBox>
#include <QSet>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// The game sets its face once the scale is decided; so do these tests.
void UseScale(double scale) {
    SetLayoutScale(scale);
    QApplication::setFont(GameFont());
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
        OpenHorseEditor(*f_->game, EditorMode::Create, RunningType::Nige, f_->window.get());
        QCOMPARE(editor, QSize(245, 58));

        QSize winners;
        WhenModal([&](QWidget* dialog) {
            winners = dialog->size();
            Click(dialog, "cmdclose");
        });
        ShowWinners(*f_->game, f_->window.get());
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

GALLOPA_TEST_MAIN(QApplication, TestLayoutScale)
#include "test_layout_scale.moc"
