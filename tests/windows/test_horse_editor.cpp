// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/random_source.h"
#include "game/files/horse_file.h"
#include "game/model/game_model.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/test_env.h"
#include "tests/support/window_driver.h"
#include "windows/horse_editor.h"
#include "windows/twips.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

using namespace gallopa;
using namespace gallopa::test;

// Runs the horse editor as a player would, through its modal dialog, and checks what comes out on
// screen, in the game folder and in the purse. A test first sets up shared state reached through
// f(): queued random draws, files and money. It then hands WhenModal a callback and calls
// OpenHorseEditor, in that order, because the callback has to type and click while the dialog is
// open. The callback ends by closing the dialog, and the test then compares the files, purse,
// message boxes and leftover draws with what it expects.
Q_DECLARE_METATYPE(gallopa::RunningType)
Q_DECLARE_METATYPE(gallopa::EditorMode)

namespace {

// The bounds of P0 .. P15 as the editor's table gives them; -1 marks "same as P6" and
// "same as P10".
using Bounds = std::array<std::pair<int, int>, 16>;
// Each pair is a lowest and a highest value, both of which can be drawn: P0 here is 12240 for a
// draw of 0.0 and 12440 for one of 0.999999. The position in the table is the parameter number, so
// the order of the rows matters.
const Bounds kNige{{{12240, 12440},
                    {2960, 3260},
                    {2540, 2640},
                    {6840, 7240},
                    {200, 300},
                    {150, 200},
                    {140, 150},
                    {140, 150},
                    {30, 60},
                    {170, 200},
                    {140, 150},
                    {140, 150},
                    {30, 60},
                    {130, 170},
                    {120, 150},
                    {100, 300}}};
const Bounds kFutsuu{{{12240, 12540},
                      {2660, 3260},
                      {2340, 2640},
                      {7040, 7640},
                      {155, 200},
                      {155, 200},
                      {140, 150},
                      {140, 150},
                      {30, 70},
                      {185, 210},
                      {140, 150},
                      {140, 150},
                      {30, 70},
                      {155, 200},
                      {155, 200},
                      {100, 300}}};
const Bounds kOikomi{{{12240, 12640},
                      {2660, 3260},
                      {2440, 2640},
                      {6840, 7840},
                      {130, 160},
                      {150, 185},
                      {140, 150},
                      {140, 150},
                      {30, 60},
                      {170, 210},
                      {140, 150},
                      {140, 150},
                      {30, 60},
                      {150, 200},
                      {200, 300},
                      {100, 300}}};
// P7 and P11 have no range of their own, so this table stands for 14 draws where the other types
// need 16. Code that walks it has to skip the negative entries before using them as bounds.
const Bounds kFutokuteiCreate{{{12240, 12640},
                               {2460, 3260},
                               {2340, 2640},
                               {6840, 7840},
                               {130, 300},
                               {130, 200},
                               {130, 160},
                               {-1, -1},
                               {30, 70},
                               {170, 200},
                               {130, 160},
                               {-1, -1},
                               {30, 70},
                               {130, 200},
                               {130, 300},
                               {100, 300}}};
// Purchase differs from creation in two lower bounds only: P1 starts at 2560 instead of 2460, and
// P2 at 2240 instead of 2340. The change is made on a copy, so the table for creation stays as it
// is.
Bounds futokuteiPurchase() {
    Bounds b = kFutokuteiCreate;
    b[1] = {2560, 3260};
    b[2] = {2240, 2640};
    return b;
}

// Gives null when the dialog has no line edit of that object name. retype() checks for this; the
// tests that use the result directly rely on the name being right.
QLineEdit* textBox(QWidget* dialog, const char* name) {
    return dialog->findChild<QLineEdit*>(name);
}

// Types at the cursor: letters as key presses, Japanese as the input method commits it.
void type(QLineEdit* edit, const QString& text) {
    // A single character outside ASCII sends the whole text down the input method path, so mixed
    // text is never split. Empty text counts as Latin and types nothing.
    bool latin = true;
    for (QChar c : text) {
        latin = latin && c.unicode() < 0x80;
    }
    if (latin) {
        QTest::keyClicks(edit, text);
    } else {
        // Simulated key clicks are made for Latin characters, so Japanese text arrives as one
        // commit event, as it would after a conversion in the input method.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }
}

// Replaces the text of a box the way the player does: select all, type.
void retype(QWidget* dialog, const char* box, const QString& text) {
    // A failed check in here is recorded and ends this helper only; the calling test goes on with
    // its next line.
    QLineEdit* edit = textBox(dialog, box);
    QVERIFY2(edit, box);
    // With everything selected, the next input replaces the old text. Without it, HAYATE would be
    // added to the .HOR that the file name box starts with.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty string would leave the selected text standing, so clearing a box takes a key
    // press of its own.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        type(edit, text);
    }
    // Reading the text back makes a box that drops, cuts or refuses input fail here, and not later
    // as a puzzling difference in a file.
    QCOMPARE(edit->text(), text);
}

} // namespace

