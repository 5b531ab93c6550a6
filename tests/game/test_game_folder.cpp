// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/figure_ranges.h"
#include "game/files/game_folder.h"
#include "game/files/horse_file.h"
#include "game/files/record_text.h"
#include "game/words/captions.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace gallopa;
using gallopa::test::ReadBytes;
using gallopa::test::WriteBytes;

namespace {
// Tests how the game settles on its folder at start, what a newly made starter folder holds, and
// where the settings file is found. Tests of the choice call ChooseGameFolder against folders
// prepared on disk; tests of the starter files call CreateStarterFolder on a path of their own in
// the sandbox. After each call they look at the disk itself, so leftovers, file bytes and modes
// count as much as the returned value. The helper here lets the starter check accept a horse whose
// figures fit at least one running type.
bool withinSomeType(const Figures& p) {
    for (RunningType t :
         {RunningType::Nige, RunningType::Futsuu, RunningType::Oikomi, RunningType::Futokutei}) {
        // The ranges depend on the type, so all figures must fit the same type; a horse that fits
        // one type in some figures and another in the rest is turned down.
        const auto ranges = FigureRanges(t, EditorMode::Create);
        bool ok = true;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const FigureRange& r = ranges[i];
            // A figure with sameAs of 0 or more is tied to another: with sameAs 3, p[i] must equal
            // p[3], and lo and hi are not looked at. Otherwise both bounds are inclusive.
            ok = ok && (r.sameAs >= 0 ? p[i] == p[static_cast<std::size_t>(r.sameAs)]
                                      : (p[i] >= r.lo && p[i] <= r.hi));
        }
        if (ok) {
            return true;
        }
    }
    return false;
}
} // namespace

