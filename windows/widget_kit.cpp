// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/widget_kit.h"

#include "assets/assets.h"
#include "game/words/window_words.h"
#include "windows/twips.h"

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QIconEngine>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScreen>

#include <cmath>
#include <optional>

namespace gallopa {

namespace {
// Builds the controls of the game's windows and gives them their places, captions, colours, icon
// and font. The Make functions run each control through place(), whose object name is later the
// key by which ShowControlTexts finds its words, so a control must be named before its window is
// worded. Places and fonts read the layout scale when they are made, so that scale has to be set
// first. Beside these stand helpers for contrast and pixel art, and a style that puts off reading
// two icons.
template <typename Control>
Control* place(Control* control, const QString& name, int left, int top, int width, int height) {
    control->setObjectName(name);
    control->setGeometry(TwipsRect(left, top, width, height));
    // Keeps what rounding loses: at scale 0.5, a left of 100 twips becomes 3 pixels, and 3 pixels
    // turned back would give only 90 twips.
    control->setProperty(kTwipsProperty, QRect(left, top, width, height));
    return control;
}

// The size is passed in rather than read from the window, so a caller can centre by a size the
// window doesn't have. The area's origin is added because a second screen need not start at 0: in
// an area 1920 wide starting at x 1920, a width of 800 lands at 1920 + 560 = 2480.
void centre(QWidget* window, QSize size) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
}
} // namespace

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                  int width, int height, LabelStyle style) {
    auto* label = place(new QLabel(text, parent), name, left, top, width, height);
    label->setAlignment(style.alignment);
    // The border is tested first because `transparent` is true by default: a style that only asks
    // for a border still gets its opaque white ground.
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
                        int top, int width, int height, EnterPresses enter) {
    auto* button = place(new QPushButton(text, parent), name, left, top, width, height);
    // Set either way, because a push button inside a dialog is auto-default from the start and
    // would take Enter whenever it has the focus.
    button->setAutoDefault(enter == EnterPresses::FocusedButton);
    return button;
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, const QString& text, int left, int top,
                       int width, int height) {
    return place(new QLineEdit(text, parent), name, left, top, width, height);
}

QListView* MakeList(QWidget* parent, const QString& name, QAbstractItemModel* entries, int left,
                    int top, int width, int height) {
    auto* list = place(new QListView(parent), name, left, top, width, height);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every entry is one line in the window's font, so the view measures one row
    // instead of every line of a long list.
    list->setUniformItemSizes(true);
    // The view doesn't take ownership of the model; the caller keeps `entries` alive as long as
    // the list shows it.
    list->setModel(entries);
    return list;
}

void FixWindowSize(QWidget* window, int widthTwips, int heightTwips) {
    // At scale 1, an outer size of 6000 by 4500 twips is 400 by 300 pixels, which leaves a client
    // area of 398 by 278.
    window->setFixedSize(ClientSizeForWindow(widthTwips, heightTwips));
}

void CentreOnScreen(QWidget* window) {
    centre(window, window->frameGeometry().size());
}

void CentreOnScreen(QWidget* window, int widthTwips, int heightTwips) {
    centre(window, QSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips)));
}

void PaintTextOverTrack(QWidget* track) {
    // Set on the track, the colours reach every label on it; the buttons paint their
    // captions in the button colours, which stay the desktop's.
    QPalette p = track->palette();
    // Children inherit these roles unless they set their own, as the bordered labels of MakeLabel
    // do.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        p.setColor(role, QColor(kTextOverTrack));
    }
    track->setPalette(p);
}

