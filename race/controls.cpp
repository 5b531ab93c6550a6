/*
 * Creates labels and buttons at positions given in twips and gives windows their fixed size, place
 * and icon. The controls get their geometry through TwipsRect, while a window's outer size is
 * first reduced to a client size. A window should have its final size before it is centred, since
 * centring measures the frame as it is at that moment.
 */
#include "race/controls.h"

#include "core/twips.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

namespace gallopa {

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                  int width, int height, LabelStyle style) {
    // The parent widget owns and deletes the label; with a null parent the caller does.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(TwipsRect(left, top, width, height));
    label->setAlignment(style.alignment);
    // A border takes precedence over transparency. LabelStyle starts with transparent set, so
    // asking for a border alone is enough to get the white background.
    if (style.border) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setAutoFillBackground(true);
        QPalette p = label->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 255));
        p.setColor(QPalette::WindowText, QColor(0, 0, 0));
        label->setPalette(p);
    } else if (style.transparent) {
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setAutoFillBackground(false);
    }
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, int left,
                        int top, int width, int height) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(TwipsRect(left, top, width, height));
    // In a dialog Qt makes push buttons auto-default, and Enter would then press the one with the
    // focus.
    button->setAutoDefault(false);
    return button;
}

void FixWindowSize(QWidget* window, int widthTwips, int heightTwips) {
    window->setFixedSize(ClientSizeForWindow(widthTwips, heightTwips));
}

void CentreOnScreen(QWidget* window) {
    // With no screen at all the window stays where it is.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    // The area's own origin is added because a second screen need not start at 0: for an area 1920
    // wide starting at x = 1920, a window 800 wide goes to 1920 + 560 = 2480.
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
}

QIcon GameIcon() {
    QIcon icon;
    for (int size : {32, 48, 64, 128}) {
        icon.addFile(QStringLiteral(":/assets/icon%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace gallopa
