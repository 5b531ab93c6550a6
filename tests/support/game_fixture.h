#pragma once

// A Game in a fresh game folder of its own, with a scripted random source and a
// prompter that records every box.

#include "core/game_state.h"
#include "core/random_source.h"
#include "roster/horse_file.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/test_env.h"

#include <QDir>

#include <memory>

namespace gallopa::test {

// A horse of the given name with the figure string of a real starter horse.
UmaRecord MakeHorse(const QString& name, const QString& starts = QStringLiteral("0"));
inline const QString kSampleFigures =
    QStringLiteral("123953005260868882371741481443718814514958130139141");

struct GameFixture {
    GameFixture();
    ScriptedPrompter prompter;
    ScriptedRandom random;
    QDir folder;
    std::unique_ptr<Game> game;

    QString path(const QString& name) const { return folder.filePath(name); }
    // count horse files HORSE1.HOR .. named ウマ1 .. (the list sorts them by file name).
    void writeHorses(int count);
    void writeOwnHorse(const UmaRecord& record);
    // Copies the starter folder's files here.
    void copyStarterFiles();
    // The bytes of every file of the folder, by name.
    QMap<QString, QByteArray> snapshot() const;
};

} // namespace gallopa::test
