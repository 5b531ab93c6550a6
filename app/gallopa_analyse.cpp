// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// gallopa-analyse: the true chances of six horses' race, counted from many whole races of
// the game's own engine on every core, and the odds survey: how much of the stake the
// game's odds rule gives back, ticket by ticket, over many ordinary cards.

#include "engine/condition.h"
#include "engine/race_analysis.h"
#include "engine/random_source.h"
#include "game/files/horse_file.h"
#include "game/files/json_text.h"
#include "game/files/record_text.h"
#include "game/files/text_rules.h"
#include "game/rules/analysis_report.h"
#include "game/rules/card_draw.h"
#include "game/words/captions.h"
#include "game/words/file_words.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <thread>
#include <vector>

using namespace gallopa;

namespace {

// The defaults named in this text are written by hand and live elsewhere in the code: 1000000
// races in AnalyseCard, 20000 races a card in OddsSurvey and 200 cards in Options. A change to one
// of them has to be made here too. main fills the numbered markers, so a new percent sign followed
// by a digit would be taken for one of them.
constexpr char kHelp[] =
    "Usage: gallopa-analyse [OPTION]... HORSE_FILE HORSE_FILE HORSE_FILE HORSE_FILE HORSE_FILE "
    "HORSE_FILE\n"
    "  or:  gallopa-analyse --odds-survey FOLDER [--cards N] [OPTION]...\n"
    "The true chances of a Gallopa race: many whole races of the game's own engine on\n"
    "every core, counted by winner and by quinella pair.\n"
    "\n"
    "The six horse files (*.HOR, or an own horse's DEFAULT.UMA) run in frames 1 to 6 as\n"
    "they stand, with no condition of the day unless --conditions gives one.\n"
    "\n"
    "  --course standard|1600  the course (default standard)\n"
    "  --races N               races to run (default 1000000; 20000 a card in a survey)\n"
    "  --threads N             threads to run them on (default: one per core)\n"
    "  --seed S                seed of the races and of the survey's cards (default: fresh)\n"
    "  --format table|csv|json how to print the figures (default table)\n"
    "  --conditions C1,...,C6  the condition of the day of frames 1 to 6: %1, %2,\n"
    "                          %3, %4, %5, %6 or %7\n"
    "  --odds-survey FOLDER    draw ordinary cards from the folder's *.HOR files as the\n"
    "                          game draws them (horses, odds, conditions, course), analyse\n"
    "                          each and print the average return of 100-coin win and\n"
    "                          quinella tickets by favourite rank; no file is written\n"
    "  --cards N               cards of the survey (default 200)\n"
    "  -h, --help              show this help and exit\n"
    "  -v, --version           show the version and exit\n"
    "\n"
    "Exit status: 0 done, 2 the command line or a horse file was refused.\n";

// A refusal of the command line or of a file: its message and exit status 2.
struct Refusal {
    // Holds no program name and no line end: main puts both around it when it catches the refusal.
    QString message;
    bool usage = true; // followed by the hint to --help
};

// Writes UTF-8 whatever the locale of the terminal, and by length, so the text is not cut at a
// zero byte.
void Print(FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
}

// Filled by ParseArguments and read-only from then on. A field is optional where the work has to
// know whether the player gave it at all.
struct Options {
    QStringList files;
    race::Course course = race::Course::Standard;
    // Empty until --races is given, because the default depends on the work: one card runs far
    // more races than each card of a survey.
    std::optional<std::uint64_t> races;
    // Zero stands for one thread per core. It cannot be typed, since --threads starts at 1.
    unsigned threads = 0;
    // Zero is a seed like any other, so only an empty optional asks for a fresh one.
    std::optional<std::uint64_t> seed;
    QString format = QStringLiteral("table");
    std::optional<std::array<Condition, 6>> conditions;
    // When set, this chooses the survey over the analysis of six files.
    std::optional<QString> surveyFolder;
    std::uint64_t cards = 200;
    bool help = false;
    bool version = false;
};

// Reads a decimal number and holds it to lo..hi, both included; text that is no number or does not
// fit 64 bits is refused the same way. For example, --threads 0 gives "--threads wants a whole
// number from 1 to 1024, not '0'". The typed value is put into the message last, so a percent
// marker inside it is not filled in by a later arg().
std::uint64_t Whole(const QString& option, const QString& value, std::uint64_t lo,
                    std::uint64_t hi) {
    bool ok = false;
    const qulonglong n = value.toULongLong(&ok);
    if (!ok || n < lo || n > hi) {
        throw Refusal{QStringLiteral("%1 wants a whole number from %2 to %3, not '%4'")
                          .arg(option)
                          .arg(lo)
                          .arg(hi)
                          .arg(value)};
    }
    return n;
}

// The conditions stand in frame order and every frame needs one. Empty parts count when the text
// is split, so a comma after the sixth name makes seven parts and is refused.
std::array<Condition, 6> ParseConditions(const QString& value) {
    const QStringList names = value.split(u',');
    if (names.size() != 6) {
        throw Refusal{QStringLiteral("--conditions wants six conditions, one a frame, not %1")
                          .arg(names.size())};
    }
    std::array<Condition, 6> conditions{};
    for (int k = 0; k < 6; ++k) {
        bool found = false;
        for (Condition c : kAllConditions) {
            // Blanks around a name are dropped, so "a, b" reads like "a,b", but the letters must
            // match the game's own name exactly, case included.
            if (!found && names[k].trimmed() == ConditionName(c)) {
                conditions[static_cast<std::size_t>(k)] = c;
                found = true;
            }
        }
        if (!found) {
            throw Refusal{QStringLiteral("unknown condition '%1'").arg(names[k])};
        }
    }
    return conditions;
}

// Goes through the arguments once, from left to right, so an option given twice keeps its last
// value. What depends on several options together is checked after the loop, which lets them come
// in any order.
Options ParseArguments(const QStringList& arguments) {
    Options o;
    bool onlyFiles = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // After "--" everything is a file, which is how a file name beginning with a dash can be
        // given. A lone "-" counts as a file name too.
        if (onlyFiles || !a.startsWith(u'-') || a == QStringLiteral("-")) {
            o.files.append(a);
            continue;
        }
        if (a == QStringLiteral("--")) {
            onlyFiles = true;
            continue;
        }
        if (a == QStringLiteral("-h") || a == QStringLiteral("--help")) {
            o.help = true;
            continue;
        }
        if (a == QStringLiteral("-v") || a == QStringLiteral("--version")) {
            o.version = true;
            continue;
        }
        // The flags above are matched whole, so --help=x reaches this point and is refused as an
        // unknown option '--help'.
        QString name = a.section(u'=', 0, 0);
        std::optional<QString> value;
        if (a.contains(u'=')) {
            // Everything after the first equals sign belongs to the value: --odds-survey=/a=b
            // names the folder /a=b.
            value = a.section(u'=', 1);
        }
        // A name added here needs its own branch below as well; without one its value would be
        // taken and then silently dropped.
        static const QStringList valued{
            QStringLiteral("--course"),      QStringLiteral("--races"),
            QStringLiteral("--threads"),     QStringLiteral("--seed"),
            QStringLiteral("--format"),      QStringLiteral("--conditions"),
            QStringLiteral("--odds-survey"), QStringLiteral("--cards")};
        if (!valued.contains(name)) {
            throw Refusal{QStringLiteral("unknown option '%1'").arg(name)};
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                throw Refusal{QStringLiteral("option '%1' needs a value").arg(name)};
            }
            // The next argument is the value whatever it looks like. In "--races --seed 5" the
            // text "--seed" becomes the value of --races and is refused as no whole number.
            value = arguments[++i];
        }
        if (name == QStringLiteral("--course")) {
            if (*value == QStringLiteral("standard")) {
                o.course = race::Course::Standard;
            } else if (*value == QStringLiteral("1600")) {
                o.course = race::Course::Course1600;
            } else {
                throw Refusal{QStringLiteral("--course is standard or 1600, not '%1'").arg(*value)};
            }
        } else if (name == QStringLiteral("--races")) {
            o.races = Whole(name, *value, 1, 1'000'000'000'000ULL);
        } else if (name == QStringLiteral("--threads")) {
            // The upper limit of 1024 also keeps the narrowing to unsigned from losing anything.
            o.threads = static_cast<unsigned>(Whole(name, *value, 1, 1024));
        } else if (name == QStringLiteral("--seed")) {
            o.seed = Whole(name, *value, 0, std::numeric_limits<std::uint64_t>::max());
        } else if (name == QStringLiteral("--format")) {
            if (*value != QStringLiteral("table") && *value != QStringLiteral("csv") &&
                *value != QStringLiteral("json")) {
                throw Refusal{
                    QStringLiteral("--format is table, csv or json, not '%1'").arg(*value)};
            }
            o.format = *value;
        } else if (name == QStringLiteral("--conditions")) {
            o.conditions = ParseConditions(*value);
        } else if (name == QStringLiteral("--odds-survey")) {
            o.surveyFolder = *value;
        } else if (name == QStringLiteral("--cards")) {
            o.cards = Whole(name, *value, 1, 1'000'000);
        }
    }
    // Help and version need no files, so they leave before the files are counted. A bad option
    // beside them is still refused, because the loop above has already thrown.
    if (o.help || o.version) {
        return o;
    }
    if (o.surveyFolder) {
        if (!o.files.isEmpty()) {
            throw Refusal{QStringLiteral("--odds-survey takes a folder, not horse files")};
        }
        // DrawOrdinaryCard gives each card of a survey its conditions, so fixed ones would have no
        // place to go.
        if (o.conditions) {
            throw Refusal{QStringLiteral("--odds-survey draws its own conditions")};
        }
    } else if (o.files.size() != 6) {
        throw Refusal{
            QStringLiteral("six horse files are needed, one a frame, not %1").arg(o.files.size())};
    }
    return o;
}

