// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The English game as an English-speaking player meets it, offscreen: the language chosen
// from the menu, then every window and every box the game can show, and on them not one
// Japanese character but the player's data (the horses' names and comments, the file
// names, the lines the history files hold). The boxes come through the test prompter.

#include "game/files/purse_file.h"
#include "game/files/records.h"
#include "game/files/replay_file.h"
#include "game/lifecycle/game_lock.h"
#include "game/lifecycle/one_game.h"
#include "game/lifecycle/purse_keeper.h"
#include "game/rules/bank.h"
#include "game/rules/cards.h"
#include "game/rules/horse_maker.h"
#include "game/rules/menu_rules.h"
#include "game/rules/race_cycle.h"
#include "game/rules/settlement.h"
#include "game/rules/tickets.h"
#include "game/words/captions.h"
#include "game/words/language.h"
#include "game/words/start_words.h"
#include "tests/support/memory_store.h"
#include "tests/support/turf_fixture.h"
#include "windows/bet_window.h"
#include "windows/language_switch.h"
#include "windows/preferences.h"
#include "windows/records_windows.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTextBrowser>

#include <algorithm>

using namespace gallopa;
using namespace gallopa::test;

namespace {

bool IsJapanese(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x4DBF) ||
           (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

// The player's data the game shows as the files hold it: every horse's name, comment and
// file name in the folder, the built-in rivals' names, the history files' lines.
QStringList PlayersData(const QDir& folder) {
    QStringList data;
    for (const QString& file : folder.entryList(QDir::Files)) {
        data << file;
        const bool own = file.compare(QStringLiteral("DEFAULT.UMA"), Qt::CaseInsensitive) == 0;
        if (own || file.endsWith(QStringLiteral(".HOR"), Qt::CaseInsensitive)) {
            const FileResult<UmaRecord> r =
                ReadUmaFile(folder.filePath(file), own ? WithPrize::Yes : WithPrize::No);
            if (r.ok()) {
                data << r->name << r->comment;
            }
        }
    }
    for (HistoryFile history : {HistoryFile::Winners, HistoryFile::Memorial}) {
        if (const FileResult<QStringList> lines = ReadHistory(folder, history); lines.ok()) {
            data << *lines;
        }
    }
    for (int rival = 0; rival < 16; ++rival) {
        data << RivalName(rival);
    }
    data.removeAll(QString());
    // The longest first, so that a name inside another is not taken out of it.
    std::sort(data.begin(), data.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return data;
}

// Every text a player reads or a screen reader tells of a window: its title, the captions
// of its controls, menus and entries, tooltips, names and descriptions, the tables'
// headings and cells and the manual's text. A list of the history lines shows the files'
// own lines, and a text box what the player typed: both are the player's.
QStringList TextsOf(QWidget* window) {
    QStringList texts{window->windowTitle(), window->accessibleName(),
                      window->accessibleDescription()};
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        texts << w->accessibleName() << w->accessibleDescription() << w->toolTip();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            texts << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            texts << button->text();
        } else if (auto* menu = qobject_cast<QMenu*>(w)) {
            texts << menu->title();
        } else if (auto* browser = qobject_cast<QTextBrowser*>(w)) {
            texts << browser->toPlainText();
        } else if (auto* table = qobject_cast<QTableView*>(w)) {
            const QAbstractItemModel* model = table->model();
            for (int c = 0; c < model->columnCount(); ++c) {
                texts << model->headerData(c, Qt::Horizontal).toString();
                for (int r = 0; r < model->rowCount(); ++r) {
                    texts << model->index(r, c).data().toString()
                          << model->index(r, c).data(Qt::AccessibleDescriptionRole).toString();
                }
            }
        }
    }
    for (const QAction* a : window->findChildren<QAction*>()) {
        texts << a->text() << a->toolTip() << a->statusTip();
    }
    texts.removeAll(QString());
    return texts;
}

// A horse of the player's: a Japanese name and comment that no word of the game holds, so
// that taking them out of a text can never hide a word left untranslated.
UmaRecord Horse(const QString& name, qint64 starts = 0) {
    UmaRecord r = MakeHorse(name, starts);
    r.comment = name + QStringLiteral("は雨の日に強い");
    return r;
}

} // namespace

class TestEnglishGame : public QObject {
    Q_OBJECT

    std::unique_ptr<TurfFixture> f_;
    // The player's data seen so far: a file the test later changes was shown as it stood.
    QStringList data_;

