// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The race window on a screen that Qt scales by two: the runners stay pixel art, every
// picture pixel a clean two-by-two block, never a smoothed blur.

#include "tests/support/turf_fixture.h"

#include <QApplication>

using namespace gallopa;

class TestRaceWindowHiDpi : public QObject {
    Q_OBJECT
private slots:
    void runnersStayCrisp_data() {
        QTest::addColumn<int>("frame");
        for (int k = 1; k <= 6; ++k) {
            QTest::addRow("picUma%d", k) << k;
        }
    }
    void runnersStayCrisp() {
        QFETCH(int, frame);
        gallopa::test::TurfFixture f;
        f.open();
        QCOMPARE(f.window->devicePixelRatio(), 2.0);
        const QLabel* runner = f.label(QStringLiteral("picUma%1").arg(frame));
        // At start-up the runner faces right.
        const QImage picture = QImage(QStringLiteral(":/assets/runner%1_right.png").arg(frame))
                                   .convertToFormat(QImage::Format_RGB32);
        const QImage wanted =
            picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QImage shown =
            const_cast<QLabel*>(runner)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1);
        QCOMPARE(shown.size(), wanted.size());
        QCOMPARE(shown, wanted);
        f.close();
    }

    // Shrunk to half on a screen scaled by two, every picture pixel is one device pixel
    // again: the track is drawn pixel for pixel, not smoothed.
    void halfScaleOnADoubleScreenIsPixelForPixel() {
        SetLayoutScale(0.5);
        gallopa::test::TurfFixture f;
        f.open();
        QWidget* track = f.window->centralWidget();
        QCOMPARE(track->size(), QSize(512, 356));
        QImage shown(track->size() * 2, QImage::Format_RGB32);
        shown.setDevicePixelRatio(2);
        track->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        shown.setDevicePixelRatio(1);
        const QImage picture =
            QImage(QStringLiteral(":/assets/track.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), picture.size());
        QCOMPARE(shown, picture);
        f.close();
        SetLayoutScale(1.0);
    }
};

int main(int argc, char** argv) {
    gallopa::test::IsolateEnvironment();
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestRaceWindowHiDpi tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_race_window_hidpi.moc"
