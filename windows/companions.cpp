// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/companions.h"

#include "windows/preferences.h"
#include "windows/screen_fit.h"
#include "windows/twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>

namespace gallopa {

namespace {

// Room left between a window and what it keeps clear of, at scale 1.
constexpr int kGapPixels = 4;
// A frame that stands within this of where the game put it was not moved by the player:
// window managers round a frame's place by a pixel or so.
constexpr int kMovedPixels = 3;

QRect Grown(const QRect& r, int by) {
    return r.adjusted(-by, -by, by, by);
}

} // namespace

Companions::Companions(QWidget& raceWindow) : QObject(&raceWindow), raceWindow_(raceWindow) {
    setObjectName(QStringLiteral("companions"));
}

Companions::~Companions() {
    for (const Companion& c : windows_) {
        delete c.window.data();
    }
}

QWidget* Companions::find(const QString& kind) const {
    for (const Companion& c : windows_) {
        if (c.window && c.window->objectName() == kind && c.window->isVisible()) {
            return c.window.data();
        }
    }
    return nullptr;
}

void Companions::place(QWidget& window, Placement placement) {
    if (placement == Placement::AsBuilt) {
        return;
    }
    const QScreen* screen = raceWindow_.screen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize frame = window.size().grownBy(FrameEstimateFor(&window));
    const int gap = ScaledPixels(kGapPixels);
    QList<QRect> sights;
    for (const QRect& r : sights_ ? sights_(placement) : QList<QRect>()) {
        sights.append(Grown(r, gap));
    }
    QPoint at;
    if (placement == Placement::ClearOfTheRaceButtons) {
        at = ClearPlace(QRect(window.pos(), frame), sights, area).topLeft();
    } else {
        const QSettings preferences(PreferencesPath(), QSettings::IniFormat);
        const QVariant kept = preferences.value(CompanionPlacePreference(window.objectName()));
        if (kept.canConvert<QPoint>()) {
            // Where the player put it, kept on this screen.
            at = FitFrame(QRect(kept.toPoint(), frame), frame, area).topLeft();
        } else {
            // The other windows beside the track are kept clear of as well.
            for (const Companion& c : windows_) {
                if (c.window && c.window->isVisible() && c.placement == Placement::BesideTheTrack) {
                    sights.append(Grown(c.window->frameGeometry(), gap));
                }
            }
            // Beside the race window, off it, where the screen has room; else over the
            // track, as close to its right-hand side as the controls leave room for.
            const QRect race = raceWindow_.frameGeometry();
            const QRect wanted(QPoint(race.right() + 1 + gap, race.top()), frame);
            const QList<QRect> offTheRace = sights + QList<QRect>{Grown(race, gap)};
            QRect placed = ClearPlace(wanted, offTheRace, area);
            if (CoversAny(placed, offTheRace)) {
                placed = ClearPlace(wanted, sights, area);
            }
            at = placed.topLeft();
        }
    }
    // Not yet made: the frame goes there once the window manager has framed it.
    window.move(at);
}

void Companions::adopt(QWidget& window, Placement placement) {
    std::erase_if(windows_, [](const Companion& c) { return c.window.isNull(); });
    windows_.push_back({&window, placement, window.pos()});
    if (placement == Placement::BesideTheTrack) {
        window.installEventFilter(this);
    }
    // On the race window's screen, and the window manager told whose it is before it is
    // first mapped: the native windows are made now for that.
    window.setScreen(raceWindow_.screen());
    raceWindow_.winId();
    window.winId();
    window.windowHandle()->setTransientParent(raceWindow_.windowHandle());
}

bool Companions::eventFilter(QObject* watched, QEvent* event) {
    // Closed where the player moved it: it opens there again, in this game and the next.
    if (event->type() == QEvent::Hide && !event->spontaneous()) {
        for (const Companion& c : windows_) {
            if (c.window == watched &&
                (c.window->pos() - c.placedAt).manhattanLength() > kMovedPixels) {
                QSettings preferences(PreferencesPath(), QSettings::IniFormat);
                preferences.setValue(CompanionPlacePreference(c.window->objectName()),
                                     c.window->pos());
            }
        }
    }
    return QObject::eventFilter(watched, event);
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
    std::vector<QPointer<QWidget>> open;
    for (const Companion& c : windows_) {
        open.push_back(c.window);
    }
    for (const QPointer<QWidget>& window : open) {
        if (window && window->isVisible()) {
            window->close();
        }
    }
}

} // namespace gallopa
