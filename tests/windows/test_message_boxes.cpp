// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The player's message boxes: real QMessageBoxes, looked at and answered while they are
// open, as the player would.

#include "tests/support/test_env.h"
#include "tests/support/window_driver.h"
#include "windows/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace gallopa;

// Each test arms a one-shot look at the next modal window, then makes a prompter call that blocks
// until its box is answered. The look runs inside that blocked call: it copies what the box shows
// into a Seen and then clicks or types the player's reply. When the call returns, the test
// compares the Seen, and for a question the returned Answer, with what it expects. Arming must
// therefore come before the prompter call. The two metatype declarations let BoxIcon and Answer be
// used as columns in the data tables.
Q_DECLARE_METATYPE(gallopa::BoxIcon)
Q_DECLARE_METATYPE(gallopa::Answer)

namespace {

// What the player saw of the box that was open.
struct Seen {
    // Stays false unless a QMessageBox was really looked at. Tests verify it first, so that the
    // defaults below are not mistaken for something a box showed.
    bool open = false;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QWidget* parent = nullptr;
    // Qt::BitmapCursor stands for "no override cursor was set" while the box was open.
    Qt::CursorShape cursor = Qt::BitmapCursor;
};

// Once the box is open, notes what it shows and then closes it with `close`, which
// gets the box and returns nothing; the box is always closed, so a failed look can
// never leave the test waiting.
void whenOpen(Seen& seen, std::function<void(QMessageBox*)> close) {
    // The callback runs after whenOpen has returned, so `close` is captured by copy. `seen` is
    // captured by reference and must outlive the prompter call.
    gallopa::test::WhenModal([&seen, close](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A modal window of another kind is closed unread, so the blocked call can go on and
        // `open` remains false.
        if (!box) {
            modal->close();
            return;
        }
        seen.open = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons.append(b->text());
        }
        // The order of buttons in a box follows the platform's layout, so captions are sorted and
        // compared as a set. An expected list of several captions has to be sorted too.
        seen.buttons.sort();
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        seen.parent = box->parentWidget();
        // Read while the box is up, because the pointer over the box can differ from the one
        // before and after it.
        seen.cursor = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                     : Qt::BitmapCursor;
        // The reply comes last: it may end the box, and everything in `seen` has to be read before
        // that.
        close(box);
        // A reply that had no effect, such as a caption no button carries, leaves the box visible;
        // done(0) then ends it.
        if (box->isVisible()) {
            box->done(0);
        }
    });
}

// Clicks the first button whose caption matches exactly, and does nothing if none does. It returns
// straight after the click, since that may already have closed the box.
void clickButton(QMessageBox* box, const QString& caption) {
    for (QAbstractButton* b : box->buttons()) {
        if (b->text() == caption) {
            b->click();
            return;
        }
    }
}

} // namespace

