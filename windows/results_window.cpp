// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/results_window.h"

#include "game/files/text_rules.h"
#include "game/model/game_model.h"
#include "game/rules/warn.h"
#include "game/words/file_words.h"
#include "game/words/race_day_words.h"
#include "windows/copying_table.h"
#include "windows/game_modules.h"
#include "windows/widget_kit.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace gallopa {

namespace {

// Shows the stored record of results as a chart, a best payout line, notes and three sortable
// tables. The constructor builds the widgets without their words, then showWords() captions them
// and reload() fills them. Data takes one path: reload() reads the record at path_, summarizes it
// and hands both to showRecord(), which rebuilds the chart data and the three item models from
// nothing. Clearing the record and a change of language both end in that same path, so no figures
// are patched in place.
constexpr int kSortRole = Qt::UserRole + 1;

// A table of the window: a click on a header sorts it by the figures themselves, and
// Ctrl+C copies the selected rows as they show, tab-separated, as a spreadsheet pastes them.
class ResultsTable final : public CopyingTable {
public:
    // The table looks at the model through a proxy it owns, so a sort reorders the view and leaves
    // the model's rows as recorded. The model itself stays the caller's.
    ResultsTable(QWidget* parent, const QString& name, QStandardItemModel* model)
        : CopyingTable(parent, Qt::DisplayRole) {
        setObjectName(name);
        auto* sorted = new QSortFilterProxyModel(this);
        sorted->setSourceModel(model);
        // Without a role of its own the sort would compare the shown text, where "1000" comes
        // before "200".
        sorted->setSortRole(kSortRole);
        setModel(sorted);
        setSortingEnabled(true);
        // Has to follow setSortingEnabled(true), which sorts at once by the header's current
        // column; column -1 takes that sort back.
        sortByColumn(-1, Qt::AscendingOrder); // as recorded until the player picks a column
        verticalHeader()->setVisible(false);
        // The columns share the width: a figure is never cut, and no column runs away
        // with the room.
        horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setWordWrap(false);
    }
};

// Makes an item with two values: the text to show and the value to sort by. The type of the second
// also picks the alignment, a string to the left and anything else to the right. The item has no
// owner until it is appended to a model.
QStandardItem* cell(const QString& text, const QVariant& sortBy) {
    auto* item = new QStandardItem(text);
    item->setData(sortBy, kSortRole);
    item->setTextAlignment(sortBy.typeId() == QMetaType::QString
                               ? Qt::AlignLeft | Qt::AlignVCenter
                               : Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QStandardItem* coins(qint64 n) {
    return cell(NumberToText(n), n);
}

// Returned per staked as a number to sort by: none staked sorts first.
double rateOf(qint64 returned, qint64 staked) {
    // 250 returned on 100 staked gives 2.5. A stake that brought nothing back gives 0.0, so -1.0
    // keeps "nothing staked" apart from it and also avoids dividing by zero.
    return staked > 0 ? static_cast<double>(returned) / static_cast<double>(staked) : -1.0;
}

} // namespace

ResultsWindow::ResultsWindow(Game& game, QString path, QWidget* parent)
    : QDialog(parent), game_(game), path_(std::move(path)) {
    setObjectName(QStringLiteral("frmSeiseki"));
    setFont(GameFont());
    auto* layout = new QVBoxLayout(this);

    // Qt Charts is loaded here, the first time the record is opened.
    chart_ = MakePurseChart(this);
    QWidget* chart = chart_->widget();
    chart->setObjectName(QStringLiteral("chtPurse"));
    chart->setMinimumSize(560, 300);
    layout->addWidget(chart, 3);

    best_ = new QLabel(this);
    best_->setObjectName(QStringLiteral("lblBestPayout"));
    layout->addWidget(best_);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lblResultsNote"));
    note_->setWordWrap(true);
    layout->addWidget(note_);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabResults"));
    // The order here is the order of the tabs, and showWords() gives out its captions by the same
    // index. The models are members of the window, so showRecord() can refill them without
    // touching the tables.
    tables_ = {new ResultsTable(tabs_, QStringLiteral("tblTickets"), &tickets_),
               new ResultsTable(tabs_, QStringLiteral("tblOwnHorses"), &horses_),
               new ResultsTable(tabs_, QStringLiteral("tblPurse"), &purse_)};
    for (QTableView* table : tables_) {
        tabs_->addTab(table, QString());
    }
    layout->addWidget(tabs_, 2);

    auto* buttons = new QDialogButtonBox(this);
    clear_ = buttons->addButton(QString(), QDialogButtonBox::ResetRole);
    clear_->setObjectName(QStringLiteral("cmdClearResults"));
    // Keeps Enter from pressing this button, even while it has the focus: the key goes to the
    // default button, which closes the window and erases nothing.
    clear_->setAutoDefault(false);
    connect(clear_, &QPushButton::clicked, this, &ResultsWindow::startAfresh);
    close_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close_->setObjectName(QStringLiteral("cmdClose"));
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    // These calls come last because they reach through chart_, tabs_, tables_ and both buttons,
    // and reload() writes to the labels as well.
    showWords();
    resize(760, 680);
    reload();
}

// The chart's wrapper goes first; its widget goes with the window's other children.
ResultsWindow::~ResultsWindow() = default;

void ResultsWindow::showWords() {
    setWindowTitle(words::ResultsTitle());
    chart_->widget()->setAccessibleName(words::PurseChartTitle());
    chart_->widget()->setAccessibleDescription(words::PurseChartDescription());
    const QString captions[] = {words::TicketsTableCaption(), words::OwnHorsesTableCaption(),
                                words::PurseTableCaption()};
    for (int i = 0; i < 3; ++i) {
        tables_[static_cast<std::size_t>(i)]->setAccessibleName(captions[i]);
        tabs_->setTabText(i, captions[i]);
    }
    clear_->setText(words::ClearResultsButton());
    close_->setText(words::CloseButton());
}

void ResultsWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        showWords();
        // Headings, cell texts, notes and the chart's titles are worded in showRecord(), so new
        // captions alone would leave them in the old language.
        reload();
    }
    QDialog::changeEvent(event);
}

