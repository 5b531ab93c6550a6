// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/window_driver.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace gallopa::test {

// Lets a test read and drive windows by object name, even those that block their caller. WhenModal
// starts a polling timer before the blocking call; the modal window's own event loop then fires
// it, and the callback hands the window to `drive`.
QString Text(const QObject* root, const QString& name) {
    if (const QLabel* l = Label(root, name)) {
        return l->text();
    }
    if (const QPushButton* b = Button(root, name)) {
        return b->text();
    }
    return QStringLiteral("<no control %1>").arg(name);
}

QWidget* ShownWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

void Click(const QObject* root, const QString& name) {
    QPushButton* b = Button(root, name);
    QVERIFY2(b, qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton);
}

QStringList TabOrder(QWidget* window) {
    QStringList names;
    // The focus chain is a ring, so the walk ends on coming back to `window`, which is not listed
    // itself.
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->objectName().isEmpty()) {
            names.append(w->objectName());
        }
    }
    return names;
}

void WhenModal(std::function<void(QWidget*)> drive) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(1);
    const QByteArray test = QTest::currentTestFunction();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, drive, test] {
        if (test != QTest::currentTestFunction()) {
            poll->deleteLater();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            return;
        }
        // Stopped before `drive`, which may run an event loop where another tick would drive a
        // window twice.
        poll->stop();
        poll->deleteLater();
        drive(modal);
        // The pointer is compared before use, since `drive` may already have closed the window.
        if (QTest::currentTestFailed() && QApplication::activeModalWidget() == modal) {
            modal->close();
        }
    });
    poll->start();
}

} // namespace gallopa::test
