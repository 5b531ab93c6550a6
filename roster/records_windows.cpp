#include "roster/records_windows.h"

#include "core/file_error.h"
#include "core/game_state.h"
#include "core/prompter.h"
#include "core/twips.h"
#include "roster/records.h"

#include <QFont>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace gallopa {

namespace {

// Both windows were laid out at one size and are shown a little larger: the corner is
// where the designed size would be centred, the window then grows to the right and
// downwards from there.
void placeWindow(QWidget* window, int designedWidth, int designedHeight, int workingWidth,
                 int workingHeight) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    window->move(area.left() + (area.width() - TwipsToPixels(designedWidth)) / 2,
                 area.top() + (area.height() - TwipsToPixels(designedHeight)) / 2);
    window->setFixedSize(ClientSizeForWindow(workingWidth, workingHeight));
}

QListWidget* makeList(QWidget* parent, const char* name, const QRect& where) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setGeometry(where);
    return list;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& where) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(where);
    return button;
}

QStringList entriesOf(const QListWidget* list) {
    QStringList entries;
    entries.reserve(list->count());
    for (int i = 0; i < list->count(); ++i) {
        entries.append(list->item(i)->text());
    }
    return entries;
}

// Fills the list from the file in file order and writes the file back from the list,
// which puts every line of a hand-edited file into the quoted form. A file that cannot
// be read leaves the list empty; one that cannot be written leaves it as read.
void loadHistory(Game& game, HistoryFile file, QListWidget* list) {
    QStringList entries;
    try {
        entries = ReadHistory(game, file);
    } catch (const FileError& e) {
        Warn(game.prompter(), e.text());
        return;
    }
    list->addItems(entries);
    try {
        WriteHistory(game, file, entriesOf(list));
    } catch (const FileError& e) {
        Warn(game.prompter(), e.text());
    }
}

} // namespace

WinnersWindow::WinnersWindow(Game& game, QWidget* parent) : QDialog(parent), game_(game) {
    setObjectName(QStringLiteral("frmPast"));
    setWindowTitle(QStringLiteral("過去の勝ち馬"));
    setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
    placeWindow(this, 4845, 5940, 4935, 6360);

    // Created in tab order, so the focus chain starts at 閉じる, the default button.
    cmdclose_ =
        makeButton(this, "cmdclose", QStringLiteral("閉じる"), TwipsRect(3240, 120, 1455, 495));
    cmddel2_ =
        makeButton(this, "cmddel2", QStringLiteral("記録消去"), TwipsRect(3240, 720, 1455, 495));
    lstPast_ = makeList(this, "lstPast", TwipsRect(120, 120, 3015, 5700));
    cmdclose_->setDefault(true);
    cmdclose_->setFocus();

    connect(cmdclose_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmddel2_, &QPushButton::clicked, this, &WinnersWindow::clearRecords);

    loadHistory(game_, HistoryFile::Winners, lstPast_);
}

void WinnersWindow::clearRecords() {
    // No confirmation: the player asked for exactly this.
    try {
        ClearWinners(game_);
    } catch (const FileError& e) {
        Warn(game_.prompter(), e.text());
        return;
    }
    // The heading is in the file but shows only from the next opening on.
    lstPast_->clear();
}

MemorialWindow::MemorialWindow(Game& game, QWidget* parent) : QDialog(parent), game_(game) {
    setObjectName(QStringLiteral("frmMemorial"));
    setWindowTitle(QStringLiteral("過去の馬の記録"));
    setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
    placeWindow(this, 8055, 3225, 8145, 3645);

    // Created in tab order: the list first, then 閉じる and 選択削除.
    lstpast_ = makeList(this, "lstpast", TwipsRect(120, 120, 6255, 3000));
    cmdclose_ =
        makeButton(this, "cmdclose", QStringLiteral("閉じる"), TwipsRect(6480, 120, 1455, 495));
    cmddel_ =
        makeButton(this, "cmddel", QStringLiteral("選択削除"), TwipsRect(6480, 720, 1455, 495));
    cmdclose_->setDefault(true);
    lstpast_->setFocus();

    connect(cmdclose_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmddel_, &QPushButton::clicked, this, &MemorialWindow::deleteSelected);

    loadHistory(game_, HistoryFile::Memorial, lstpast_);
}

void MemorialWindow::deleteSelected() {
    const QList<QListWidgetItem*> selected = lstpast_->selectedItems();
    if (selected.isEmpty()) {
        Warn(game_.prompter(), QStringLiteral("リストから選択されていません。"));
        return;
    }
    const int row = lstpast_->row(selected.front());
    // The file is written before the entry leaves the list, so after a failed write
    // the list still shows what the memorial holds.
    try {
        RemoveMemorialEntry(game_, entriesOf(lstpast_), row);
    } catch (const FileError& e) {
        Warn(game_.prompter(), e.text());
        return;
    }
    delete lstpast_->takeItem(row);
    // Nothing stays selected, so a second press never deletes a neighbour the
    // player did not pick.
    lstpast_->clearSelection();
}

void ShowWinners(Game& game, QWidget* parent) {
    WinnersWindow window(game, parent);
    window.exec();
}

void ShowMemorial(Game& game, QWidget* parent) {
    MemorialWindow window(game, parent);
    window.exec();
}

} // namespace gallopa