// Qt Test calls each private slot as a test, and a slot ending in _data fills the table for the
// slot it is named after, which then runs once per row.
class TestHorseEditor : public gallopa::test::FreshGameEachTest {
    Q_OBJECT
private slots:
    // Each running type appears once, two in each mode. The mode decides the button caption and
    // the file name box: creation starts from .HOR and lets the player edit it, purchase shows
    // DEFAULT.UMA and locks it.
    void layoutAndCaptions_data() {
        QTest::addColumn<EditorMode>("mode");
        QTest::addColumn<RunningType>("type");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("fileNameEnabled");
        QTest::newRow("create 逃げ") << EditorMode::Create << RunningType::Nige << "逃げタイプ"
                                     << "作成"
                                     << ".HOR" << true;
        QTest::newRow("create 不特定")
            << EditorMode::Create << RunningType::Futokutei << "不特定タイプ"
            << "作成"
            << ".HOR" << true;
        QTest::newRow("purchase 普通")
            << EditorMode::Purchase << RunningType::Futsuu << "普通タイプ"
            << "購入"
            << "DEFAULT.UMA" << false;
        QTest::newRow("purchase 追い込み")
            << EditorMode::Purchase << RunningType::Oikomi << "追い込みタイプ"
            << "購入"
            << "DEFAULT.UMA" << false;
    }
    void layoutAndCaptions() {
        QFETCH(EditorMode, mode);
        QFETCH(RunningType, type);
        QFETCH(QString, caption);
        QFETCH(QString, confirm);
        QFETCH(QString, fileName);
        QFETCH(bool, fileNameEnabled);
        // The checks below sit in a callback, so they would be skipped without a word if no dialog
        // came up. The flag turns that case into a failure.
        bool driven = false;
        gallopa::test::WhenModal([&](QWidget* dialog) {
            driven = true;
            QCOMPARE(dialog->objectName(), QStringLiteral("frmMake"));
            QCOMPARE(dialog->windowTitle(), caption);
            QCOMPARE(dialog->size(), ClientSizeForWindow(7410, 2085));
            // Equal minimum and maximum sizes mean that the player cannot resize the dialog.
            QVERIFY(dialog->minimumSize() == dialog->maximumSize());
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            // The dialog is centred by its full size in twips, not by the client size checked
            // above. At 15 twips to the pixel, 7410 by 2085 is 494 by 139, so on an area 1920 wide
            // the left edge is (1920 - 494) / 2 = 713.
            QCOMPARE(dialog->pos(),
                     QPoint(screen.left() + (screen.width() - TwipsToPixels(7410)) / 2,
                            screen.top() + (screen.height() - TwipsToPixels(2085)) / 2));

            const struct {
                const char* name;
                QString text;
                QRect where;
            } controls[] = {
                {"txtUmaName", "", TwipsRect(1320, 240, 2295, 405)},
                {"txtFileName", fileName, TwipsRect(5160, 240, 2055, 405)},
                {"txtUmaInfo", "", TwipsRect(1320, 720, 5895, 405)},
                {"Label1", "馬の名前", TwipsRect(120, 240, 1095, 375)},
                {"Label3", "ファイル名", TwipsRect(3720, 240, 1335, 375)},
                {"Label2", "コメント", TwipsRect(120, 720, 1095, 375)},
                {"cmdMake", confirm, TwipsRect(6000, 1200, 1215, 375)},
                {"cmdCancel", "Cancel", TwipsRect(4680, 1200, 1215, 375)},
            };
            // Besides its exact place, each control has to lie wholly inside the dialog, which
            // catches a client area too small for the layout. The text is then read through the
            // accessor that belongs to the kind of widget.
            for (const auto& c : controls) {
                QWidget* w = dialog->findChild<QWidget*>(c.name);
                QVERIFY2(w, c.name);
                QCOMPARE(w->geometry(), c.where);
                QVERIFY2(dialog->rect().contains(w->geometry()), c.name);
                if (auto* e = qobject_cast<QLineEdit*>(w)) {
                    QCOMPARE(e->text(), c.text);
                } else if (auto* l = qobject_cast<QLabel*>(w)) {
                    QCOMPARE(l->text(), c.text);
                } else if (auto* b = qobject_cast<QPushButton*>(w)) {
                    QCOMPARE(b->text(), c.text);
                }
            }
            QCOMPARE(textBox(dialog, "txtFileName")->isEnabled(), fileNameEnabled);
            QVERIFY(textBox(dialog, "txtUmaName")->isEnabled());
            QVERIFY(textBox(dialog, "txtUmaInfo")->isEnabled());
            QVERIFY(dialog->findChild<QPushButton*>("cmdMake")->isDefault());
            QVERIFY(!dialog->findChild<QPushButton*>("cmdCancel")->isDefault());
            // A disabled box cannot take the focus, so in purchase mode the Tab key goes from the
            // name straight to the comment.
            QStringList tabs{"txtUmaName", "txtFileName", "txtUmaInfo", "cmdMake", "cmdCancel"};
            if (!fileNameEnabled) {
                tabs.removeOne("txtFileName");
            }
            QCOMPARE(TabOrder(dialog), tabs);
            // Qt reports no focus widget while the application has no active window, so the focus
            // can be asked for only after this wait.
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QCOMPARE(QApplication::focusWidget(), textBox(dialog, "txtUmaName"));
            Click(dialog, "cmdCancel");
        });
        OpenHorseEditor(*f().game, mode, type, nullptr);
        QVERIFY(driven);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void drawnFiguresFollowTheTypeTable_data() {
        QTest::addColumn<EditorMode>("mode");
        QTest::addColumn<RunningType>("type");
        QTest::addColumn<bool>("upper");
        const struct {
            const char* name;
            RunningType type;
        } types[] = {{"逃げ", RunningType::Nige},
                     {"普通", RunningType::Futsuu},
                     {"追い込み", RunningType::Oikomi},
                     {"不特定", RunningType::Futokutei}};
        // Four types, two modes and two ends of the range give 16 rows.
        for (const auto& t : types) {
            for (EditorMode mode : {EditorMode::Create, EditorMode::Purchase}) {
                for (bool upper : {false, true}) {
                    QTest::addRow("%s %s %s", t.name,
                                  mode == EditorMode::Create ? "create" : "purchase",
                                  upper ? "upper" : "lower")
                        << mode << t.type << upper;
                }
            }
        }
    }
    // Pins every draw to one end of its range, confirms the dialog and reads the figures back from
    // the written file, so the bounds are checked along with the saving.
    void drawnFiguresFollowTheTypeTable() {
        QFETCH(EditorMode, mode);
        QFETCH(RunningType, type);
        QFETCH(bool, upper);
        Bounds bounds;
        switch (type) {
        case RunningType::Nige:
            bounds = kNige;
            break;
        case RunningType::Futsuu:
            bounds = kFutsuu;
            break;
        case RunningType::Oikomi:
            bounds = kOikomi;
            break;
        case RunningType::Futokutei:
            bounds = mode == EditorMode::Create ? kFutokuteiCreate : futokuteiPurchase();
            break;
        }
        // One draw per parameter with a range of its own; the copies take none.
        for (const auto& b : bounds) {
            if (b.first >= 0) {
                // The upper draw stays just below 1 and still has to reach the top value. The
                // widest range, 6840 to 7840, holds 1001 values, and 0.999999 lies well within the
                // last of 1001 equal parts.
                f().random.push(upper ? 0.999999 : 0.0);
            }
        }
        const bool purchase = mode == EditorMode::Purchase;
        // A purchase replaces the horse in DEFAULT.UMA and costs money, so both have to be there
        // for the confirm to go through.
        if (purchase) {
            WriteBytes(f().folder.filePath("DEFAULT.UMA"), kOwnHorse);
            f().game->setPurse(200000);
        }
        gallopa::test::WhenModal([&](QWidget* dialog) {
            retype(dialog, "txtUmaName", QStringLiteral("ハヤテ"));
            // Only creation has an editable file name. It is typed without an extension here, and
            // the file is looked for below as HAYATE.HOR.
            if (!purchase) {
                retype(dialog, "txtFileName", QStringLiteral("HAYATE"));
            }
            Click(dialog, "cmdMake");
        });
        OpenHorseEditor(*f().game, mode, type, nullptr);
        QCOMPARE(f().prompter.texts(), QStringList{});
        QCOMPARE(f().random.reseedCount(), 1);
        // Nothing may be left in the queue: a value still pending would mean that a parameter was
        // not drawn.
        QCOMPARE(f().random.pending(), std::size_t(0));

        const QString path = f().folder.filePath(purchase ? "DEFAULT.UMA" : "HAYATE.HOR");
        const UmaRecord stored =
            gallopa::test::Must(ReadUmaFile(path, purchase ? WithPrize::Yes : WithPrize::No));
        // The figures are stored as digits run together: one number of five digits, three of four,
        // ten of three and two of two make 5 + 12 + 30 + 4 = 51. The ranges keep each number at
        // its width.
        QCOMPARE(stored.figures.size(), 51);
        const Figures p = SplitFigures(stored.figures);
        for (std::size_t i = 0; i < p.size(); ++i) {
            // A copied parameter is held against the bounds of the one just before it, P7 against
            // P6 and P11 against P10. For the unrestricted type at the upper end, P7 is therefore
            // expected to be 160.
            const std::size_t from = bounds[i].first >= 0 ? i : i - 1;
            const int expected = upper ? bounds[from].second : bounds[from].first;
            QVERIFY2(
                p[i] == expected,
                qPrintable(QStringLiteral("P%1 = %2, expected %3").arg(i).arg(p[i]).arg(expected)));
        }
    }

    void unrestrictedTypeCopiesP6AndP10_data() {
        QTest::addColumn<EditorMode>("mode");
        QTest::newRow("create") << EditorMode::Create;
        QTest::newRow("purchase") << EditorMode::Purchase;
    }
    void unrestrictedTypeCopiesP6AndP10() {
        QFETCH(EditorMode, mode);
        const Bounds b = mode == EditorMode::Create ? kFutokuteiCreate : futokuteiPurchase();
        // Values inside each range, all different, so a stray draw would show.
        const Figures wanted{12500, 3001, 2500, 7100, 222, 166, 151, 0,
                             33,    188,  137,  0,    65,  144, 250, 299};
        // The zeros in P7 and P11 are placeholders and are not queued; a draw pushed for them
        // would shift the later values or stay pending.
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (b[i].first >= 0) {
                f().random.pushWhole(b[i].first, b[i].second, wanted[i]);
            }
        }
        Figures drawn{};
        gallopa::test::WhenModal([&](QWidget* dialog) {
            auto* editor = qobject_cast<HorseEditor*>(dialog);
            QVERIFY(editor);
            // Read before any button is pressed, which shows that the figures are drawn as the
            // dialog opens and not on confirming.
            drawn = editor->figures();
            Click(dialog, "cmdCancel");
        });
        OpenHorseEditor(*f().game, mode, RunningType::Futokutei, nullptr);
        // With the placeholders filled in, P7 becomes 151 like P6, and P11 becomes 137 like P10.
        Figures expected = wanted;
        expected[7] = wanted[6];
        expected[11] = wanted[10];
        QCOMPARE(drawn, expected);
        QCOMPARE(f().random.pending(), std::size_t(0));
    }

