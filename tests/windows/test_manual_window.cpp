// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// 遊び方, the short manual, as the player opens and reads it: the last entry of
// 「情報....」, a window beside the race window that scrolls through the manual and
// closes with 閉じる or Escape, and a text whose prices, fees, prizes and speeds are the
// ones the game's own menus and boxes show.

#include "tests/support/turf_fixture.h"
#include "windows/manual_window.h"
#include "windows/screen_fit.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>

#include <algorithm>

using namespace gallopa;
using namespace gallopa::test;

class TestManualWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TurfFixture> f_;
    TurfFixture& f() { return *f_; }

    // Chooses 「情報....」 → 「遊び方....」 and returns the window it opened.
    ManualWindow* openManual() {
        QAction* entry = f().action(QStringLiteral("mnuManual"));
        if (!entry) {
            return nullptr;
        }
        entry->trigger();
        auto* manual = qobject_cast<ManualWindow*>(ShownWindow(QStringLiteral("frmManual")));
        if (manual && !QTest::qWaitForWindowExposed(manual)) {
            return nullptr;
        }
        return manual;
    }

    // The manual as the player reads it in the window just opened: its text without the
    // markup.
    QString readManual() {
        const ManualWindow* manual = openManual();
        const auto* text =
            manual ? manual->findChild<QTextBrowser*>(QStringLiteral("txtManual")) : nullptr;
        return text ? text->toPlainText() : QString();
    }

