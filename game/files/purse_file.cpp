// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/purse_file.h"

#include "game/files/durable.h"
#include "game/files/text_rules.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace gallopa {

namespace {

// A relative XDG_STATE_HOME counts as unset, as the XDG rules ask, so the files never land under
// whatever the working directory happens to be.
QString stateHome() {
    const QString set = qEnvironmentVariable("XDG_STATE_HOME");
    if (!set.isEmpty() && QDir::isAbsolutePath(set)) {
        return set;
    }
    return QDir::homePath() + QStringLiteral("/.local/state");
}

// The state folder is the player's alone, as the XDG base directories want it.
bool makeStateFolder(const QString& folder) {
    if (QFileInfo(folder).isDir()) {
        return true;
    }
    // Parents get the default permissions; only the last folder is made with mode 0700. A failure
    // here needs no check of its own, since mkdir then fails for want of a parent. EEXIST passes
    // because another process may have made the folder since the look above.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    SyncFolderOf(folder);
    return true;
}

constexpr QByteArrayView kCoinsKey = "coins=";
constexpr QByteArrayView kBankKey = "bank=";
constexpr QByteArrayView kStampKey = "settings=";

} // namespace

QString StateFilePath(const QDir& gameFolder, StateFile kind) {
    const QByteArray where = QFile::encodeName(gameFolder.absolutePath());
    // Sixteen hex digits, the first 64 bits of the hash, give a name of fixed length with no slash
    // in it, however long the folder's path is.
    const QString id = QString::fromLatin1(
        QCryptographicHash::hash(where, QCryptographicHash::Sha1).toHex().left(16));
    const QString name =
        kind == StateFile::Purse ? QStringLiteral("purse-") : QStringLiteral("purchase-");
    return stateHome() + QStringLiteral("/gallopa/") + name + id;
}

bool WriteStateFile(const QString& path, const QByteArray& bytes) {
    if (!makeStateFolder(QFileInfo(path).absolutePath())) {
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, so write() hands the bytes to the descriptor at once and the fdatasync below
    // covers them; bytes still in Qt's buffer would miss it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return false;
    }
    if (file.write(bytes) != bytes.size() || ::fdatasync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        return false;
    }
    SyncFolderOf(path);
    return true;
}

std::optional<QByteArray> ReadStateFile(const QString& path) {
    QFile file(path);
    // Ours are a few dozen bytes; anything much larger was never written by the game.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() > 4096 ||
        !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

void RemoveStateFile(const QString& path) {
    if (QFile::remove(path)) {
        SyncFolderOf(path);
    }
}

// Percent-encoding keeps the bank on one line whatever it holds: a line feed in it becomes %0A.
QByteArray FormatKeptPurse(const KeptPurse& kept) {
    return kCoinsKey.toByteArray() + QByteArray::number(kept.coins) + '\n' +
           kBankKey.toByteArray() + kept.bank.toUtf8().toPercentEncoding() + '\n' +
           kStampKey.toByteArray() + kept.settingsStamp.toUtf8() + '\n';
}

std::optional<KeptPurse> ParseKeptPurse(const QByteArray& bytes) {
    KeptPurse kept;
    bool coins = false;
    bool bank = false;
    bool stamp = false;
    // Lines may come in any order, unknown ones are skipped, and the last of a repeated key wins.
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.startsWith(kCoinsKey)) {
            // Text that is no number, or one too large for 64 bits, leaves the flag false and the
            // whole purse is refused below.
            kept.coins = line.mid(kCoinsKey.size()).toLongLong(&coins);
        } else if (line.startsWith(kBankKey)) {
            kept.bank =
                QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(kBankKey.size())));
            bank = true;
        } else if (line.startsWith(kStampKey)) {
            kept.settingsStamp = QString::fromUtf8(line.mid(kStampKey.size()));
            stamp = true;
        }
    }
    // An empty bank still counts as present; only a missing line refuses the purse.
    if (!coins || !bank || !stamp) {
        return std::nullopt;
    }
    kept.coins = BoundWhole(kept.coins);
    return kept;
}

QString SettingsStamp(const QString& settingsPath) {
    struct stat st {};
    if (::lstat(QFile::encodeName(settingsPath).constData(), &st) != 0) {
        return QStringLiteral("none");
    }
    // Size 310 changed at 1700000000 s and 5 ns ends in "310:1700000000.5": the nanoseconds are
    // not padded, so this is no decimal fraction.
    return QStringLiteral("%1:%2:%3:%4.%5")
        .arg(st.st_dev)
        .arg(st.st_ino)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec);
}

} // namespace gallopa
