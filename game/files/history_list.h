// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The entries of one history file as the list model of its window. A history grows by a
// line a race for as long as the game is played, so the model stays small however long
// the file gets: the file's own bytes plus one offset per line, an entry turned into
// text only when a view asks for it (a window shows a few dozen). A file that has to be
// written back first (edited by hand) is held as its decoded values instead.

#include <QAbstractListModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>
#include <vector>

namespace gallopa {

// Where every line of `bytes` starts, plus the end, when the bytes are already exactly
// what writing their values again would give: each line a value between double quotes
// (no quote, CR or LF inside) followed by CR LF and nothing else, and every value
// Shift-JIS that decodes and encodes back to the same bytes. Empty bytes qualify (no
// lines). Anything else, a blank line, a missing last CR LF, a lone LF, text after the
// closing quote, a byte that is not Shift-JIS, gives nullopt.
std::optional<std::vector<qsizetype>> QuotedLineStarts(QByteArrayView bytes);

class HistoryList final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit HistoryList(QObject* parent = nullptr);

    // Takes over the bytes of a file in the quoted form, `lineStarts` being
    // QuotedLineStarts(bytes).
    void setQuotedBytes(QByteArray bytes, std::vector<qsizetype> lineStarts);
    // Holds these values, in order.
    void setValues(const QStringList& values);
    // No entries, and the memory they took given back.
    void clear();

    int size() const;
    QString entry(int row) const;
    // Every entry in order but `skippedRow` (none by default).
    QStringList entries(int skippedRow = -1) const;
    void removeEntry(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // Either bytes_ (the quoted form, bounds_ the line starts and the end) or text_ (the
    // values back to back, bounds_ the value starts and the end).
    QByteArray bytes_;
    QString text_;
    bool quoted_ = true;
    std::vector<qsizetype> bounds_;
    // One decoder for the whole list: it sees only whole, valid characters, so it never
    // carries anything over from one entry to the next.
    mutable QStringDecoder decoder_;
};

} // namespace gallopa