// The command line speaks English: the system's own words for a call that failed, and
// for a file the game itself refused, what about it is not a horse file.
UmaRecord ReadHorse(const QString& path) {
    // The name alone decides how the file is read: one ending in .UMA, in capitals or not, is read
    // with its prize, any other without.
    const bool own = path.endsWith(QStringLiteral(".UMA"), Qt::CaseInsensitive);
    FileResult<UmaRecord> horse = ReadUmaFile(path, own ? WithPrize::Yes : WithPrize::No);
    if (!horse.ok()) {
        // Path and reason go in with one arg() call, so a percent sign in the path cannot swallow
        // the reason. The hint to --help is left out, as the command line itself was well formed.
        throw Refusal{QStringLiteral("%1: %2").arg(path, EnglishFileProblemReason(horse.problem())),
                      false};
    }
    return std::move(horse).value();
}

// Two draws of the random device make the high and the low half, and the clock is mixed in so that
// a device repeating its numbers still gives another seed on the next run. The final shift keeps
// the seed below 2^63, so it also fits a signed 64-bit number.
std::uint64_t FreshSeed() {
    std::random_device device;
    const auto clock =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return ((static_cast<std::uint64_t>(device()) << 32) ^ device() ^ clock) >> 1;
}

// A bar on the terminal while the work runs, only when someone is watching it there.
class ProgressBar {
public:
    // Looks at stderr, where the bar is drawn, so the bar still shows when the figures on stdout
    // go to a file or a pipe.
    ProgressBar() : shown_(isatty(STDERR_FILENO) == 1) {}
    // The bar is a local of the function doing the work, so it is wiped before main prints the
    // figures, and before main's catch prints a refusal that passes through.
    ~ProgressBar() { clear(); }
    // Expects done to be no more than planned, or the blank part of the bar would get a negative
    // length. A plan of zero is turned away before it can divide.
    void show(std::uint64_t done, std::uint64_t planned, const QString& unit) {
        if (!shown_ || planned == 0) {
            return;
        }
        constexpr int kWidth = 30;
        // Whole-number division rounds down, so the bar is full only when everything is done:
        // 250000 of 1000000 races fill 7 of the 30 places and read 25%.
        const int filled = static_cast<int>(done * kWidth / planned);
        const QString bar = QString(filled, u'#') + QString(kWidth - filled, u' ');
        // The carriage return goes back to the start of the line without a new one, so each bar
        // overwrites the last.
        Print(stderr, QStringLiteral("\r[%1] %2% %3 / %4 %5")
                          .arg(bar)
                          .arg(done * 100 / planned, 3)
                          .arg(CountText(done), CountText(planned), unit));
        std::fflush(stderr);
        drawn_ = true;
    }
    void clear() {
        if (drawn_) {
            // Goes back to the start of the line and erases to its end. drawn_ is set only where
            // shown_ is, so this escape sequence never lands in a redirected stderr.
            Print(stderr, QStringLiteral("\r\x1b[K"));
            std::fflush(stderr);
            drawn_ = false;
        }
    }

private:
    bool shown_;
    bool drawn_ = false;
};

