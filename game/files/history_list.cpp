// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/history_list.h"

#include <QStringEncoder>

#include <utility>

namespace gallopa {

namespace {

constexpr const char* kShiftJis = "windows-31j";

// Lines are checked in runs of about this many bytes: large enough that the converters
// are called a few dozen times for a big file, small enough that the text of one run
// costs next to nothing.
constexpr qsizetype kCheckedRun = qsizetype{1} << 20;

// Whether decoding `run` (whole lines) and encoding the text again gives `run`: invalid
// bytes, and characters that have two codes of which writing keeps only one, do not.
bool roundTrips(QByteArrayView run, QStringDecoder& decoder, QStringEncoder& encoder) {
    const QString text = decoder(run);
    if (decoder.hasError()) {
        return false;
    }
    const QByteArray again = encoder(text);
    return !encoder.hasError() && QByteArrayView(again) == run;
}

} // namespace

std::optional<std::vector<qsizetype>> QuotedLineStarts(QByteArrayView bytes) {
    QStringDecoder decoder(kShiftJis);
    QStringEncoder encoder(kShiftJis);
    std::vector<qsizetype> starts;
    const char* const data = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype checked = 0;
    qsizetype i = 0;
    while (i < n) {
        starts.push_back(i);
        if (data[i] != '"') {
            return std::nullopt;
        }
        // Shift-JIS never uses these three bytes inside a two-byte character, so a
        // byte scan finds the value's end.
        qsizetype close = i + 1;
        while (close < n && data[close] != '"' && data[close] != '\r' && data[close] != '\n') {
            ++close;
        }
        if (n - close < 3 || data[close] != '"' || data[close + 1] != '\r' ||
            data[close + 2] != '\n') {
            return std::nullopt;
        }
        i = close + 3;
        if (i - checked >= kCheckedRun || i == n) {
            if (!roundTrips(bytes.sliced(checked, i - checked), decoder, encoder)) {
                return std::nullopt;
            }
            checked = i;
        }
    }
    starts.push_back(n);
    return starts;
}

HistoryList::HistoryList(QObject* parent) : QAbstractListModel(parent), decoder_(kShiftJis) {}

void HistoryList::setQuotedBytes(QByteArray bytes, std::vector<qsizetype> lineStarts) {
    beginResetModel();
    bytes_ = std::move(bytes);
    text_ = QString();
    quoted_ = true;
    bounds_ = std::move(lineStarts);
    endResetModel();
}

void HistoryList::setValues(const QStringList& values) {
    beginResetModel();
    bytes_ = QByteArray();
    quoted_ = false;
    qsizetype total = 0;
    for (const QString& value : values) {
        total += value.size();
    }
    QString text;
    text.reserve(total);
    std::vector<qsizetype> bounds;
    bounds.reserve(static_cast<std::size_t>(values.size()) + 1);
    for (const QString& value : values) {
        bounds.push_back(text.size());
        text += value;
    }
    bounds.push_back(text.size());
    text_ = std::move(text);
    bounds_ = std::move(bounds);
    endResetModel();
}

void HistoryList::clear() {
    beginResetModel();
    bytes_ = QByteArray();
    text_ = QString();
    quoted_ = true;
    // A swap, since clear() would keep the capacity.
    std::vector<qsizetype>().swap(bounds_);
    endResetModel();
}

int HistoryList::size() const {
    return bounds_.empty() ? 0 : static_cast<int>(bounds_.size() - 1);
}

QString HistoryList::entry(int row) const {
    if (row < 0 || row >= size()) {
        return QString();
    }
    const qsizetype begin = bounds_[static_cast<std::size_t>(row)];
    const qsizetype end = bounds_[static_cast<std::size_t>(row) + 1];
    if (!quoted_) {
        return text_.sliced(begin, end - begin);
    }
    // The line is the opening quote, the value, the closing quote and CR LF.
    return decoder_(QByteArrayView(bytes_).sliced(begin + 1, end - begin - 4));
}

QStringList HistoryList::entries(int skippedRow) const {
    QStringList all;
    all.reserve(size());
    for (int row = 0; row < size(); ++row) {
        if (row != skippedRow) {
            all.append(entry(row));
        }
    }
    return all;
}

void HistoryList::removeEntry(int row) {
    if (row < 0 || row >= size()) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    const auto at = static_cast<std::size_t>(row);
    const qsizetype begin = bounds_[at];
    const qsizetype length = bounds_[at + 1] - begin;
    if (quoted_) {
        bytes_.remove(begin, length);
    } else {
        text_.remove(begin, length);
    }
    bounds_.erase(bounds_.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t k = at; k < bounds_.size(); ++k) {
        bounds_[k] -= length;
    }
    endRemoveRows();
}

int HistoryList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : size();
}

QVariant HistoryList::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.column() != 0) {
        return QVariant();
    }
    return entry(index.row());
}

} // namespace gallopa
