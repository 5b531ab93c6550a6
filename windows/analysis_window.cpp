#include "windows/analysis_window.h"

#include "game/rules/card_draw.h"
#include "game/model/game_model.h"
#include "game/files/text_rules.h"
#include "windows/widget_kit.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace gallopa {

namespace {

constexpr int kRefreshMs = 150;
const QString kMark = QStringLiteral("★");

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

// Races in thousands grouped with commas, as a count reads best.
QString Count(std::uint64_t n) {
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(static_cast<qulonglong>(n));
}

QString Percent(double chance) {
    return QLocale::c().toString(chance * 100.0, 'f', 2) + QStringLiteral("%");
}

QString Decimal(double value, int digits) {
    if (!std::isfinite(value)) {
        return QStringLiteral("—");
    }
    return QLocale::c().toString(value, 'f', digits);
}

QTableWidget* MakeTable(QWidget* parent, const QString& name, int rows,
                        const QStringList& headers) {
    auto* table = new QTableWidget(rows, static_cast<int>(headers.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::StrongFocus);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(c == 1 && rows == 6 ? Qt::AlignLeft | Qt::AlignVCenter
                                                       : Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(r, c, item);
        }
    }
    return table;
}

// Sized once for the widest figure each column can show, so the window keeps its size
// while the figures firm up.
void FitTable(QTableWidget* table, const QStringList& widest) {
    for (int c = 0; c < table->columnCount(); ++c) {
        if (!widest[c].isEmpty()) {
            table->item(0, c)->setText(widest[c]);
        }
    }
    QFont bold = table->font();
    bold.setBold(true);
    for (int c = 0; c < table->columnCount(); ++c) {
        table->item(0, c)->setFont(bold); // the best row is bold
    }
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    int width = 2 * table->frameWidth();
    for (int c = 0; c < table->columnCount(); ++c) {
        width += table->columnWidth(c);
    }
    int height = 2 * table->frameWidth() + table->horizontalHeader()->height();
    for (int r = 0; r < table->rowCount(); ++r) {
        height += table->rowHeight(r);
    }
    table->setMinimumSize(width, height);
    table->setMaximumHeight(height);
}

// Marks one row as the best ticket of its table: bold, a star before its return, and
// the same said in words to a screen reader.
void MarkRow(QTableWidget* table, int bestRow, int returnColumn) {
    for (int r = 0; r < table->rowCount(); ++r) {
        const bool best = r == bestRow;
        for (int c = 0; c < table->columnCount(); ++c) {
            QTableWidgetItem* item = table->item(r, c);
            QFont font = item->font();
            font.setBold(best);
            item->setFont(font);
            item->setData(Qt::AccessibleDescriptionRole,
                          best ? QStringLiteral("期待値が最も高い券") : QString());
        }
        if (best) {
            QTableWidgetItem* item = table->item(r, returnColumn);
            item->setText(kMark + item->text());
        }
    }
}

} // namespace

