#pragma once

// A test class whose every test function meets a Game of its own: a fresh game folder
// (the settings file inside it), a recording prompter and a scripted random source.
// Derived classes call startGame() from init() and endGame() from cleanup().

#include "core/game_state.h"
#include "core/random_source.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QObject>

#include <memory>

namespace gallopa::test {

class GameTestCase : public QObject {
protected:
    void startGame() {
        folder_ = FreshGameFolder();
        prompter_ = std::make_unique<ScriptedPrompter>();
        random_ = std::make_unique<ScriptedRandom>();
        game_ = std::make_unique<Game>(*prompter_, *random_, folder_,
                                       folder_.filePath(QStringLiteral("Gallopa2.INI")));
    }
    void endGame() {
        game_.reset();
        random_.reset();
        prompter_.reset();
    }

    QDir folder_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<ScriptedRandom> random_;
    std::unique_ptr<Game> game_;
};

} // namespace gallopa::test
