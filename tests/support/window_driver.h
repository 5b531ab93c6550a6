// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How a window test reaches the game's windows: controls by the names the game gives
// them, the captions a player reads, and the one driver of modal windows.

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace gallopa::test {

template <typename T = QWidget> T* Find(const QObject* root, const QString& name) {
    return root->findChild<T*>(name);
}
inline QLabel* Label(const QObject* root, const QString& name) {
    return Find<QLabel>(root, name);
}
inline QPushButton* Button(const QObject* root, const QString& name) {
    return Find<QPushButton>(root, name);
}
inline QAction* Action(const QObject* root, const QString& name) {
    return root->findChild<QAction*>(name);
}
// The caption of a label or a button, or a text saying there is no such control.
QString Text(const QObject* root, const QString& name);
// The shown top-level window of that name, such as a view a menu entry opened; or null.
QWidget* ShownWindow(const QString& name);
// A mouse click on the named button, as the player makes it; a missing button fails.
void Click(const QObject* root, const QString& name);
// The focus chain as Tab walks it, by name: the controls that take focus by Tab.
QStringList TabOrder(QWidget* window);

// Runs `drive` on the modal window as soon as it is up, so that a test can call a
// function that blocks in a modal window or a message box. A failed check inside
// `drive` closes the window, so the test reports instead of waiting on it for ever; a
// driver whose window never came is dropped when the next test function starts.
void WhenModal(std::function<void(QWidget*)> drive);

} // namespace gallopa::test