// Blocks until all races are counted. The bar may be null: the survey passes none, as its own bar
// counts cards. With a bar, the first drawing comes after 100 milliseconds, so a shorter run shows
// nothing.
race::AnalysisCounts Analyse(const race::AnalysisSetup& setup, unsigned threads, ProgressBar* bar) {
    race::RaceAnalysis analysis(setup);
    analysis.start(threads);
    // Woken by the last race counted, not by the bar's clock: a short run ends when its
    // races do.
    while (!analysis.waitFor(std::chrono::milliseconds(100))) {
        if (bar) {
            bar->show(analysis.racesDone(), analysis.racesPlanned(), QStringLiteral("races"));
        }
    }
    analysis.wait();
    return analysis.counts();
}

// The standard library may answer 0 when it cannot tell the number of cores; one thread is used
// then.
unsigned Threads(const Options& o) {
    return o.threads != 0 ? o.threads : std::max(1u, std::thread::hardware_concurrency());
}

// The six horse files as they stand, with the conditions the command line gave.
AnalysisReport AnalyseCard(const Options& o) {
    // All six files are read before a race is run, so a refused file costs no waiting. Index k is
    // frame k + 1 in the files, the report and the setup alike.
    AnalysisReport report;
    race::AnalysisSetup setup;
    for (int k = 0; k < 6; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const UmaRecord horse = ReadHorse(o.files[k]);
        report.horses[i] = {horse.name, o.files[k], std::nullopt};
        setup.params[i] = SplitFigures(horse.figures);
        if (o.conditions) {
            report.horses[i].condition = (*o.conditions)[i];
            // Changes the split figures in place, so it has to follow SplitFigures, which would
            // overwrite its work.
            ApplyCondition(setup.params[i], (*o.conditions)[i]);
        }
    }
    setup.course = o.course;
    setup.races = o.races.value_or(1'000'000);
    setup.seed = o.seed ? *o.seed : FreshSeed();
    const unsigned threads = Threads(o);
    ProgressBar bar;
    report.figures = race::FiguresOf(setup, Analyse(setup, threads, &bar), threads);
    return report;
}

