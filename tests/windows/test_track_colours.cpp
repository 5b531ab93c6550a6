// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text over the track stays readable on any desktop theme: its colour is fixed for the
// turf and the brown infield, while buttons, boxes and dialogs follow the theme.

#include "tests/support/dark_palette.h"
#include "tests/support/turf_fixture.h"
#include "windows/bet_window.h"
#include "windows/widget_kit.h"

#include <QApplication>
#include <QMenuBar>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// Readable text: the contrast that sight-impaired readers need for ordinary text.
constexpr double kReadable = 4.5;

// A label as the player sees it: the track under it and its text on top.
QImage grabbed(QWidget* label) {
    return label->parentWidget()
        ->grab(label->geometry())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestTrackColours : public QObject {
    Q_OBJECT

    std::unique_ptr<TurfFixture> f_;

private slots:
    void initTestCase() {
        QApplication::setPalette(DarkPalette());
        // The theme is one in which the old white-on-green would be unreadable.
        QVERIFY(ContrastRatio(DarkPalette().color(QPalette::WindowText), QColor(kTurfGreen)) <
                kReadable);
    }
    void init() { f_ = std::make_unique<TurfFixture>(); }
    void cleanup() {
        f_->close();
        f_.reset();
    }

    void contrastRatio_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("the same") << QColor(kTurfGreen) << QColor(kTurfGreen) << 1.0;
        QTest::newRow("white on the turf") << QColor(Qt::white) << QColor(kTurfGreen) << 2.19;
        QTest::newRow("black on the turf") << QColor(Qt::black) << QColor(kTurfGreen) << 9.59;
        QTest::newRow("black on the infield") << QColor(Qt::black) << QColor(kInfieldBrown) << 6.51;
    }
    void contrastRatio() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QCOMPARE(std::round(ContrastRatio(a, b) * 100) / 100, ratio);
        QCOMPARE(ContrastRatio(b, a), ContrastRatio(a, b));
    }

    // Every label that shows the picture through keeps the track's text colour, readable
    // on both grounds, whatever the theme's.
    void textOverTheTrack_data() {
        QTest::addColumn<QString>("name");
        for (int i = 0; i < 6; ++i) {
            for (const char* row : {"lblUmaName", "lblStates", "lblUmaInfo"}) {
                const QString name = QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(i);
                QTest::newRow(qPrintable(name)) << name;
            }
        }
        QTest::newRow("lblMoney") << "lblMoney";
        QTest::newRow("lblTokubetu") << "lblTokubetu";
    }
    void textOverTheTrack() {
        QFETCH(QString, name);
        f_->open();
        const QLabel* label = f_->label(name);
        QVERIFY(label);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QColor text = label->palette().color(group, QPalette::WindowText);
            QCOMPARE(text, QColor(kTextOverTrack));
            QVERIFY(ContrastRatio(text, QColor(kTurfGreen)) >= kReadable);
            QVERIFY(ContrastRatio(text, QColor(kInfieldBrown)) >= kReadable);
        }
    }

    // As painted: a horse's name darkens the turf under it, it never lightens it.
    void namesArePaintedDark() {
        f_->open();
        QLabel* name = f_->label(QStringLiteral("lblUmaName(0)"));
        const QImage bare = grabbed(name);
        f_->drawCard(kStandardRoll);
        QVERIFY(!name->text().isEmpty());
        const QImage shown = grabbed(name);
        QCOMPARE(shown.size(), bare.size());
        int changed = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor before = bare.pixelColor(x, y);
                const QColor after = shown.pixelColor(x, y);
                if (before != after) {
                    ++changed;
                    QVERIFY2(after.lightness() < before.lightness(),
                             qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
                }
            }
        }
        QVERIFY(changed > 0);
    }

    // The bordered labels are black on white; the buttons, the menus and the windows the
    // game opens follow the theme.
    void boxesFollowTheTheme() {
        f_->open();
        const QPalette place = f_->label(QStringLiteral("lblKatiUma(0)"))->palette();
        QCOMPARE(place.color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(place.color(QPalette::WindowText), QColor(Qt::black));
        const QPalette dark = DarkPalette();
        QCOMPARE(f_->button("cmdRace")->palette().color(QPalette::ButtonText),
                 dark.color(QPalette::ButtonText));
        QCOMPARE(f_->button("cmdOdds3")->palette().color(QPalette::Button),
                 dark.color(QPalette::Button));
        QCOMPARE(f_->window->menuBar()->palette().color(QPalette::WindowText),
                 dark.color(QPalette::WindowText));
        f_->drawCard(kStandardRoll);
        f_->window->openBetWindow(3);
        BetWindow* bet = f_->window->betWindow(3);
        QVERIFY(bet);
        QCOMPARE(bet->palette().color(QPalette::Window), dark.color(QPalette::Window));
        QCOMPARE(Label(bet, QStringLiteral("lblMoney"))->palette().color(QPalette::WindowText),
                 dark.color(QPalette::WindowText));
    }
};

GALLOPA_TEST_MAIN(QApplication, TestTrackColours)
#include "test_track_colours.moc"
