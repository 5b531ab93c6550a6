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
        const QImage picture = f.label(QStringLiteral("picUma%1b").arg(frame))
                                   ->pixmap()
                                   .toImage()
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
};

int main(int argc, char** argv) {
    gallopa::test::IsolateEnvironment();
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestRaceWindowHiDpi tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_race_window_hidpi.moc"