// ParseArguments lets only table, csv and json through; any other word would print as a table
// here. JSON comes as bytes already, while the two text forms are encoded as UTF-8.
QByteArray Written(const AnalysisReport& report, const QString& format) {
    if (format == QStringLiteral("json")) {
        return ReportJson(report);
    }
    return (format == QStringLiteral("csv") ? ReportCsv(report) : ReportTable(report)).toUtf8();
}

// The survey's sums for one favourite rank over every card, kept whole: each mean is
// then one division, so it prints as short as the figures allow (0.13914, never the
// 0.13913999999999999 that adding up rounded chances leaves).
struct RankSums {
    std::uint64_t tenths = 0; // the board's odds
    std::uint64_t count = 0;  // the races the ticket was hit in
    // A 64-bit whole number could wrap at the limits of the command line: a million cards of 10^12
    // races are 10^18 races, and 19 tenths times that is already too large.
    double paid = 0;          // tenths × count: exact as far as a double holds whole numbers
};

// What the survey found: how it was drawn, and the sums by favourite rank.
struct SurveyReport {
    QString folder;
    std::size_t horseFiles = 0;
    std::uint64_t cards = 0;
    std::uint64_t racesPerCard = 0;
    std::uint64_t seed = 0;
    // Counts cards, not races, so its share is taken of cards.
    std::uint64_t course1600 = 0;
    // Index 0 is rank 1, here and in the quinella sums.
    std::array<RankSums, 6> win{};
    std::array<RankSums, race::kPairCount> quinella{};
};

