// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A second start on a game folder where a game already plays brings that game forward, as
// desktop programs do: the game that holds the folder listens on a local socket named by
// the folder, and the second start, refused the folder, asks it to raise and activate its
// race window before it ends. The socket lives in the player's runtime folder, never in
// the game folder: the second start still changes no file.

#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <sys/types.h>

class QSocketNotifier;

namespace gallopa {

// The socket of the game on `folder`, in $XDG_RUNTIME_DIR: named by the folder's identity
// on the disk (its device and inode, hashed), so every path to one folder finds the same
// game and two folders never share one.
QString FirstGameSocketPath(const QDir& folder);

// In the game that holds the folder, for as long as it plays there; the socket goes with
// it.
class SecondStartListener : public QObject {
    Q_OBJECT
public:
    explicit SecondStartListener(const QDir& folder, QObject* parent = nullptr);
    ~SecondStartListener() override;

    // The window a second start brings forward: the race window, once it is built. Until
    // then (or over it) whatever box holds the player comes forward.
    void setWindow(QWidget* window) { window_ = window; }

    bool listening() const { return fd_ >= 0; }

private:
    void acceptSecondStarts();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    // The socket's name and the file bound there, so that the file removed at the end is
    // the one this game made.
    QByteArray path_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    QPointer<QWidget> window_;
};

// In a second start that the folder's lock refused: asks the game playing there to bring
// its window forward, waiting a moment for its answer, never long. True when it did.
bool BringFirstGameForward(const QDir& folder);

// The game's window raised, restored if minimised, and activated; a window that holds
// the player over it comes to the front last, as it has the keyboard.
void BringForward(QWidget* window);

} // namespace gallopa
