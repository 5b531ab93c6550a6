// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A table of figures whose Ctrl+C copies the selected rows, in the order they show, as
// tab-separated lines a spreadsheet pastes as cells: the analysis window's and the record
// window's.

#include <QTableView>

namespace gallopa {

class CopyingTable : public QTableView {
public:
    // `copyRole`: the data role a cell is copied as.
    CopyingTable(QWidget* parent, int copyRole);

    QString selectedRowsText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int copyRole_;
};

} // namespace gallopa
