#include "roster/records_windows.h"

#include "core/file_error.h"
#include "core/game_state.h"
#include "core/prompter.h"
#include "core/twips.h"
#include "roster/history_list.h"
#include "roster/records.h"

#include <QFont>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QListView>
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

QListView* makeList(QWidget* parent, const char* name, const QRect& where, HistoryList* entries) {
    auto* list = new QListView(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every entry is one line in the window's font, so the view measures one row
    // instead of every line of a long history.
    list->setUniformItemSizes(true);
    list->setModel(entries);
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

// A file that cannot be read leaves the list empty; one that cannot be written back
// leaves it as read.
void loadHistory(Game& game, HistoryFile file, HistoryList& entries) {
    try {
        LoadHistory(game, file, entries);
    } catch (const FileError& e) {
        Warn(game.prompter(), e.text());
    }
}

} // namespace

WinnersWindow::WinnersWindow(Game& game, QWidget* parent)
    : QDialog(parent), game_(game), entries_(new HistoryList(this)) {
    setObjectName(QStringLiteral("frmPast"));
    setWindowTitle(QStringLiteral("過去の勝ち馬"));
    setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
    placeWindow(this, 4845, 5940, 4935, 6360);

    // Created in tab order, so the focus chain starts at 閉じる, the default button.
    cmdclose_ =
        makeButton(this, "cmdclose", QStringLiteral("閉じる"), TwipsRect(3240, 120, 1455, 495));
    cmddel2_ =
        makeButton(this, "cmddel2", QStringLiteral("記録消去"), TwipsRect(3240, 720, 1455, 495));
    lstPast_ = makeList(this, "lstPast", TwipsRect(120, 120, 3015, 5700), entries_);
    cmdclose_->setDefault(true);
    cmdclose_->setFocus();

    connect(cmdclose_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmddel2_, &QPushButton::clicked, this, &WinnersWindow::clearRecords);

    loadHistory(game_, HistoryFile::Winners, *entries_);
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
    entries_->clear();
}

MemorialWindow::MemorialWindow(Game& game, QWidget* parent)
    : QDialog(parent), game_(game), entries_(new HistoryList(this)) {
    setObjectName(QStringLiteral("frmMemorial"));
    setWindowTitle(QStringLiteral("過去の馬の記録"));
    setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
    placeWindow(this, 8055, 3225, 8145, 3645);

    // Created in tab order: the list first, then 閉じる and 選択削除.
    lstpast_ = makeList(this, "lstpast", TwipsRect(120, 120, 6255, 3000), entries_);
    cmdclose_ =
        makeButton(this, "cmdclose", QStringLiteral("閉じる"), TwipsRect(6480, 120, 1455, 495));
    cmddel_ =
        makeButton(this, "cmddel", QStringLiteral("選択削除"), TwipsRect(6480, 720, 1455, 495));
    cmdclose_->setDefault(true);
    lstpast_->setFocus();

    connect(cmdclose_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmddel_, &QPushButton::clicked, this, &MemorialWindow::deleteSelected);

    loadHistory(game_, HistoryFile::Memorial, *entries_);
}

void MemorialWindow::deleteSelected() {
    // The current entry alone is not a choice: only a selected one is deleted.
    const QModelIndexList selected = lstpast_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        Warn(game_.prompter(), QStringLiteral("リストから選択されていません。"));
        return;
    }
    // The file is written before the entry leaves the list, so after a failed write
    // the list still shows what the memorial holds.
    try {
        RemoveMemorialEntry(game_, *entries_, selected.front().row());
    } catch (const FileError& e) {
        Warn(game_.prompter(), e.text());
        return;
    }
    // Nothing stays selected, so a second press never deletes a neighbour the
    // player did not pick.
    lstpast_->clearSelection();
}

// The window lives only while it is shown, so a long history's entries are given back
// as soon as it closes.
void ShowWinners(Game& game, QWidget* parent) {
    WinnersWindow window(game, parent);
    window.exec();
}

void ShowMemorial(Game& game, QWidget* parent) {
    MemorialWindow window(game, parent);
    window.exec();
}

} // namespace gallopa