    // Confirms twice in one opening, first with a file name of nine letters, which is refused,
    // then with one of six, which is accepted.
    void refusedConfirmKeepsTextsAndFigures() {
        Figures before{};
        QStringList boxesWhileOpen;
        bool stillOpen = false;
        gallopa::test::WhenModal([&](QWidget* dialog) {
            before = qobject_cast<HorseEditor*>(dialog)->figures();
            retype(dialog, "txtUmaName", QStringLiteral("ハヤテ"));
            retype(dialog, "txtFileName", QStringLiteral("ABCDEFGHI"));
            retype(dialog, "txtUmaInfo", QStringLiteral("速い"));
            Click(dialog, "cmdMake");
            // The messages and the open state are noted between the two confirms, since after the
            // second one the dialog has closed.
            boxesWhileOpen = f().prompter.texts();
            stillOpen = QApplication::activeModalWidget() == dialog && dialog->isVisible();
            QCOMPARE(textBox(dialog, "txtUmaName")->text(), QStringLiteral("ハヤテ"));
            QCOMPARE(textBox(dialog, "txtFileName")->text(), QStringLiteral("ABCDEFGHI"));
            QCOMPARE(textBox(dialog, "txtUmaInfo")->text(), QStringLiteral("速い"));
            QCOMPARE(qobject_cast<HorseEditor*>(dialog)->figures(), before);
            // Corrected, the same horse is written.
            retype(dialog, "txtFileName", QStringLiteral("HAYATE"));
            Click(dialog, "cmdMake");
        });
        OpenHorseEditor(*f().game, EditorMode::Create, RunningType::Nige, nullptr);
        QCOMPARE(boxesWhileOpen, QStringList{"ファイル名が長すぎます。"});
        QVERIFY(stillOpen);
        // Still one box in total, so the second confirm raised no message.
        QCOMPARE(f().prompter.boxes.size(), 1);
        const UmaRecord stored =
            gallopa::test::Must(ReadUmaFile(f().folder.filePath("HAYATE.HOR"), WithPrize::No));
        QCOMPARE(stored.name, QStringLiteral("ハヤテ"));
        QCOMPARE(stored.comment, QStringLiteral("速い"));
        // The figures match those noted before the refusal, so a refused confirm costs the player
        // nothing and draws no new horse.
        QCOMPARE(stored.figures, JoinFigures(before));
        QCOMPARE(f().game->horseFiles(), QStringList{"HAYATE.HOR"});

        // The next opening starts from the start texts again.
        QStringList texts;
        // A second opening needs a callback of its own. It shows that the texts typed last time
        // are not carried over.
        gallopa::test::WhenModal([&](QWidget* dialog) {
            for (const char* box : {"txtUmaName", "txtFileName", "txtUmaInfo"}) {
                texts.append(textBox(dialog, box)->text());
            }
            Click(dialog, "cmdCancel");
        });
        OpenHorseEditor(*f().game, EditorMode::Create, RunningType::Nige, nullptr);
        QCOMPARE(texts, (QStringList{"", ".HOR", ""}));
    }

