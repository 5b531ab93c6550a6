// Gallopa: picks the game folder, creates the race window and runs the game.

#include "core/game_folder.h"
#include "core/game_state.h"
#include "core/random_source.h"
#include "race/message_boxes.h"
#include "race/race_clock.h"
#include "race/race_window.h"
#include "race/widget_kit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // No display name: the desktop would add it to every caption, and the windows' own
    // captions ("GallopaVer2.2", "Bet On...", "払戻") are the ones the player knows.
    QApplication::setApplicationName(QStringLiteral("gallopa"));
    QApplication::setFont(gallopa::GameFont());

    // Qt's own texts (a text box's context menu, file errors it words) in Japanese too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }

    QString why;
    const std::optional<QDir> folder = gallopa::ChooseGameFolder(&why);
    if (!folder || !QDir::setCurrent(folder->absolutePath())) {
        QMessageBox::warning(nullptr, QStringLiteral("警告"),
                             QStringLiteral("ゲームのフォルダを用意できません。\n%1").arg(why));
        return 1;
    }

    gallopa::ClockRandom random;
    gallopa::MessageBoxPrompter prompter;
    gallopa::Game game(prompter, random, QDir(QDir::currentPath()), gallopa::SettingsFilePath());
    gallopa::RaceClock clock(game);
    gallopa::RaceWindow window(game);
    prompter.setParentWindow(&window);
    QObject::connect(&game, &gallopa::Game::programEndRequested, &app,
                     [](int code) { QCoreApplication::exit(code); });
    window.show();
    return app.exec();
}
