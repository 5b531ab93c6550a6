// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The race window's companions: every other window of the game, from the bet windows and
// the views of 「情報....」 to the manual, the history windows and the horse editor, lives
// here and nowhere else. Each is opened for the race window: the window manager is told it
// belongs to it (its transient parent), so it stays above the race window, comes to the
// front with it and goes down with it. There is one at a time of each kind, named by the
// window's object name (frmBet3, frmBaken), and they close and go with the race window.
// They are not the race window's children, so their controls (cmdOdds1, lblMoney) keep
// their names apart from the race window's own.

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace gallopa {

// Where a companion opens.
enum class Placement {
    // Where the window puts itself.
    AsBuilt,
    // Where the window puts itself, moved off the race buttons if it would cover them.
    ClearOfTheRaceButtons,
    // Beside the race window where the screen has room, else over the track clear of the
    // controls the race is followed by and of the other windows placed so; once the
    // player has moved it, where the player put it, kept in the game's preferences.
    BesideTheTrack,
};

class Companions : public QObject {
    Q_OBJECT
public:
    explicit Companions(QWidget& raceWindow);
    // Every companion still there goes with the registry, closed or not: each works on
    // the game, which does not outlive the race window.
    ~Companions() override;

    QWidget& raceWindow() const { return raceWindow_; }

    // The race window's controls a window placed so must leave in sight, in global
    // pixels; none until the race window says.
    using Sights = std::function<QList<QRect>(Placement)>;
    void setSights(Sights sights) { sights_ = std::move(sights); }

    // The open window of a kind, or null. One that was closed no longer counts, even while
    // it is still on its way out.
    QWidget* find(const QString& kind) const;
    template <typename W> W* find(const QString& kind) const {
        return qobject_cast<W*>(find(kind));
    }

    // The window of its kind brought to the front, built by `build()` first when none is
    // open: a window named `kind`, made for no parent, that deletes itself once it is
    // closed and done with (Qt::WA_DeleteOnClose, or later when it has work to finish).
    template <typename W, typename Build>
    W* show(const QString& kind, Build build, Placement placement = Placement::AsBuilt) {
        W* window = find<W>(kind);
        if (!window) {
            window = build();
            place(*window, placement);
            adopt(*window, placement);
        }
        bringForward(*window);
        return window;
    }

    // A window that holds the player until it is closed (the horse editor, the history
    // windows): shown for the race window whose companions these are, run, and gone once
    // closed. With no companions (a window tried on its own) it is shown alone.
    static int runModal(Companions* companions, QDialog* dialog);

    void close(const QString& kind);
    // Every open companion, as the race window closes.
    void closeAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Companion {
        QPointer<QWidget> window;
        Placement placement = Placement::AsBuilt;
        // Where the game put its frame, to tell whether the player has moved it since.
        QPoint placedAt;
    };

    // Before the window has a native window: its frame goes where it is moved.
    void place(QWidget& window, Placement placement);
    void adopt(QWidget& window, Placement placement = Placement::AsBuilt);
    static void bringForward(QWidget& window);

    QWidget& raceWindow_;
    Sights sights_;
    std::vector<Companion> windows_;
};

} // namespace gallopa