private slots:
    void init() {
        f_ = std::make_unique<TurfFixture>();
        f().open();
    }
    void cleanup() { f().close(); }

    void lastEntryOfTheInformationMenu() {
        const QList<QAction*> bar = f().window->menuBar()->actions();
        QCOMPARE(bar.size(), 4);
        QCOMPARE(bar[3]->text(), QStringLiteral("情報...."));
        const QList<QAction*> entries = bar[3]->menu()->actions();
        QCOMPARE(entries.last()->objectName(), QStringLiteral("mnuManual"));
        QCOMPARE(entries.last()->text(), QStringLiteral("遊び方...."));
        QVERIFY(entries.last()->isEnabled());
    }

    // A window of its own, not modal: the race window plays on while it is open, and a
    // second choice of the entry brings back the same window.
    void opensBesideTheRaceWindow() {
        ManualWindow* manual = openManual();
        QVERIFY(manual);
        QCOMPARE(manual->windowTitle(), QStringLiteral("遊び方"));
        QVERIFY(manual->isVisible());
        QVERIFY(!manual->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        f().drawCard();
        QCOMPARE(f().text(QStringLiteral("cmdRace")), QStringLiteral("発走"));
        QCOMPARE(openManual(), manual);
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget* w) { return qobject_cast<ManualWindow*>(w); }),
                 1);
    }

    void f1Opens_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("from the race window") << "frmTurf";
        QTest::newRow("from a bet window") << "frmBet2";
        QTest::newRow("from the tickets") << "frmBaken";
    }
    // F1 opens the manual from the race window and from the windows beside it, and the
    // entry shows the key.
    void f1Opens() {
        QFETCH(QString, window);
        QCOMPARE(f().action(QStringLiteral("mnuManual"))->shortcut(), QKeySequence(Qt::Key_F1));
        f().drawCard();
        if (window == QLatin1String("frmBet2")) {
            f().press(QStringLiteral("cmdOdds2"));
        } else if (window == QLatin1String("frmBaken")) {
            QVERIFY(f().openView("mnuBaken", "frmBaken"));
        }
        QWidget* from = ShownWindow(window);
        QVERIFY(from);
        from->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), from);
        QTest::keyClick(from, Qt::Key_F1);
        auto* manual = qobject_cast<ManualWindow*>(ShownWindow(QStringLiteral("frmManual")));
        QVERIFY(manual);
        QTRY_COMPARE(QApplication::activeWindow(), manual);
    }

    // Not past a window that holds the player: the horse editor keeps F1 to itself.
    void f1WaitsForAModalWindow() {
        bool shown = true;
        WhenModal([&](QWidget* editor) {
            QTest::keyClick(editor, Qt::Key_F1);
            shown = ShownWindow(QStringLiteral("frmManual")) != nullptr;
            Click(editor, "cmdCancel");
        });
        f().action(QStringLiteral("mnuSystemUma(0)"))->trigger();
        QVERIFY(!shown);
    }

    // The whole manual is there to scroll through in a window that fits the screen.
    void scrollsInAWindowThatFits() {
        ManualWindow* manual = openManual();
        QVERIFY(manual);
        auto* text = manual->findChild<QTextBrowser*>(QStringLiteral("txtManual"));
        QVERIFY(text);
        QVERIFY(text->isReadOnly());
        QVERIFY2(text->verticalScrollBar()->maximum() > 0, "the manual fits without scrolling");
        text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
        QCOMPARE(text->verticalScrollBar()->value(), text->verticalScrollBar()->maximum());
        const QRect available = manual->screen()->availableGeometry();
        QVERIFY2(manual->frameGeometry().width() <= available.width() &&
                     manual->height() <= available.height(),
                 "the manual is larger than the screen");
    }

    void closes_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("閉じる") << false;
        QTest::newRow("Escape") << true;
    }
    void closes() {
        QFETCH(bool, byEscape);
        QPointer<ManualWindow> manual = openManual();
        QVERIFY(manual);
        QPushButton* close = Button(manual, QStringLiteral("cmdClose"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("閉じる"));
        if (byEscape) {
            QTest::keyClick(manual->findChild<QTextBrowser*>(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(close, Qt::LeftButton);
        }
        QTRY_VERIFY(!manual);
        QVERIFY(f().window->isVisible());
    }

    // Each topic, by the words a player looks for.
    void explains_data() {
        QTest::addColumn<QStringList>("words");
        QTest::newRow("the race") << QStringList{"「出走馬」", "「発走」", "1600M", "10秒後"};
        QTest::newRow("tickets") << QStringList{"単勝",    "連複",    "どちらが先でも", "100コイン",
                                                "3枚まで", "「Bet」", "「Cancel」"};
        QTest::newRow("odds") << QStringList{"1.1〜2.9倍", "1.1〜3.9倍", "3.1〜15.9倍",
                                             "5.1〜40.9倍", "2頭の単勝オッズの和"};
        QTest::newRow("payouts") << QStringList{"「払戻」", "「換金」", "オッズ × 賭け金",
                                                "4.5倍の単勝に300コインなら1350コイン"};
        QTest::newRow("own horse")
            << QStringList{"「購入....」", "20戦", "引退", "「過去の馬の記録」", "「所有馬....」"};
        QTest::newRow("special race and offer") << QStringList{
            "「特別出走」", "4回",     "特別レース", "ノーマルレース", "5000",   "2000",
            "1,000,000",    "400,000", "100,000",    "30,000",         "10,000", "惨敗"};
        QTest::newRow("bank") << QStringList{"足し算はしません", "「金を預ける」",
                                             "「金を引き出す」", "置き換わります",
                                             "「金預けて終了」", "10000から始まります"};
        QTest::newRow("speed") << QStringList{"0.3秒がいちばん速く", "0.7秒がいちばん遅く",
                                              "はじめは0.5秒"};
        QTest::newRow("keys") << QStringList{"Enter",  "Tab",    "Escape",
                                             "Ctrl+A", "Ctrl+Q", "Ctrl+V"};
    }
    void explains() {
        QFETCH(QStringList, words);
        const QString text = readManual();
        QVERIFY(!text.isEmpty());
        for (const QString& w : words) {
            QVERIFY2(text.contains(w), qPrintable(w));
        }
    }

    // The prices, speeds and shortcuts the manual quotes are the ones on the menus.
    void quotesTheMenus() {
        const QString text = readManual();
        QVERIFY(!text.isEmpty());
        for (int i = 0; i < 4; ++i) {
            // "逃げ馬(40000)...." is quoted as 逃げ馬40000.
            QString price = f().action(QStringLiteral("mnuKounyuus(%1)").arg(i))->text();
            price.remove(QStringLiteral("....")).remove(u'(').remove(u')');
            QVERIFY2(text.contains(price), qPrintable(price));
        }
        for (int i : {0, 4, 7}) {
            const QString speed = f().action(QStringLiteral("mnuUmaSokudos(%1)").arg(i))->text();
            QVERIFY2(text.contains(speed), qPrintable(speed));
        }
        for (const char* name : {"mnuSystems(5)", "mnuSystems(6)", "mnuVersions(3)"}) {
            const QAction* a = f().action(QString::fromLatin1(name));
            const QString quoted = a->shortcut().toString() + QStringLiteral("「") +
                                   QString(a->text()).remove(QStringLiteral("....")) +
                                   QStringLiteral("」");
            const QString inParens = QStringLiteral("「") + a->text() + QStringLiteral("」（") +
                                     a->shortcut().toString() + QStringLiteral("）");
            QVERIFY2(text.contains(quoted) || text.contains(inParens), qPrintable(quoted));
        }
    }
};

int main(int argc, char** argv) {
    gallopa::test::IsolateEnvironment();
    QApplication app(argc, argv);
    // As the game runs: every dialog is fitted to the screen as it shows.
    gallopa::KeepWindowsOnScreen(app);
    TestManualWindow tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "test_manual_window.moc"
