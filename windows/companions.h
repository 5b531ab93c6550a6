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
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace gallopa {

class Companions : public QObject {
    Q_OBJECT
public:
    explicit Companions(QWidget& raceWindow);
    // Every companion still there goes with the registry, closed or not: each works on
    // the game, which does not outlive the race window.
    ~Companions() override;

    QWidget& raceWindow() const { return raceWindow_; }

    // The open window of a kind, or null. One that was closed no longer counts, even while
    // it is still on its way out.
    QWidget* find(const QString& kind) const;
    template <typename W> W* find(const QString& kind) const {
        return qobject_cast<W*>(find(kind));
    }

    // The window of its kind brought to the front, built by `build()` first when none is
    // open: a window named `kind`, made for no parent, that deletes itself once it is
    // closed and done with (Qt::WA_DeleteOnClose, or later when it has work to finish).
    template <typename W, typename Build> W* show(const QString& kind, Build build) {
        W* window = find<W>(kind);
        if (!window) {
            window = build();
            adopt(*window);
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

private:
    void adopt(QWidget& window);
    static void bringForward(QWidget& window);

    QWidget& raceWindow_;
    std::vector<QPointer<QWidget>> windows_;
};

} // namespace gallopa