double ContrastRatio(QColor a, QColor b) {
    auto luminance = [](QColor c) {
        // Undoes the sRGB curve of one channel, since luminances add up only in linear light: 0.5
        // becomes about 0.21.
        auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter. Black on white
    // gives 1.05 / 0.05 = 21, and the 0.05 keeps the divisor above zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool SmoothAtFactor(double devicePixelsPerPicturePixel) {
    // The tolerance absorbs floating-point error in a computed factor: 2.0000000001 still counts
    // as whole, 1.5 does not.
    return std::abs(devicePixelsPerPicturePixel - std::round(devicePixelsPerPicturePixel)) > 1e-6;
}

void DrawPixelArt(QPainter& painter, const QRect& target, const QPixmap& picture) {
    if (picture.isNull()) {
        return;
    }
    // Measured on the width alone, so the target has to keep the picture's aspect.
    const qreal factor = painter.device()->devicePixelRatioF() * target.width() *
                         picture.devicePixelRatioF() / picture.width();
    // Switched off as well as on, since the painter may arrive with the hint set; it stays as set
    // here after the call.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, SmoothAtFactor(factor));
    painter.drawPixmap(target, picture);
}

void ShowControlTexts(QWidget* window) {
    // The six bet windows are one window to the words: frmBet3 is frmBet.
    static const QRegularExpression frameDigit(QStringLiteral("\\d+$"));
    // objectName() returns a copy, so the window itself keeps its digits.
    const QString context = window->objectName().remove(frameDigit);
    if (const QString title = ControlText(context, {}); !title.isEmpty()) {
        window->setWindowTitle(title);
    }
    // The search reaches every level, so a menu entry, a child of its menu, gets its caption too.
    // Names without words are skipped and keep the text they have.
    for (QObject* child : window->findChildren<QObject*>()) {
        const QString name = child->objectName();
        if (name.isEmpty()) {
            continue;
        }
        const QString text = ControlText(context, name);
        if (text.isEmpty()) {
            continue;
        }
        // A control of another kind, such as a text box, matches none of these casts, so what the
        // player typed stays.
        if (auto* label = qobject_cast<QLabel*>(child)) {
            label->setText(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            button->setText(text);
        } else if (auto* menu = qobject_cast<QMenu*>(child)) {
            menu->setTitle(text);
        } else if (auto* action = qobject_cast<QAction*>(child)) {
            action->setText(text);
        }
    }
}

QIcon GameIcon() {
    // From the pictures as baked, not by file name: an icon given files asks every image
    // plugin what they are, and loads them all to ask.
    QIcon icon;
    for (int size : {32, 48, 64, 128}) {
        icon.addPixmap(QPixmap::fromImage(BakedPicture(QStringLiteral("icon%1").arg(size))));
    }
    return icon;
}

// The scale must be above zero, as Qt refuses a point size that isn't; 0.5 gives 4.5 points.
QFont GameFont(double scale) {
    QFont font(QStringLiteral("Noto Sans CJK JP"), 9);
    if (scale != 1.0) {
        font.setPointSizeF(9 * scale);
    }
    return font;
}

QFont GameFont() {
    return GameFont(LayoutScale());
}

namespace {

// An icon of the style, asked of it the first time it is drawn or measured.
class StyleIconWhenShown : public QIconEngine {
public:
    // Only stores the pointer: the style isn't owned and has to outlive the icon.
    StyleIconWhenShown(const QStyle* style, QStyle::StandardPixmap which)
        : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Answered without icon(), so that merely checking for an icon doesn't read it.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("gallopa-style-icon"); }
    // The copy takes along an icon already read; otherwise it asks the style itself when first
    // needed.
    QIconEngine* clone() const override { return new StyleIconWhenShown(*this); }

private:
    const QIcon& icon() {
        // An optional, not a null test on the icon, marks it as read: a style that answers with a
        // null icon isn't asked again.
        if (!icon_) {
            icon_ = style_->standardIcon(which_);
        }
        return *icon_;
    }

    const QStyle* style_;
    QStyle::StandardPixmap which_;
    std::optional<QIcon> icon_;
};

class GameStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton) {
            // The base style is handed over, not this one: asked through this override, the icon
            // would yield another deferred icon, without end. `option` and `widget` are left out,
            // as the style is asked only after this call has returned.
            return QIcon(new StyleIconWhenShown(baseStyle(), which));
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

QStyle* MakeGameStyle() {
    return new GameStyle;
}

} // namespace gallopa
