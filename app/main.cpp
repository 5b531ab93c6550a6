// Gallopa: answers --help and --version, or picks the game folder, creates the race window
// and runs the game.

#include "engine/random_source.h"
#include "game/files/game_folder.h"
#include "game/model/game_model.h"
#include "game/rules/one_game.h"
#include "game/rules/purse_keeper.h"
#include "game/rules/race_clock.h"
#include "windows/message_boxes.h"
#include "windows/race_window.h"
#include "windows/twips.h"
#include "windows/widget_kit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The name of the desktop entry and the AppStream id: the desktop matches the window to
// its menu entry and icon by it.
constexpr char kAppId[] = "org.gallopa.Gallopa";

constexpr char kHelp[] =
    "Usage: gallopa [OPTION]\n"
    "Gallopa, a Japanese coin horse-racing game: six runners, win and quinella tickets,\n"
    "an own horse that races for prizes.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "\n"
    "The game folder is the current folder when it holds DEFAULT.UMA or a *.HOR file,\n"
    "otherwise ~/.local/share/gallopa, filled with the starter horses on the first run.\n"
    "The settings are kept in ~/.config/Gallopa2.INI.\n";

// What a stray argument is called in the error: the option as the player typed it, with
// its dashes and without a value given to it.
QString AsTyped(const QStringList& arguments, const QString& unknownName) {
    for (const QString& a : arguments) {
        if (a == QStringLiteral("--")) {
            break;
        }
        if (a.startsWith(QStringLiteral("--")) && a.mid(2).section(u'=', 0, 0) == unknownName) {
            return QStringLiteral("--") + unknownName;
        }
    }
    return QStringLiteral("-") + unknownName;
}

int Refuse(const QString& why) {
    std::fprintf(stderr, "gallopa: %s\nTry 'gallopa --help' for more information.\n",
                 qPrintable(why));
    return 2;
}

// Read before any window exists: --help and --version must answer over SSH or in a package
// check, where there is no display to connect to. Returns the exit code when the command
// line is answered here, or -1 when the game is to start.
int AnswerCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("show this help and exit"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("show the version and exit"));
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            return Refuse(QStringLiteral("unknown option '%1'")
                              .arg(AsTyped(arguments.mid(1), unknown.first())));
        }
        QString why = parser.errorText();
        if (why.endsWith(u'.')) {
            why.chop(1);
        }
        return Refuse(why.left(1).toLower() + why.mid(1));
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Refuse(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    }
    if (parser.isSet(help)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("gallopa %s\n", GALLOPA_VERSION);
        return 0;
    }
    return -1;
}

// What a window manager adds around the race window, before it has framed it: a title
// bar and thin borders, on the generous side, so the framed window fits.
constexpr QMargins kFrameEstimate(8, 40, 8, 8);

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
    if (const int answered = AnswerCommandLine(argc, argv); answered >= 0) {
        return answered;
    }

    QApplication app(argc, argv);
    // No display name: the desktop would add it to every caption, and the windows' own
    // captions ("GallopaVer2.2", "Bet On...", "払戻") are the ones the player knows.
    QApplication::setApplicationName(QStringLiteral("gallopa"));
    QApplication::setApplicationVersion(QStringLiteral(GALLOPA_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kAppId));
    // The game's face from the first box on; the race window sets it again at its scale.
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

    gallopa::MessageBoxPrompter prompter;
    gallopa::GameFolderLock lock(QDir::current());
    if (!gallopa::TakeGameFolder(lock, QDir::current(), prompter)) {
        return 1;
    }

    gallopa::ClockRandom random;
    gallopa::Game game(prompter, random, QDir(QDir::currentPath()), gallopa::SettingsFilePath());
    gallopa::PurseKeeper keeper(game,
                                gallopa::StateFilePath(game.folder(), gallopa::StateFile::Purse));
    keeper.offerLastRunsCoins();
    gallopa::RaceClock clock(game);
    const std::unique_ptr<gallopa::RaceWindow> window = BuildFittingRaceWindow(game);
    keeper.follow();
    prompter.setParentWindow(window.get());
    QObject::connect(&game, &gallopa::Game::programEndRequested, &app,
                     [](int code) { QCoreApplication::exit(code); });
    window->show();
    return app.exec();
}
