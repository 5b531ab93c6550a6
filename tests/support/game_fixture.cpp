#include "tests/support/game_fixture.h"

#include "core/game_folder.h"

#include <QDirIterator>
#include <QFile>

namespace gallopa::test {

UmaRecord MakeHorse(const QString& name, const QString& starts) {
    UmaRecord r;
    r.name = name;
    r.figures = kSampleFigures;
    r.comment = QStringLiteral("普通タイプ");
    r.starts = starts;
    return r;
}

GameFixture::GameFixture() : folder(FreshGameFolder()) {
    game = std::make_unique<Game>(prompter, random, folder,
                                  folder.filePath(QStringLiteral("config/Gallopa2.INI")));
}

void GameFixture::writeHorses(int count) {
    for (int i = 1; i <= count; ++i) {
        WriteUmaFile(path(QStringLiteral("HORSE%1.HOR").arg(i, 2, 10, QLatin1Char('0'))),
                     MakeHorse(QStringLiteral("ウマ%1").arg(i)), WithPrize::No);
    }
    game->refreshHorseFiles();
}

void GameFixture::writeOwnHorse(const UmaRecord& record) {
    WriteUmaFile(path(QStringLiteral("DEFAULT.UMA")), record, WithPrize::Yes);
}

void GameFixture::copyStarterFiles() {
    InitStarterResources();
    QDirIterator it(QStringLiteral(":/data"), QDir::Files);
    while (it.hasNext()) {
        const QString source = it.next();
        QFile::remove(path(it.fileName()));
        QFile::copy(source, path(it.fileName()));
        QFile::setPermissions(path(it.fileName()), QFile::ReadOwner | QFile::WriteOwner);
    }
    game->refreshHorseFiles();
}

QMap<QString, QByteArray> GameFixture::snapshot() const {
    QMap<QString, QByteArray> files;
    for (const QString& name : folder.entryList(QDir::Files)) {
        files.insert(name, ReadBytes(path(name)));
    }
    return files;
}

} // namespace gallopa::test