    void leavingWithoutConfirmWritesNothing_data() {
        QTest::addColumn<EditorMode>("mode");
        QTest::addColumn<QString>("leave"); // "Cancel", "frame" or "Escape"
        QTest::newRow("create, Cancel") << EditorMode::Create << "Cancel";
        QTest::newRow("create, window frame") << EditorMode::Create << "frame";
        QTest::newRow("create, Escape") << EditorMode::Create << "Escape";
        QTest::newRow("purchase, Cancel") << EditorMode::Purchase << "Cancel";
        QTest::newRow("purchase, window frame") << EditorMode::Purchase << "frame";
        QTest::newRow("purchase, Escape") << EditorMode::Purchase << "Escape";
    }
    void leavingWithoutConfirmWritesNothing() {
        QFETCH(EditorMode, mode);
        QFETCH(QString, leave);
        // The own horse is put there in both modes, so one set of checks after closing serves
        // creation and purchase alike.
        WriteBytes(f().folder.filePath("DEFAULT.UMA"), kOwnHorse);
        f().game->setPurse(150000);
        bool driven = false;
        gallopa::test::WhenModal([&](QWidget* dialog) {
            driven = true;
            retype(dialog, "txtUmaName", QStringLiteral("ハヤテ"));
            if (mode == EditorMode::Create) {
                retype(dialog, "txtFileName", QStringLiteral("HAYATE"));
            }
            if (leave == QLatin1String("frame")) {
                // Closing the widget from code goes through the same close event as the button in
                // the window frame.
                dialog->close();
            } else if (leave == QLatin1String("Escape")) {
                // In the name box, where the player was typing.
                QTest::keyClick(Find(dialog, QStringLiteral("txtUmaName")), Qt::Key_Escape);
            } else {
                Click(dialog, "cmdCancel");
            }
        });
        OpenHorseEditor(*f().game, mode, RunningType::Nige, nullptr);
        QVERIFY(driven);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The folder listing rules out a new horse file as well as a MEMORIAL.DAT, which a
        // completed purchase would have added.
        QCOMPARE(f().folder.entryList(QDir::Files), QStringList{"DEFAULT.UMA"});
        QCOMPARE(ReadBytes(f().folder.filePath("DEFAULT.UMA")), kOwnHorse);
        QCOMPARE(f().game->purse(), qint64(150000));
        QVERIFY(f().prompter.boxes.isEmpty());
    }