// Adds one card's figures to the rank sums: rank 1 is the lowest odds on the board.
template <std::size_t N>
void AddByRank(std::array<RankSums, N>& sums, const std::array<int, N>& board,
               const std::array<std::uint64_t, N>& counts) {
    // Holds the places of the board sorted by their odds, leaving board and counts untouched. Both
    // must list the tickets in the same order, since one index reads both.
    std::array<std::size_t, N> byOdds{};
    std::iota(byOdds.begin(), byOdds.end(), 0);
    // For a board of 35, 12, 35 the order becomes 1, 0, 2: the 12 is rank 1, and the two equal
    // odds keep their board order. The stable sort makes ties fall the same way on every run.
    std::stable_sort(byOdds.begin(), byOdds.end(),
                     [&](std::size_t a, std::size_t b) { return board[a] < board[b]; });
    for (std::size_t r = 0; r < N; ++r) {
        const std::size_t i = byOdds[r];
        sums[r].tenths += static_cast<std::uint64_t>(board[i]);
        sums[r].count += counts[i];
        sums[r].paid += static_cast<double>(board[i]) * static_cast<double>(counts[i]);
    }
}

// Reads the whole folder first, then draws, analyses and adds up one card at a time, keeping only
// the sums. Needs surveyFolder to be set, which main checks before calling.
SurveyReport OddsSurvey(const Options& o) {
    const QString& path = *o.surveyFolder;
    const QFileInfo info(path);
    if (!info.isDir()) {
        // Words the refusal as the system would word a failed call, in English whatever the
        // locale: a path that exists but is no folder gets another reason than a missing one.
        throw Refusal{QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerrordesc_np(
                                                             info.exists() ? ENOTDIR : ENOENT))),
                      false};
    }
    const QDir folder(path);
    std::vector<UmaRecord> records;
    for (const QString& name : ListHorseFiles(folder)) {
        // One refused file ends the survey instead of being passed over, so the cards are never
        // drawn from fewer horses than the folder lists.
        records.push_back(ReadHorse(folder.filePath(name)));
    }
    if (records.size() < 6) {
        throw Refusal{
            QStringLiteral("%1: %2 horse files, a card needs six").arg(path).arg(records.size()),
            false};
    }
    SurveyReport report;
    report.folder = path;
    report.horseFiles = records.size();
    report.cards = o.cards;
    report.seed = o.seed ? *o.seed : FreshSeed();
    report.racesPerCard = o.races.value_or(20'000);
    const unsigned threads = Threads(o);
    // This one generator draws all the cards in turn, apart from the seeds of their races.
    SeededRandom cardDraws(report.seed);
    ProgressBar bar;
    for (std::uint64_t n = 0; n < o.cards; ++n) {
        // Shown before the card is worked on, so n is the number of cards already finished.
        bar.show(n, o.cards, QStringLiteral("cards"));
        cardDraws.reseed();
        const DrawnCard drawn = DrawOrdinaryCard(cardDraws, records);
        report.course1600 += drawn.course == race::Course::Course1600 ? 1 : 0;
        // Each card's races get a seed made from the survey's seed and the card's number alone.
        // The multiplier is odd, so different numbers stay different after the product wraps at 64
        // bits. For card 0 the state is the survey's seed itself.
        std::uint64_t state = report.seed ^ (n * 0x9e3779b97f4a7c15ULL);
        const race::AnalysisCounts counts =
            Analyse({CardParams(drawn.card), drawn.course, report.racesPerCard, SplitMix64(state)},
                    threads, nullptr);
        AddByRank(report.win, drawn.odds.win, counts.wins);
        AddByRank(report.quinella, drawn.odds.pairs, counts.pairs);
    }
    return report;
}