AnalysisWindow::AnalysisWindow(Game& game, QWidget* parent, AnalysisRun run)
    : QDialog(parent), game_(game), run_(run) {
    setObjectName(QStringLiteral("frmAnalysis"));
    setWindowTitle(QStringLiteral("レース分析"));
    setWindowIcon(GameIcon());
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    frames_ = MakeTable(this, QStringLiteral("tblFrames"), 6,
                        {QStringLiteral("枠"), QStringLiteral("馬名"), QStringLiteral("単勝オッズ"),
                         QStringLiteral("勝率"), QStringLiteral("適正オッズ"),
                         QStringLiteral("100枚の期待値")});
    frames_->setAccessibleName(QStringLiteral("単勝"));
    pairs_ = MakeTable(this, QStringLiteral("tblPairs"), 15,
                       {QStringLiteral("連複"), QStringLiteral("オッズ"), QStringLiteral("的中率"),
                        QStringLiteral("適正オッズ"), QStringLiteral("100枚の期待値")});
    pairs_->setAccessibleName(QStringLiteral("連複"));
    best_ = new QLabel(this);
    best_->setObjectName(QStringLiteral("lblBest"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("prgAnalysis"));
    progress_->setAccessibleName(QStringLiteral("分析の進み具合"));
    progress_->setRange(0, 1000);
    races_ = new QLabel(this);
    races_->setObjectName(QStringLiteral("lblRaces"));
    layout->addWidget(frames_);
    layout->addWidget(pairs_);
    layout->addWidget(best_);
    layout->addWidget(progress_);
    layout->addWidget(races_);

    refresh_.setInterval(kRefreshMs);
    connect(&refresh_, &QTimer::timeout, this, &AnalysisWindow::showFigures);
    // A new card, or the field moved to the other course, is analysed afresh once the
    // card stands: the draw changes the card, then its conditions, then the course.
    connect(&game_, &Game::cardChanged, this, &AnalysisWindow::followCard);
    connect(&game_, &Game::courseChanged, this, &AnalysisWindow::followCard);
    connect(&game_, &Game::oddsChanged, this, &AnalysisWindow::followCard);

    startAnalysis();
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
    race::AnalysisSetup setup;
    setup.params = CardParams(card_);
    setup.course = game_.course();
    setup.races = run_.races;
    setup.seed = run_.seed ? *run_.seed : FreshSeed();
    analysis_ = std::make_shared<race::RaceAnalysis>(setup);
    analysis_->start(run_.threads != 0 ? run_.threads : std::thread::hardware_concurrency());
    showFigures();
    if (!fitted_) {
        fitted_ = true;
        FitTable(frames_, {QStringLiteral("6"), QString(), QStringLiteral("999.9"),
                           QStringLiteral("100.00%"), QStringLiteral("99999.9"),
                           kMark + QStringLiteral("9999.9")});
        FitTable(pairs_, {QStringLiteral("6-6"), QStringLiteral("999.9"), QStringLiteral("100.00%"),
                          QStringLiteral("99999.9"), kMark + QStringLiteral("9999.9")});
    }
    refresh_.start();
    showFigures();
}

void AnalysisWindow::stopAnalysis() {
    refresh_.stop();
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
    const race::AnalysisCounts counts = analysis_->counts();
    const Odds& odds = odds_;
    const RaceCard& card = card_;

    int bestFrame = -1;
    double bestFrameReturn = -1.0;
    for (int k = 1; k <= 6; ++k) {
        const int r = k - 1;
        const auto i = static_cast<std::size_t>(r);
        const double chance = race::Chance(counts.wins[i], counts.races);
        const double expected = race::ExpectedReturn(odds.winOf(k), chance);
        frames_->item(r, 0)->setText(QString::number(k));
        frames_->item(r, 1)->setText(card.frame(k).record.name);
        frames_->item(r, 2)->setText(TenthsToText(odds.winOf(k)));
        frames_->item(r, 3)->setText(counts.races == 0 ? QString() : Percent(chance));
        frames_->item(r, 4)->setText(counts.races == 0 ? QString()
                                                       : Decimal(race::FairOdds(chance), 1));
        frames_->item(r, 5)->setText(counts.races == 0 ? QString() : Decimal(expected, 1));
        if (counts.races != 0 && expected > bestFrameReturn) {
            bestFrameReturn = expected;
            bestFrame = r;
        }
    }
    int bestPair = -1;
    double bestPairReturn = -1.0;
    for (int slot = 0; slot < 15; ++slot) {
        const auto [a, b] = race::PairFrames(slot);
        const auto i = static_cast<std::size_t>(slot);
        const double chance = race::Chance(counts.pairs[i], counts.races);
        const double expected = race::ExpectedReturn(odds.pairOf(a, b), chance);
        pairs_->item(slot, 0)->setText(QStringLiteral("%1-%2").arg(a).arg(b));
        pairs_->item(slot, 1)->setText(TenthsToText(odds.pairOf(a, b)));
        pairs_->item(slot, 2)->setText(counts.races == 0 ? QString() : Percent(chance));
        pairs_->item(slot, 3)->setText(counts.races == 0 ? QString()
                                                         : Decimal(race::FairOdds(chance), 1));
        pairs_->item(slot, 4)->setText(counts.races == 0 ? QString() : Decimal(expected, 1));
        if (counts.races != 0 && expected > bestPairReturn) {
            bestPairReturn = expected;
            bestPair = slot;
        }
    }
    MarkRow(frames_, bestFrame, 5);
    MarkRow(pairs_, bestPair, 4);
    if (bestFrame >= 0 && bestPair >= 0) {
        const auto [a, b] = race::PairFrames(bestPair);
        best_->setText(QStringLiteral("%1 期待値が最も高い券: 単%2 %3枚、%4-%5 %6枚")
                           .arg(kMark)
                           .arg(bestFrame + 1)
                           .arg(Decimal(bestFrameReturn, 1))
                           .arg(a)
                           .arg(b)
                           .arg(Decimal(bestPairReturn, 1)));
    } else {
        best_->setText(QString());
    }
    best_->setAccessibleName(best_->text());

    const std::uint64_t planned = analysis_->racesPlanned();
    progress_->setValue(planned == 0 ? 1000 : static_cast<int>(counts.races * 1000 / planned));
    races_->setText(QStringLiteral("%1 / %2 レース").arg(Count(counts.races), Count(planned)));
    if (finished) {
        refresh_.stop();
        progress_->setValue(1000);
    }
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
