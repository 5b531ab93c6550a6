// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/analysis_window.h"

#include "game/files/file_problem.h"
#include "game/rules/card_draw.h"
#include "game/rules/file_words.h"
#include "windows/screen_fit.h"
#include "windows/widget_kit.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace gallopa {

namespace {

constexpr int kRefreshMs = 150;

// An analysis that is cancelled ends with the chunks under way, which can take a moment
// on a slow build: it is let go on a thread of its own, so the window closes at once.
// The threads are joined when the program ends.
void ReleaseInBackground(std::shared_ptr<race::RaceAnalysis> analysis) {
    if (!analysis) {
        return;
    }
    analysis->cancel();
    if (analysis->finished()) {
        return;
    }
    static std::mutex mutex;
    static std::vector<std::jthread> reapers;
    const std::lock_guard lock(mutex);
    reapers.emplace_back([a = std::move(analysis)]() mutable {
        a->wait();
        a.reset();
    });
}

std::uint64_t FreshSeed() {
    std::random_device device;
    const auto clock =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ clock;
}

// A table of the window: sorted by a click on a header, and Ctrl+C copies the selected
// rows, in the order they show, as tab-separated lines a spreadsheet pastes as cells.
class TicketTable final : public QTableView {
public:
    TicketTable(QWidget* parent, const QString& name, const QString& accessibleName,
                AnalysisTableModel* model)
        : QTableView(parent) {
        setObjectName(name);
        setAccessibleName(accessibleName);
        auto* sorted = new QSortFilterProxyModel(this);
        sorted->setSourceModel(model);
        sorted->setSortRole(AnalysisTableModel::kSortRole);
        sorted->setSortLocaleAware(true);
        setModel(sorted);
        setSortingEnabled(true);
        sortByColumn(0, Qt::AscendingOrder); // board order until the player picks another
        verticalHeader()->setVisible(false);
        verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        horizontalHeader()->setStretchLastSection(true);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setWordWrap(false);
    }

    // Each column as wide as the widest figure it can show, bold for the best row, so the
    // table keeps its columns while the figures firm up; an empty text sizes to content.
    void sizeColumns(const QStringList& widest) {
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int margin =
            2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
        for (int c = 0; c < static_cast<int>(widest.size()); ++c) {
            if (widest[c].isEmpty()) {
                horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
            } else {
                setColumnWidth(c, std::max(horizontalHeader()->sectionSizeHint(c),
                                           metrics.horizontalAdvance(widest[c]) + margin));
            }
        }
    }

    // Tall enough for `rows` rows under the header, however small the window is made:
    // a narrow one adds a scroll bar along the bottom.
    void keepRows(int rows) {
        int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                     horizontalScrollBar()->sizeHint().height();
        for (int r = 0; r < rows && r < model()->rowCount(); ++r) {
            height += std::max(rowHeight(r), verticalHeader()->sectionSizeHint(r));
        }
        setMinimumHeight(height);
    }

    // Every row and column in sight, room left for a scroll bar down the side should the
    // window be made shorter: what the window opens at where the screen has room.
    QSize sizeHint() const override {
        int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
        for (int c = 0; c < model()->columnCount(); ++c) {
            width += columnWidth(c);
        }
        int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height();
        for (int r = 0; r < model()->rowCount(); ++r) {
            height += rowHeight(r);
        }
        return {width, height};
    }

    QString selectedRowsText() const {
        QModelIndexList rows = selectionModel()->selectedRows();
        std::sort(rows.begin(), rows.end(),
                  [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        QString text;
        for (const QModelIndex& row : rows) {
            QStringList cells;
            for (int c = 0; c < model()->columnCount(); ++c) {
                cells
                    << model()->index(row.row(), c).data(AnalysisTableModel::kCopyRole).toString();
            }
            text += cells.join(u'\t') + u'\n';
        }
        return text;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            if (const QString text = selectedRowsText(); !text.isEmpty()) {
                QGuiApplication::clipboard()->setText(text);
            }
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }
};

// The whole file or nothing: a save that fails leaves what was there before, and says why.
QString SaveWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    errno = 0;
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
        return {};
    }
    const int error = errno;
    if (error != 0) {
        return FileProblemText(FileProblem::System(path, FileAction::Write, error));
    }
    FileProblem problem = FileProblem::Of(path, FileAction::Write, FileFault::Unexplained);
    problem.detail = file.errorString();
    return FileProblemText(problem);
}

} // namespace

