// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/random_source.h"
#include "game/files/records.h"
#include "game/model/game_model.h"
#include "tests/support/disk_refusal.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/test_env.h"
#include "tests/support/window_driver.h"
#include "windows/records_windows.h"
#include "windows/twips.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <sys/stat.h>

#include <functional>
#include <memory>

using namespace gallopa;
using namespace gallopa::test;

namespace {

// Picks which of the two history windows a helper or data row is about. Tests that take it as a
// column run the same checks on both, and the helpers below turn it into the list's object name,
// the file name or a new window.
enum class Window { Winners, Memorial };

// The two lists' names differ only in the case of one letter, and findChild matches names exactly.
// One shared spelling would find the list in one window and give null in the other.
const char* listName(Window w) {
    return w == Window::Winners ? "lstPast" : "lstpast";
}
QString fileName(Window w) {
    return QString::fromLatin1(w == Window::Winners ? "KATIUMA.DAT" : "MEMORIAL.DAT");
}

// Gives null when the window has no list of that name, so callers that use the list directly rely
// on the right Window value being passed.
QListView* listOf(const QWidget* window, Window w) {
    return window->findChild<QListView*>(listName(w));
}

// The entries as the list shows them, top to bottom.
QStringList entriesOf(const QWidget* window, Window w) {
    // Reads the model rather than the painted rows, so entries scrolled out of view count too and
    // the window need not be shown. Without a list the loop does not start and the result is
    // empty.
    const QListView* list = listOf(window, w);
    QStringList entries;
    for (int i = 0; list && i < list->model()->rowCount(); ++i) {
        entries.append(list->model()->index(i, 0).data().toString());
    }
    return entries;
}

// Builds the exact bytes the windows are expected to leave on disk: each entry in double quotes,
// ended by CR LF. The values A and "3,2" give "A" and "3,2" on two lines, the comma untouched. An
// empty entry gives a line of two quotes, and an empty list gives no bytes at all.
QByteArray quotedLines(const QStringList& values) {
    QByteArray bytes;
    for (const QString& v : values) {
        bytes += Sjis(("\"" + v + "\"\r\n").toUtf8().constData());
    }
    return bytes;
}

// Picks a list entry the way the player does: a click on it.
void clickEntry(QWidget* window, Window w, int row) {
    QListView* list = listOf(window, w);
    QVERIFY(list);
    // The rectangle is in viewport coordinates, which is why the click goes to the viewport and
    // not to the list. A row below the visible part still has a valid rectangle, but one outside
    // the viewport, so a test with a long list must scroll to the row first.
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QVERIFY(r.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Hands back either window through its common base, so a test can put the construction alone
// inside a DiskRefusal scope and show the window afterwards.
std::unique_ptr<QDialog> open(Game& game, Window w) {
    if (w == Window::Winners) {
        return std::make_unique<WinnersWindow>(game);
    }
    return std::make_unique<MemorialWindow>(game);
}

// Which file the name stands for and when it was last written: a write through a
// temporary file gives a new inode, a write in place a new time.
struct FileIdentity {
    // When stat fails both members stay 0, so two missing files would compare equal. A test that
    // relies on the comparison checks first that the inode is not 0.
    explicit FileIdentity(const QString& path) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
            inode = st.st_ino;
            // Seconds and nanoseconds become one number: 2 s and 5 ns give 2,000,000,005. The LL
            // suffix makes the product at least 64 bits wide, which a present-day time in
            // nanoseconds needs.
            modified = st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec;
        }
    }
    // Compares both members, so a change of inode or of time alone is enough to show that the file
    // was written.
    bool operator==(const FileIdentity&) const = default;
    ino_t inode = 0;
    long long modified = 0;
};

// The entries hold commas both in the bracketed figures and in the amounts, so they survive only
// if quoted lines are kept whole. Split at its commas, the first would fall into six pieces, as
// the unquoted memorial row further down shows.
const QStringList kMemorial{"ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000", "シンマ 0戦0勝 (0,0,0,0) ￥0",
                            "オオゼキ 20戦5勝 (5,4,3,8) ￥12,345,000"};

} // namespace

