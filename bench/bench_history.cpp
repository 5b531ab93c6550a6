// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How opening a history window scales with the size of its file: winners and memorial
// files of 10, 100 000 and 1 000 000 lines, opened the way the menu opens them.
//   BM_LoadHistory  the file read, checked and put into the list model of its window
//   BM_OpenWindow   the whole window built, shown and painted (offscreen), then closed
// Counters: peak_MB is how far the resident set rose above where it stood before the
// opening (freed memory of earlier runs is handed back to the system first, so it cannot
// hide a rise); kept_MB is the heap still allocated once the list or window is gone.

#include "engine/random_source.h"
#include "game/files/history_list.h"
#include "game/files/horse_file.h"
#include "game/files/records.h"
#include "game/model/game_model.h"
#include "game/model/prompter.h"
#include "windows/records_windows.h"

#include "bench/proc_status.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace gallopa;

// Resident set and its high-water mark, in kB.
long residentKb() {
    return gallopa::bench::StatusKb("/proc/self/status", "VmRSS:");
}
long peakKb() {
    return gallopa::bench::StatusKb("/proc/self/status", "VmHWM:");
}
long heapInUseKb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

// Where one opening starts from: earlier runs' freed memory back with the system and
// the high-water mark brought down to the present resident set.
struct Baseline {
    Baseline() {
        malloc_trim(0);
        resident = residentKb();
        heap = heapInUseKb();
        std::ofstream("/proc/self/clear_refs") << "5";
    }
    long resident = 0;
    long heap = 0;
};

class SilentPrompter final : public Prompter {
public:
    void showMessage(const QString&, const QString& text, BoxIcon) override { last = text; }
    Answer askYesNoCancel(const QString&, const QString&) override { return Answer::Cancel; }
    void setBusy(bool) override {}
    QString last;
};

// A game folder of its own holding one history file of `lines` lines, as the game writes them.
struct Folder {
    Folder(HistoryFile file, int lines) {
        static const char* names[] = {"ライフサワー", "アオゾラ",     "ハヤテ",   "シンマ",
                                      "オオゼキ",     "ヨゾラノホシ", "カゼマチ", "ミナミ"};
        QStringEncoder sjis("windows-31j");
        QByteArray bytes;
        for (int i = 0; i < lines; ++i) {
            const QString name = QString::fromUtf8(names[i % 8]);
            QString value;
            if (file == HistoryFile::Winners) {
                value = QStringLiteral("%1.%2").arg(i % 6 + 1).arg(name);
            } else {
                UmaRecord r;
                r.name = name;
                r.starts = i % 21;
                r.wins = i % 4;
                r.seconds = i % 3;
                r.thirds = i % 2;
                r.prize = i % 3000 * 1000;
                value = MemorialLine(r);
            }
            bytes += '"';
            bytes += sjis(value);
            bytes += "\"\r\n";
        }
        QFile out(dir.filePath(QString::fromLatin1(
            file == HistoryFile::Winners ? kWinnersFileName : kMemorialFileName)));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            qFatal("cannot write the history file");
        }
        game = std::make_unique<Game>(prompter, random, QDir(dir.path()),
                                      dir.filePath(QStringLiteral("Gallopa2.INI")));
    }

    QTemporaryDir dir;
    SilentPrompter prompter;
    ScriptedRandom random;
    std::unique_ptr<Game> game;
};

void reportMemory(benchmark::State& state, long peak, long kept) {
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["kept_MB"] = static_cast<double>(kept) / 1024.0;
}

void BM_LoadHistory(benchmark::State& state, HistoryFile file) {
    Folder folder(file, static_cast<int>(state.range(0)));
    long peak = 0;
    long kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Baseline before;
        state.ResumeTiming();
        {
            HistoryList entries;
            if (!LoadHistory(folder.game->folder(), file, entries).ok()) {
                state.SkipWithError("the history file could not be read");
            }
            benchmark::DoNotOptimize(entries.rowCount());
            state.PauseTiming();
            peak = std::max(peak, peakKb() - before.resident);
        }
        kept = heapInUseKb() - before.heap;
        state.ResumeTiming();
    }
    reportMemory(state, peak, kept);
}

void BM_OpenWindow(benchmark::State& state, HistoryFile file) {
    Folder folder(file, static_cast<int>(state.range(0)));
    long peak = 0;
    long kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Baseline before;
        state.ResumeTiming();
        std::unique_ptr<QDialog> window;
        if (file == HistoryFile::Winners) {
            window = std::make_unique<WinnersWindow>(*folder.game);
        } else {
            window = std::make_unique<MemorialWindow>(*folder.game);
        }
        window->show();
        QApplication::processEvents();
        // A paint of the whole window, list layout included, as the first expose does.
        benchmark::DoNotOptimize(window->grab().size());
        state.PauseTiming();
        peak = std::max(peak, peakKb() - before.resident);
        window.reset();
        QApplication::processEvents();
        kept = heapInUseKb() - before.heap;
        state.ResumeTiming();
    }
    if (!folder.prompter.last.isEmpty()) {
        state.SkipWithError(qPrintable(folder.prompter.last));
    }
    reportMemory(state, peak, kept);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_LoadHistory, winners, HistoryFile::Winners)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LoadHistory, memorial, HistoryFile::Memorial)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_OpenWindow, winners, HistoryFile::Winners)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_OpenWindow, memorial, HistoryFile::Memorial)->Apply(Sizes);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
