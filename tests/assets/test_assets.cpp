// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the race relies on in the compiled-in pictures: their sizes and colour
// counts, plain turf wherever a runner or the race card can be, the infield and the
// finishing post where the race geometry expects them, and runner pictures whose
// two directions are mirror images with a number that reads the right way in both.

#include "assets/assets.h"
#include "engine/race_engine.h"
#include "engine/random_source.h"
#include "tests/support/random_field.h"
#include "tests/support/test_env.h"
#include "windows/twips.h"

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr QRgb kTurf = qRgb(54, 201, 65);
constexpr QRgb kInfield = qRgb(159, 142, 96);
constexpr int kTwipsPerPixel = 15;
constexpr int kRunnerSize = 495 / kTwipsPerPixel;

const std::array<QRgb, 6> kFrameColours = {qRgb(255, 255, 255), qRgb(0, 0, 0),
                                           qRgb(204, 68, 68),   qRgb(85, 102, 170),
                                           qRgb(255, 187, 85),  qRgb(0, 102, 0)};

// The saddle-cloth digit of a right-facing runner, and where the mirror puts it.
const QRect kDigitRight(14, 14, 3, 5);
const QRect kDigitLeft(kRunnerSize - 1 - kDigitRight.right(), 14, 3, 5);

const std::array<std::array<const char*, 5>, 6> kGlyphs = {{
    {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"},
    {"###", "..#", ".##", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"},
}};

// Every top-left corner, in pixels as the race window places the picture, that a
// runner takes in `races` races on `course`: horses as the editor makes them, of every
// running type, with the condition of the day applied.
struct RunnerCorners {
    QSet<QPoint> corners;
    int racesWithoutWinner = 0; // a race that never reached the post skipped the bends
};
RunnerCorners RunRaces(gallopa::race::Course course, int races, std::uint64_t seed) {
    using namespace gallopa;
    using namespace gallopa::race;
    ScriptedRandom random(seed);
    RunnerCorners seen;
    for (int n = 0; n < races; ++n) {
        Race race;
        gallopa::test::StartRandomField(random, race, course);
        const auto note = [&] {
            for (int k = 1; k <= 6; ++k) {
                seen.corners.insert(
                    QPoint(TwipsToPixels(race.runner(k).left), TwipsToPixels(race.runner(k).top)));
            }
        };
        note();
        while (race.anyRunning()) {
            race.tick(course);
            note();
        }
        seen.racesWithoutWinner += race.places()[0] == 0 ? 1 : 0;
    }
    return seen;
}

QImage Load(const QString& name) {
    QImage image(QStringLiteral(":/assets/") + name);
    if (image.isNull()) {
        qFatal("picture %s is missing from the resources", qPrintable(name));
    }
    return image;
}

QString RunnerName(int frame, bool right) {
    return QStringLiteral("runner%1_%2.png").arg(frame).arg(right ? "right" : "left");
}

// The first pixel of a rectangle that is not the expected colour, as text for the
// failure message; empty when every pixel matches.
QString FirstMismatch(const QImage& image, const QRect& area, QRgb expected) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xff000000u;
            if (c != expected) {
                return QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(c, 8, 16);
            }
        }
    }
    return {};
}

void AddFrameRows() {
    QTest::addColumn<int>("frame");
    for (int frame = 1; frame <= 6; ++frame) {
        QTest::newRow(qPrintable(QStringLiteral("frame %1").arg(frame))) << frame;
    }
}

} // namespace