class TestMessageBoxes : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test and data row, including failed ones. Override cursors form a stack
    // shared by the whole application, so a check that fails midway through busyPointer could
    // leave entries behind for the next test; the loop pops until the stack is empty.
    void cleanup() {
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
        }
    }

    void message_data() {
        QTest::addColumn<BoxIcon>("icon");
        QTest::addColumn<QMessageBox::Icon>("shown");
        QTest::newRow("exclamation") << BoxIcon::Exclamation << QMessageBox::Warning;
        QTest::newRow("question") << BoxIcon::Question << QMessageBox::Question;
        QTest::newRow("information") << BoxIcon::Information << QMessageBox::Information;
    }
    void message() {
        QFETCH(BoxIcon, icon);
        QFETCH(QMessageBox::Icon, shown);
        QWidget parent;
        MessageBoxPrompter prompter;
        // The parent is declared before the prompter, so it is destroyed after it. It is never
        // shown; only its address is compared below.
        prompter.setParentWindow(&parent);
        Seen seen;
        whenOpen(seen, [](QMessageBox* box) { clickButton(box, QStringLiteral("OK")); });
        prompter.showMessage(QStringLiteral("換金"), QStringLiteral("連複  3-5  的中\r2960"), icon);
        QVERIFY(seen.open);
        QCOMPARE(seen.title, QStringLiteral("換金"));
        QCOMPARE(seen.icon, shown);
        // The lone carriage return is a line break on screen; the two spaces stay.
        QCOMPARE(seen.text, QStringLiteral("連複  3-5  的中\n2960"));
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.buttons, QStringList{"OK"});
        QCOMPARE(seen.defaultButton, QStringLiteral("OK"));
        QCOMPARE(seen.parent, &parent);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // Enter and Escape both close an OK box.
    void messageClosesByKey_data() {
        // The key travels through the table as an int and is cast back to Qt::Key when it is
        // pressed.
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void messageClosesByKey() {
        QFETCH(int, key);
        MessageBoxPrompter prompter;
        Seen seen;
        whenOpen(seen, [key](QMessageBox* box) { QTest::keyClick(box, Qt::Key(key)); });
        prompter.showMessage(QStringLiteral("払戻"), QStringLiteral("単勝  3  450"),
                             BoxIcon::Exclamation);
        QVERIFY(seen.open);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // A text is shown as it stands, never read as markup.
    void textNeverMarkup() {
        MessageBoxPrompter prompter;
        Seen seen;
        whenOpen(seen, [](QMessageBox* box) { clickButton(box, QStringLiteral("OK")); });
        prompter.showMessage(QStringLiteral("<b>ハヤテ</b>"),
                             QStringLiteral("<i>12戦3勝</i> (3,2,1,6)\r獲得賞金 ￥0"),
                             BoxIcon::Information);
        QVERIFY(seen.open);
        QCOMPARE(seen.title, QStringLiteral("<b>ハヤテ</b>"));
        QCOMPARE(seen.text, QStringLiteral("<i>12戦3勝</i> (3,2,1,6)\n獲得賞金 ￥0"));
        // text() returns the source string whatever the format, so the comparison above would hold
        // even for rendered markup. The plain text format is what shows that the tags appear
        // literally.
        QCOMPARE(seen.format, Qt::PlainText);
    }

    void question_data() {
        QTest::addColumn<QString>("press"); // a button's caption, or "Escape"
        QTest::addColumn<Answer>("answer");
        QTest::newRow("はい") << "はい" << Answer::Yes;
        QTest::newRow("いいえ") << "いいえ" << Answer::No;
        QTest::newRow("キャンセル") << "キャンセル" << Answer::Cancel;
        // "Escape" is no button's caption: question() presses the key for this row, and expects
        // the same answer as from キャンセル.
        QTest::newRow("Escape") << "Escape" << Answer::Cancel;
    }
    void question() {
        QFETCH(QString, press);
        QFETCH(Answer, answer);
        MessageBoxPrompter prompter;
        Seen seen;
        whenOpen(seen, [press](QMessageBox* box) {
            if (press == QLatin1String("Escape")) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                clickButton(box, press);
            }
        });
        const Answer got = prompter.askYesNoCancel(
            QStringLiteral("特別レース"), QStringLiteral("特別レースに出走(5000) >> はい\r"
                                                         "ノーマルレースに出走(2000) >> いいえ\r"
                                                         "出走しない >> キャンセル"));
        QVERIFY(seen.open);
        QCOMPARE(got, answer);
        QCOMPARE(seen.title, QStringLiteral("特別レース"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.text, QStringLiteral("特別レースに出走(5000) >> はい\n"
                                           "ノーマルレースに出走(2000) >> いいえ\n"
                                           "出走しない >> キャンセル"));
        // Sorted in the same way as the captions in `seen`, so the two lists line up.
        QStringList captions{"はい", "いいえ", "キャンセル"};
        captions.sort();
        QCOMPARE(seen.buttons, captions);
        QCOMPARE(seen.defaultButton, QStringLiteral("はい"));
    }

    // The hourglass while the game is busy, the arrow over a box it opens meanwhile.
    void busyPointer() {
        MessageBoxPrompter prompter;
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        prompter.setBusy(true);
        // Busy calls nest. After two calls with true, the first false still leaves the hourglass,
        // the second removes it, and a third changes nothing.
        prompter.setBusy(true);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        Seen seen;
        whenOpen(seen, [](QMessageBox* box) { clickButton(box, QStringLiteral("OK")); });
        prompter.showMessage(QStringLiteral("警告"), QStringLiteral("ファイルがありません"),
                             BoxIcon::Exclamation);
        QVERIFY(seen.open);
        QCOMPARE(seen.cursor, Qt::ArrowCursor);
        // The arrow lasted only as long as the box; the hourglass is back although setBusy was not
        // called again.
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        prompter.setBusy(false);
        QVERIFY(QApplication::overrideCursor());
        prompter.setBusy(false);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // One release too many leaves the pointer alone.
        prompter.setBusy(false);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

// The tests create widgets, which need a QApplication rather than a plain core application.
GALLOPA_TEST_MAIN(QApplication, TestMessageBoxes)
#include "test_message_boxes.moc"
