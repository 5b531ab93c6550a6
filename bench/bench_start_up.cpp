// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a start costs the player before the race window is there, each part beside its
// floor, the same work done the plainest way in the same run:
//   BM_RaceWindowShown   the game over a fresh starter folder and its race window, built
//                        and shown, its first frame painted, the pictures decoded afresh
//   BM_BareJapaneseWindow  a window of the same size showing a line in the game's face
//                        and one in its bold face
//   BM_BareWindow        an empty window of that size
//   BM_ListHorseFiles/N  the horse list of a folder of N horse files
//   BM_PlainListing/N    the folder's names read with readdir and nothing else
// heap_kB is the heap still held while the window stands (or by the list), above where
// it stood before. Runs on the platform QT_QPA_PLATFORM names, offscreen when none.

#include "engine/random_source.h"
#include "game/files/game_folder.h"
#include "game/files/horse_file.h"
#include "game/model/game_model.h"
#include "windows/message_boxes.h"
#include "windows/race_window.h"
#include "windows/widget_kit.h"

#include "bench/bench_app.h"
#include "bench/floor_report.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmapCache>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace gallopa;

double HeapKb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1024.0;
}

// The window is up once it is exposed and its first frame went to the screen.
void ShowAndPaint(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::abort();
    }
    QCoreApplication::processEvents();
}

void BareWindow(benchmark::State& state, bool japanese) {
    double heap = 0;
    for (auto _ : state) {
        const double before = HeapKb();
        QWidget window;
        window.setWindowTitle(QStringLiteral("GallopaVer2.2"));
        if (japanese) {
            // Both weights the race window's first frame shows.
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(new QLabel(QStringLiteral("出走馬　1着 3.ライフサワー")));
            auto* purse = new QLabel(QStringLiteral("所持金 10000"));
            QFont bold = GameFont(1.0);
            bold.setBold(true);
            purse->setFont(bold);
            layout->addWidget(purse);
        }
        window.resize(1026, 758);
        ShowAndPaint(window);
        heap = HeapKb() - before;
    }
    state.counters["heap_kB"] = heap;
}
void BM_BareJapaneseWindow(benchmark::State& state) {
    BareWindow(state, true);
}
void BM_BareWindow(benchmark::State& state) {
    BareWindow(state, false);
}
BENCHMARK(BM_BareJapaneseWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond);

void BM_RaceWindowShown(benchmark::State& state) {
    const QDir folder(bench::StarterFolder());
    const QString settings = bench::SettingsPath();
    MessageBoxPrompter prompter;
    ClockRandom random;
    double heap = 0;
    for (auto _ : state) {
        // Decoded afresh, as a new process decodes them.
        QPixmapCache::clear();
        const double before = HeapKb();
        Game game(prompter, random, folder, settings);
        RaceWindow window(game);
        window.start();
        ShowAndPaint(window);
        heap = HeapKb() - before;
    }
    state.counters["heap_kB"] = heap;
}
BENCHMARK(BM_RaceWindowShown)->Unit(benchmark::kMillisecond);

// A folder of `horses` horse files, made once for the whole run.
QDir HorseFolder(int horses) {
    const QString path = bench::Sandbox().filePath(QStringLiteral("horses-%1").arg(horses));
    if (!QDir(path).exists()) {
        QDir().mkpath(path);
        QFile source(QDir(bench::StarterFolder()).filePath(QStringLiteral("HAYATE.HOR")));
        if (!source.open(QIODevice::ReadOnly)) {
            std::abort();
        }
        const QByteArray bytes = source.readAll();
        for (int i = 0; i < horses; ++i) {
            QFile f(QStringLiteral("%1/H%2.HOR").arg(path).arg(i, 5, 10, QLatin1Char('0')));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
                std::abort();
            }
        }
    }
    return QDir(path);
}

void BM_ListHorseFiles(benchmark::State& state) {
    const QDir folder = HorseFolder(static_cast<int>(state.range(0)));
    double heap = 0;
    for (auto _ : state) {
        const double before = HeapKb();
        const QStringList names = ListHorseFiles(folder);
        heap = HeapKb() - before;
        benchmark::DoNotOptimize(names.size());
    }
    state.counters["heap_kB"] = heap;
}
BENCHMARK(BM_ListHorseFiles)->Arg(14)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_PlainListing(benchmark::State& state) {
    const QDir folder = HorseFolder(static_cast<int>(state.range(0)));
    const QByteArray path = QFile::encodeName(folder.path());
    double heap = 0;
    for (auto _ : state) {
        const double before = HeapKb();
        std::vector<std::string> names;
        DIR* dir = ::opendir(path.constData());
        while (const dirent* e = ::readdir(dir)) {
            names.emplace_back(e->d_name);
        }
        ::closedir(dir);
        heap = HeapKb() - before;
        benchmark::DoNotOptimize(names.size());
    }
    state.counters["heap_kB"] = heap;
}
BENCHMARK(BM_PlainListing)->Arg(14)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    gallopa::bench::PrepareWindowRun();
    QApplication app(argc, argv);
    // As the game starts: its style, its face.
    QApplication::setStyle(MakeGameStyle());
    QApplication::setFont(GameFont(1.0));
    return gallopa::bench::RunWithFloors(
        argc, argv,
        {{"BM_RaceWindowShown", "BM_BareJapaneseWindow", "", ""},
         {"BM_RaceWindowShown", "BM_BareJapaneseWindow", "heap_kB", ""},
         {"BM_RaceWindowShown", "BM_BareWindow", "", ""},
         {"BM_ListHorseFiles/30000", "BM_PlainListing/30000", "", ""},
         {"BM_ListHorseFiles/30000", "BM_PlainListing/30000", "heap_kB", ""},
         {"BM_ListHorseFiles/30000", "BM_ListHorseFiles/14", "", ""}});
}
