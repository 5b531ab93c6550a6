// gallopa-analyse: the true chances of six horses' race, counted from many whole races of
// the game's own engine on every core, and the odds survey: how much of the stake the
// game's odds rule gives back, ticket by ticket, over many ordinary cards.

#include "engine/condition.h"
#include "engine/race_analysis.h"
#include "engine/random_source.h"
#include "game/files/horse_file.h"
#include "game/files/text_rules.h"
#include "game/rules/card_draw.h"
#include "game/rules/file_words.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <thread>

using namespace gallopa;

namespace {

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
    "  --conditions C1,...,C6  the condition of the day of frames 1 to 6: 絶好調, 好気配,\n"
    "                          まずまず, 変化なし, 馬体太め, 元気ない or イレ込み\n"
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
    QString message;
    bool usage = true; // followed by the hint to --help
};

void Print(FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
}

struct Options {
    QStringList files;
    race::Course course = race::Course::Standard;
    std::optional<std::uint64_t> races;
    unsigned threads = 0;
    std::optional<std::uint64_t> seed;
    QString format = QStringLiteral("table");
    std::optional<std::array<Condition, 6>> conditions;
    std::optional<QString> surveyFolder;
    std::uint64_t cards = 200;
    bool help = false;
    bool version = false;
};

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