    // Each text with the player's data taken out of it holds no Japanese character. The
    // language menu names each language in its own words, so that either reader finds it.
    void expectEnglish(const QStringList& texts, const QString& where) {
        data_ << PlayersData(f_->folder);
        data_.removeDuplicates();
        QStringList data = data_;
        data << LanguageMenuTitle() << LanguageName(Language::Japanese);
        std::sort(data.begin(), data.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        for (const QString& text : texts) {
            QString rest = text;
            for (const QString& d : data) {
                rest.remove(d);
            }
            QVERIFY2(std::none_of(rest.begin(), rest.end(), IsJapanese),
                     qPrintable(QStringLiteral("%1: \"%2\"").arg(where, text)));
        }
    }
    void expectEnglish(QWidget* window) {
        QVERIFY2(window, "no window");
        expectEnglish(TextsOf(window), window->objectName());
    }
    // Every box shown so far, title and text; the prompter then starts afresh.
    void expectEnglishBoxes(int atLeast) {
        QStringList texts;
        for (const ScriptedPrompter::Box& b : f_->prompter.boxes) {
            texts << b.title << b.text;
        }
        QVERIFY2(f_->prompter.boxes.size() >= atLeast,
                 qPrintable(QString::number(f_->prompter.boxes.size())));
        expectEnglish(texts, QStringLiteral("a box"));
        f_->prompter.clear();
    }
    QWidget* opened(const QString& entry, const QString& window) {
        QWidget* w = f_->openView(entry, window);
        return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
    }

private slots:
    // The game as the player finds it: eight horse files in the folder, the race window
    // open, English chosen from 「色々....」.
    void init() {
        f_ = std::make_unique<TurfFixture>();
        const QStringList names{"ハヤテ",       "コハクノユメ", "ミナモノヒカリ",   "モミジガリ",
                                "サクラフブキ", "ユキノハナビ", "アオゾラダッシュ", "疾風"};
        for (int i = 0; i < names.size(); ++i) {
            Must(WriteUmaFile(f_->path(QStringLiteral("HORSE%1.HOR").arg(i + 1)), Horse(names[i]),
                              WithPrize::No));
        }
        f_->game->refreshHorseFiles();
        data_ = PlayersData(f_->folder);
        f_->open();
        QAction* english = f_->action(QStringLiteral("mnuLanguages(1)"));
        QVERIFY(english);
        QCOMPARE(english->text(), QStringLiteral("English"));
        english->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(CurrentLanguage(), Language::English);
    }
    void cleanup() {
        UseLanguage(Language::Japanese);
        QSettings(PreferencesPath(), QSettings::IniFormat).remove(kLanguagePreference);
        f_->close();
        f_.reset();
    }

    // The race window and all four menus, before a card and with one drawn.
    void raceWindowAndMenus() {
        expectEnglish(f_->window.get());
        QCOMPARE(f_->text(QStringLiteral("cmdRace")), QStringLiteral("Next Race"));
        QCOMPARE(f_->window->menuBar()->actions()[0]->text(), QStringLiteral("Game"));
        f_->drawCard(kCourse1600Roll);
        expectEnglish(f_->window.get());
        QCOMPARE(f_->text(QStringLiteral("cmdRace2")), QStringLiteral("Start"));
        QVERIFY(f_->prompter.boxes.isEmpty());
    }

    // From the first card to a settled race: a bet window, both views, the analysis, the
    // race and the settlement's boxes.
    void aRaceFromCardToSettlement() {
        f_->drawCard();
        f_->window->openBetWindow(3);
        BetWindow* bet = f_->window->betWindow(3);
        QVERIFY(QTest::qWaitForWindowExposed(bet));
        expectEnglish(bet);
        QCOMPARE(Text(bet, QStringLiteral("cmdOdds3")), QStringLiteral("Win 3"));
        Click(bet, QStringLiteral("cmdOdds3"));
        expectEnglish(bet);
        Click(bet, QStringLiteral("cmdBet"));
        expectEnglish(opened(QStringLiteral("mnuBaken"), QStringLiteral("frmBaken")));
        expectEnglish(opened(QStringLiteral("mnuUmaInfo"), QStringLiteral("frmUmaInfo")));
        f_->action(QStringLiteral("mnuVersions(4)"))->trigger();
        QWidget* analysis = ShownWindow(QStringLiteral("frmAnalysis"));
        QVERIFY(analysis);
        QTest::qWait(200); // some races counted, the best tickets found
        expectEnglish(analysis);
        analysis->close();

        f_->game->setRaceSpeed(0);
        f_->clock->endingTimer().setInterval(1);
        QSignalSpy settled(f_->clock.get(), &RaceClock::raceSettled);
        f_->press(QStringLiteral("cmdRace"));
        QVERIFY(settled.wait(30000));
        expectEnglishBoxes(1);
        expectEnglish(f_->window.get());
        QCOMPARE(f_->text(QStringLiteral("cmdRace")), QStringLiteral("Next Race"));
    }

    // The windows the menus open besides: the manual, the history windows with what the
    // files hold, the horse editor in both its modes.
    void theOtherWindows() {
        expectEnglish(opened(QStringLiteral("mnuManual"), QStringLiteral("frmManual")));
        f_->game->setPurse(100000);
        Must(AppendWinner(f_->folder, WinnerLine(3, QStringLiteral("ハヤテ"))));
        Must(WriteHistory(f_->folder, HistoryFile::Memorial,
                          {MemorialLine(Horse(QStringLiteral("ムカシノウマ"), 20))}));
        f_->writeOwnHorse(Horse(QStringLiteral("マイホース"), 5));
        for (const char* entry :
             {"mnuVersions(1)", "mnuVersions(2)", "mnuSystemUma(0)", "mnuKounyuus(3)"}) {
            QStringList seen;
            QString name;
            WhenModal([&](QWidget* modal) {
                name = modal->objectName();
                seen = TextsOf(modal);
                modal->close();
            });
            f_->action(QString::fromLatin1(entry))->trigger();
            QVERIFY2(!name.isEmpty(), entry);
            expectEnglish(seen, name);
        }
        QVERIFY(f_->prompter.boxes.isEmpty());
    }

    // A horse bought and the memorial opened: the editor's refusals, the purchase and the
    // old horse's line, shown as the file holds it.
    void aHorseBought() {
        f_->game->setPurse(100000);
        f_->writeOwnHorse(Horse(QStringLiteral("マイホース"), 5));
        WhenModal([](QWidget* editor) {
            Click(editor, QStringLiteral("cmdMake")); // no name: refused
            editor->findChild<QLineEdit*>(QStringLiteral("txtUmaName"))
                ->setText(QStringLiteral("Thunder"));
            Click(editor, QStringLiteral("cmdMake"));
        });
        f_->action(QStringLiteral("mnuKounyuus(1)"))->trigger();
        QCOMPARE(Must(ReadUmaFile(f_->path("DEFAULT.UMA"), WithPrize::Yes)).name,
                 QStringLiteral("Thunder"));
        // The comment left empty takes the running type, in the game's language.
        QCOMPARE(Must(ReadUmaFile(f_->path("DEFAULT.UMA"), WithPrize::Yes)).comment,
                 QStringLiteral("All-rounder"));
        expectEnglishBoxes(1);
        QStringList seen;
        WhenModal([&](QWidget* memorial) {
            seen = TextsOf(memorial);
            Click(memorial, QStringLiteral("cmddel")); // nothing selected
            memorial->close();
        });
        f_->action(QStringLiteral("mnuVersions(1)"))->trigger();
        expectEnglish(seen, QStringLiteral("frmMemorial"));
        expectEnglishBoxes(1);
    }

    // The boxes of the menus and the rules, each brought about as the player would meet it.
    void everyBox() {
        Game& game = *f_->game;
        ShowVersion(game);
        ShowOwnHorseSummary(game); // no DEFAULT.UMA: a file's failure
        f_->writeOwnHorse(Horse(QStringLiteral("マイホース"), 20));
        ShowOwnHorseSummary(game);
        f_->prompter.answer(Answer::Yes);
        RunEntryPrompt(game); // the own horse has run its 20 races
        f_->prompter.answer(Answer::Cancel);
        RunEntryPrompt(game);
        expectEnglishBoxes(6);

        game.setPurse(0);
        PendingTicket pending = OpenPendingTicket(game);
        ClickTicketButton(game, pending, Selection::Win(1)); // no coins
        game.setPurse(10000);
        for (int i = 0; i < 4; ++i) {
            pending = OpenPendingTicket(game);
            ClickTicketButton(game, pending, Selection::Win(1));
            CommitTicket(game, pending); // the fourth is refused
        }
        expectEnglishBoxes(2);

        // Every refusal of the horse editor.
        const NewHorse fine{RunningType::Nige,
                            {},
                            QStringLiteral("Thunder"),
                            QStringLiteral("THUNDER"),
                            QStringLiteral("fast")};
        for (auto broken : std::initializer_list<std::function<void(NewHorse&)>>{
                 [](NewHorse& h) { h.name.clear(); },
                 [](NewHorse& h) { h.name = QStringLiteral("a\"b"); },
                 [](NewHorse& h) { h.name = QStringLiteral("🐎"); },
                 [](NewHorse& h) { h.name = QStringLiteral("a\nb"); },
                 [](NewHorse& h) { h.name = QStringLiteral("a\tb"); },
                 [](NewHorse& h) { h.comment = QStringLiteral("a\"b"); },
                 [](NewHorse& h) { h.comment = QStringLiteral("🐎"); },
                 [](NewHorse& h) { h.comment = QStringLiteral("a\nb"); },
                 [](NewHorse& h) { h.comment = QStringLiteral("a\tb"); },
                 [](NewHorse& h) { h.fileName = QStringLiteral("A B"); },
                 [](NewHorse& h) { h.fileName = QStringLiteral("ABCDEFGHI"); }}) {
            NewHorse horse = fine;
            broken(horse);
            QVERIFY(!ConfirmCreate(game, horse));
        }
        game.setMode(RaceMode::NormalRace);
        QVERIFY(!ConfirmPurchase(game, fine));
        game.setMode(RaceMode::Idle);
        expectEnglishBoxes(12);

        // A horse file that is no horse, left out of the card; then too few to draw one.
        WriteBytes(f_->path("AAAA.HOR"), "\"only a name\"\r\n");
        f_->random.push(0.0); // AAAA.HOR, first in the list, is drawn first
        PressRaceButton(game);
        const QStringList files = game.horseFiles();
        for (const QString& file : files) {
            if (files.indexOf(file) > 3) {
                QFile::remove(f_->path(file));
            }
        }
        game.setMode(RaceMode::Idle);
        PressRaceButton(game);
        expectEnglishBoxes(2);

        // The bank's settings file unwritable, a card that cannot be written back, the coins
        // a crash left, a second game on the folder.
        MemoryStore store;
        for (int k = 1; k <= 6; ++k) {
            store.putHorse(QStringLiteral("HORSE%1.HOR").arg(k), Horse(QStringLiteral("ウマ")));
        }
        store.unwritable << store.settingsPath << QStringLiteral("HORSE1.HOR");
        game.setStore(&store);
        DepositFromMenu(game);
        QSignalSpy ended(&game, &Game::programEndRequested);
        DrawOrdinaryRaceCard(game);
        QCOMPARE(ended.size(), 1);
        game.setStore(nullptr);
        WriteStateFile(StateFilePath(f_->folder, StateFile::Purse), FormatKeptPurse({4321, {}}));
        PurseKeeper keeper(game);
        f_->prompter.answer(Answer::No);
        keeper.offerLastRunsCoins();
        GameFolderLock first(f_->folder);
        QCOMPARE(first.take(), GameFolderLock::Outcome::Taken);
        GameFolderLock second(f_->folder);
        QVERIFY(!TakeGameFolder(second, f_->folder, f_->prompter));
        expectEnglishBoxes(4);
        expectEnglish({GameFolderFaultText({GameFolderFault::Kind::NoDataHome, {}, {}}),
                       GameFolderFaultText({GameFolderFault::Kind::CannotCreate, "/x", {}})},
                      QStringLiteral("the start"));
    }

    // The race day's windows: the sound and replay entries, 成績 after a race, the race
    // shown again, a kept race that cannot be read back.
    void theRaceDay() {
        f_->game->setRaceSpeed(0);
        f_->clock->endingTimer().setInterval(1);
        QSignalSpy settled(f_->clock.get(), &RaceClock::raceSettled);
        f_->drawCard();
        f_->press(QStringLiteral("cmdRace"));
        QVERIFY(settled.wait(30000));
        f_->prompter.clear();
        expectEnglish(f_->window.get());
        QCOMPARE(f_->action(QStringLiteral("mnuKoukaon"))->text(), QStringLiteral("Sound Effects"));
        expectEnglish(opened(QStringLiteral("mnuSeiseki"), QStringLiteral("frmSeiseki")));
        f_->game->setRaceSpeed(20);
        f_->action(QStringLiteral("mnuMouIchido"))->trigger();
        QCOMPARE(f_->text(QStringLiteral("cmdRace")), QStringLiteral("Stop"));
        expectEnglish(f_->window.get());
        f_->press(QStringLiteral("cmdRace"));
        QVERIFY(f_->prompter.boxes.isEmpty());

        // A kept race is read back when the race window opens again.
        f_->window.reset();
        WriteBytes(ReplayFilePath(f_->folder), "gallopa-replay 1\nname 1 x\n");
        f_->open();
        QCOMPARE(CurrentLanguage(), Language::English);
        f_->action(QStringLiteral("mnuMouIchido"))->trigger();
        expectEnglishBoxes(1);
    }

    // The game's life: something that is no lock under the lock's name, another computer's
    // lock, coins in hand that cannot be kept against a crash.
    void theGamesLife() {
        const QDir folder = FreshGameFolder();
        QDir().mkpath(folder.filePath(QStringLiteral(".gallopa.lock")));
        GameFolderLock odd(folder);
        QVERIFY(!TakeGameFolder(odd, folder, f_->prompter));
        const QDir shared = FreshGameFolder();
        WriteBytes(shared.filePath(QStringLiteral(".gallopa.lock")),
                   "1\ngallopa\nsomewhere-else.example\n");
        GameFolderLock foreign(shared);
        f_->prompter.answer(Answer::No);
        QVERIFY(!TakeGameFolder(foreign, shared, f_->prompter));
        expectEnglishBoxes(2);

        MemoryStore store;
        store.unwritable << store.keptPursePath;
        f_->game->setStore(&store);
        PurseKeeper keeper(*f_->game);
        keeper.follow();
        f_->game->setStore(nullptr);
        expectEnglishBoxes(1);
    }

    // The own horse's two races: their cards and their prize boxes.
    void theOwnHorsesRaces() {
        f_->writeOwnHorse(Horse(QStringLiteral("マイホース"), 5));
        f_->game->setRaceSpeed(0);
        f_->clock->endingTimer().setInterval(1);
        for (Answer race : {Answer::Yes, Answer::No}) {
            f_->prompter.answer(race);
            RunEntryPrompt(*f_->game);
            expectEnglish(f_->window.get());
            QSignalSpy settled(f_->clock.get(), &RaceClock::raceSettled);
            PressRaceButton(*f_->game);
            QVERIFY2(settled.wait(30000), qPrintable(f_->prompter.texts().join(u'|')));
            expectEnglishBoxes(2);
        }
    }

    // The game's own language is Japanese: without a choice kept, or with one it cannot
    // read, it starts in Japanese whatever the desktop's locale is.
    void startsInTheLanguageLastChosen() {
        QSettings kept(PreferencesPath(), QSettings::IniFormat);
        QCOMPARE(LanguageAtStart(), Language::English);
        kept.remove(kLanguagePreference);
        kept.sync();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QCOMPARE(LanguageAtStart(), Language::Japanese);
        QLocale::setDefault(QLocale::system());
        kept.setValue(kLanguagePreference, QStringLiteral("fr"));
        kept.sync();
        QCOMPARE(LanguageAtStart(), Language::Japanese);
    }

    // The choice is kept, applies at once, goes back, and brings Qt's own texts with it.
    void theLanguageGoesBackAtOnce() {
        QCOMPARE(QSettings(PreferencesPath(), QSettings::IniFormat)
                     .value(kLanguagePreference)
                     .toString(),
                 QStringLiteral("en"));
        QVERIFY(f_->action(QStringLiteral("mnuLanguages(1)"))->isChecked());
        QLineEdit box;
        std::unique_ptr<QMenu> english(box.createStandardContextMenu());
        QVERIFY(english->actions().first()->text().contains(QStringLiteral("Undo")));

        f_->action(QStringLiteral("mnuLanguages(0)"))->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(CurrentLanguage(), Language::Japanese);
        QCOMPARE(f_->text(QStringLiteral("cmdRace")), QStringLiteral("出走馬"));
        QCOMPARE(f_->window->menuBar()->actions()[0]->text(), QStringLiteral("色々...."));
        QVERIFY(f_->action(QStringLiteral("mnuLanguages(0)"))->isChecked());
        QCOMPARE(QSettings(PreferencesPath(), QSettings::IniFormat)
                     .value(kLanguagePreference)
                     .toString(),
                 QStringLiteral("ja"));
        std::unique_ptr<QMenu> japanese(box.createStandardContextMenu());
        QVERIFY2(japanese->actions().first()->text().contains(QStringLiteral("元に戻す")),
                 qPrintable(japanese->actions().first()->text()));
    }
};

GALLOPA_TEST_MAIN(QApplication, TestEnglishGame)
#include "test_english_game.moc"
