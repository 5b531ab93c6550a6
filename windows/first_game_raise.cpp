// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/first_game_raise.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/stat.h>

namespace gallopa {

namespace {

// One line each way: the second start asks, the game answers once its window is forward.
constexpr QByteArrayView kAsk = "raise\n";
constexpr QByteArrayView kAnswer = "raised\n";
// Long enough for a game busy drawing a card; a second start never hangs on a game that
// does not answer.
constexpr int kWaitMs = 2000;

QString RuntimeFolder() {
    const QString set = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!set.isEmpty() && QDir::isAbsolutePath(set)) {
        return set;
    }
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

} // namespace

QString FirstGameSocketPath(const QDir& folder) {
    const QByteArray path = QFile::encodeName(folder.absolutePath());
    struct stat st {};
    // A folder the system cannot tell about is told by its path, made canonical.
    const QByteArray identity =
        ::stat(path.constData(), &st) == 0
            ? QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino))
            : QFile::encodeName(folder.canonicalPath());
    const QByteArray hash =
        QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(32);
    return RuntimeFolder() + QStringLiteral("/gallopa-") + QString::fromLatin1(hash);
}

SecondStartListener::SecondStartListener(const QDir& folder, QObject* parent) : QObject(parent) {
    const QString path = FirstGameSocketPath(folder);
    // This game holds the folder's lock: a socket of that name was left by a game that
    // was killed, and no other game can be listening on it.
    QLocalServer::removeServer(path);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    // Without it a second start only explains itself, as it always did.
    server_.listen(path);
    connect(&server_, &QLocalServer::newConnection, this, &SecondStartListener::answer);
}

void SecondStartListener::answer() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                return;
            }
            if (socket->readLine() == kAsk) {
                BringForward(window_);
                socket->write(kAnswer.data(), kAnswer.size());
            }
            socket->disconnectFromServer();
        });
    }
}

bool BringFirstGameForward(const QDir& folder) {
    QLocalSocket socket;
    socket.connectToServer(FirstGameSocketPath(folder));
    if (!socket.waitForConnected(kWaitMs)) {
        return false;
    }
    socket.write(kAsk.data(), kAsk.size());
    if (!socket.waitForBytesWritten(kWaitMs)) {
        return false;
    }
    while (!socket.canReadLine() && socket.waitForReadyRead(kWaitMs)) {
    }
    return socket.readLine() == kAnswer;
}

void BringForward(QWidget* window) {
    if (window) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    }
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) {
        modal->raise();
        modal->activateWindow();
    }
}

} // namespace gallopa
