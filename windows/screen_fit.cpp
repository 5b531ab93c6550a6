// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/screen_fit.h"

#include "windows/preferences.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace gallopa {

namespace {

void FitOnScreen(QWidget* window) {
    // A maximised window is the window manager's to place.
    if (window->windowState() &
        (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
        return;
    }
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const bool framed = !KnownFrameOf(window).isNull();
    const QMargins margins = FrameEstimateFor(window);
    // A window placed before it was first shown stands where its frame is to go.
    const QRect frame(window->pos(), window->size().grownBy(margins));
    const QSize smallest = window->minimumSize().grownBy(margins);
    const QRect fitted = FitFrame(frame, smallest, screen->availableGeometry());
    if (fitted == frame) {
        return;
    }
    window->resize(fitted.size().shrunkBy(margins));
    // A dialog that has not been placed is placed by Qt over its parent as it shows, and
    // kept on the screen there; one placed by the game is moved here. Until the window
    // manager has framed it, a window is moved by its client area: it goes where the
    // frame it is likely to get keeps inside the fitted place.
    if (window->testAttribute(Qt::WA_Moved)) {
        window->move(framed ? fitted.topLeft()
                            : fitted.topLeft() + QPoint(margins.left(), margins.top()));
    }
}

class ScreenFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window shown again by the window manager (after being minimised) stays
        // where the player left it. The race window is placed as it is built: at a scale
        // that fits the screen, or where the player left it last time.
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
                !qobject_cast<QMainWindow*>(widget)) {
                FitOnScreen(widget);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QMargins KnownFrameOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

QMargins FrameEstimateFor(const QWidget* window) {
    if (const QMargins known = KnownFrameOf(window); !known.isNull()) {
        return known;
    }
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible() && qobject_cast<const QMainWindow*>(top)) {
            if (const QMargins known = KnownFrameOf(top); !known.isNull()) {
                return known;
            }
        }
    }
    return kFrameEstimate;
}

bool CoversAny(const QRect& frame, const QList<QRect>& rects) {
    return std::any_of(rects.begin(), rects.end(),
                       [&frame](const QRect& r) { return frame.intersects(r); });
}

QRect ClearPlace(const QRect& wanted, const QList<QRect>& keepClear, const QRect& area) {
    // Three steps aside reach a corner between two rectangles and out of a third: the
    // windows beside the track meet a few controls at a time, never a maze.
    constexpr int kSteps = 3;
    const QRect start = FitFrame(wanted, wanted.size(), area);
    auto covered = [&keepClear](const QRect& frame) {
        qint64 total = 0;
        for (const QRect& r : keepClear) {
            const QRect both = frame.intersected(r);
            total += qint64(both.width()) * both.height();
        }
        return total;
    };
    auto distance = [&start](const QRect& frame) {
        return (frame.topLeft() - start.topLeft()).manhattanLength();
    };
    QList<QRect> tried{start};
    QList<QRect> step{start};
    for (int n = 0; n < kSteps && !step.isEmpty(); ++n) {
        QList<QRect> next;
        for (const QRect& frame : step) {
            for (const QRect& r : keepClear) {
                if (!frame.intersects(r)) {
                    continue;
                }
                for (const QPoint to : {QPoint(r.left() - frame.width(), frame.top()),
                                        QPoint(r.right() + 1, frame.top()),
                                        QPoint(frame.left(), r.top() - frame.height()),
                                        QPoint(frame.left(), r.bottom() + 1)}) {
                    const QRect moved = FitFrame(QRect(to, frame.size()), frame.size(), area);
                    if (!tried.contains(moved)) {
                        tried.append(moved);
                        next.append(moved);
                    }
                }
            }
        }
        step = next;
    }
    // The clear place nearest to where the window wanted to be; else the least covered,
    // nearest first among equals.
    return *std::min_element(tried.begin(), tried.end(), [&](const QRect& a, const QRect& b) {
        return std::pair(covered(a), distance(a)) < std::pair(covered(b), distance(b));
    });
}

QRect FitFrame(const QRect& frame, QSize smallest, const QRect& area) {
    if (area.contains(frame)) {
        return frame;
    }
    const QSize size = frame.size().boundedTo(area.size()).expandedTo(smallest);
    auto into = [](int at, int length, int start, int room) {
        return std::max(start, std::min(at, start + room - length));
    };
    return QRect(into(frame.x(), size.width(), area.x(), area.width()),
                 into(frame.y(), size.height(), area.y(), area.height()), size.width(),
                 size.height());
}

void KeepWindowsOnScreen(QApplication& application) {
    application.installEventFilter(new ScreenFitter(&application));
}

void RestoreRaceWindowGeometry(QWidget& window) {
    const QSettings preferences(PreferencesPath(), QSettings::IniFormat);
    const QByteArray kept = preferences.value(kRaceWindowGeometryPreference).toByteArray();
    // One that cannot be read, from a damaged file, is passed over: the window stays
    // where it opened.
    if (!kept.isEmpty()) {
        window.restoreGeometry(kept);
    }
}

void KeepRaceWindowGeometry(const QWidget& window) {
    QSettings preferences(PreferencesPath(), QSettings::IniFormat);
    preferences.setValue(kRaceWindowGeometryPreference, window.saveGeometry());
}

} // namespace gallopa