void ResultsWindow::reload() {
    const FileResult<ResultsRead> read = ReadResults(path_);
    if (!read.ok()) {
        // The empty record wipes the figures shown before. It must come ahead of the note:
        // showRecord() writes its own text there and, as an empty record has something to note,
        // leaves the label visible.
        showRecord({}, {});
        note_->setText(words::ResultsUnreadableText(FileProblemText(read.problem())));
        return;
    }
    showRecord(SummarizeResults(read->entries), *read);
}

void ResultsWindow::startAfresh() {
    // Anything but a plain Yes, a cancel included, leaves the record as it is.
    if (game_.prompter().askYesNoCancel(words::ResultsTitle(), words::ClearResultsQuestion()) !=
        Answer::Yes) {
        return;
    }
    if (FileOutcome cleared = ClearResults(path_); !cleared.ok()) {
        Warn(game_.prompter(), FileProblemText(cleared.problem()));
    }
    // Runs after a failed clearing too, so the window shows what can be read now and not what was
    // hoped for.
    reload();
}

// Replaces everything the window shows with the given figures. The summary supplies the numbers;
// the read result is used just for the notes on skipped lines and a cut record.
void ResultsWindow::showRecord(const ResultsSummary& s, const ResultsRead& read) {
    PurseChartData chart;
    chart.title = words::PurseChartTitle();
    chart.purseName = words::PurseSeriesName();
    chart.depositName = words::DepositSeriesName();
    chart.withdrawalName = words::WithdrawalSeriesName();
    chart.raceAxis = words::RaceAxisTitle();
    chart.purseAxis = words::PurseAxisTitle();
    // The range starts out holding both 0 and kStartPurse, so an empty record still has a height.
    // Points can only widen it: a purse of -50 would move low to -50.
    qint64 low = 0;
    qint64 high = kStartPurse;
    for (const PursePoint& p : s.purse) {
        // Indexes count from 0 and the chart from 1, as the purse table's number column does, so a
        // point and its row carry the same number.
        const QPointF at(p.index + 1, static_cast<double>(p.purse));
        chart.purse.append(at);
        low = std::min(low, p.purse);
        high = std::max(high, p.purse);
        // A bank move is added to the purse line as well, so its mark sits on the line.
        if (p.kind == ResultsKind::Deposit) {
            chart.deposits.append(at);
        } else if (p.kind == ResultsKind::Withdrawal) {
            chart.withdrawals.append(at);
        }
    }
    chart.low = static_cast<double>(low);
    chart.high = static_cast<double>(high);
    // With no point or a single one the chart is still given a count of 2.
    chart.count = std::max<qsizetype>(2, chart.purse.size());
    chart_->show(chart);

    // clear() deletes the header items along with the rows, which is why the headings are set
    // again after it, here and for the other two models.
    tickets_.clear();
    tickets_.setHorizontalHeaderLabels({words::TicketKindHeading(), words::BoughtHeading(),
                                        words::HitsHeading(), words::StakedHeading(),
                                        words::ReturnedHeading(), words::ReturnRateHeading()});
    for (TicketKind kind : {TicketKind::Win, TicketKind::Pair}) {
        // The kind's own number is the index into the figures, and both kinds get a row even when
        // no ticket was bought.
        const TicketFigures& t = s.tickets[static_cast<std::size_t>(kind)];
        const QString name =
            kind == TicketKind::Win ? words::WinTicketText() : words::PairTicketText();
        tickets_.appendRow(
            {cell(name, static_cast<int>(kind)), coins(t.bought), coins(t.hits), coins(t.staked),
             coins(t.returned),
             cell(words::ReturnRateText(t.returned, t.staked), rateOf(t.returned, t.staked))});
    }

    horses_.clear();
    horses_.setHorizontalHeaderLabels({words::HorseHeading(), words::StartsHeading(),
                                       words::PlaceHeading(1), words::PlaceHeading(2),
                                       words::PlaceHeading(3), words::PrizesHeading()});
    for (const OwnHorseFigures& h : s.ownHorses) {
        horses_.appendRow({cell(h.name, h.name), coins(h.starts), coins(h.places[0]),
                           coins(h.places[1]), coins(h.places[2]), coins(h.prizes)});
    }

    purse_.clear();
    purse_.setHorizontalHeaderLabels(
        {words::NumberHeading(), words::WhatHeading(), words::PurseHeading()});
    for (const PursePoint& p : s.purse) {
        QStandardItem* what = cell(words::ResultsKindText(p.kind), static_cast<int>(p.kind));
        // The kind is sorted by its number, which cell() would align right like a figure; it reads
        // as a word, so it is put back to the left.
        what->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        purse_.appendRow({coins(p.index + 1), what, coins(p.purse)});
    }

    best_->setText(s.bestPayout ? words::BestPayoutText(s.bestPayout->isPair(), s.bestPayout->low,
                                                        s.bestPayout->high, s.bestPayout->paid)
                                : words::NoBestPayoutText());
    // The notes can add up: an empty purse line with 2 skipped lines gives both sentences, joined
    // by a space. With none the label is hidden and takes no room.
    QStringList notes;
    if (s.purse.empty()) {
        notes << words::NoResultsText();
    }
    if (read.skipped > 0) {
        notes << words::SkippedLinesText(read.skipped);
    }
    if (read.cut) {
        notes << words::CutRecordText();
    }
    note_->setText(notes.join(u' '));
    note_->setVisible(!notes.isEmpty());
}

} // namespace gallopa
