// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The heavy parts of the game come in when the player first needs them: the race window
// opened loads neither Qt Multimedia nor Qt Charts; the first race heard loads the sounds,
// the record window the chart, and 効果音 off never wakes the sound server. Without its
// modules the game plays on: a race runs to its settlement and the record window opens
// with its tables, the chart's place an empty frame, and the fault is said once.

#include "game/files/results_file.h"
#include "game/rules/race_cycle.h"
#include "tests/support/turf_fixture.h"
#include "windows/preferences.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// Whether a library whose file name holds `piece` is loaded into this program.
bool Loaded(const char* piece) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return false;
    }
    return maps.readAll().contains(piece);
}

void RunRace(TurfFixture& t) {
    t.game->setRaceSpeed(0);
    t.clock->endingTimer().setInterval(50);
    QSignalSpy settled(t.clock.get(), &RaceClock::raceSettled);
    t.press(QStringLiteral("cmdRace"));
    QVERIFY(settled.wait(20000));
}

} // namespace

class TestGameModules : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QSettings(PreferencesPath(), QSettings::IniFormat).clear();
        QFile::remove(ResultsFilePath());
    }

    void loadedWhenNeeded() {
        TurfFixture t;
        t.open();
        t.drawCard();
        QVERIFY(!Loaded("libgallopa_"));
        QVERIFY(!Loaded("libQt6Multimedia"));
        QVERIFY(!Loaded("libQt6Charts"));

        // 効果音 off: a whole race without the sound server.
        t.action(QStringLiteral("mnuKoukaon"))->trigger();
        RunRace(t);
        QVERIFY(!Loaded("libgallopa_sounds"));
        QVERIFY(!Loaded("libQt6Multimedia"));

        t.action(QStringLiteral("mnuKoukaon"))->trigger();
        t.drawCard();
        RunRace(t);
        QVERIFY(Loaded("libgallopa_sounds"));
        QVERIFY(Loaded("libQt6Multimedia"));
        QVERIFY(!Loaded("libQt6Charts"));

        QWidget* w = t.openView(QStringLiteral("mnuSeiseki"), QStringLiteral("frmSeiseki"));
        QVERIFY(w);
        QVERIFY(Loaded("libgallopa_chart"));
        QWidget* chart = Find<QWidget>(w, QStringLiteral("chtPurse"));
        QVERIFY(chart);
        QVERIFY(chart->inherits("QChartView"));
        QVERIFY(chart->isVisible());
    }

    void missingModulesPlayOn() {
        QVERIFY2(!QFile::exists(qEnvironmentVariable("GALLOPA_MODULE_DIR")),
                 "run with GALLOPA_MODULE_DIR naming a folder that does not exist");
        TurfFixture t;
        t.open();
        t.drawCard();
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^gallopa: the module gallopa_sounds could not be loaded")));
        RunRace(t);
        QVERIFY(!Loaded("libQt6Multimedia"));
        // Said once, not at every sound.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("gallopa_sounds")));
        t.drawCard();
        RunRace(t);

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^gallopa: the module gallopa_chart could not be loaded")));
        QWidget* w = t.openView(QStringLiteral("mnuSeiseki"), QStringLiteral("frmSeiseki"));
        QVERIFY(w);
        QWidget* chart = Find<QWidget>(w, QStringLiteral("chtPurse"));
        QVERIFY(chart);
        QVERIFY(qobject_cast<QFrame*>(chart));
        QVERIFY(!chart->inherits("QChartView"));
        // The record is all there to read: two races on the purse's table.
        auto* purse = Find<QTableView>(w, QStringLiteral("tblPurse"));
        QVERIFY(purse);
        QCOMPARE(purse->model()->rowCount(), 2);
    }
};

GALLOPA_TEST_MAIN(QApplication, TestGameModules)
#include "test_game_modules.moc"
