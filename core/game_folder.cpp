/*
 * Picks the folder the game runs in: the current directory if it already holds horse files,
 * otherwise a per-user data folder, filled from the embedded resources when it does not exist yet.
 * Failures come back as false or an empty optional, with a text in the error pointer if the caller
 * passed one. The settings file is looked up separately, in the per-user configuration location.
 */
#include "core/game_folder.h"

#include "core/file_names.h"
#include "roster/horse_file.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this global function wraps it for the
// namespaced one.
static void initStarterResources() {
    Q_INIT_RESOURCE(data);
}

namespace gallopa {

namespace {
const QString kStarterPrefix = QStringLiteral(":/data");
}

void InitStarterResources() {
    initStarterResources();
}

bool LooksLikeGameFolder(const QDir& dir) {
    return QFileInfo::exists(OwnHorsePath(dir)) || !ListHorseFiles(dir).isEmpty();
}

bool CreateStarterFolder(const QString& path, QString* error) {
    InitStarterResources();
    const QFileInfo target(path);
    // Only the parent is made here; the target itself has to stay absent for the final rename.
    if (!QDir().mkpath(target.absolutePath())) {
        if (error) {
            *error = QStringLiteral("%1 を作れません").arg(target.absolutePath());
        }
        return false;
    }
    // Fill a sibling temporary folder and rename it into place, so an interrupted
    // first run never leaves a half-filled game folder that would be taken as whole.
    QTemporaryDir staging(target.absolutePath() + QStringLiteral("/.gallopa-XXXXXX"));
    if (!staging.isValid()) {
        if (error) {
            *error = staging.errorString();
        }
        return false;
    }
    QDirIterator it(kStarterPrefix, QDir::Files);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString copy = staging.filePath(it.fileName());
        // Files copied out of the resource system are read-only, and the game writes horse files
        // back, so the owner gets write permission.
        if (!QFile::copy(source, copy) ||
            !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                             QFile::ReadOther)) {
            if (error) {
                *error = QStringLiteral("%1 を作れません").arg(copy);
            }
            return false;
        }
    }
    if (!QDir().rename(staging.path(), path)) {
        if (error) {
            *error = QStringLiteral("%1 を作れません").arg(path);
        }
        return false;
    }
    // The folder has left the staging path, so nothing is left to remove there; the earlier
    // returns rely on auto-removal to delete a partial copy.
    staging.setAutoRemove(false);
    return true;
}

std::optional<QDir> ChooseGameFolder(QString* error) {
    const QDir current = QDir::current();
    if (LooksLikeGameFolder(current)) {
        return current;
    }
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (home.isEmpty()) {
        if (error) {
            *error = QStringLiteral("データフォルダが見つかりません");
        }
        return std::nullopt;
    }
    const QString path = home + QStringLiteral("/gallopa");
    if (!QFileInfo::exists(path) && !CreateStarterFolder(path, error)) {
        return std::nullopt;
    }
    return QDir(path);
}

QString SettingsFilePath() {
    const QDir config(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return FindFileIgnoringCase(config, QStringLiteral("Gallopa2.INI"));
}

} // namespace gallopa
