// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/first_game_raise.h"

#include "game/files/descriptor.h"
#include "game/files/logging.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// A plain local socket rather than Qt's: the whole exchange is one line each way, too
// little to link Qt's network library for, which brings Kerberos and a proxy library along.

namespace gallopa {

namespace {

// One line each way: the second start asks, the game answers once its window is forward.
constexpr QByteArrayView kAsk = "raise\n";
constexpr QByteArrayView kAnswer = "raised\n";
// Long enough for a game busy drawing a card; a second start never hangs on a game that
// does not answer, and a game never keeps a second start that does not ask.
constexpr int kWaitMs = 2000;
// Second starts come one at a time, a player's clicks at most a few together.
constexpr int kWaitingSecondStarts = 8;
// Out of descriptors, the game stops taking second starts for a moment rather than spin.
constexpr int kOutOfDescriptorsPauseMs = 100;

QString RuntimeFolder() {
    const QString set = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!set.isEmpty() && QDir::isAbsolutePath(set)) {
        return set;
    }
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// The socket's address; none for a name the address cannot hold whole, which would
// otherwise be cut short and name another file.
std::optional<sockaddr_un> AddressOf(const QByteArray& path) {
    sockaddr_un address{};
    if (path.isEmpty() || path.contains('\0') ||
        path.size() >= qsizetype(sizeof address.sun_path)) {
        return std::nullopt;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

const sockaddr* AsSockaddr(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

// Until the descriptor is ready for `events` or the time is up; true when it is ready (or
// closed, which the next read or write tells).
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, int(deadline.remainingTime()));
        if (ready >= 0) {
            return ready > 0;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

// Writes the whole line, waiting for room until the deadline; never raises SIGPIPE for a
// peer that went away.
bool Send(int fd, QByteArrayView line, const QDeadlineTimer& deadline) {
    while (!line.isEmpty()) {
        const ssize_t sent = ::send(fd, line.data(), size_t(line.size()), MSG_NOSIGNAL);
        if (sent >= 0) {
            line = line.sliced(sent);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitFor(fd, POLLOUT, deadline)) {
                return false;
            }
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

enum class Reading { Waiting, Ended };

// Reads what has come of a line, without waiting, never past `length` bytes: the one line
// expected is that long, and anything longer is not it. Ended when the line is whole, or
// can never be (the peer is gone, the bytes ran out).
Reading ReadLine(int fd, QByteArray& line, qsizetype length) {
    while (line.size() < length && !line.endsWith('\n')) {
        char bytes[16];
        const size_t wanted =
            size_t(std::min<qsizetype>(qsizetype(sizeof bytes), length - line.size()));
        const ssize_t got = ::recv(fd, bytes, wanted, MSG_DONTWAIT);
        if (got > 0) {
            line.append(bytes, got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return Reading::Waiting;
        } else {
            return Reading::Ended;
        }
    }
    return Reading::Ended;
}

// One second start's connection in the first game. Its ask is read as it comes, so one
// that connects and says nothing holds up neither the game nor the next second start; it
// is let go when it has not asked in time.
class SecondStart : public QObject {
public:
    SecondStart(int fd, std::function<void()> raise, QObject* parent)
        : QObject(parent), fd_(fd), raise_(std::move(raise)), notifier_(fd, QSocketNotifier::Read) {
        connect(&notifier_, &QSocketNotifier::activated, this, &SecondStart::read);
        QTimer::singleShot(kWaitMs, this, &QObject::deleteLater);
    }

private:
    void read() {
        if (ReadLine(fd_.get(), line_, kAsk.size()) == Reading::Waiting) {
            return;
        }
        notifier_.setEnabled(false);
        if (line_ == kAsk) {
            raise_();
            // A fresh socket always has room for the answer: never wait for the peer here.
            Send(fd_.get(), kAnswer, QDeadlineTimer(0));
        }
        deleteLater();
    }

    Descriptor fd_;
    std::function<void()> raise_;
    QByteArray line_;
    QSocketNotifier notifier_;
};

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

SecondStartListener::SecondStartListener(const QDir& folder, QObject* parent)
    : QObject(parent), path_(QFile::encodeName(FirstGameSocketPath(folder))) {
    // Without the socket a second start only explains itself, as it always did.
    const std::optional<sockaddr_un> address = AddressOf(path_);
    if (!address) {
        qCWarning(lcLock,
                  "%s: too long a name for a socket; a second start will not bring "
                  "this game forward",
                  path_.constData());
        return;
    }
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // This game holds the folder's lock: a socket of that name was left by a game that
    // was killed, and no other game can be listening on it.
    ::unlink(path_.constData());
    struct stat st {};
    // The file takes the mode of the socket it is bound to, so it is the player's alone
    // from the moment it exists, whatever the umask.
    const bool made = socket.get() >= 0 && ::fchmod(socket.get(), S_IRUSR | S_IWUSR) == 0 &&
                      ::bind(socket.get(), AsSockaddr(*address), sizeof *address) == 0;
    if (!made || ::listen(socket.get(), kWaitingSecondStarts) != 0 ||
        ::lstat(path_.constData(), &st) != 0) {
        const int error = errno;
        if (made) {
            ::unlink(path_.constData());
        }
        qCWarning(lcLock, "%s: %s; a second start will not bring this game forward",
                  path_.constData(), std::strerror(error));
        return;
    }
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    fd_ = socket.release();
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SecondStartListener::acceptSecondStarts);
}

SecondStartListener::~SecondStartListener() {
    if (fd_ < 0) {
        return;
    }
    delete notifier_;
    ::close(fd_);
    // Only the file this game bound: whatever else came to stand under the name is not ours.
    struct stat st {};
    if (::lstat(path_.constData(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_) {
        ::unlink(path_.constData());
    }
}

void SecondStartListener::acceptSecondStarts() {
    for (;;) {
        const int accepted = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (accepted >= 0) {
            new SecondStart(
                accepted, [this] { BringForward(window_); }, this);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) {
            continue;
        }
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            notifier_->setEnabled(false);
            QTimer::singleShot(kOutOfDescriptorsPauseMs, notifier_,
                               [notifier = notifier_] { notifier->setEnabled(true); });
        }
        return;
    }
}

bool BringFirstGameForward(const QDir& folder) {
    const std::optional<sockaddr_un> address =
        AddressOf(QFile::encodeName(FirstGameSocketPath(folder)));
    if (!address) {
        return false;
    }
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0) {
        return false;
    }
    const QDeadlineTimer deadline(kWaitMs);
    while (::connect(socket.get(), AsSockaddr(*address), sizeof *address) != 0) {
        if (errno == EISCONN) {
            break;
        }
        // A game whose queue of second starts is full is asked again until the time is up.
        if (errno == EAGAIN && !deadline.hasExpired()) {
            ::poll(nullptr, 0, 10);
        } else if (errno != EINTR) {
            return false;
        }
    }
    if (!Send(socket.get(), kAsk, deadline)) {
        return false;
    }
    QByteArray line;
    while (ReadLine(socket.get(), line, kAnswer.size()) == Reading::Waiting) {
        if (!WaitFor(socket.get(), POLLIN, deadline)) {
            return false;
        }
    }
    return line == kAnswer;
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
