// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/race_day_entries.h"

#include "game/files/replay_file.h"
#include "game/files/results_file.h"
#include "game/model/prompter.h"
#include "game/rules/warn.h"
#include "game/words/race_day_words.h"
#include "windows/preferences.h"
#include "windows/results_window.h"

#include <QDir>
#include <QSettings>

namespace gallopa {

// Puts the replay, slow finish and record entries into a menu and ties them to a recorder, a
// replayer and a results keeper. All three are children of this object, which is itself a child of
// the race window. A replay goes from the recorder, or else from its file, to the replayer.
// Whether the replay entry and Esc are open is worked out afresh by showReplayEntry() whenever the
// game or the recorder signals a change.
RaceDayEntries::RaceDayEntries(Game& game, QMenu* menu, Companions& companions,
                               const QString& replayPath, const QString& resultsPath)
    : QObject(&companions.raceWindow()), game_(game), companions_(companions),
      recorder_(new RaceRecorder(game, replayPath, this)), replayer_(new RaceReplayer(game, this)),
      keeper_(new ResultsKeeper(game, resultsPath, this)) {
    menu->addSeparator();
    // The captions are the race window's to word (ShowControlTexts), by the entries' names.
    replay_ = menu->addAction(QString());
    replay_->setObjectName(QStringLiteral("mnuMouIchido"));
    connect(replay_, &QAction::triggered, this, &RaceDayEntries::watchAgain);
    slowFinish_ = menu->addAction(QString());
    slowFinish_->setObjectName(QStringLiteral("mnuGoalMaeSlow"));
    slowFinish_->setCheckable(true);
    // With nothing kept yet, value() gives an invalid QVariant and toBool() makes it false, so the
    // slow finish starts off.
    const bool slow =
        QSettings(PreferencesPath(), QSettings::IniFormat).value(kSlowFinishPreference).toBool();
    slowFinish_->setChecked(slow);
    replayer_->setSlowFinish(slow);
    // triggered does not fire for setChecked(), so setting the tick from the preference above does
    // not write it back.
    connect(slowFinish_, &QAction::triggered, this, [this](bool on) {
        QSettings(PreferencesPath(), QSettings::IniFormat).setValue(kSlowFinishPreference, on);
        replayer_->setSlowFinish(on);
    });
    results_ = menu->addAction(QString());
    results_->setObjectName(QStringLiteral("mnuSeiseki"));
    connect(results_, &QAction::triggered, this, &RaceDayEntries::openResults);
    menu->addSeparator();

    // Only while a race is shown again: elsewhere Esc belongs to the windows.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), &companions.raceWindow());
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, replayer_, &RaceReplayer::stop);

    connect(&game_, &Game::phaseChanged, this, &RaceDayEntries::showReplayEntry);
    connect(&game_, &Game::raceClockChanged, this, &RaceDayEntries::showReplayEntry);
    connect(recorder_, &RaceRecorder::replayKept, this, &RaceDayEntries::showReplayEntry);
    showReplayEntry();
}

// Nothing is remembered between calls, so any signal may lead here in any order.
void RaceDayEntries::showReplayEntry() {
    replay_->setEnabled(recorder_->hasReplay() && RaceReplayer::CanReplayNow(game_));
    escape_->setEnabled(game_.phase() == RacePhase::Replaying);
}

void RaceDayEntries::watchAgain() {
    // This method is public, so a caller can get here without the entry, whose disabled state
    // would otherwise stop it.
    if (!RaceReplayer::CanReplayNow(game_)) {
        return;
    }
    // The race in memory comes first; the file is read only when the recorder holds none.
    if (const std::optional<RaceReplay>& kept = recorder_->lastReplay()) {
        replayer_->play(*kept);
        return;
    }
    const ReplayFile file = ReadReplayFile(recorder_->path());
    if (file.read == ReplayRead::Damaged) {
        Warn(game_.prompter(),
             words::ReplayRefusedText(QDir::toNativeSeparators(recorder_->path())));
        return;
    }
    // A file that is not damaged but yields no race is passed over without a box.
    if (file.replay) {
        replayer_->play(*file.replay);
    }
}

void RaceDayEntries::openResults() {
    // One record window at a time: the entry again brings the open one to the front.
    companions_.show<ResultsWindow>(QStringLiteral("frmSeiseki"), [this] {
        auto* window = new ResultsWindow(game_, keeper_->path());
        // Deleting the window on closing also ends the connection below, so the keeper, which
        // lives on, does not signal a dead window.
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(keeper_, &ResultsKeeper::appended, window, &ResultsWindow::reload);
        return window;
    });
}

// The race window owns the object returned, so a caller may ignore the pointer and must not delete
// it.
RaceDayEntries* AddRaceDayEntries(Game& game, QMenu* menu, Companions& companions) {
    return new RaceDayEntries(game, menu, companions, ReplayFilePath(game.folder()),
                              ResultsFilePath());
}

} // namespace gallopa