// A rank's means over the cards: the odds as the board shows them, the chance, and
// the return as a share of the stake.
struct RankMeans {
    double odds;
    double chance;
    double returnToPlayer;
};
// The races of every card together; a ticket of odds t hit in a race pays t / 10 times
// its stake.
double AllRaces(const SurveyReport& s) {
    // Neither factor can be zero, since the command line takes both from 1 up and the defaults are
    // larger, so the means can divide by this product.
    return static_cast<double>(s.cards) * static_cast<double>(s.racesPerCard);
}
// The tens turn tenths into times the stake. With 200 cards of 20000 races, 4000000 in all, tenths
// of 5000 give mean odds of 2.5 and a count of 1000000 gives a chance of 0.25. If each card had
// odds of 25 tenths, paid is 25000000 and the return 25000000 / 40000000 = 0.625.
RankMeans MeansOf(const RankSums& sums, const SurveyReport& s) {
    return {static_cast<double>(sums.tenths) / (static_cast<double>(s.cards) * 10.0),
            static_cast<double>(sums.count) / AllRaces(s), sums.paid / (AllRaces(s) * 10.0)};
}

// The return of a ticket picked at random from the card, as a share of the stake.
template <std::size_t N>
double AllTickets(const std::array<RankSums, N>& sums, const SurveyReport& s) {
    // One ticket on each of the N places costs N stakes a race, hence the N below. Six ranks of
    // 30000000 paid each over 4000000 races return 180000000 / 240000000 = 0.75.
    double paid = 0;
    for (const RankSums& rank : sums) {
        paid += rank.paid;
    }
    return paid / (AllRaces(s) * 10.0 * static_cast<double>(N));
}

QString SurveyTable(const SurveyReport& s) {
    QString out =
        QStringLiteral("%1 ordinary cards from %2 horse files in %3, %4 races a card, "
                       "seed %5; %6% on the 1600M course\n\n")
            .arg(CountText(s.cards))
            .arg(s.horseFiles)
            .arg(s.folder, CountText(s.racesPerCard))
            .arg(s.seed)
            .arg(FixedText(static_cast<double>(s.course1600) * 100 / static_cast<double>(s.cards),
                           1));
    out += QStringLiteral("return to the player of a 100-coin ticket, by favourite rank\n"
                          "(rank 1: the lowest odds on the board)\n\n");
    // Takes the sums as auto because the win and quinella arrays differ in length.
    const auto table = [&](const QString& ticket, const auto& sums) {
        out += QStringLiteral("%1  rank  mean odds  mean chance  return\n").arg(ticket, -8);
        for (std::size_t r = 0; r < sums.size(); ++r) {
            const RankMeans m = MeansOf(sums[r], s);
            // The widths follow the headings: 4 for rank, 9 for mean odds, and 10 and 5 plus their
            // percent signs for mean chance and return. A reworded heading needs its width changed
            // with it.
            out += QStringLiteral("%1  %2  %3  %4%  %5%\n")
                       .arg(QString(), -8)
                       .arg(r + 1, 4)
                       .arg(FixedText(m.odds, 1), 9)
                       .arg(FixedText(m.chance * 100, 2), 10)
                       .arg(FixedText(m.returnToPlayer * 100, 1), 5);
        }
        out += QStringLiteral("every ticket of the card alike: %1%\n\n")
                   .arg(FixedText(AllTickets(sums, s) * 100, 1));
    };
    table(QStringLiteral("win"), s.win);
    table(QStringLiteral("quinella"), s.quinella);
    return out;
}

