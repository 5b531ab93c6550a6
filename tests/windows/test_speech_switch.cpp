// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// 「実況」: where the switch stands, what it starts at, what it remembers, and a game that
// plays on without a voice when the speech service cannot be had.

#include "game/rules/race_cycle.h"
#include "tests/support/turf_fixture.h"
#include "windows/preferences.h"
#include "windows/speech_switch.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// A voice that records what it is told, and can be made to fail as a service does.
class FakeVoice final : public SpeechVoice {
public:
    explicit FakeVoice(QStringList& said, QString trouble) : said_(said), trouble_(trouble) {}
    void say(const Utterance& utterance) override { said_.append(utterance.text); }
    QString trouble() const override { return trouble_; }
    void fail(const QString& why) {
        trouble_ = why;
        emit troubleFound(why);
    }

private:
    QStringList& said_;
    QString trouble_;
};

// What the preferences hold for the switch: "on", "off" or "none".
QString keptChoice() {
    const QVariant v =
        QSettings(PreferencesPath(), QSettings::IniFormat).value(kCommentaryPreference);
    return !v.isValid() ? QStringLiteral("none")
           : v.toBool() ? QStringLiteral("on")
                        : QStringLiteral("off");
}

void KeepPreference(const QVariant& value) {
    QSettings kept(PreferencesPath(), QSettings::IniFormat);
    if (value.isValid()) {
        kept.setValue(kCommentaryPreference, value);
    } else {
        kept.remove(kCommentaryPreference);
    }
}

} // namespace

class TestSpeechSwitch : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> f_;
    QMenu* menu_ = nullptr;
    QStringList said_;
    int voicesMade_ = 0;
    FakeVoice* voice_ = nullptr;
    QString troubleAtOpening_;

    CommentarySwitch* makeSwitch(bool screenReader, const QString& missingEngine = {}) {
        return new CommentarySwitch(
            *f_->game, menu_,
            [this] {
                ++voicesMade_;
                auto v = std::make_unique<FakeVoice>(said_, troubleAtOpening_);
                voice_ = v.get();
                return v;
            },
            screenReader, missingEngine);
    }
    // A card drawn: does the game's speaker reach the voice?
    bool gameSpeaks() {
        said_.clear();
        f_->game->speaker().say({Utterance::Kind::Start, QStringLiteral("はっそう")});
        return said_ == QStringList{QStringLiteral("はっそう")};
    }

