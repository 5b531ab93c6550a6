// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/game_fixture.h"

#include "game/files/game_folder.h"

#include <QDirIterator>
#include <QFile>

namespace gallopa::test {

QString RaceCaption(const Game& game) {
    return RaceButtonCaption(game.mode());
}

QString CourseCaption(const Game& game) {
    return CourseButtonCaption(game.course());
}

// Frames are numbered from 1 and the array from 0, so frame 1 lands at index 0 and frame 6 at
// index 5.
std::array<QString, 6> NameCaptions(const Game& game) {
    std::array<QString, 6> names;
    for (int k = 1; k <= 6; ++k) {
        names[static_cast<std::size_t>(k - 1)] = game.card().frame(k).record.name;
    }
    return names;
}

std::array<QString, 6> StateCaptions(const Game& game) {
    std::array<QString, 6> states;
    for (int k = 1; k <= 6; ++k) {
        // Until the conditions are drawn nothing is assigned, and all six captions stay empty
        // strings.
        if (game.card().conditionsDrawn) {
            states[static_cast<std::size_t>(k - 1)] = ConditionText(game.card().frame(k).condition);
        }
    }
    return states;
}

std::array<QString, 6> InfoCaptions(const Game& game) {
    std::array<QString, 6> infos;
    for (int k = 1; k <= 6; ++k) {
        infos[static_cast<std::size_t>(k - 1)] = CardInfoText(game.card().frame(k));
    }
    return infos;
}

std::array<QString, 3> PlaceCaptions(const Game& game) {
    std::array<QString, 3> places;
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i] = PlaceCaption(game.card(), game.places()[i]);
    }
    return places;
}

// "単3" drops its first character and gives Win(3); "3-5" is split at the hyphen and gives Pair(3,
// 5). Text that is no number becomes 0 without an error.
Selection SelectionOf(const QString& notation) {
    if (notation.startsWith(u'単')) {
        return Selection::Win(notation.mid(1).toInt());
    }
    return Selection::Pair(notation.section(u'-', 0, 0).toInt(), notation.section(u'-', 1).toInt());
}

UmaRecord MakeHorse(const QString& name, qint64 starts) {
    UmaRecord r;
    r.name = name;
    r.figures = kSampleFigures;
    r.comment = QStringLiteral("普通タイプ");
    r.starts = starts;
    return r;
}

// One quoted value a line, each ended by CR LF: name, figures, type, then 3 wins, 2 seconds, 1
// third, 12 starts and the prize.
const QByteArray kOwnHorse = Sjis("\"ハヤテ\"\r\n"
                                  "\"123953005260868882371741481443718814514958130139141\"\r\n"
                                  "\"逃げタイプ\"\r\n\"3\"\r\n\"2\"\r\n\"1\"\r\n\"12\"\r\n"
                                  "\"1400000\"\r\n");

QString SettingsPathFor(const QDir& folder) {
    return folder.filePath(QStringLiteral("config/Gallopa2.INI"));
}

GameFixture::GameFixture() : folder(FreshGameFolder()) {
    restart();
}

// The clock goes first because it was built on the Game. The old Game is destroyed before the new
// one is built, so two never share the folder and settings file. The prompter and random source
// live on with what they hold; a reference taken from the old Game does not.
void GameFixture::restart() {
    clock.reset();
    game.reset();
    game = std::make_unique<Game>(prompter, random, folder, settingsPath());
    clock = std::make_unique<RaceClock>(*game);
}

void GameFixture::writeHorses(int count) {
    // Two digits with a leading zero, HORSE01.HOR to HORSE10.HOR, keep the order by file name
    // equal to the order by number up to 99.
    for (int i = 1; i <= count; ++i) {
        Must(WriteUmaFile(path(QStringLiteral("HORSE%1.HOR").arg(i, 2, 10, QLatin1Char('0'))),
                          MakeHorse(QStringLiteral("ウマ%1").arg(i)), WithPrize::No));
    }
    game->refreshHorseFiles();
}

// Unlike writeHorses, this does not call refreshHorseFiles on the running game.
void GameFixture::writeOwnHorse(const UmaRecord& record) {
    Must(WriteUmaFile(path(QStringLiteral("DEFAULT.UMA")), record, WithPrize::Yes));
}

void GameFixture::copyStarterFiles() {
    InitStarterResources();
    QDirIterator it(QStringLiteral(":/data"), QDir::Files);
    while (it.hasNext()) {
        const QString source = it.next();
        // QFile::copy does not overwrite, so an earlier file of that name must go first.
        QFile::remove(path(it.fileName()));
        QFile::copy(source, path(it.fileName()));
        // A copy out of Qt's resources is read-only; without this a later write to it could fail.
        QFile::setPermissions(path(it.fileName()), QFile::ReadOwner | QFile::WriteOwner);
    }
    game->refreshHorseFiles();
}

QMap<QString, QByteArray> GameFixture::snapshot() const {
    QMap<QString, QByteArray> files;
    // Only files directly in the folder count, so the settings under config/ stay out.
    for (const QString& name : folder.entryList(QDir::Files)) {
        files.insert(name, ReadBytes(path(name)));
    }
    return files;
}

} // namespace gallopa::test
