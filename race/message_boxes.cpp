/*
 * Shows the game's messages and questions as modal Qt boxes and keeps the busy pointer. Each box
 * blocks in exec() until it is answered, with its text converted to line feeds first. Boxes and
 * busy state share Qt's stack of override cursors: a box puts an arrow on top and takes it off
 * again, which brings back a wait cursor set by setBusy.
 */
#include "race/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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
    // The pairs must go first: replacing lone carriage returns before them would turn each "\r\n"
    // into two line feeds and show an empty line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

// An open box wants the normal pointer even while the game is busy behind it.
class ArrowWhileOpen {
public:
    // Qt stacks override cursors, so each push needs exactly one pop. Doing this in a constructor
    // and destructor keeps the pair together even if exec() is left by an exception.
    ArrowWhileOpen() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowWhileOpen() { QApplication::restoreOverrideCursor(); }
};
} // namespace

void MessageBoxPrompter::showMessage(const QString& title, const QString& text, BoxIcon icon) {
    QMessageBox box(toIcon(icon), title, displayText(text), QMessageBox::NoButton, parent_);
    box.setObjectName(QStringLiteral("messageBox"));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    ArrowWhileOpen arrow;
    box.exec();
}

Answer MessageBoxPrompter::askYesNoCancel(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, displayText(text), QMessageBox::NoButton,
                    parent_);
    box.setObjectName(QStringLiteral("messageBox"));
    QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Esc and the window's close button count as this button, so dismissing the question answers
    // Cancel.
    box.setEscapeButton(cancel);
    ArrowWhileOpen arrow;
    box.exec();
    if (box.clickedButton() == yes) {
        return Answer::Yes;
    }
    if (box.clickedButton() == no) {
        return Answer::No;
    }
    // Whatever is not clearly yes or no is taken as Cancel, the answer that commits to nothing.
    return Answer::Cancel;
}

// Busy sections may nest, and only the outermost one touches the cursor: for true, true, false,
// false it is set at the first call and restored at the last. A false at depth 0 is ignored, as it
// would otherwise pop a cursor set by someone else.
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