private slots:
    void init() {
        f_ = std::make_unique<GameFixture>();
        menu_ = new QMenu;
        said_.clear();
        voicesMade_ = 0;
        voice_ = nullptr;
        troubleAtOpening_.clear();
        KeepPreference({});
    }
    void cleanup() {
        delete menu_;
        f_.reset();
    }

    // At the end of 「色々....」, apart from 終了, checkable; only 効果音 comes after it.
    void entryAtTheEndOfTheSystemMenu() {
        TurfFixture t;
        t.open();
        QMenu* system = t.window->menuBar()->actions()[0]->menu();
        const qsizetype last = system->actions().size() - 1;
        QAction* entry = system->actions()[last - 1];
        QCOMPARE(entry->objectName(), QStringLiteral("mnuJikkyou"));
        QCOMPARE(entry->text(), QStringLiteral("実況"));
        QVERIFY(entry->isCheckable());
        QCOMPARE(system->actions()[last]->text(), QStringLiteral("効果音"));
        QVERIFY(system->actions()[last - 2]->isSeparator());
        t.close();
    }

    // On by default only under a screen reader; a choice once made stands either way.
    void startsAsKeptOrAsTheDesktopSays_data() {
        QTest::addColumn<QVariant>("kept");
        QTest::addColumn<bool>("screenReader");
        QTest::addColumn<bool>("on");
        QTest::newRow("nothing kept, no screen reader") << QVariant() << false << false;
        QTest::newRow("nothing kept, screen reader") << QVariant() << true << true;
        QTest::newRow("kept off, screen reader") << QVariant(false) << true << false;
        QTest::newRow("kept on, no screen reader") << QVariant(true) << false << true;
    }
    void startsAsKeptOrAsTheDesktopSays() {
        QFETCH(QVariant, kept);
        QFETCH(bool, screenReader);
        QFETCH(bool, on);
        KeepPreference(kept);
        CommentarySwitch* s = makeSwitch(screenReader);
        QCOMPARE(s->entry()->isChecked(), on);
        QVERIFY(s->entry()->isEnabled());
        QCOMPARE(gameSpeaks(), on);
        // No voice is opened for a commentary that is off.
        QCOMPARE(voicesMade_, on ? 1 : 0);
    }

    // The player's choice is kept in the game's own preferences, never in Gallopa2.INI,
    // and the next run starts with it.
    void choiceRemembered() {
        CommentarySwitch* s = makeSwitch(false);
        s->entry()->trigger();
        QVERIFY(s->entry()->isChecked());
        QVERIFY(gameSpeaks());
        QCOMPARE(keptChoice(), QStringLiteral("on"));
        QVERIFY(!QFile::exists(f_->settingsPath()));
        delete s;
        QVERIFY(!gameSpeaks());

        CommentarySwitch* again = makeSwitch(false);
        QVERIFY(again->entry()->isChecked());
        again->entry()->trigger();
        QVERIFY(!again->entry()->isChecked());
        QVERIFY(!gameSpeaks());
        QCOMPARE(keptChoice(), QStringLiteral("off"));
    }

    // No engine installed, a service that will not open, or one that fails later: the
    // entry is disabled and says why, and the game plays on silent.
    void noServiceDisablesTheEntry_data() {
        QTest::addColumn<QString>("missingEngine");
        QTest::addColumn<QString>("atOpening");
        QTest::addColumn<QString>("later");
        QTest::newRow("no engine") << "音声合成のエンジンが入っていません"
                                   << ""
                                   << "";
        QTest::newRow("service refused") << ""
                                         << "音声合成サービスが使えません"
                                         << "";
        QTest::newRow("service failed") << ""
                                        << ""
                                        << "音声合成サービスが使えません（切断）";
    }
    void noServiceDisablesTheEntry() {
        QFETCH(QString, missingEngine);
        QFETCH(QString, atOpening);
        QFETCH(QString, later);
        KeepPreference(true);
        troubleAtOpening_ = atOpening;
        CommentarySwitch* s = makeSwitch(true, missingEngine);
        if (!later.isEmpty()) {
            QVERIFY(gameSpeaks());
            voice_->fail(later);
        }
        const QString why = missingEngine + atOpening + later;
        QVERIFY(!s->entry()->isEnabled());
        QVERIFY(!s->entry()->isChecked());
        QCOMPARE(s->entry()->toolTip(), why);
        // A screen reader reading the menu hears the reason as the entry's description.
        QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(menu_)->child(
            static_cast<int>(menu_->actions().indexOf(s->entry())));
        QCOMPARE(entry->text(QAccessible::Description), why);
        QVERIFY(entry->state().disabled);
        QVERIFY(entry->state().checkable);
        QVERIFY(!gameSpeaks());
        QVERIFY(menu_->toolTipsVisible());

        // The game plays on: a card is drawn and told to nobody.
        f_->writeHorses(6);
        PressRaceButton(*f_->game);
        QCoreApplication::processEvents();
        QCOMPARE(f_->game->mode(), RaceMode::Betting);
        QVERIFY(said_.isEmpty());
        // The player's choice is left as it was for a run that has a voice.
        QCOMPARE(keptChoice(), QStringLiteral("on"));
    }

    // A screen reader of another desktop session on the machine (a process named orca,
    // started with a session bus of its own) is none of this game's: the race window's
    // 「実況」 starts off and no voice is opened. An Orca of this session is the player's.
    void anotherSessionsScreenReaderSwitchesNothingOn() {
        const QString orcaPath = SandboxRoot() + QStringLiteral("/orca");
        QFile::remove(orcaPath);
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), orcaPath));
        const auto startOrca = [&](QProcess& orca, const QByteArray& bus) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(bus));
            orca.setProcessEnvironment(env);
            orca.start(orcaPath, {QStringLiteral("60")});
            QVERIFY(orca.waitForStarted());
            QTRY_COMPARE(ReadBytes(QStringLiteral("/proc/%1/comm").arg(orca.processId())).trimmed(),
                         QByteArray("orca"));
        };
        QProcess elsewhere;
        startOrca(elsewhere, "unix:path=/run/another-session/bus");
        QVERIFY(!ScreenReaderRunning());
        TurfFixture t;
        t.open();
        QAction* entry = t.action(QStringLiteral("mnuJikkyou"));
        QVERIFY(entry->isEnabled());
        QVERIFY(!entry->isChecked());
        t.close();
        elsewhere.kill();
        elsewhere.waitForFinished();

        QProcess here;
        startOrca(here, qgetenv("DBUS_SESSION_BUS_ADDRESS"));
        QVERIFY(ScreenReaderRunning());
        here.kill();
        here.waitForFinished();
    }

    // Switched on, the card drawn reaches the voice through the commentary.
    void commentaryReachesTheVoice() {
        CommentarySwitch* s = makeSwitch(true);
        QVERIFY(s->entry()->isChecked());
        f_->writeHorses(6);
        PressRaceButton(*f_->game);
        QCoreApplication::processEvents();
        QCOMPARE(said_.size(), 7);
        QVERIFY(said_.first().startsWith(QStringLiteral("しゅつばひょう")));
    }
};

GALLOPA_TEST_MAIN(QApplication, TestSpeechSwitch)
#include "test_speech_switch.moc"
