/*
 * Checks the winners window and the memorial window against the history file each one shows. A
 * test puts chosen bytes into the game folder, opens a window over them, presses its buttons, and
 * then compares the list, the file's bytes and the recorded warning boxes. The file has to be
 * written before the window is constructed, because construction reads it and may rewrite it in
 * quoted form. Many tests run for both windows through data rows, with small helpers hiding the
 * different list and file names. The fixture is rebuilt for each test function and data row, so
 * folders and recorded boxes do not carry over.
 */
#include "core/game_state.h"
#include "core/random_source.h"
#include "core/twips.h"
#include "roster/records.h"
#include "roster/records_windows.h"
#include "tests/support/disk_refusal.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/test_env.h"
#include "tests/support/window_driver.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

using namespace gallopa;
using namespace gallopa::test;
using gallopa::test::ReadBytes;
using gallopa::test::Sjis;
using gallopa::test::WriteBytes;

namespace {

enum class Window { Winners, Memorial };

// The two names differ only in the case of one letter. findChild compares object names exactly, so
// the wrong spelling would find no list.
const char* listName(Window w) {
    return w == Window::Winners ? "lstPast" : "lstpast";
}
QString fileName(Window w) {
    return QString::fromLatin1(w == Window::Winners ? "KATIUMA.DAT" : "MEMORIAL.DAT");
}

// Gives an empty list also when the window has no list widget of that name, so a test that expects
// no entries does not prove that the widget exists; layout() checks that separately.
QStringList entriesOf(const QWidget* window, Window w) {
    const auto* list = window->findChild<QListWidget*>(listName(w));
    QStringList entries;
    for (int i = 0; list && i < list->count(); ++i) {
        entries.append(list->item(i)->text());
    }
    return entries;
}

// Builds the form in which the windows store entries: each value in double quotes, ended by CR LF,
// in Shift-JIS. No values give no bytes at all, which is how an emptied memorial file looks.
QByteArray quotedLines(const QStringList& values) {
    QByteArray bytes;
    for (const QString& v : values) {
        bytes += Sjis(("\"" + v + "\"\r\n").toUtf8().constData());
    }
    return bytes;
}

// Picks a list entry the way the player does: a click on it.
void clickEntry(QWidget* window, Window w, int row) {
    // The item's rectangle is in viewport coordinates, so the click has to go to the viewport and
    // not to the list itself. Callers show the window and wait for its exposure first, so that the
    // rows are laid out. A failing QVERIFY here leaves only this helper; the calling test runs on.
    auto* list = window->findChild<QListWidget*>(listName(w));
    QVERIFY(list);
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// The commas inside the brackets and amounts are the point of these entries: unquoted, they would
// split a line into several. With three entries, deleting the middle one shows that both
// neighbours stay.
const QStringList kMemorial{"ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000", "シンマ 0戦0勝 (0,0,0,0) ￥0",
                            "オオゼキ 20戦5勝 (5,4,3,8) ￥12,345,000"};

} // namespace

// Lets the enum travel through QTest::addColumn and QFETCH. It stands outside the unnamed
// namespace because the macro specialises a template of the global namespace.
Q_DECLARE_METATYPE(Window)

class TestRecordsWindows : public gallopa::test::FreshGameEachTest {
    Q_OBJECT
private slots:
    // Each window has two sizes: `working` gives the client size the window must have, `designed`
    // only the centring on the screen. In both rows the working size is 90 twips wider and 420
    // twips taller, so mixing them up shows in the size or the position.
    void layout_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("designed"); // twips
        QTest::addColumn<QSize>("working");  // twips
        QTest::addColumn<QRect>("list");
        QTest::addColumn<QStringList>("buttons"); // name, caption, name, caption
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QRect>("second");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("frmPast") << Window::Winners << "frmPast"
                                 << "過去の勝ち馬" << QSize(4845, 5940) << QSize(4935, 6360)
                                 << TwipsRect(120, 120, 3015, 5700)
                                 << QStringList{"cmdclose", "閉じる", "cmddel2", "記録消去"}
                                 << TwipsRect(3240, 120, 1455, 495)
                                 << TwipsRect(3240, 720, 1455, 495)
                                 << QStringList{"cmdclose", "cmddel2", "lstPast"};
        // Here the list leads the tab order and so takes the first focus, while in the winners
        // window the close button does.
        QTest::newRow("frmMemorial")
            << Window::Memorial << "frmMemorial"
            << "過去の馬の記録" << QSize(8055, 3225) << QSize(8145, 3645)
            << TwipsRect(120, 120, 6255, 3000)
            << QStringList{"cmdclose", "閉じる", "cmddel", "選択削除"}
            << TwipsRect(6480, 120, 1455, 495) << TwipsRect(6480, 720, 1455, 495)
            << QStringList{"lstpast", "cmdclose", "cmddel"};
    }
    void layout() {
        QFETCH(Window, window);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QSize, designed);
        QFETCH(QSize, working);
        QFETCH(QRect, list);
        QFETCH(QStringList, buttons);
        QFETCH(QRect, first);
        QFETCH(QRect, second);
        QFETCH(QStringList, tabs);
        // An empty file, not a missing one: a missing file would raise a warning box, and the last
        // check of this test wants none.
        WriteBytes(f().folder.filePath(fileName(window)), QByteArray());
        std::unique_ptr<QDialog> w;
        if (window == Window::Winners) {
            w = std::make_unique<WinnersWindow>(*f().game);
        } else {
            w = std::make_unique<MemorialWindow>(*f().game);
        }
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), ClientSizeForWindow(working.width(), working.height()));
        QVERIFY(w->minimumSize() == w->maximumSize()); // a fixed border
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Half of the space left over by the designed size goes before the window, in whole
        // pixels. The available geometry may start away from 0,0, for instance beside a desktop
        // panel, hence the added left and top.
        QCOMPARE(w->pos(),
                 QPoint(screen.left() + (screen.width() - TwipsToPixels(designed.width())) / 2,
                        screen.top() + (screen.height() - TwipsToPixels(designed.height())) / 2));
        auto* lst = w->findChild<QListWidget*>(listName(window));
        QVERIFY(lst);
        QCOMPARE(lst->geometry(), list);
        QCOMPARE(lst->count(), 0);
        auto* b1 = w->findChild<QPushButton*>(buttons[0]);
        auto* b2 = w->findChild<QPushButton*>(buttons[2]);
        QVERIFY(b1 && b2);
        QCOMPARE(b1->text(), buttons[1]);
        QCOMPARE(b2->text(), buttons[3]);
        QCOMPARE(b1->geometry(), first);
        QCOMPARE(b2->geometry(), second);
        QVERIFY(b1->isDefault());
        QVERIFY(!b2->isDefault());
        QCOMPARE(TabOrder(w.get()), tabs);
        w->show();
        // The application has a focus widget only while one of its windows is active, so the focus
        // checks have to wait for that.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), tabs[0]);
        // Direct children only, since a geometry is relative to the widget's own parent; the
        // list's inner widgets would be measured in the wrong coordinates.
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(w->rect().contains(child->geometry()), qPrintable(child->objectName()));
        }
        QVERIFY(f().prompter.boxes.isEmpty());
    }

    // The file starts in the exact form the window writes, so opening it must leave every byte as
    // it was, and deleting must take out one whole line in spite of its commas.
    void memorialWithCommasSurvivesOpenDeleteAndRewrite() {
        const QByteArray original = quotedLines(kMemorial);
        WriteBytes(f().folder.filePath("MEMORIAL.DAT"), original);
        MemorialWindow w(*f().game);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(entriesOf(&w, Window::Memorial), kMemorial);
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")), original);

        clickEntry(&w, Window::Memorial, 1);
        Click(&w, "cmddel");
        QVERIFY(f().prompter.boxes.isEmpty());
        const QStringList left{kMemorial[0], kMemorial[2]};
        QCOMPARE(entriesOf(&w, Window::Memorial), left);
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")), quotedLines(left));

        // Nothing stays selected after a deletion: a second press deletes nothing more.
        Click(&w, "cmddel");
        // The box list was empty before this press, so comparing the complete list also proves
        // that exactly one box appeared.
        QCOMPARE(f().prompter.texts(), QStringList{"リストから選択されていません。"});
        QCOMPARE(entriesOf(&w, Window::Memorial), left);
        QVERIFY(w.isVisible());

        // A second window reads the file afresh, which shows that the deletion reached the disk
        // and not just the first window's list.
        MemorialWindow again(*f().game);
        QCOMPARE(entriesOf(&again, Window::Memorial), left);
    }

    void handEditedLinesBecomeQuotedEntries_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("entries");
        // An unquoted comma separates entries, so the second line gives two, while the quoted
        // third line gives one, without its quotes.
        QTest::newRow("winners") << Window::Winners
                                 << Sjis("3.ライフサワー\r\n1.アオ,ゾラ\r\n\"6.ハヤテ\"\r\n")
                                 << QStringList{"3.ライフサワー", "1.アオ", "ゾラ", "6.ハヤテ"};
        // The five unquoted commas of the first line cut it into six entries. The second line
        // loses its outer blanks but keeps the one inside, which makes seven in all.
        QTest::newRow("memorial")
            << Window::Memorial
            << Sjis("ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000\r\n  シンマ 0戦0勝  \r\n")
            << QStringList{"ハヤテ 12戦3勝 (3", "2", "1", "6) ￥1", "400", "000", "シンマ 0戦0勝"};
        // The last line counts even without a line end, and the rewrite then gives it one. The
        // full-width space within the heading is kept.
        QTest::newRow("no line end after the last line")
            << Window::Winners << Sjis("枠　馬名\r\n2.ヨゾラ")
            << QStringList{"枠　馬名", "2.ヨゾラ"};
    }
    void handEditedLinesBecomeQuotedEntries() {
        QFETCH(Window, window);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, entries);
        WriteBytes(f().folder.filePath(fileName(window)), content);
        std::unique_ptr<QDialog> w;
        if (window == Window::Winners) {
            w = std::make_unique<WinnersWindow>(*f().game);
        } else {
            w = std::make_unique<MemorialWindow>(*f().game);
        }
        QCOMPARE(entriesOf(w.get(), window), entries);
        // No button was pressed: opening alone has already put the file into quoted form, one
        // entry to a line.
        QCOMPARE(ReadBytes(f().folder.filePath(fileName(window))), quotedLines(entries));
        QVERIFY(f().prompter.boxes.isEmpty());
    }

    // Clearing empties the list on screen but leaves the heading line in the file, so the heading
    // appears only when a window is opened again.
    void clearingWinnersShowsOnlyTheHeadingNextTime() {
        WriteBytes(f().folder.filePath("KATIUMA.DAT"),
                   quotedLines({"3.ライフサワー", "1.アオゾラ"}));
        {
            WinnersWindow w(*f().game);
            w.show();
            // The outer parentheses keep the commas within the braces from being taken as
            // separators of the macro's arguments.
            QCOMPARE(entriesOf(&w, Window::Winners), (QStringList{"3.ライフサワー", "1.アオゾラ"}));
            Click(&w, "cmddel2");
            QCOMPARE(entriesOf(&w, Window::Winners), QStringList{});
            QVERIFY(w.isVisible());
            QCOMPARE(ReadBytes(f().folder.filePath("KATIUMA.DAT")), Sjis("\"枠　馬名\"\r\n"));
        }
        WinnersWindow again(*f().game);
        QCOMPARE(entriesOf(&again, Window::Winners), QStringList{"枠　馬名"});
        QVERIFY(f().prompter.boxes.isEmpty());
    }

    void deletingTheLastMemorialEntryLeavesAnEmptyFile() {
        WriteBytes(f().folder.filePath("MEMORIAL.DAT"), quotedLines({kMemorial[0]}));
        MemorialWindow w(*f().game);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clickEntry(&w, Window::Memorial, 0);
        Click(&w, "cmddel");
        QCOMPARE(entriesOf(&w, Window::Memorial), QStringList{});
        // The file must stay, though empty: with no file, the next opening would show a warning.
        QVERIFY(QFileInfo::exists(f().folder.filePath("MEMORIAL.DAT")));
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")), QByteArray());
        QVERIFY(f().prompter.boxes.isEmpty());
    }

    void deleteWithNothingSelectedChangesNothing_data() {
        QTest::addColumn<bool>("currentButNotSelected");
        QTest::newRow("list never touched") << false;
        QTest::newRow("current entry without selection") << true;
    }
    void deleteWithNothingSelectedChangesNothing() {
        QFETCH(bool, currentButNotSelected);
        const QByteArray original = quotedLines(kMemorial);
        WriteBytes(f().folder.filePath("MEMORIAL.DAT"), original);
        MemorialWindow w(*f().game);
        w.show();
        if (currentButNotSelected) {
            auto* list = w.findChild<QListWidget*>("lstpast");
            // NoUpdate moves the current index to row 1 but selects nothing. The delete button
            // must therefore go by the selection; going by the current row would remove an entry
            // here.
            list->selectionModel()->setCurrentIndex(list->model()->index(1, 0),
                                                    QItemSelectionModel::NoUpdate);
        }
        Click(&w, "cmddel");
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(f().prompter.boxes[0].text, QStringLiteral("リストから選択されていません。"));
        QCOMPARE(f().prompter.boxes[0].icon, BoxIcon::Exclamation);
        QCOMPARE(entriesOf(&w, Window::Memorial), kMemorial);
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")), original);
        QVERIFY(w.isVisible());
    }

    void missingFileGivesTheWarningAndAnEmptyList_data() {
        QTest::addColumn<Window>("window");
        QTest::newRow("frmPast") << Window::Winners;
        QTest::newRow("frmMemorial") << Window::Memorial;
    }
    // No file is written beforehand; the fresh folder itself is the missing-file case.
    void missingFileGivesTheWarningAndAnEmptyList() {
        QFETCH(Window, window);
        std::unique_ptr<QDialog> w;
        if (window == Window::Winners) {
            w = std::make_unique<WinnersWindow>(*f().game);
        } else {
            w = std::make_unique<MemorialWindow>(*f().game);
        }
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(f().prompter.boxes[0].icon, BoxIcon::Exclamation);
        const QString prefix = fileName(window) + QStringLiteral(": ");
        QVERIFY2(f().prompter.boxes[0].text.startsWith(prefix),
                 qPrintable(f().prompter.boxes[0].text));
        // The reason after the file name is only required to be there; its wording is left open.
        QVERIFY(f().prompter.boxes[0].text.size() > prefix.size());
        QCOMPARE(entriesOf(w.get(), window), QStringList{});
        // Opening does not create the file; the next race (or retirement) does.
        QCOMPARE(f().folder.entryList(QDir::Files), QStringList{});
    }

    void failedRewriteOnOpeningKeepsTheEntries() {
        // Unquoted lines, so that opening has something to rewrite and runs into the refusal.
        const QByteArray handEdited = Sjis("3.ライフサワー\r\n1.アオゾラ\r\n");
        WriteBytes(f().folder.filePath("KATIUMA.DAT"), handEdited);
        std::unique_ptr<WinnersWindow> w;
        {
            gallopa::test::DiskRefusal refusal;
            // Only the construction happens under the refusal. The pointer is declared outside the
            // block so that the window outlives it and can be examined once writing works again.
            w = std::make_unique<WinnersWindow>(*f().game);
        }
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QVERIFY(f().prompter.boxes[0].text.startsWith("KATIUMA.DAT: "));
        QCOMPARE(entriesOf(w.get(), Window::Winners),
                 (QStringList{"3.ライフサワー", "1.アオゾラ"}));
        QCOMPARE(ReadBytes(f().folder.filePath("KATIUMA.DAT")), handEdited);
    }

    // Even the heading alone is too much for the refusal's default of 4 bytes: four double-byte
    // characters, two quotes and CR LF make 12. The list must be emptied only after the file was
    // written.
    void failedClearKeepsTheWindowAndItsList() {
        const QByteArray original = quotedLines({"3.ライフサワー", "1.アオゾラ"});
        WriteBytes(f().folder.filePath("KATIUMA.DAT"), original);
        WinnersWindow w(*f().game);
        w.show();
        {
            gallopa::test::DiskRefusal refusal;
            Click(&w, "cmddel2");
        }
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QVERIFY(f().prompter.boxes[0].text.startsWith("KATIUMA.DAT: "));
        QVERIFY(w.isVisible());
        QCOMPARE(entriesOf(&w, Window::Winners), (QStringList{"3.ライフサワー", "1.アオゾラ"}));
        QCOMPARE(ReadBytes(f().folder.filePath("KATIUMA.DAT")), original);
    }

    void failedDeleteKeepsTheEntryInFileAndList() {
        const QByteArray original = quotedLines(kMemorial);
        WriteBytes(f().folder.filePath("MEMORIAL.DAT"), original);
        MemorialWindow w(*f().game);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The entry is selected before the disk refuses, so the single box that follows comes from
        // the failed write and not from a missing selection.
        clickEntry(&w, Window::Memorial, 0);
        {
            gallopa::test::DiskRefusal refusal;
            Click(&w, "cmddel");
        }
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QVERIFY(f().prompter.boxes[0].text.startsWith("MEMORIAL.DAT: "));
        QVERIFY(w.isVisible());
        QCOMPARE(entriesOf(&w, Window::Memorial), kMemorial);
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")), original);
    }

    void showOpensModallyAndCloses_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("ShowWinners") << Window::Winners << "KATIUMA.DAT"
                                     << "frmPast"
                                     << "過去の勝ち馬";
        // The lower-case rows require that an existing file is found whatever the case of its
        // name, and that the rewrite goes to that same file and makes no second one in upper case.
        QTest::newRow("ShowWinners, lower-case file") << Window::Winners << "katiuma.dat"
                                                      << "frmPast"
                                                      << "過去の勝ち馬";
        QTest::newRow("ShowMemorial") << Window::Memorial << "MEMORIAL.DAT"
                                      << "frmMemorial"
                                      << "過去の馬の記録";
        QTest::newRow("ShowMemorial, lower-case file") << Window::Memorial << "memorial.dat"
                                                       << "frmMemorial"
                                                       << "過去の馬の記録";
    }
    void showOpensModallyAndCloses() {
        QFETCH(Window, window);
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        const QStringList lines{"1.アオゾラ", "ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000"};
        // The first line is unquoted and the second quoted, so the commas of the second survive
        // and the rewrite on opening changes only the first.
        WriteBytes(f().folder.filePath(file),
                   Sjis("1.アオゾラ\r\n\"ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000\"\r\n"));
        QString seenName;
        QString seenCaption;
        QStringList seenEntries;
        // Has to be set up before the window is shown, since the Show call returns only after the
        // window closes. The callback merely notes what it sees: a failing QCOMPARE inside it
        // would leave the lambda and not the test.
        gallopa::test::WhenModal([&](QWidget* modal) {
            seenName = modal->objectName();
            seenCaption = modal->windowTitle();
            seenEntries = entriesOf(modal, window);
            Click(modal, "cmdclose");
        });
        if (window == Window::Winners) {
            ShowWinners(*f().game, nullptr);
        } else {
            ShowMemorial(*f().game, nullptr);
        }
        QCOMPARE(seenName, name);
        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenEntries, lines);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // One file under its original spelling: nothing was added or renamed.
        QCOMPARE(f().folder.entryList(QDir::Files), QStringList{file});
        QCOMPARE(ReadBytes(f().folder.filePath(file)), quotedLines(lines));
    }
};

// Widgets need a full QApplication. The moc file is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
GALLOPA_TEST_MAIN(QApplication, TestRecordsWindows)
#include "test_records_windows.moc"
