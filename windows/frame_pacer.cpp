// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/frame_pacer.h"

#include <QScreen>

#include <algorithm>
#include <cmath>

namespace gallopa {

// Requests run the work at once or arm one timer for the rest of the interval; both paths end in
// serve(), which restarts the clock.
FramePacer::FramePacer(std::function<void()> work, int intervalMs, QObject* parent)
    : QObject(parent), work_(std::move(work)), intervalMs_(std::max(1, intervalMs)) {
    late_.setSingleShot(true);
    late_.setTimerType(Qt::PreciseTimer);
    connect(&late_, &QTimer::timeout, this, &FramePacer::serve);
}

void FramePacer::request() {
    if (late_.isActive()) {
        return;
    }
    const qint64 since = sinceServed_.isValid() ? sinceServed_.elapsed() : intervalMs_;
    if (since >= intervalMs_) {
        serve();
    } else {
        // With an interval of 16 and 5 ms gone, this waits 11.
        late_.start(static_cast<int>(intervalMs_ - since));
    }
}

void FramePacer::serveNow() {
    // A wait left running would do the work a second time.
    late_.stop();
    serve();
}

void FramePacer::serve() {
    // Restarted before the work, so the work's own duration counts towards the interval.
    sinceServed_.start();
    work_();
}

int FrameIntervalMs(const QScreen* screen) {
    const double hz = screen && screen->refreshRate() >= 1.0 ? screen->refreshRate() : 60.0;
    // 144 Hz gives 6; above 1000 Hz the floor is 0, raised to 1.
    return std::max(1, static_cast<int>(std::floor(1000.0 / hz)));
}

} // namespace gallopa
