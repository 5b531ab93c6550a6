// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Gallopa: answers its command line, or picks the game folder, creates the race window and
// runs the game.

#include "app/command_line.h"
#include "engine/random_source.h"
#include "game/files/game_folder.h"
#include "game/lifecycle/one_game.h"
#include "game/lifecycle/purse_keeper.h"
#include "game/model/game_model.h"
#include "game/rules/race_clock.h"
#include "game/rules/warn.h"
#include "game/words/language.h"
#include "game/words/start_words.h"
#include "windows/first_game_raise.h"
#include "windows/language_switch.h"
#include "windows/message_boxes.h"
#include "windows/race_window.h"
#include "windows/screen_fit.h"
#include "windows/twips.h"
#include "windows/widget_kit.h"

#include <QApplication>
#include <QScreen>

#include <cmath>
#include <memory>

namespace {

// The name of the desktop entry and the AppStream id: the desktop matches the window to
// its menu entry and icon by it.
constexpr char kAppId[] = "org.gallopa.Gallopa";

using gallopa::kFrameEstimate;

// The outer size the race window was laid out at, in twips.
constexpr int kRaceWindowWidth = 15390;
constexpr int kRaceWindowHeight = 11375;

// The race window at scale 1 when it fits the screen it opens on, with its frame; on a
// smaller screen every window of the game is shrunk by one factor until it does. The
// menu bar does not shrink in proportion with its font, so the window is measured as
// built and built again smaller while it is still too tall.
std::unique_ptr<gallopa::RaceWindow> BuildFittingRaceWindow(gallopa::Game& game) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize();
    double scale = 1.0;
    if (!available.isEmpty()) {
        scale = gallopa::FitScale(gallopa::ClientSizeForWindow(kRaceWindowWidth, kRaceWindowHeight),
                                  kFrameEstimate, available);
    }
    for (int attempt = 0;; ++attempt) {
        gallopa::SetLayoutScale(scale);
        QApplication::setFont(gallopa::GameFont());
        auto window = std::make_unique<gallopa::RaceWindow>(game);
        const double refit = available.isEmpty()
                                 ? 1.0
                                 : gallopa::FitScale(window->size(), kFrameEstimate, available);
        if (refit >= 1.0 || attempt == 3) {
            return window;
        }
        scale = std::floor(scale * refit * 1000.0) / 1000.0;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (const int answered = gallopa::AnswerWithoutDisplay(argc, argv); answered >= 0) {
        return answered;
    }

    QApplication app(argc, argv);
    if (const int answered = gallopa::AnswerWhatQtLeft(argc, argv); answered >= 0) {
        return answered;
    }
    QApplication::setStyle(gallopa::MakeGameStyle());
    // No display name: the desktop would add it to every caption, and the windows' own
    // captions (GallopaVer2.2, Bet On..., 「払戻」) are the ones the player knows.
    QApplication::setApplicationName(QStringLiteral("gallopa"));
    QApplication::setApplicationVersion(QStringLiteral(GALLOPA_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kAppId));
    // The game's face from the first box on; the race window sets it again at its scale.
    QApplication::setFont(gallopa::GameFont());

    // The game's language, and Qt's own texts (a text box's context menu, file errors it
    // words) with it.
    gallopa::UseLanguage(gallopa::LanguageAtStart());

    gallopa::MessageBoxPrompter prompter;
    gallopa::GameFolderFault fault;
    const std::optional<QDir> folder = gallopa::ChooseGameFolder(&fault);
    if (!folder || !QDir::setCurrent(folder->absolutePath())) {
        if (folder) {
            fault = {gallopa::GameFolderFault::Kind::CannotCreate, folder->absolutePath(), {}};
        }
        gallopa::Warn(prompter, gallopa::GameFolderFaultText(fault));
        return 1;
    }

    gallopa::GameFolderLock lock(QDir::current());
    if (!gallopa::TakeGameFolder(lock, QDir::current(), prompter)) {
        gallopa::BringFirstGameForward(QDir::current());
        return 1;
    }
    gallopa::SecondStartListener secondStarts(QDir::current());

    gallopa::ClockRandom random;
    gallopa::Game game(prompter, random, QDir(QDir::currentPath()), gallopa::SettingsFilePath());
    gallopa::PurseKeeper keeper(game);
    keeper.offerLastRunsCoins();
    gallopa::RaceClock clock(game);
    gallopa::KeepWindowsOnScreen(app);
    const std::unique_ptr<gallopa::RaceWindow> window = BuildFittingRaceWindow(game);
    window->start();
    gallopa::RestoreRaceWindowGeometry(*window);
    prompter.setParentWindow(window.get());
    secondStarts.setWindow(window.get());
    QObject::connect(&game, &gallopa::Game::programEndRequested, &app, [&window](int code) {
        gallopa::KeepRaceWindowGeometry(*window);
        QCoreApplication::exit(code);
    });
    window->show();
    // Once the race window shows: a state home that takes no file is said over it.
    keeper.follow();
    return app.exec();
}
