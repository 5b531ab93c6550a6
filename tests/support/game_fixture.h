// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A Game in a fresh game folder of its own, with a scripted random source and a
// prompter that records every box.

#include "engine/random_source.h"
#include "game/files/horse_file.h"
#include "game/model/game_model.h"
#include "game/rules/race_clock.h"
#include "game/words/captions.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QObject>

#include <memory>

namespace gallopa::test {

// The captions of the race and course buttons, as the player reads them.
inline const QString kModeIdle = QStringLiteral("出走馬");
inline const QString kModeBetting = QStringLiteral("発走");
inline const QString kModeSpecial = QStringLiteral("特別発走");
inline const QString kModeNormal = QStringLiteral("ノーマル発走");
inline const QString kCourseIdle = QStringLiteral("1600M");
inline const QString kCourseReady = QStringLiteral("発走");

// The model as the race window puts it into captions.
QString RaceCaption(const Game& game);
QString CourseCaption(const Game& game);
std::array<QString, 6> NameCaptions(const Game& game);
std::array<QString, 6> StateCaptions(const Game& game);
std::array<QString, 6> InfoCaptions(const Game& game);
std::array<QString, 3> PlaceCaptions(const Game& game);

// A ticket as a test's data table writes it: "単3" or "3-5".
Selection SelectionOf(const QString& notation);

// A horse of the given name with the figure string of a real starter horse.
UmaRecord MakeHorse(const QString& name, qint64 starts = 0);

// DEFAULT.UMA of an own horse with a record: ハヤテ, 逃げタイプ, 12 starts, 3 wins, 2
// seconds, 1 third, ￥1,400,000.
extern const QByteArray kOwnHorse;
inline const QString kSampleFigures =
    QStringLiteral("123953005260868882371741481443718814514958130139141");

// The settings file of a test's game: beside its game folder's files, never among them.
QString SettingsPathFor(const QDir& folder);

// The one Game set-up of the tests: a fresh game folder, the settings file of
// SettingsPathFor, a prompter that records every box and a scripted random source.
struct GameFixture {
    GameFixture();
    ScriptedPrompter prompter;
    ScriptedRandom random;
    QDir folder;
    std::unique_ptr<Game> game;
    // tmrUma and tmrEnding, following the game's race clock.
    std::unique_ptr<RaceClock> clock;

    QString path(const QString& name) const { return folder.filePath(name); }
    QString settingsPath() const { return SettingsPathFor(folder); }
    // The program run again over the same folder and settings file: a new Game.
    void restart();
    // count horse files HORSE1.HOR .. named ウマ1 .. (the list sorts them by file name).
    void writeHorses(int count);
    void writeOwnHorse(const UmaRecord& record);
    // Copies the starter folder's files here.
    void copyStarterFiles();
    // The bytes of every file of the folder, by name.
    QMap<QString, QByteArray> snapshot() const;
};

// A test class whose every test function meets a GameFixture of its own.
class FreshGameEachTest : public QObject {
    Q_OBJECT
protected:
    GameFixture& f() { return *fixture_; }

private slots:
    void init() { fixture_ = std::make_unique<GameFixture>(); }
    void cleanup() { fixture_.reset(); }

private:
    std::unique_ptr<GameFixture> fixture_;
};

} // namespace gallopa::test
