// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/analysis_window.h"

#include "game/files/file_problem.h"
#include "game/rules/card_draw.h"
#include "game/rules/warn.h"
#include "game/words/analysis_words.h"
#include "game/words/file_words.h"
#include "windows/companions.h"
#include "windows/copying_table.h"
#include "windows/screen_fit.h"
#include "windows/widget_kit.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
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
#include <random>
#include <thread>
#include <vector>

namespace gallopa {

namespace {

constexpr int kRefreshMs = 150;

// How often the window looks whether the analyses it cancelled have finished the chunks
// they had under way.
constexpr int kReapMs = 50;

std::uint64_t FreshSeed() {
    std::random_device device;
    const auto clock =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ clock;
}

// A table of the window: sorted by a click on a header, and Ctrl+C copies the selected
// rows, in the order they show, as tab-separated lines a spreadsheet pastes as cells.
class TicketTable final : public CopyingTable {
public:
    TicketTable(QWidget* parent, const QString& name, const QString& accessibleName,
                AnalysisTableModel* model)
        : CopyingTable(parent, AnalysisTableModel::kCopyRole) {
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

AnalysisWindow::AnalysisWindow(Game& game, QWidget* over, AnalysisRun run)
    : game_(game), over_(over), run_(run) {
    setObjectName(QStringLiteral("frmAnalysis"));
    setWindowIcon(GameIcon());
    setModal(false);
    setSizeGripEnabled(true);

    frames_ = new AnalysisTableModel(AnalysisTableModel::Tickets::Win, this);
    pairs_ = new AnalysisTableModel(AnalysisTableModel::Tickets::Quinella, this);
    auto* frameTable =
        new TicketTable(this, QStringLiteral("tblFrames"), AnalysisTableName(false), frames_);
    auto* pairTable =
        new TicketTable(this, QStringLiteral("tblPairs"), AnalysisTableName(true), pairs_);
    frameTable_ = frameTable;
    pairTable_ = pairTable;
    best_ = new QLabel(this);
    best_->setObjectName(QStringLiteral("lblBest"));
    best_->setMinimumWidth(best_->fontMetrics().horizontalAdvance(WidestBestTicketsText()));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("prgAnalysis"));
    progress_->setAccessibleName(AnalysisProgressName());
    progress_->setRange(0, 1000);
    races_ = new QLabel(this);
    races_->setObjectName(QStringLiteral("lblRaces"));
    // As wide as the count will grow, so the window's least size stays what it was.
    races_->setMinimumWidth(
        races_->fontMetrics().horizontalAdvance(AnalysisRacesText(run_.races, run_.races)));
    save_ = new QPushButton(this);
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
    ShowControlTexts(this);

    refresh_.setInterval(kRefreshMs);
    connect(&refresh_, &QTimer::timeout, this, &AnalysisWindow::showFigures);
    reaper_.setInterval(kReapMs);
    connect(&reaper_, &QTimer::timeout, this, &AnalysisWindow::reap);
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
    // The game ends with the window open or its cancelled races still finishing: each
    // analysis the window holds stops and joins its threads as it goes, after the chunks
    // under way.
    if (analysis_) {
        analysis_->cancel();
    }
}

void AnalysisWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ShowControlTexts(this);
        frameTable_->setAccessibleName(AnalysisTableName(false));
        pairTable_->setAccessibleName(AnalysisTableName(true));
        progress_->setAccessibleName(AnalysisProgressName());
        for (AnalysisTableModel* model : {frames_, pairs_}) {
            emit model->headerDataChanged(Qt::Horizontal, 0, model->columnCount() - 1);
        }
        showFigures();
    }
    QDialog::changeEvent(event);
}

void AnalysisWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Closed, however the player closed it (Escape, 閉じる, the frame); a window minimised
    // by the window manager is only hidden from sight.
    if (event->spontaneous()) {
        return;
    }
    stopAnalysis();
    closed_ = true;
    reap();
}

void AnalysisWindow::reap() {
    std::erase_if(finishing_, [](const std::shared_ptr<race::RaceAnalysis>& analysis) {
        return analysis->finished();
    });
    if (!finishing_.empty()) {
        reaper_.start();
        return;
    }
    reaper_.stop();
    if (closed_) {
        deleteLater();
    }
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
        // It ends with the chunks under way, which can take a moment on a slow build: the
        // window keeps it until then, and never waits for it.
        analysis_->cancel();
        finishing_.push_back(std::move(analysis_));
        reap();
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
    races_->setText(AnalysisRacesText(report_.figures.races, planned));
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
    QFileDialog dialog(this, SaveCsvTitle(), folder, QStringLiteral("CSV (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(SaveCsvFileName());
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
    QWidget* top = over_ ? over_->window() : nullptr;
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

void OpenAnalysisWindow(Game& game, Companions& companions) {
    companions.show<AnalysisWindow>(QStringLiteral("frmAnalysis"), [&game, &companions] {
        return new AnalysisWindow(game, &companions.raceWindow());
    });
}

} // namespace gallopa
