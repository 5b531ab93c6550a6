// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/copying_table.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>

namespace gallopa {

// The table takes the copy shortcut before QTableView sees it and puts plain text on the
// clipboard, read back from the model through the role given here, so the copied form can differ
// from the displayed one.
CopyingTable::CopyingTable(QWidget* parent, int copyRole)
    : QTableView(parent), copyRole_(copyRole) {}

QString CopyingTable::selectedRowsText() const {
    QModelIndexList rows = selectionModel()->selectedRows();
    // selectedRows() promises no screen order: rows picked as 7, 2, 5 are copied as 2, 5, 7.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString text;
    for (const QModelIndex& row : rows) {
        QStringList cells;
        for (int c = 0; c < model()->columnCount(); ++c) {
            cells << model()->index(row.row(), c).data(copyRole_).toString();
        }
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}

void CopyingTable::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        // Only rows selected in full count; with none, the clipboard keeps what it held.
        if (const QString text = selectedRowsText(); !text.isEmpty()) {
            QGuiApplication::clipboard()->setText(text);
        }
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace gallopa
