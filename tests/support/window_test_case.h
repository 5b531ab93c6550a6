#pragma once

// A GameTestCase that drives modal windows: whenModal() runs its function on the modal
// window as soon as it is up, so a test can call a Show/Open function that blocks.

#include "tests/support/game_test_case.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace gallopa::test {

class WindowTestCase : public GameTestCase {
protected:
    void endGame() {
        driver_.reset();
        GameTestCase::endGame();
    }

    void whenModal(std::function<void(QWidget*)> drive) {
        driver_ = std::make_unique<QTimer>();
        driver_->setInterval(5);
        connect(driver_.get(), &QTimer::timeout, this, [this, drive] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                driver_->stop();
                drive(modal);
                // A failed check returns early from `drive`; close the window so the
                // test reports instead of waiting on it for ever.
                if (QTest::currentTestFailed() && QApplication::activeModalWidget() == modal) {
                    modal->close();
                }
            }
        });
        driver_->start();
    }

    std::unique_ptr<QTimer> driver_;
};

} // namespace gallopa::test
