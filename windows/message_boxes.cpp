// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/message_boxes.h"

#include "game/words/window_words.h"
#include "windows/widget_kit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace gallopa {

namespace {
QMessageBox::Icon toIcon(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Exclamation:
        return QMessageBox::Warning;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

// The game's texts break lines with a lone carriage return; a label wants line feeds.
QString displayText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

// A box of the game: its title, icon and text as given, the text shown as it stands (a
// horse name is never taken for markup), and wide enough that the title bar shows the
// whole title (a short OK box would otherwise cut a horse's name to 「ギン…」).
void prepareBox(QMessageBox& box, const QString& text) {
    box.setObjectName(QStringLiteral("messageBox"));
    // The game's face at the game's scale: a box opened from a window shrunk to fit a
    // small screen shrinks with it.
    box.setFont(GameFont());
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(text));
    // Title bars mostly use a bold face; add room for the window icon and the buttons.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    constexpr int titleBarExtras = 96;
    const int titleWidth =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + titleBarExtras;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

// An open box wants the normal pointer even while the game is busy behind it.
class ArrowWhileOpen {
public:
    ArrowWhileOpen() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowWhileOpen() { QApplication::restoreOverrideCursor(); }
};
// はい and いいえ, and キャンセル when `cancel`; Escape answers the last of them.
Answer askQuestion(QWidget* parent, const QString& title, const QString& text, bool cancel) {
    QMessageBox box(QMessageBox::Question, title, QString(), QMessageBox::NoButton, parent);
    prepareBox(box, text);
    QPushButton* yes = box.addButton(YesButtonText(), QMessageBox::YesRole);
    QPushButton* no = box.addButton(NoButtonText(), QMessageBox::NoRole);
    QPushButton* last = cancel ? box.addButton(CancelButtonText(), QMessageBox::RejectRole) : no;
    box.setDefaultButton(yes);
    box.setEscapeButton(last);
    ArrowWhileOpen arrow;
    box.exec();
    if (box.clickedButton() == yes) {
        return Answer::Yes;
    }
    if (box.clickedButton() == no) {
        return Answer::No;
    }
    return Answer::Cancel;
}
} // namespace

void MessageBoxPrompter::showMessage(const QString& title, const QString& text, BoxIcon icon) {
    QMessageBox box(toIcon(icon), title, QString(), QMessageBox::NoButton, parent_);
    prepareBox(box, text);
    QPushButton* ok = box.addButton(OkButtonText(), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    ArrowWhileOpen arrow;
    box.exec();
}

Answer MessageBoxPrompter::askYesNoCancel(const QString& title, const QString& text) {
    return askQuestion(parent_, title, text, true);
}

Answer MessageBoxPrompter::askYesNo(const QString& title, const QString& text) {
    return askQuestion(parent_, title, text, false);
}

void MessageBoxPrompter::setBusy(bool busy) {
    if (busy) {
        if (busyDepth_++ == 0) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        QApplication::restoreOverrideCursor();
    }
}

} // namespace gallopa