    void purchaseThroughTheDialog() {
        WriteBytes(f().folder.filePath("DEFAULT.UMA"), kOwnHorse);
        f().game->setPurse(100000);
        Figures drawn{};
        gallopa::test::WhenModal([&](QWidget* dialog) {
            drawn = qobject_cast<HorseEditor*>(dialog)->figures();
            QVERIFY(!textBox(dialog, "txtFileName")->isEnabled());
            // The name box starts empty, so the text can be typed without selecting anything
            // first.
            type(textBox(dialog, "txtUmaName"), QStringLiteral("オイコミ"));
            Click(dialog, "cmdMake");
        });
        OpenHorseEditor(*f().game, EditorMode::Purchase, RunningType::Oikomi, nullptr);
        QVERIFY(f().prompter.boxes.isEmpty());
        // The purchase takes 30000 from the 100000 set above.
        QCOMPARE(f().game->purse(), qint64(70000));
        // The file is compared byte for byte: name, figures, type caption and five zero fields,
        // each in quotes on a line ending in CR and LF.
        QCOMPARE(
            ReadBytes(f().folder.filePath("DEFAULT.UMA")),
            Sjis("\"オイコミ\"\r\n\"") + JoinFigures(drawn).toLatin1() +
                Sjis("\"\r\n\"追い込みタイプ\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n"));
        // The replaced horse leaves a line in MEMORIAL.DAT before its file is taken over by the
        // new one. Its placings 3, 2, 1 and 6 add up to the 12 races, and the first of them is the
        // 3 wins.
        QCOMPARE(ReadBytes(f().folder.filePath("MEMORIAL.DAT")),
                 Sjis("\"ハヤテ 12戦3勝 (3,2,1,6) ￥1,400,000\"\r\n"));
    }