// Chance and return are shares of 1 here, where the table prints percentages. Cards, races and
// seed stand on every row, so rows of several surveys can be joined and still be told apart.
QString SurveyCsv(const SurveyReport& s) {
    QString out = QStringLiteral("ticket,rank,mean_odds,mean_chance,return_to_player,cards,"
                                 "races_per_card,seed\n");
    const auto rows = [&](const QString& ticket, const auto& sums) {
        for (std::size_t r = 0; r < sums.size(); ++r) {
            const RankMeans m = MeansOf(sums[r], s);
            out += QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8\n")
                       .arg(ticket)
                       .arg(r + 1)
                       .arg(FixedText(m.odds, 2), FixedText(m.chance, 6),
                            FixedText(m.returnToPlayer, 4))
                       .arg(s.cards)
                       .arg(s.racesPerCard)
                       .arg(s.seed);
        }
    };
    rows(QStringLiteral("win"), s.win);
    rows(QStringLiteral("quinella"), s.quinella);
    return out;
}

// Gives the means unrounded, unlike the table and the CSV.
QByteArray SurveyJson(const SurveyReport& s) {
    const auto ranks = [&](const auto& sums) {
        QJsonArray array;
        for (std::size_t r = 0; r < sums.size(); ++r) {
            const RankMeans m = MeansOf(sums[r], s);
            QJsonObject row;
            row[QStringLiteral("rank")] = static_cast<int>(r + 1);
            row[QStringLiteral("meanOdds")] = m.odds;
            row[QStringLiteral("meanChance")] = m.chance;
            row[QStringLiteral("returnToPlayer")] = m.returnToPlayer;
            array.append(row);
        }
        return array;
    };
    QJsonObject root;
    root[QStringLiteral("folder")] = s.folder;
    root[QStringLiteral("horseFiles")] = static_cast<int>(s.horseFiles);
    // The limits of a million cards and 10^12 races are far inside a signed 64-bit number.
    root[QStringLiteral("cards")] = static_cast<qint64>(s.cards);
    root[QStringLiteral("racesPerCard")] = static_cast<qint64>(s.racesPerCard);
    // Written as text because many JSON readers hold numbers as doubles, which lose digits above
    // 2^53, and --seed takes any unsigned 64-bit number.
    root[QStringLiteral("seed")] = QString::number(s.seed);
    root[QStringLiteral("course1600Share")] =
        static_cast<double>(s.course1600) / static_cast<double>(s.cards);
    root[QStringLiteral("win")] = ranks(s.win);
    root[QStringLiteral("quinella")] = ranks(s.quinella);
    root[QStringLiteral("winAllTickets")] = AllTickets(s.win, s);
    root[QStringLiteral("quinellaAllTickets")] = AllTickets(s.quinella, s);
    return JsonText(root);
}

QByteArray Written(const SurveyReport& report, const QString& format) {
    if (format == QStringLiteral("json")) {
        return SurveyJson(report);
    }
    return (format == QStringLiteral("csv") ? SurveyCsv(report) : SurveyTable(report)).toUtf8();
}

void PrintBytes(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

} // namespace

// Every refusal thrown below ends up here as one message on stderr and status 2.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    try {
        const Options o = ParseArguments(arguments);
        // When both are asked for, help wins over the version.
        if (o.help) {
            // The conditions by the names the analysis's files and --conditions use.
            QString help = QString::fromUtf8(kHelp);
            // Each arg() fills the lowest marker still in the text, so the names appear in the
            // order of kAllConditions. The number of markers in kHelp has to match the number of
            // conditions.
            for (Condition c : kAllConditions) {
                help = help.arg(ConditionName(c));
            }
            Print(stdout, help);
            return 0;
        }
        if (o.version) {
            std::printf("gallopa-analyse %s\n", GALLOPA_VERSION);
            return 0;
        }
        // The type of the report picks the Written overload. The report is complete before its
        // first byte is printed, so a refusal on the way leaves stdout empty.
        PrintBytes(o.surveyFolder ? Written(OddsSurvey(o), o.format)
                                  : Written(AnalyseCard(o), o.format));
        return 0;
    } catch (const Refusal& r) {
        Print(stderr, QStringLiteral("gallopa-analyse: %1\n").arg(r.message));
        if (r.usage) {
            std::fputs("Try 'gallopa-analyse --help' for more information.\n", stderr);
        }
        return 2;
    }
}