AnalysisWindow::AnalysisWindow(Game& game, QWidget* parent, AnalysisRun run)
    : QDialog(parent), game_(game), run_(run) {
    setObjectName(QStringLiteral("frmAnalysis"));
    setWindowTitle(QStringLiteral("レース分析"));
    setWindowIcon(GameIcon());
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(true);

    frames_ = new AnalysisTableModel(AnalysisTableModel::Tickets::Win, this);
    pairs_ = new AnalysisTableModel(AnalysisTableModel::Tickets::Quinella, this);
    auto* frameTable =
        new TicketTable(this, QStringLiteral("tblFrames"), QStringLiteral("単勝"), frames_);
    auto* pairTable =
        new TicketTable(this, QStringLiteral("tblPairs"), QStringLiteral("連複"), pairs_);
    frameTable_ = frameTable;
    pairTable_ = pairTable;
    best_ = new QLabel(this);
    best_->setObjectName(QStringLiteral("lblBest"));
    best_->setMinimumWidth(best_->fontMetrics().horizontalAdvance(WidestBestTicketsText()));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("prgAnalysis"));
    progress_->setAccessibleName(QStringLiteral("分析の進み具合"));
    progress_->setRange(0, 1000);
    races_ = new QLabel(this);
    races_->setObjectName(QStringLiteral("lblRaces"));
    // As wide as the count will grow, so the window's least size stays what it was.
    races_->setMinimumWidth(races_->fontMetrics().horizontalAdvance(
        QStringLiteral("%1 / %1 レース").arg(CountText(run_.races))));
    save_ = new QPushButton(QStringLiteral("CSVで保存...."), this);
    save_->setObjectName(QStringLiteral("cmdSaveCsv"));
    save_->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &AnalysisWindow::saveCsv);

    // When the window is short, the pairs give up their room first and scroll; the frames
    // keep two rows in sight whatever happens.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frameTable_);
    layout->addWidget(pairTable_, 1);
    layout->addWidget(best_);
    layout->addWidget(progress_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(races_, 1);
    bottom->addWidget(save_);
    layout->addLayout(bottom);

    refresh_.setInterval(kRefreshMs);
    connect(&refresh_, &QTimer::timeout, this, &AnalysisWindow::showFigures);
    // A new card, or the field moved to the other course, is analysed afresh once the
    // card stands: the draw changes the card, then its conditions, then the course.
    connect(&game_, &Game::cardChanged, this, &AnalysisWindow::followCard);
    connect(&game_, &Game::courseChanged, this, &AnalysisWindow::followCard);
    connect(&game_, &Game::oddsChanged, this, &AnalysisWindow::followCard);

    startAnalysis();
    frameTable->sizeColumns(frames_->widestTexts(run_.races));
    pairTable->sizeColumns(pairs_->widestTexts(run_.races));
    frameTable->keepRows(2);
    pairTable->keepRows(3);
    fitScreen();
}

AnalysisWindow::~AnalysisWindow() {
    stopAnalysis();
}

void AnalysisWindow::closeEvent(QCloseEvent* event) {
    stopAnalysis();
    QDialog::closeEvent(event);
}

void AnalysisWindow::followCard() {
    if (restartPending_) {
        return;
    }
    restartPending_ = true;
    QTimer::singleShot(0, this, [this] {
        restartPending_ = false;
        if (game_.mode() == RaceMode::Betting && isVisible()) {
            startAnalysis();
        }
    });
}