std::array<Condition, 6> ParseConditions(const QString& value) {
    const QStringList names = value.split(u',');
    if (names.size() != 6) {
        throw Refusal{QStringLiteral("--conditions wants six conditions, one a frame, not %1")
                          .arg(names.size())};
    }
    std::array<Condition, 6> conditions{};
    for (int k = 0; k < 6; ++k) {
        bool found = false;
        for (int d = 0; d <= 9 && !found; ++d) {
            const Condition c = ConditionForRoll(d);
            const std::string_view name = ConditionName(c);
            if (names[k].trimmed() ==
                QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))) {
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

Options ParseArguments(const QStringList& arguments) {
    Options o;
    bool onlyFiles = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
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
        QString name = a.section(u'=', 0, 0);
        std::optional<QString> value;
        if (a.contains(u'=')) {
            value = a.section(u'=', 1);
        }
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
    if (o.help || o.version) {
        return o;
    }
    if (o.surveyFolder) {
        if (!o.files.isEmpty()) {
            throw Refusal{QStringLiteral("--odds-survey takes a folder, not horse files")};
        }
        if (o.conditions) {
            throw Refusal{QStringLiteral("--odds-survey draws its own conditions")};
        }
    } else if (o.files.size() != 6) {
        throw Refusal{
            QStringLiteral("six horse files are needed, one a frame, not %1").arg(o.files.size())};
    }
    return o;
}

UmaRecord ReadHorse(const QString& path) {
    const bool own = path.endsWith(QStringLiteral(".UMA"), Qt::CaseInsensitive);
    FileResult<UmaRecord> horse = ReadUmaFile(path, own ? WithPrize::Yes : WithPrize::No);
    if (!horse.ok()) {
        throw Refusal{QStringLiteral("%1: %2").arg(path, FileProblemReason(horse.problem())),
                      false};
    }
    return std::move(horse).value();
}

std::uint64_t FreshSeed() {
    std::random_device device;
    const auto clock =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return ((static_cast<std::uint64_t>(device()) << 32) ^ device() ^ clock) >> 1;
}

QString Count(std::uint64_t n) {
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(static_cast<qulonglong>(n));
}

QString Fixed(double value, int digits) {
    return std::isfinite(value) ? QString::number(value, 'f', digits) : QStringLiteral("-");
}

QJsonValue JsonNumber(double value) {
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

QString CourseName(race::Course course) {
    return course == race::Course::Standard ? QStringLiteral("standard") : QStringLiteral("1600");
}

// A bar on the terminal while the work runs, only when someone is watching it there.
class ProgressBar {
public:
    ProgressBar() : shown_(isatty(STDERR_FILENO) == 1) {}
    ~ProgressBar() { clear(); }
    void show(std::uint64_t done, std::uint64_t planned, const QString& unit) {
        if (!shown_ || planned == 0) {
            return;
        }
        constexpr int kWidth = 30;
        const int filled = static_cast<int>(done * kWidth / planned);
        const QString bar = QString(filled, u'#') + QString(kWidth - filled, u' ');
        Print(stderr, QStringLiteral("\r[%1] %2% %3 / %4 %5")
                          .arg(bar)
                          .arg(done * 100 / planned, 3)
                          .arg(Count(done), Count(planned), unit));
        std::fflush(stderr);
        drawn_ = true;
    }
    void clear() {
        if (drawn_) {
            Print(stderr, QStringLiteral("\r\x1b[K"));
            std::fflush(stderr);
            drawn_ = false;
        }
    }

private:
    bool shown_;
    bool drawn_ = false;
};

race::AnalysisCounts Analyse(const race::AnalysisSetup& setup, unsigned threads, ProgressBar* bar) {
    race::RaceAnalysis analysis(setup);
    analysis.start(threads);
    while (bar && !analysis.finished()) {
        bar->show(analysis.racesDone(), analysis.racesPlanned(), QStringLiteral("races"));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    analysis.wait();
    return analysis.counts();
}

unsigned Threads(const Options& o) {
    return o.threads != 0 ? o.threads : std::max(1u, std::thread::hardware_concurrency());
}

int AnalyseCard(const Options& o) {
    std::array<UmaRecord, 6> horses;
    race::AnalysisSetup setup;
    for (int k = 0; k < 6; ++k) {
        const auto i = static_cast<std::size_t>(k);
        horses[i] = ReadHorse(o.files[k]);
        setup.params[i] = SplitFigures(horses[i].figures);
        if (o.conditions) {
            ApplyCondition(setup.params[i], (*o.conditions)[i]);
        }
    }
    setup.course = o.course;
    setup.races = o.races.value_or(1'000'000);
    setup.seed = o.seed ? *o.seed : FreshSeed();
    const unsigned threads = Threads(o);
    race::AnalysisCounts counts;
    {
        ProgressBar bar;
        counts = Analyse(setup, threads, &bar);
    }
    const auto conditionOf = [&](std::size_t i) {
        if (!o.conditions) {
            return QString();
        }
        const std::string_view name = ConditionName((*o.conditions)[i]);
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    };
    const auto chance = [&](std::uint64_t n) { return race::Chance(n, counts.races); };

    if (o.format == QStringLiteral("json")) {
        QJsonObject root;
        root[QStringLiteral("course")] = CourseName(setup.course);
        root[QStringLiteral("races")] = static_cast<qint64>(counts.races);
        root[QStringLiteral("seed")] = QString::number(setup.seed);
        root[QStringLiteral("threads")] = static_cast<int>(threads);
        QJsonArray frames;
        for (std::size_t i = 0; i < 6; ++i) {
            QJsonObject f;
            f[QStringLiteral("frame")] = static_cast<int>(i + 1);
            f[QStringLiteral("file")] = o.files[static_cast<qsizetype>(i)];
            f[QStringLiteral("name")] = horses[i].name;
            f[QStringLiteral("condition")] =
                o.conditions ? QJsonValue(conditionOf(i)) : QJsonValue(QJsonValue::Null);
            f[QStringLiteral("wins")] = static_cast<qint64>(counts.wins[i]);
            f[QStringLiteral("winChance")] = chance(counts.wins[i]);
            f[QStringLiteral("fairOdds")] = JsonNumber(race::FairOdds(chance(counts.wins[i])));
            f[QStringLiteral("firstThreeChance")] =
                chance(counts.inFirstThree(static_cast<int>(i + 1)));
            frames.append(f);
        }
        root[QStringLiteral("frames")] = frames;
        QJsonArray pairs;
        for (int slot = 0; slot < 15; ++slot) {
            const auto [a, b] = race::PairFrames(slot);
            const std::uint64_t n = counts.pairs[static_cast<std::size_t>(slot)];
            QJsonObject p;
            p[QStringLiteral("frames")] = QJsonArray{a, b};
            p[QStringLiteral("count")] = static_cast<qint64>(n);
            p[QStringLiteral("chance")] = chance(n);
            p[QStringLiteral("fairOdds")] = JsonNumber(race::FairOdds(chance(n)));
            pairs.append(p);
        }
        root[QStringLiteral("pairs")] = pairs;
        root[QStringLiteral("noWinner")] = chance(counts.noWinner);
        root[QStringLiteral("fewerThanTwo")] = chance(counts.fewerThanTwo);
        root[QStringLiteral("fewerThanThree")] = chance(counts.fewerThanThree);
        Print(stdout, QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
        return 0;
    }
    if (o.format == QStringLiteral("csv")) {
        QString out = QStringLiteral("ticket,frames,name,condition,count,chance,fair_odds\n");
        for (std::size_t i = 0; i < 6; ++i) {
            QString name = horses[i].name;
            name.replace(u'"', QStringLiteral("\"\""));
            out += QStringLiteral("win,%1,\"%2\",%3,%4,%5,%6\n")
                       .arg(i + 1)
                       .arg(name, conditionOf(i))
                       .arg(counts.wins[i])
                       .arg(Fixed(chance(counts.wins[i]), 6),
                            Fixed(race::FairOdds(chance(counts.wins[i])), 3));
        }
        for (int slot = 0; slot < 15; ++slot) {
            const auto [a, b] = race::PairFrames(slot);
            const std::uint64_t n = counts.pairs[static_cast<std::size_t>(slot)];
            out += QStringLiteral("quinella,%1-%2,,,%3,%4,%5\n")
                       .arg(a)
                       .arg(b)
                       .arg(n)
                       .arg(Fixed(chance(n), 6), Fixed(race::FairOdds(chance(n)), 3));
        }
        Print(stdout, out);
        return 0;
    }
    QString out = QStringLiteral("%1 races on the %2 course, seed %3, %4 threads\n\n")
                      .arg(Count(counts.races), setup.course == race::Course::Standard
                                                    ? QStringLiteral("standard")
                                                    : QStringLiteral("1600M"))
                      .arg(setup.seed)
                      .arg(threads);
    out += QStringLiteral("frame  win chance  fair odds  first three  horse\n");
    for (std::size_t i = 0; i < 6; ++i) {
        const double c = chance(counts.wins[i]);
        QString horse = horses[i].name;
        if (o.conditions) {
            horse += QStringLiteral(" (%1)").arg(conditionOf(i));
        }
        out += QStringLiteral("%1  %2%  %3  %4%  %5\n")
                   .arg(i + 1, 5)
                   .arg(Fixed(c * 100, 2), 9)
                   .arg(Fixed(race::FairOdds(c), 1), 9)
                   .arg(Fixed(chance(counts.inFirstThree(static_cast<int>(i + 1))) * 100, 2), 10)
                   .arg(horse);
    }
    out += QStringLiteral("\npair  chance  fair odds\n");
    for (int slot = 0; slot < 15; ++slot) {
        const auto [a, b] = race::PairFrames(slot);
        const double c = chance(counts.pairs[static_cast<std::size_t>(slot)]);
        out += QStringLiteral("%1-%2  %3%  %4\n")
                   .arg(a, 2)
                   .arg(b)
                   .arg(Fixed(c * 100, 2), 5)
                   .arg(Fixed(race::FairOdds(c), 1), 9);
    }
    out += QStringLiteral("\nraces with no winner %1%, with fewer than two past the post %2%, "
                          "with fewer than three %3%\n")
               .arg(Fixed(chance(counts.noWinner) * 100, 3),
                    Fixed(chance(counts.fewerThanTwo) * 100, 3),
                    Fixed(chance(counts.fewerThanThree) * 100, 3));
    Print(stdout, out);
    return 0;
}

// The survey's sums for one rank: odds in tenths, chances and returns in coins per 100.
struct RankSums {
    double odds = 0;
    double chance = 0;
    double expected = 0;
};

int OddsSurvey(const Options& o) {
    const QDir folder(*o.surveyFolder);
    if (!folder.exists()) {
        throw Refusal{QStringLiteral("%1: no such folder").arg(*o.surveyFolder), false};
    }
    std::vector<UmaRecord> records;
    for (const QString& name : ListHorseFiles(folder)) {
        records.push_back(ReadHorse(folder.filePath(name)));
    }
    if (records.size() < 6) {
        throw Refusal{QStringLiteral("%1: %2 horse files, a card needs six")
                          .arg(*o.surveyFolder)
                          .arg(records.size()),
                      false};
    }
    const std::uint64_t seed = o.seed ? *o.seed : FreshSeed();
    const std::uint64_t racesPerCard = o.races.value_or(20'000);
    const unsigned threads = Threads(o);
    SeededRandom cardDraws(seed);
    std::array<RankSums, 6> win{};
    std::array<RankSums, 15> quinella{};
    std::uint64_t course1600 = 0;
    {
        ProgressBar bar;
        for (std::uint64_t n = 0; n < o.cards; ++n) {
            bar.show(n, o.cards, QStringLiteral("cards"));
            cardDraws.reseed();
            const DrawnCard drawn = DrawOrdinaryCard(cardDraws, records);
            course1600 += drawn.course == race::Course::Course1600 ? 1 : 0;
            std::uint64_t state = seed ^ (n * 0x9e3779b97f4a7c15ULL);
            const race::AnalysisCounts counts =
                Analyse({CardParams(drawn.card), drawn.course, racesPerCard, SplitMix64(state)},
                        threads, nullptr);
            std::array<int, 6> frames{};
            std::iota(frames.begin(), frames.end(), 0);
            std::stable_sort(frames.begin(), frames.end(), [&](int a, int b) {
                return drawn.odds.win[static_cast<std::size_t>(a)] <
                       drawn.odds.win[static_cast<std::size_t>(b)];
            });
            for (std::size_t r = 0; r < 6; ++r) {
                const auto i = static_cast<std::size_t>(frames[r]);
                const double c = race::Chance(counts.wins[i], counts.races);
                win[r].odds += drawn.odds.win[i];
                win[r].chance += c;
                win[r].expected += race::ExpectedReturn(drawn.odds.win[i], c);
            }
            std::array<int, 15> bySlot{};
            std::iota(bySlot.begin(), bySlot.end(), 0);
            std::stable_sort(bySlot.begin(), bySlot.end(), [&](int a, int b) {
                return drawn.odds.pairs[static_cast<std::size_t>(a)] <
                       drawn.odds.pairs[static_cast<std::size_t>(b)];
            });
            for (std::size_t r = 0; r < 15; ++r) {
                const auto i = static_cast<std::size_t>(bySlot[r]);
                const double c = race::Chance(counts.pairs[i], counts.races);
                quinella[r].odds += drawn.odds.pairs[i];
                quinella[r].chance += c;
                quinella[r].expected += race::ExpectedReturn(drawn.odds.pairs[i], c);
            }
        }
    }
    const double cards = static_cast<double>(o.cards);
    const auto total = [](const auto& sums) {
        double sum = 0;
        for (const RankSums& s : sums) {
            sum += s.expected;
        }
        return sum / static_cast<double>(sums.size());
    };

    if (o.format == QStringLiteral("json")) {
        QJsonObject root;
        root[QStringLiteral("folder")] = *o.surveyFolder;
        root[QStringLiteral("horseFiles")] = static_cast<int>(records.size());
        root[QStringLiteral("cards")] = static_cast<qint64>(o.cards);
        root[QStringLiteral("racesPerCard")] = static_cast<qint64>(racesPerCard);
        root[QStringLiteral("seed")] = QString::number(seed);
        root[QStringLiteral("course1600Share")] = static_cast<double>(course1600) / cards;
        const auto ranks = [&](const auto& sums) {
            QJsonArray array;
            for (std::size_t r = 0; r < sums.size(); ++r) {
                QJsonObject row;
                row[QStringLiteral("rank")] = static_cast<int>(r + 1);
                row[QStringLiteral("meanOdds")] = sums[r].odds / cards / 10.0;
                row[QStringLiteral("meanChance")] = sums[r].chance / cards;
                row[QStringLiteral("returnToPlayer")] = sums[r].expected / cards / 100.0;
                array.append(row);
            }
            return array;
        };
        root[QStringLiteral("win")] = ranks(win);
        root[QStringLiteral("quinella")] = ranks(quinella);
        root[QStringLiteral("winAllTickets")] = total(win) / cards / 100.0;
        root[QStringLiteral("quinellaAllTickets")] = total(quinella) / cards / 100.0;
        Print(stdout, QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
        return 0;
    }
    if (o.format == QStringLiteral("csv")) {
        QString out = QStringLiteral("ticket,rank,mean_odds,mean_chance,return_to_player\n");
        const auto rows = [&](const QString& ticket, const auto& sums) {
            for (std::size_t r = 0; r < sums.size(); ++r) {
                out += QStringLiteral("%1,%2,%3,%4,%5\n")
                           .arg(ticket)
                           .arg(r + 1)
                           .arg(Fixed(sums[r].odds / cards / 10.0, 2),
                                Fixed(sums[r].chance / cards, 6),
                                Fixed(sums[r].expected / cards / 100.0, 4));
            }
        };
        rows(QStringLiteral("win"), win);
        rows(QStringLiteral("quinella"), quinella);
        Print(stdout, out);
        return 0;
    }
    QString out = QStringLiteral("%1 ordinary cards from %2 horse files in %3, %4 races a card, "
                                 "seed %5; %6% on the 1600M course\n\n")
                      .arg(Count(o.cards))
                      .arg(records.size())
                      .arg(*o.surveyFolder, Count(racesPerCard))
                      .arg(seed)
                      .arg(Fixed(static_cast<double>(course1600) * 100 / cards, 1));
    out += QStringLiteral("return to the player of a 100-coin ticket, by favourite rank\n"
                          "(rank 1: the lowest odds on the board)\n\n");
    const auto table = [&](const QString& ticket, const auto& sums) {
        out += QStringLiteral("%1  rank  mean odds  mean chance  return\n").arg(ticket, -8);
        for (std::size_t r = 0; r < sums.size(); ++r) {
            out += QStringLiteral("%1  %2  %3  %4%  %5%\n")
                       .arg(QString(), -8)
                       .arg(r + 1, 4)
                       .arg(Fixed(sums[r].odds / cards / 10.0, 1), 9)
                       .arg(Fixed(sums[r].chance / cards * 100, 2), 10)
                       .arg(Fixed(sums[r].expected / cards, 1), 5);
        }
        out += QStringLiteral("every ticket of the card alike: %1%\n\n")
                   .arg(Fixed(total(sums) / cards, 1));
    };
    table(QStringLiteral("win"), win);
    table(QStringLiteral("quinella"), quinella);
    Print(stdout, out);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    try {
        const Options o = ParseArguments(arguments);
        if (o.help) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (o.version) {
            std::printf("gallopa-analyse %s\n", GALLOPA_VERSION);
            return 0;
        }
        return o.surveyFolder ? OddsSurvey(o) : AnalyseCard(o);
    } catch (const Refusal& r) {
        Print(stderr, QStringLiteral("gallopa-analyse: %1\n").arg(r.message));
        if (r.usage) {
            std::fputs("Try 'gallopa-analyse --help' for more information.\n", stderr);
        }
        return 2;
    }
}