    void purchaseWithoutOwnHorseKeepsTheDialogOpen() {
        // The purse is the same as in the successful purchase, so the missing DEFAULT.UMA is the
        // only reason for the refusal.
        f().game->setPurse(100000);
        QString box;
        bool stillOpen = false;
        gallopa::test::WhenModal([&](QWidget* dialog) {
            retype(dialog, "txtUmaName", QStringLiteral("オイコミ"));
            retype(dialog, "txtUmaInfo", QStringLiteral("末脚"));
            Click(dialog, "cmdMake");
            // Indexing an empty list would stop the whole run, so a missing message becomes an
            // empty string, which then fails the prefix check below.
            box = f().prompter.boxes.isEmpty() ? QString() : f().prompter.boxes[0].text;
            stillOpen = QApplication::activeModalWidget() == dialog;
            QCOMPARE(textBox(dialog, "txtUmaName")->text(), QStringLiteral("オイコミ"));
            QCOMPARE(textBox(dialog, "txtUmaInfo")->text(), QStringLiteral("末脚"));
            // The refused purchase leaves the dialog open, so it has to be cancelled for
            // OpenHorseEditor to return.
            Click(dialog, "cmdCancel");
        });
        OpenHorseEditor(*f().game, EditorMode::Purchase, RunningType::Oikomi, nullptr);
        QVERIFY(stillOpen);
        // Only the file name at the start is fixed; the wording that follows is left open and
        // printed if the check fails.
        QVERIFY2(box.startsWith("DEFAULT.UMA: "), qPrintable(box));
        QCOMPARE(f().prompter.boxes.size(), 1);
        QCOMPARE(f().prompter.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(f().prompter.boxes[0].icon, BoxIcon::Exclamation);
        QCOMPARE(f().game->purse(), qint64(100000));
        // The refusal comes before anything is written: no horse file, no MEMORIAL.DAT, and the
        // purse above is unchanged.
        QCOMPARE(f().folder.entryList(QDir::Files), QStringList{});
    }
};

// Widgets need a full QApplication. The include after this brings in the meta-object code for the
// test class, which is needed because the class is declared in a source file and not in a header.
GALLOPA_TEST_MAIN(QApplication, TestHorseEditor)
#include "test_horse_editor.moc"