class TestGameFolder : public QObject {
    Q_OBJECT
private slots:
    void handKeptFolderIsPlayedInPlace_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("own horse") << "default.uma";
        QTest::newRow("horse file") << "mine.hor";
    }
    void handKeptFolderIsPlayedInPlace() {
        QFETCH(QString, file);
        const QDir here = gallopa::test::FreshGameFolder();
        // One line is far short of a horse record, so the choice must rest on the file's name, in
        // either case of letters, and not on its content.
        WriteBytes(here.filePath(file), "\"x\"\r\n");
        const auto chosen = ChooseGameFolder();
        QVERIFY(chosen);
        QCOMPARE(chosen->absolutePath(), here.absolutePath());
    }

    void firstRunCreatesTheStarterFolderOnce() {
        gallopa::test::FreshGameFolder(); // nothing of the game here
        const QString expected =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/gallopa";
        const auto chosen = ChooseGameFolder();
        QVERIFY(chosen);
        QCOMPARE(chosen->absolutePath(), expected);
        QVERIFY(QFileInfo::exists(expected + "/DEFAULT.UMA"));
        QVERIFY(ListHorseFiles(*chosen).size() >= 12);
        QCOMPARE(ReadBytes(expected + "/KATIUMA.DAT"), gallopa::test::Sjis("\"枠　馬名\"\r\n"));
        QCOMPARE(ReadBytes(expected + "/MEMORIAL.DAT"), QByteArray());
        // The player's own changes survive the next start.
        WriteBytes(expected + "/KATIUMA.DAT", "\"1.X\"\r\n");
        // The second start must find the folder of the first and leave its files alone.
        QVERIFY(ChooseGameFolder());
        QCOMPARE(ReadBytes(expected + "/KATIUMA.DAT"), QByteArray("\"1.X\"\r\n"));
        // Staging folders begin with a dot, so without QDir::Hidden this list would be empty
        // whatever had been left behind.
        QCOMPARE(QDir(expected + "/..").entryList({".gallopa-*"}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

    // A first run killed while it fills its staging folder leaves that folder behind;
    // the next start clears it away, and nothing else beside the game folder.
    void nextStartClearsAKilledFirstRunsStaging() {
        gallopa::test::FreshGameFolder(); // nothing of the game here
        const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QDir data(home);
        // Six characters follow the prefix here, as in the held, link and file entries below;
        // "longer-name" has eleven and must stay.
        QDir().mkpath(home + "/.gallopa-Ab3dE9");
        WriteBytes(home + "/.gallopa-Ab3dE9/DEFAULT.UMA", "\"x\"\r\n");
        QDir().mkpath(home + "/.gallopa-held01");
        const QString outside = gallopa::test::SandboxRoot() + "/outside-folder";
        WriteBytes(outside + "/KEEP.DAT", "keep");
        // Its name fits a staging folder, yet the link must neither be removed nor followed:
        // KEEP.DAT behind it shows the latter.
        QVERIFY(QFile::link(outside, home + "/.gallopa-Link01"));
        WriteBytes(home + "/.gallopa-File01", "a file, not a folder");
        QDir().mkpath(home + "/.gallopa-longer-name");
        QDir().mkpath(home + "/other/.gallopa-Deep01");
        // A first run still filling its folder holds it locked.
        const int held = ::open(QFile::encodeName(home + "/.gallopa-held01").constData(),
                                O_RDONLY | O_DIRECTORY);
        QVERIFY(held >= 0);
        // A flock belongs to the open descriptor, so another open of the folder conflicts with it
        // even within this process. LOCK_NB makes a failure return at once instead of waiting.
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

        QVERIFY(ChooseGameFolder());
        ::close(held);
        // QDir sorts by name without regard to case, which puts held01 between File01 and Link01.
        QCOMPARE(data.entryList({".gallopa-*"}, QDir::AllEntries | QDir::Hidden | QDir::System),
                 (QStringList{".gallopa-File01", ".gallopa-held01", ".gallopa-Link01",
                              ".gallopa-longer-name"}));
        QCOMPARE(ReadBytes(outside + "/KEEP.DAT"), QByteArray("keep"));
        QVERIFY(QFileInfo::exists(home + "/other/.gallopa-Deep01"));
        // Released, the folder goes at the start after.
        QVERIFY(ChooseGameFolder());
        // Closing the descriptor dropped the lock, so nothing protects the folder any more.
        QVERIFY(!QFileInfo::exists(home + "/.gallopa-held01"));
    }

    void starterHorsesAreWhole() {
        // The starter files as a first run lays them out: regular files of the folder.
        const QString path = gallopa::test::SandboxRoot() + "/starter-check";
        QVERIFY(CreateStarterFolder(path));
        const QDir starter(path);
        const QStringList horses = ListHorseFiles(starter);
        QVERIFY(horses.size() >= 12);
        QSet<QString> names;
        for (const QString& f : horses) {
            const QByteArray bytes = ReadBytes(starter.filePath(f));
            // Seven line ends and a closing quote before the last one: a file cut short or saved
            // with bare line feeds fails here.
            QVERIFY2(bytes.endsWith("\"\r\n") && bytes.count("\r\n") == 7, qPrintable(f));
            const UmaRecord r =
                gallopa::test::Must(ReadUmaFile(starter.filePath(f), WithPrize::No));
            QCOMPARE(r.figures.size(), 51);
            // The figures string is cut at fixed widths that add up to 51, so the length is
            // checked before the split is judged.
            QVERIFY2(withinSomeType(SplitFigures(r.figures)), qPrintable(f));
            QCOMPARE(UmaInfoLine(r).left(10), QStringLiteral("(0,0,0,0) "));
            names.insert(r.name);
        }
        // Two horses of the same name would leave the set smaller than the list.
        QCOMPARE(names.size(), horses.size());
        const UmaRecord own =
            gallopa::test::Must(ReadUmaFile(starter.filePath("DEFAULT.UMA"), WithPrize::Yes));
        QCOMPARE(own.starts, 0);
        QCOMPARE(own.prize, 0);
        QVERIFY(withinSomeType(SplitFigures(own.figures)));
    }

    // The starter files are the player's files like any the game writes later: they
    // follow the umask.
    void starterFilesFollowTheUmask_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        // The expected mode is 0666 without the bits of the mask: 0666 less 022 gives 0644.
        QTest::newRow("077") << 077 << 0600;
        QTest::newRow("022") << 022 << 0644;
        QTest::newRow("002") << 002 << 0664;
    }
    void starterFilesFollowTheUmask() {
        QFETCH(int, mask);
        QFETCH(int, mode);
        const QString path =
            gallopa::test::SandboxRoot() + QStringLiteral("/umask-%1").arg(mask, 3, 8, QChar(u'0'));
        // The umask holds for the whole process. It is put back before QVERIFY, which returns from
        // the test on failure and would leave the mask to later tests.
        const mode_t saved = ::umask(static_cast<mode_t>(mask));
        const bool made = CreateStarterFolder(path);
        ::umask(saved);
        QVERIFY(made);
        const QStringList files = QDir(path).entryList(QDir::Files);
        QVERIFY(files.contains("DEFAULT.UMA"));
        for (const QString& f : files) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(path + "/" + f).constData(), &st), 0);
            // The mask drops the file type bits that st_mode also carries.
            QCOMPARE(static_cast<int>(st.st_mode & 0777), mode);
        }
    }

    void settingsLiveInTheConfigHome() {
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // With no settings file there, the path has the standard spelling; once a file spelled
        // otherwise exists, that one is used.
        QCOMPARE(SettingsFilePath(), config + "/Gallopa2.INI");
        QDir().mkpath(config);
        WriteBytes(config + "/gallopa2.ini", "");
        QCOMPARE(SettingsFilePath(), config + "/gallopa2.ini");
        QFile::remove(config + "/gallopa2.ini");
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestGameFolder)
#include "test_game_folder.moc"