// Lets the QTest data tables hold a Window in a column. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Window)

class TestRecordsWindows : public gallopa::test::FreshGameEachTest {
    Q_OBJECT
private slots:
    void layout_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // The two sizes serve different checks: the designed one gives the centred position, the
        // working one the size of the window. In both rows the working size is larger by 90 twips
        // in width and 420 in height, so swapping them would fail.
        QTest::addColumn<QSize>("designed"); // twips
        QTest::addColumn<QSize>("working");  // twips
        QTest::addColumn<QRect>("list");
        QTest::addColumn<QStringList>("buttons"); // name, caption, name, caption
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QRect>("second");
        // The first name in this list is also the control expected to hold the focus once the
        // window is shown: the closing button in one window, the list in the other.
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("frmPast") << Window::Winners << "frmPast"
                                 << "過去の勝ち馬" << QSize(4845, 5940) << QSize(4935, 6360)
                                 << TwipsRect(120, 120, 3015, 5700)
                                 << QStringList{"cmdclose", "閉じる", "cmddel2", "記録消去"}
                                 << TwipsRect(3240, 120, 1455, 495)
                                 << TwipsRect(3240, 720, 1455, 495)
                                 << QStringList{"cmdclose", "cmddel2", "lstPast"};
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
        // An empty file, not a missing one: a missing file brings up a warning box, and this test
        // ends by checking that no box appeared. It also accounts for the row count of 0 below.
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
        // The position is worked out from the designed size, not from the size the window really
        // has, so centring w->size() would not give this point. Adding the left and top of the
        // available area keeps it right when a panel takes up an edge of the screen.
        QCOMPARE(w->pos(),
                 QPoint(screen.left() + (screen.width() - TwipsToPixels(designed.width())) / 2,
                        screen.top() + (screen.height() - TwipsToPixels(designed.height())) / 2));
        QListView* lst = listOf(w.get(), window);
        QVERIFY(lst);
        QCOMPARE(lst->geometry(), list);
        QCOMPARE(lst->model()->rowCount(), 0);
        auto* b1 = w->findChild<QPushButton*>(buttons[0]);
        auto* b2 = w->findChild<QPushButton*>(buttons[2]);
        QVERIFY(b1 && b2);
        QCOMPARE(b1->text(), buttons[1]);
        QCOMPARE(b2->text(), buttons[3]);
        QCOMPARE(b1->geometry(), first);
        QCOMPARE(b2->geometry(), second);
        // The default button is the one that closes, not the one that deletes.
        QVERIFY(b1->isDefault());
        QVERIFY(!b2->isDefault());
        QCOMPARE(TabOrder(w.get()), tabs);
        w->show();
        // QApplication::focusWidget() gives a widget only while a window of the application is
        // active, so the focus checks have to wait for that.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), tabs[0]);
        // A child's geometry is relative to its parent. Only direct children can therefore be
        // compared with the window's own rectangle; the list's inner widgets would be measured
        // from another origin.
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(w->rect().contains(child->geometry()), qPrintable(child->objectName()));
        }
        QVERIFY(f().prompter.boxes.isEmpty());
    }

    void memorialWithCommasSurvivesOpenDeleteAndRewrite() {
        const QByteArray original = quotedLines(kMemorial);
        WriteBytes(f().folder.filePath("MEMORIAL.DAT"), original);
        MemorialWindow w(*f().game);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(entriesOf(&w, Window::Memorial), kMemorial);
        // Opening alone must leave the bytes as they were; the file may change only with the
        // deletion that follows.
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")), original);

        clickEntry(&w, Window::Memorial, 1);
        Click(&w, "cmddel");
        QVERIFY(f().prompter.boxes.isEmpty());
        // Row 1 is the middle entry, so a deletion that took the first or the last one would show
        // up here.
        const QStringList left{kMemorial[0], kMemorial[2]};
        QCOMPARE(entriesOf(&w, Window::Memorial), left);
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")), quotedLines(left));

        // Nothing stays selected after a deletion: a second press deletes nothing more.
        Click(&w, "cmddel");
        QCOMPARE(f().prompter.texts(), QStringList{"リストから選択されていません。"});
        QCOMPARE(entriesOf(&w, Window::Memorial), left);
        QVERIFY(w.isVisible());

        // A second window reads the file afresh, which proves that what the deletion wrote can be
        // read back with its commas and not just that the first window's list was right.
        MemorialWindow again(*f().game);
        QCOMPARE(entriesOf(&again, Window::Memorial), left);
    }

    void handEditedLinesBecomeQuotedEntries_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("entries");
        // An unquoted line is split at its commas, so the second line becomes two entries while
        // the quoted third one stays whole. Three lines give four entries.
        QTest::newRow("winners") << Window::Winners
                                 << Sjis("3.ライフサワー\r\n1.アオ,ゾラ\r\n\"6.ハヤテ\"\r\n")
                                 << QStringList{"3.ライフサワー", "1.アオ", "ゾラ", "6.ハヤテ"};
        // Only the outer blanks of the second line go; the one between name and record stays. The
        // first line has five commas and so gives six entries, which are then written back as six
        // quoted lines.
        QTest::newRow("memorial")
            << Window::Memorial
            << Sjis("ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000\r\n  シンマ 0戦0勝  \r\n")
            << QStringList{"ハヤテ 12戦3勝 (3", "2", "1", "6) ￥1", "400", "000", "シンマ 0戦0勝"};
        // An unquoted last line counts even without a line end. That differs from the torn line
        // further down, which opens a quote and never closes it.
        QTest::newRow("no line end after the last line")
            << Window::Winners << Sjis("枠　馬名\r\n2.ヨゾラ")
            << QStringList{"枠　馬名", "2.ヨゾラ"};
        // A blank line gives no entry. A line of two quotes does give one, an empty one, as a row
        // of quotedFileIsLeftAlone_data shows.
        QTest::newRow("quoted, with a blank line")
            << Window::Winners << Sjis("\"3.ライフサワー\"\r\n\r\n\"1.アオゾラ\"\r\n")
            << QStringList{"3.ライフサワー", "1.アオゾラ"};
        // Line feeds alone are accepted as line ends, but the file is rewritten with CR LF, since
        // the expected bytes come from quotedLines.
        QTest::newRow("quoted, line feeds alone")
            << Window::Memorial << Sjis("\"ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000\"\n\"シンマ\"\n")
            << QStringList{"ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000", "シンマ"};
        QTest::newRow("quoted, blanks around the quotes")
            << Window::Winners << Sjis("  \"3.ライフサワー\"  \r\n")
            << QStringList{"3.ライフサワー"};
        // A crash in the middle of an append: the torn line is no entry and is not
        // written back as one.
        QTest::newRow("a line torn by a crash")
            << Window::Winners << Sjis("枠　馬名\r\n\"3.ライフ\"\r\n\"5.ハヤ")
            << QStringList{"枠　馬名", "3.ライフ"};
        // ∵ has two codes and the game writes the first: the file takes it.
        QTest::newRow("quoted, a character's second code")
            << Window::Memorial << QByteArray("\"\x87\x9A\"\r\n") << QStringList{"∵"};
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
        // The rewrite has already happened by the time the constructor returns: the window is
        // never shown here. Each row's content differs from the quoted form, so each one needs
        // that rewrite.
        QCOMPARE(ReadBytes(f().folder.filePath(fileName(window))), quotedLines(entries));
        QVERIFY(f().prompter.boxes.isEmpty());
    }

    // Opening writes nothing when the file is already in the quoted form: not even the
    // same bytes again, so a long history opens at once and a full disk says nothing.
    void quotedFileIsLeftAlone_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("winners") << Window::Winners
                                 << QStringList{"枠　馬名", "3.ライフサワー", "6.ハヤテ,ノカゼ",
                                                "1.アオゾラ"};
        QTest::newRow("memorial") << Window::Memorial << kMemorial;
        // No entries means a file of zero bytes, which must open without a warning and without the
        // heading line being added.
        QTest::newRow("empty winners file") << Window::Winners << QStringList{};
        QTest::newRow("an empty entry") << Window::Memorial << QStringList{kMemorial[0], ""};
    }
    void quotedFileIsLeftAlone() {
        QFETCH(Window, window);
        QFETCH(QStringList, entries);
        const QString path = f().folder.filePath(fileName(window));
        const QByteArray original = quotedLines(entries);
        WriteBytes(path, original);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Moves the file's time 30 days back, so that a rewrite in place would give a clearly
        // different time even where the file system's clock is coarse. It has to come before the
        // identity is taken, and setFileTime needs the file open.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-30),
                                 QFileDevice::FileModificationTime));
        file.close();
        const FileIdentity before(path);
        QVERIFY(before.inode != 0);
        std::unique_ptr<QDialog> w;
        {
            // Any write would fail and say so in a box.
            gallopa::test::DiskRefusal refusal;
            // The constructor is what reads the file and would rewrite it, so it is the step that
            // runs while writes are refused.
            w = open(*f().game, window);
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(entriesOf(w.get(), window), entries);
        QVERIFY(f().prompter.boxes.isEmpty());
        QCOMPARE(ReadBytes(path), original);
        QVERIFY(FileIdentity(path) == before);
        // The folder must hold this one file and nothing else, so a temporary file left behind
        // would fail the test.
        QCOMPARE(f().folder.entryList(QDir::Files), QStringList{fileName(window)});
    }

    void undecodableByteIsShownAndTheFileKept() {
        // In Shift_JIS 0x82 begins a two-byte character, but the quote after it, 0x22, cannot be
        // the second byte. The entry still ends at that quote, with one U+FFFD for the stray byte,
        // and the second line is read as usual.
        const QByteArray content("\"1.\x82\"\r\n\"2.B\"\r\n");
        WriteBytes(f().folder.filePath("KATIUMA.DAT"), content);
        WinnersWindow w(*f().game);
        QCOMPARE(entriesOf(&w, Window::Winners), (QStringList{"1.\uFFFD", "2.B"}));
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QVERIFY(f().prompter.boxes[0].text.startsWith("KATIUMA.DAT: "));
        // The replacement character in the list cannot be turned back into the byte it stands for,
        // so the file must not be written from what is shown.
        QCOMPARE(ReadBytes(f().folder.filePath("KATIUMA.DAT")), content);
    }

    void clearingWinnersShowsOnlyTheHeadingNextTime() {
        WriteBytes(f().folder.filePath("KATIUMA.DAT"),
                   quotedLines({"3.ライフサワー", "1.アオゾラ"}));
        {
            WinnersWindow w(*f().game);
            w.show();
            QCOMPARE(entriesOf(&w, Window::Winners), (QStringList{"3.ライフサワー", "1.アオゾラ"}));
            Click(&w, "cmddel2");
            // The list and the file differ at this point: the open window shows nothing, while the
            // file already holds the heading line. The heading appears only when a new window
            // reads the file.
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
        // The file must stay, with no bytes in it. Were it removed, the next opening would bring
        // the missing-file warning.
        QVERIFY(QFileInfo::exists(f().folder.filePath("MEMORIAL.DAT")));
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")), QByteArray());
        QVERIFY(f().prompter.boxes.isEmpty());
    }

    void deleteRewritesTheRest_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("remaining");
        // The blank third line is skipped, so the four lines give three entries and row 0 is the
        // first. The rewrite also puts quotes around the entry that had none.
        QTest::newRow("hand-edited memorial")
            << Sjis("\"ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000\"\r\nシンマ "
                    "0戦0勝\r\n\r\n\"オオゼキ\"\r\n")
            << 0 << QStringList{"シンマ 0戦0勝", "オオゼキ"};
        QStringList many;
        for (int i = 0; i < 3000; ++i) {
            many.append(QStringLiteral("ウマ%1 %2戦0勝 (0,0,0,%2) ￥0").arg(i).arg(i % 21));
        }
        // The bytes are made before the entry is taken out of the list, so the file starts with
        // all 3000 entries and the expectation has 2999. The one removed is ウマ2500 with 1 race, as
        // 2500 % 21 is 1.
        const QByteArray manyLines = quotedLines(many);
        many.removeAt(2500);
        QTest::newRow("a long memorial") << manyLines << 2500 << many;
    }
    void deleteRewritesTheRest() {
        QFETCH(QByteArray, content);
        QFETCH(int, row);
        QFETCH(QStringList, remaining);
        WriteBytes(f().folder.filePath("MEMORIAL.DAT"), content);
        MemorialWindow w(*f().game);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QListView* list = listOf(&w, Window::Memorial);
        // Row 2500 lies far below the visible part, and clickEntry can only hit a row that is
        // inside the viewport.
        list->scrollTo(list->model()->index(row, 0));
        clickEntry(&w, Window::Memorial, row);
        Click(&w, "cmddel");
        QVERIFY(f().prompter.boxes.isEmpty());
        QCOMPARE(entriesOf(&w, Window::Memorial), remaining);
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")), quotedLines(remaining));
        MemorialWindow again(*f().game);
        QCOMPARE(entriesOf(&again, Window::Memorial), remaining);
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
            QListView* list = listOf(&w, Window::Memorial);
            // NoUpdate moves the current index to row 1 without selecting it. Deletion has to go
            // by the selection: going by the current index would remove an entry the player never
            // picked.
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
    void missingFileGivesTheWarningAndAnEmptyList() {
        QFETCH(Window, window);
        std::unique_ptr<QDialog> w;
        if (window == Window::Winners) {
            w = std::make_unique<WinnersWindow>(*f().game);
        } else {
            w = std::make_unique<MemorialWindow>(*f().game);
        }
        // The box comes from the constructor, as the window is not shown here.
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(f().prompter.boxes[0].icon, BoxIcon::Exclamation);
        const QString prefix = fileName(window) + QStringLiteral(": ");
        QVERIFY2(f().prompter.boxes[0].text.startsWith(prefix),
                 qPrintable(f().prompter.boxes[0].text));
        // Something must follow the file name and the colon, so that the player is given a reason.
        // Its wording is left open.
        QVERIFY(f().prompter.boxes[0].text.size() > prefix.size());
        QCOMPARE(entriesOf(w.get(), window), QStringList{});
        // Opening does not create the file; the next race (or retirement) does.
        QCOMPARE(f().folder.entryList(QDir::Files), QStringList{});
    }

    void failedRewriteOnOpeningKeepsTheEntries() {
        // The lines have no quotes, so opening has to rewrite the file. With quoted lines nothing
        // would be written and the refusal would go unnoticed.
        const QByteArray handEdited = Sjis("3.ライフサワー\r\n1.アオゾラ\r\n");
        WriteBytes(f().folder.filePath("KATIUMA.DAT"), handEdited);
        std::unique_ptr<WinnersWindow> w;
        {
            gallopa::test::DiskRefusal refusal;
            // Reading still works under the refusal and only the rewrite fails. The entries are
            // therefore shown, one warning appears and the file keeps its unquoted bytes.
            w = std::make_unique<WinnersWindow>(*f().game);
        }
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QVERIFY(f().prompter.boxes[0].text.startsWith("KATIUMA.DAT: "));
        QCOMPARE(entriesOf(w.get(), Window::Winners),
                 (QStringList{"3.ライフサワー", "1.アオゾラ"}));
        QCOMPARE(ReadBytes(f().folder.filePath("KATIUMA.DAT")), handEdited);
    }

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
        // The list may be emptied only after the file has been written; clearing it first would
        // show a loss that did not happen on disk.
        QCOMPARE(entriesOf(&w, Window::Winners), (QStringList{"3.ライフサワー", "1.アオゾラ"}));
        QCOMPARE(ReadBytes(f().folder.filePath("KATIUMA.DAT")), original);
    }

    void failedDeleteKeepsTheEntryInFileAndList() {
        const QByteArray original = quotedLines(kMemorial);
        WriteBytes(f().folder.filePath("MEMORIAL.DAT"), original);
        MemorialWindow w(*f().game);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clickEntry(&w, Window::Memorial, 0);
        {
            gallopa::test::DiskRefusal refusal;
            // The entry is selected before the refusal begins, so the single box checked below is
            // about the failed write and not about a missing selection.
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
        QTest::addColumn<QString>("leave"); // "cmdclose" or "Escape"
        QTest::newRow("ShowWinners") << Window::Winners << "KATIUMA.DAT"
                                     << "frmPast"
                                     << "過去の勝ち馬"
                                     << "cmdclose";
        // The file is found under a lower-case name too, and the rewrite goes to that same name:
        // the folder check at the end allows no second file in capitals.
        QTest::newRow("ShowWinners, lower-case file") << Window::Winners << "katiuma.dat"
                                                      << "frmPast"
                                                      << "過去の勝ち馬"
                                                      << "cmdclose";
        QTest::newRow("ShowWinners, Escape") << Window::Winners << "KATIUMA.DAT"
                                             << "frmPast"
                                             << "過去の勝ち馬"
                                             << "Escape";
        QTest::newRow("ShowMemorial") << Window::Memorial << "MEMORIAL.DAT"
                                      << "frmMemorial"
                                      << "過去の馬の記録"
                                      << "cmdclose";
        QTest::newRow("ShowMemorial, lower-case file") << Window::Memorial << "memorial.dat"
                                                       << "frmMemorial"
                                                       << "過去の馬の記録"
                                                       << "cmdclose";
        QTest::newRow("ShowMemorial, Escape") << Window::Memorial << "MEMORIAL.DAT"
                                              << "frmMemorial"
                                              << "過去の馬の記録"
                                              << "Escape";
    }
    void showOpensModallyAndCloses() {
        QFETCH(Window, window);
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, leave);
        const QStringList lines{"1.アオゾラ", "ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000"};
        // The first line lacks quotes, so opening rewrites the file and the final check can tell
        // under which name that was done.
        WriteBytes(f().folder.filePath(file),
                   Sjis("1.アオゾラ\r\n\"ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000\"\r\n"));
        QString seenName;
        QString seenCaption;
        QStringList seenEntries;
        // Set up before the window opens, because ShowWinners and ShowMemorial return only once it
        // is closed. The callback just records what it sees; a failed QCOMPARE in it would leave
        // the callback early, with the window still open and the test waiting.
        gallopa::test::WhenModal([&](QWidget* modal) {
            seenName = modal->objectName();
            seenCaption = modal->windowTitle();
            seenEntries = entriesOf(modal, window);
            if (leave == QLatin1String("Escape")) {
                // Wherever the focus is, as the player may have moved it to the list.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal,
                                Qt::Key_Escape);
            } else {
                Click(modal, leave);
            }
        });
        if (window == Window::Winners) {
            ShowWinners(*f().game, nullptr);
        } else {
            ShowMemorial(*f().game, nullptr);
        }
        QCOMPARE(seenName, name);
        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenEntries, lines);
        // Both ways of leaving must end the modal state, or the main window would stay blocked.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(f().folder.entryList(QDir::Files), QStringList{file});
        QCOMPARE(ReadBytes(f().folder.filePath(file)), quotedLines(lines));
    }
};

GALLOPA_TEST_MAIN(QApplication, TestRecordsWindows)
#include "test_records_windows.moc"
