// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/speech_switch.h"

#include "game/model/game_model.h"
#include "game/rules/commentary.h"
#include "windows/described_entry.h"
#include "windows/preferences.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QSettings>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace gallopa {

CommentarySwitch::CommentarySwitch(Game& game, QMenu* menu, VoiceMaker makeVoice,
                                   bool screenReaderRunning, const QString& missingEngine)
    : QObject(menu), game_(game), makeVoice_(std::move(makeVoice)),
      commentary_(new RaceCommentary(game, this)) {
    menu->addSeparator();
    entry_ = menu->addAction(QString());
    entry_->setObjectName(QStringLiteral("mnuJikkyou"));
    entry_->setCheckable(true);
    // Only an entry that says why it is disabled carries a tooltip; the same words are
    // its description for a screen reader, which reads no tooltip of a menu entry.
    menu->setToolTipsVisible(true);
    DescribeByStatusTip(entry_);
    connect(entry_, &QAction::triggered, this, &CommentarySwitch::choose);
    if (!missingEngine.isEmpty()) {
        disable(missingEngine);
        return;
    }
    const QVariant kept =
        QSettings(PreferencesPath(), QSettings::IniFormat).value(kCommentaryPreference);
    const bool on = kept.isValid() ? kept.toBool() : screenReaderRunning;
    entry_->setChecked(on);
    turn(on);
}

CommentarySwitch::~CommentarySwitch() {
    if (voice_) {
        game_.setSpeaker(nullptr);
    }
}

void CommentarySwitch::choose(bool on) {
    QSettings(PreferencesPath(), QSettings::IniFormat).setValue(kCommentaryPreference, on);
    turn(on);
}

void CommentarySwitch::turn(bool on) {
    if (!on) {
        game_.setSpeaker(nullptr);
        voice_.reset();
        return;
    }
    if (voice_) {
        return;
    }
    voice_ = makeVoice_();
    if (!voice_->trouble().isEmpty()) {
        disable(voice_->trouble());
        return;
    }
    connect(voice_.get(), &SpeechVoice::troubleFound, this, &CommentarySwitch::disable);
    game_.setSpeaker(voice_.get());
}

void CommentarySwitch::disable(const QString& why) {
    // The game plays on without a voice; the entry says why it cannot be switched on.
    game_.setSpeaker(nullptr);
    if (voice_) {
        // It may be the voice telling us, from inside its own signal.
        voice_.release()->deleteLater();
    }
    entry_->setChecked(false);
    entry_->setEnabled(false);
    entry_->setToolTip(why);
    entry_->setStatusTip(why);
}

namespace {
bool A11yStatus(QDBusConnection& bus, const QString& property) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.a11y.Status") << property;
    // A desktop without the accessibility bus answers at once; one that hangs must
    // not hold up the start for long.
    const QDBusMessage reply = bus.call(get, QDBus::Block, 1000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    return reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

// The desktop session a process belongs to, by what its environment says of it: the
// session bus and the runtime folder.
QList<QByteArray> sessionOf(const QList<QByteArray>& environment) {
    QList<QByteArray> session;
    for (const QByteArray name : {"DBUS_SESSION_BUS_ADDRESS=", "XDG_RUNTIME_DIR="}) {
        QByteArray found = name;
        for (const QByteArray& variable : environment) {
            if (variable.startsWith(name)) {
                found = variable;
                break;
            }
        }
        session.append(found);
    }
    return session;
}

// Orca started by hand (from a terminal, or a desktop without a screen-reader switch)
// leaves the accessibility bus's ScreenReaderEnabled as it was; its process tells. Only
// an Orca of this user and of this desktop session: one reading another session of the
// computer, or the desktop outside a test's own, is nothing to this game. Only this
// user's processes are asked their name (the owner of each is read from the one folder's
// entries, and a stranger's files are never opened).
bool OrcaRunning() {
    const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0) {
        return false;
    }
    DIR* entries = ::fdopendir(proc);
    if (!entries) {
        ::close(proc);
        return false;
    }
    const uid_t self = ::getuid();
    const QList<QByteArray> session =
        sessionOf({"DBUS_SESSION_BUS_ADDRESS=" + qgetenv("DBUS_SESSION_BUS_ADDRESS"),
                   "XDG_RUNTIME_DIR=" + qgetenv("XDG_RUNTIME_DIR")});
    bool found = false;
    while (const dirent* entry = ::readdir(entries)) {
        struct stat st {};
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9' ||
            ::fstatat(proc, entry->d_name, &st, 0) != 0 || st.st_uid != self) {
            continue;
        }
        const std::string path = std::string(entry->d_name) + "/comm";
        const int comm = ::openat(proc, path.c_str(), O_RDONLY | O_CLOEXEC);
        if (comm < 0) {
            continue;
        }
        char name[16];
        const ssize_t n = ::read(comm, name, sizeof name);
        ::close(comm);
        if (n != 5 || std::memcmp(name, "orca\n", 5) != 0) {
            continue;
        }
        QFile environment(QStringLiteral("/proc/%1/environ").arg(QLatin1String(entry->d_name)));
        if (environment.open(QIODevice::ReadOnly) &&
            sessionOf(environment.readAll().split('\0')) == session) {
            found = true;
            break;
        }
    }
    ::closedir(entries);
    return found;
}

} // namespace

bool ScreenReaderRunning() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // IsEnabled says only that some assistive technology may listen, and is on by
    // default on some desktops: it is no sign of a screen reader.
    return (bus.isConnected() && A11yStatus(bus, QStringLiteral("ScreenReaderEnabled"))) ||
           OrcaRunning();
}

CommentarySwitch* AddCommentaryEntry(Game& game, QMenu* menu) {
    // A choice the player made stands, so then nobody needs asking.
    const bool chosen =
        QSettings(PreferencesPath(), QSettings::IniFormat).contains(kCommentaryPreference);
    return new CommentarySwitch(
        game, menu, [] { return std::make_unique<DesktopVoice>(); },
        !chosen && ScreenReaderRunning(), MissingSpeechEngine());
}

} // namespace gallopa
