// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the window benchmarks share: a run of their own, away from the player's files,
// on the platform QT_QPA_PLATFORM names (offscreen when none), and the starter folder.

#include "game/files/game_folder.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdlib>

namespace gallopa::bench {

inline QTemporaryDir& Sandbox() {
    static QTemporaryDir dir;
    return dir;
}

// Before the QApplication: the preferences, the settings and the kept purse live in the
// run's own folder, and the offscreen platform's complaints about window hints it has no
// use for stay out of the figures' table.
inline void PrepareWindowRun() {
    for (const char* where : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        qputenv(where, QFile::encodeName(Sandbox().path()));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.contains(QLatin1String("does not support propagateSizeHints"))) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
    });
}

// A fresh starter game folder, made once for the run.
inline QString StarterFolder() {
    static const QString path = [] {
        const QString p = Sandbox().filePath(QStringLiteral("game"));
        if (!CreateStarterFolder(p)) {
            std::abort();
        }
        return p;
    }();
    return path;
}

inline QString SettingsPath() {
    return Sandbox().filePath(QStringLiteral("Gallopa2.INI"));
}

} // namespace gallopa::bench