Q_DECLARE_METATYPE(gallopa::race::Course)

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        gallopa::InitAssets();
        track_ = Load(QStringLiteral("track.png"));
    }

    void sizeAndColours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("maxColours"); // 0: not a palette picture
        QTest::newRow("track") << "track.png" << 1024 << 712 << 256;
        QTest::newRow("English track") << "track_en.png" << 1024 << 712 << 256;
        for (int frame = 1; frame <= 6; ++frame) {
            for (const bool right : {false, true}) {
                const QString name = RunnerName(frame, right);
                QTest::newRow(qPrintable(name)) << name << 33 << 33 << 16;
            }
        }
        for (const int size : {32, 48, 64, 128}) {
            QTest::newRow(qPrintable(QStringLiteral("icon%1").arg(size)))
                << QStringLiteral("icon%1.png").arg(size) << size << size << 0;
        }
    }
    void sizeAndColours() {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, maxColours);
        const QImage image = Load(name);
        QCOMPARE(image.size(), QSize(width, height));
        if (maxColours == 0) {
            QVERIFY2(image.hasAlphaChannel(), "an icon needs a transparent background");
            return;
        }
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        QVERIFY2(image.colorCount() <= maxColours, qPrintable(QString::number(image.colorCount())));
    }

    // The English game's track is the same picture but for the word beside the purse:
    // nothing the race relies on can differ between the two.
    void englishTrackDiffersOnlyInThePurseWord() {
        const QImage english = Load(QStringLiteral("track_en.png"));
        const QRect word(150, 405, 95, 45);
        int changed = 0;
        for (int y = 0; y < track_.height(); ++y) {
            for (int x = 0; x < track_.width(); ++x) {
                if (track_.pixel(x, y) != english.pixel(x, y)) {
                    QVERIFY2(word.contains(x, y),
                             qPrintable(QStringLiteral("(%1, %2) differs").arg(x).arg(y)));
                    ++changed;
                }
            }
        }
        QVERIFY(changed > 50); // the word itself is not the same
    }

    // Every place a runner can stand at the start, the rails the fields line up on,
    // and the race card and frame buttons, which are drawn over the picture.
    // What the windows draw is each committed picture, pixel for pixel, laid out at
    // build time in the format drawn from: the track and the runners, opaque, with their
    // palettes, eight bits a pixel; the icons premultiplied ARGB.
    void bakedPicturesAreThePictures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format");
        QTest::newRow("track") << "track" << int(QImage::Format_Indexed8);
        QTest::newRow("track_en") << "track_en" << int(QImage::Format_Indexed8);
        for (int frame = 1; frame <= 6; ++frame) {
            for (const bool right : {false, true}) {
                const QString name = RunnerName(frame, right).chopped(4);
                QTest::newRow(qPrintable(name)) << name << int(QImage::Format_Indexed8);
            }
        }
        for (const int size : {32, 48, 64, 128}) {
            const QString name = QStringLiteral("icon%1").arg(size);
            QTest::newRow(qPrintable(name)) << name << int(QImage::Format_ARGB32_Premultiplied);
        }
    }
    void bakedPicturesAreThePictures() {
        QFETCH(QString, name);
        QFETCH(int, format);
        const QImage baked = gallopa::BakedPicture(name);
        QVERIFY(!baked.isNull());
        QCOMPARE(int(baked.format()), format);
        QCOMPARE(baked.convertToFormat(QImage::Format_ARGB32),
                 Load(name + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32));
    }

    void plainTurf_data() {
        QTest::addColumn<QRect>("area");
        for (int k = 1; k <= 6; ++k) {
            const int top = 6840 + 480 * (k - 1);
            QTest::newRow(qPrintable(QStringLiteral("standard start, frame %1").arg(k)))
                << QRect(3720 / kTwipsPerPixel, top / kTwipsPerPixel, kRunnerSize, kRunnerSize);
        }
        for (int k = 1; k <= 6; ++k) {
            const int top = 3360 - 480 * (k - 1);
            QTest::newRow(qPrintable(QStringLiteral("1600M start, frame %1").arg(k)))
                << QRect(11640 / kTwipsPerPixel, top / kTwipsPerPixel, kRunnerSize, kRunnerSize);
        }
        // Where the window lays the runners out before the first card.
        const std::array<QPoint, 6> laidOut = {QPoint(4080, 6840), QPoint(3720, 7320),
                                               QPoint(3960, 7800), QPoint(2880, 8280),
                                               QPoint(3240, 8760), QPoint(3600, 9240)};
        for (int k = 1; k <= 6; ++k) {
            const QPoint at(gallopa::TwipsToPixels(laidOut[std::size_t(k - 1)].x()),
                            gallopa::TwipsToPixels(laidOut[std::size_t(k - 1)].y()));
            QTest::newRow(qPrintable(QStringLiteral("laid out, frame %1").arg(k)))
                << QRect(at, QSize(kRunnerSize, kRunnerSize));
        }
        QTest::newRow("home straight rail")
            << QRect(QPoint(248, 6840 / kTwipsPerPixel), QPoint(950, 6840 / kTwipsPerPixel));
        const int backRail = 3360 / kTwipsPerPixel + kRunnerSize - 1; // a box's bottom row
        QTest::newRow("back straight rail") << QRect(QPoint(95, backRail), QPoint(975, backRail));
        QTest::newRow("race card") << QRect(QPoint(40, 8), QPoint(721, 154));
        QTest::newRow("frame buttons") << QRect(QPoint(728, 8), QPoint(1010, 33));
    }
    void plainTurf() {
        QFETCH(QRect, area);
        const QString mismatch = FirstMismatch(track_, area, kTurf);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Every pixel any runner covers in thousands of races, bends and run-out included,
    // is plain turf: the runner pictures carry a turf background, so a runner over a
    // rail, a tree or the infield's edge would show as a green square.
    void runnersStayOnTurf_data() {
        QTest::addColumn<gallopa::race::Course>("course");
        QTest::addColumn<quint64>("seed");
        QTest::newRow("standard") << gallopa::race::Course::Standard << quint64(2718);
        QTest::newRow("1600M") << gallopa::race::Course::Course1600 << quint64(1600);
    }
    void runnersStayOnTurf() {
        QFETCH(gallopa::race::Course, course);
        QFETCH(quint64, seed);
        const RunnerCorners seen = RunRaces(course, 3000, seed);
        QCOMPARE(seen.racesWithoutWinner, 0);

        // Non-turf pixels summed over every rectangle from the origin, so each box is
        // one look-up and only a box that holds one is searched for it.
        const int w = track_.width(), h = track_.height();
        std::vector<int> sums(std::size_t((w + 1) * (h + 1)), 0);
        const auto at = [&](int x, int y) -> int& { return sums[std::size_t(y * (w + 1) + x)]; };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool turf = (track_.pixel(x, y) | 0xff000000u) == kTurf;
                at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) + (turf ? 0 : 1);
            }
        }
        QRect reach;
        for (const QPoint& corner : seen.corners) {
            const QRect box(corner, QSize(kRunnerSize, kRunnerSize));
            reach |= box;
            const QRect clip = box & track_.rect();
            if (clip.isEmpty()) {
                continue;
            }
            const int l = clip.left(), t = clip.top(), r = clip.right() + 1, b = clip.bottom() + 1;
            if (at(r, b) - at(l, b) - at(r, t) + at(l, t) == 0) {
                continue;
            }
            const QString mismatch = FirstMismatch(track_, clip, kTurf);
            QFAIL(qPrintable(QStringLiteral("runner box at (%1, %2): %3, not turf")
                                 .arg(corner.x())
                                 .arg(corner.y())
                                 .arg(mismatch)));
        }
        qInfo("%lld runner positions; their boxes span x %d..%d, y %d..%d",
              qlonglong(seen.corners.size()), reach.left(), reach.right(), reach.top(),
              reach.bottom());
    }

    // The infield is where the geometry says, and plain under the captions the race
    // window lays over it.
    void infield_data() {
        QTest::addColumn<QRect>("area");
        QTest::newRow("left end") << QRect(162, 356, 1, 1);
        QTest::newRow("right end") << QRect(863, 356, 1, 1);
        QTest::newRow("top edge") << QRect(500, 263, 1, 1);
        QTest::newRow("bottom edge") << QRect(500, 449, 1, 1);
        QTest::newRow("place labels") << QRect(248, 288, 177, 3 * 32 - 7);
        QTest::newRow("purse") << QRect(240, 416, 177, 25);
        QTest::newRow("race buttons") << QRect(QPoint(448, 360), QPoint(660, 433));
    }
    void infield() {
        QFETCH(QRect, area);
        const QString mismatch = FirstMismatch(track_, area, kInfield);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Black inside, white all round, centred on x 703 (twips 10560 / 15).
    void finishingPost() {
        const QRect post(QPoint(698, 425), QPoint(708, 452));
        for (int y = post.top(); y <= post.bottom(); ++y) {
            for (int x = post.left(); x <= post.right(); ++x) {
                const int grey = qGray(track_.pixel(x, y));
                const bool edge =
                    x == post.left() || x == post.right() || y == post.top() || y == post.bottom();
                if (edge ? grey < 230 : grey > 40) {
                    QFAIL(qPrintable(
                        QStringLiteral("post pixel (%1, %2) has grey %3").arg(x).arg(y).arg(grey)));
                }
            }
        }
    }

    void runnerBorderIsTurf_data() {
        QTest::addColumn<QString>("name");
        for (int frame = 1; frame <= 6; ++frame) {
            for (const bool right : {false, true}) {
                QTest::newRow(qPrintable(RunnerName(frame, right))) << RunnerName(frame, right);
            }
        }
    }
    void runnerBorderIsTurf() {
        QFETCH(QString, name);
        const QImage image = Load(name);
        const int last = kRunnerSize - 1;
        for (const QRect& edge : {QRect(0, 0, kRunnerSize, 1), QRect(0, last, kRunnerSize, 1),
                                  QRect(0, 0, 1, kRunnerSize), QRect(last, 0, 1, kRunnerSize)}) {
            const QString mismatch = FirstMismatch(image, edge, kTurf);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        }
    }

    // The left-facing picture is the right-facing one mirrored, apart from the digit.
    void leftMirrorsRight_data() { AddFrameRows(); }
    void leftMirrorsRight() {
        QFETCH(int, frame);
        const QImage left = Load(RunnerName(frame, false));
        const QImage right = Load(RunnerName(frame, true));
        for (int y = 0; y < kRunnerSize; ++y) {
            for (int x = 0; x < kRunnerSize; ++x) {
                if (kDigitLeft.contains(x, y)) {
                    continue;
                }
                if (left.pixel(x, y) != right.pixel(kRunnerSize - 1 - x, y)) {
                    QFAIL(qPrintable(QStringLiteral("(%1, %2) is not mirrored").arg(x).arg(y)));
                }
            }
        }
    }

    // Both directions show the frame's own number, unmirrored, on a cloth in the frame
    // colour.
    void numberReadsRightBothWays_data() { AddFrameRows(); }
    void numberReadsRightBothWays() {
        QFETCH(int, frame);
        const QRgb cloth = kFrameColours[frame - 1];
        for (const bool right : {false, true}) {
            const QImage image = Load(RunnerName(frame, right));
            const QRect box = right ? kDigitRight : kDigitLeft;
            QSet<QRgb> ink;
            for (int gy = 0; gy < 5; ++gy) {
                QString row;
                for (int gx = 0; gx < 3; ++gx) {
                    const QRgb c = image.pixel(box.left() + gx, box.top() + gy) | 0xff000000u;
                    row += c == cloth ? QLatin1Char('.') : QLatin1Char('#');
                    if (c != cloth) {
                        ink.insert(c);
                    }
                }
                QCOMPARE(row, QString::fromLatin1(kGlyphs[frame - 1][gy]));
            }
            QCOMPARE(ink.size(), 1);
        }
    }

private:
    QImage track_;
};

GALLOPA_TEST_MAIN(QGuiApplication, TestAssets)

#include "test_assets.moc"
