// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Work that only the screen sees, done at most once per display frame. The race at its
// fastest steps far more often than a screen shows frames; moving the runner pictures on
// every step would repaint the track for frames nobody sees. A request after a quiet
// frame is served at once, so a race at the usual speeds shows every step the moment it
// is taken; requests that crowd into one frame are served once, at its end, with
// whatever stands then.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class QScreen;

namespace gallopa {

class FramePacer : public QObject {
    Q_OBJECT
public:
    FramePacer(std::function<void()> work, int intervalMs, QObject* parent);

    // The work is wanted: now, or at the end of the current frame.
    void request();
    // The work done now, and none left waiting.
    void serveNow();
    int intervalMs() const { return intervalMs_; }

private:
    void serve();

    std::function<void()> work_;
    const int intervalMs_;
    QElapsedTimer sinceServed_;
    QTimer late_;
};

// One frame of the screen in whole milliseconds, rounded down so no frame is skipped:
// 16 at 60 Hz; a screen that does not say is taken as 60 Hz.
int FrameIntervalMs(const QScreen* screen);

} // namespace gallopa
