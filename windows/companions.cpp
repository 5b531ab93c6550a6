// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/companions.h"

#include <QWindow>

namespace gallopa {

Companions::Companions(QWidget& raceWindow) : QObject(&raceWindow), raceWindow_(raceWindow) {
    setObjectName(QStringLiteral("companions"));
}

Companions::~Companions() {
    for (const QPointer<QWidget>& window : windows_) {
        delete window.data();
    }
}

QWidget* Companions::find(const QString& kind) const {
    for (const QPointer<QWidget>& window : windows_) {
        if (window && window->objectName() == kind && window->isVisible()) {
            return window.data();
        }
    }
    return nullptr;
}

void Companions::adopt(QWidget& window) {
    std::erase_if(windows_, [](const QPointer<QWidget>& w) { return w.isNull(); });
    windows_.emplace_back(&window);
    // On the race window's screen, and the window manager told whose it is before it is
    // first mapped: the native windows are made now for that.
    window.setScreen(raceWindow_.screen());
    raceWindow_.winId();
    window.winId();
    window.windowHandle()->setTransientParent(raceWindow_.windowHandle());
}

void Companions::bringForward(QWidget& window) {
    if (window.isMinimized()) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    }
    window.show();
    window.raise();
    window.activateWindow();
}

int Companions::runModal(Companions* companions, QDialog* dialog) {
    const QPointer<QDialog> open(dialog);
    if (companions) {
        companions->adopt(*dialog);
    }
    // The race window may go while the player is in the dialog (the game ends behind it):
    // the registry takes the dialog with it, and exec() returns.
    const int result = dialog->exec();
    delete open.data();
    return result;
}

void Companions::close(const QString& kind) {
    if (QWidget* window = find(kind)) {
        window->close();
    }
}

void Companions::closeAll() {
    // A list of its own: a window's close handlers may open or close others.
    const std::vector<QPointer<QWidget>> open = windows_;
    for (const QPointer<QWidget>& window : open) {
        if (window && window->isVisible()) {
            window->close();
        }
    }
}

} // namespace gallopa