void AnalysisWindow::startAnalysis() {
    stopAnalysis();
    // The figures stay with the card they were counted for, whatever the game does next.
    card_ = game_.card();
    odds_ = game_.odds();
    setup_.params = CardParams(card_);
    setup_.course = game_.course();
    setup_.races = run_.races;
    setup_.seed = run_.seed ? *run_.seed : FreshSeed();
    threads_ = run_.threads != 0 ? run_.threads : std::max(1u, std::thread::hardware_concurrency());
    analysis_ = std::make_shared<race::RaceAnalysis>(setup_);
    // The clock shows the figures firming up; the last race counted shows at once, not
    // at the clock's next tick.
    analysis_->start(threads_, [this] {
        QMetaObject::invokeMethod(this, &AnalysisWindow::showFigures, Qt::QueuedConnection);
    });
    refresh_.start();
    showFigures();
}

void AnalysisWindow::stopAnalysis() {
    refresh_.stop();
    if (analysis_) {
        analysis_->forgetWhenFinished();
    }
    if (analysis_ && !analysis_->finished()) {
        ReleaseInBackground(std::move(analysis_));
    }
}

void AnalysisWindow::showFigures() {
    if (!analysis_) {
        return;
    }
    // Read before the counts: once finished, the counts hold every race.
    const bool finished = analysis_->finished();
    report_ = {race::FiguresOf(setup_, analysis_->counts(), threads_, BoardOf(odds_)),
               HorsesOf(card_)};
    frames_->setReport(report_);
    pairs_->setReport(report_);

    const QString best = BestTicketsText(report_.figures);
    // One line kept while there is none, so the tables do not move.
    best_->setText(best.isEmpty() ? QStringLiteral(" ") : best);
    best_->setAccessibleName(best);

    const std::uint64_t planned = analysis_->racesPlanned();
    progress_->setValue(planned == 0 ? 1000
                                     : static_cast<int>(report_.figures.races * 1000 / planned));
    races_->setText(
        QStringLiteral("%1 / %2 レース").arg(CountText(report_.figures.races), CountText(planned)));
    if (finished) {
        refresh_.stop();
        progress_->setValue(1000);
    }
}

void AnalysisWindow::saveCsv() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    QFileDialog dialog(this, QStringLiteral("レース分析をCSVで保存"), folder,
                       QStringLiteral("CSV (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QStringLiteral("レース分析.csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    // The report as it stands when the player confirms: the races counted by then.
    const QString error = SaveWhole(dialog.selectedFiles().first(), ReportCsv(report_).toUtf8());
    if (!error.isEmpty()) {
        Warn(game_.prompter(), error);
    }
}

// Opens as large as the figures want where the screen has room for that, else as large
// as the screen's free area allows, less the frame the window manager puts round the
// race window; the tables scroll in what is left. Placed over the race window and then
// pushed inside the free area, frame and all.
void AnalysisWindow::fitScreen() {
    QWidget* top = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = (top ? top->screen() : screen())->availableGeometry();
    QSize frame;
    if (top && top->isVisible()) {
        // Two pixels more each way: at a scale factor Qt rounds each side of the frame
        // down to whole pixels, and a side of an odd number of device pixels loses half.
        frame = top->frameGeometry().size() - top->geometry().size() + QSize(2, 2);
    }
    QRect wanted(QPoint(), sizeHint().expandedTo(minimumSizeHint()) + frame);
    wanted.moveCenter(top ? top->frameGeometry().center() : area.center());
    const QRect fitted = FitFrame(wanted, minimumSizeHint() + frame, area);
    resize(fitted.size() - frame);
    move(fitted.topLeft());
}

void OpenAnalysisWindow(Game& game, QWidget* parent) {
    static QPointer<AnalysisWindow> open;
    if (!open) {
        open = new AnalysisWindow(game, parent);
    }
    open->show();
    open->raise();
    open->activateWindow();
}

} // namespace gallopa
