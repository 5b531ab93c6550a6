// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/horse_file.h"

#include "game/files/file_names.h"
#include "game/files/record_text.h"
#include "game/files/text_rules.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace gallopa {

namespace {
// Turns horse records into ordered value lists and back, and derives figures, display text and
// file lists. Reading checks the number of values before building a record by position, and
// writing lays them out in the same order, so both sides must change together. The packed figures
// stay text in the record until they are cut by these column widths, which sum to 51: P0 takes
// characters 0 to 4, P1 5 to 8, P15 48 to 50.
constexpr std::array<int, 16> kColumnWidths{5, 4, 4, 4, 3, 3, 3, 3, 2, 3, 3, 3, 2, 3, 3, 3};

// ".HOR" in any case, byte by byte: no other character folds to these letters, and the
// locale's own case rules are not the file name's.
bool EndsInHor(const char* last4) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return last4[0] == '.' && lower(last4[1]) == 'h' && lower(last4[2]) == 'o' &&
           lower(last4[3]) == 'r';
}

// Past this many horse-named entries the looks at them are shared among a few threads.
constexpr std::size_t kLooksShared = 2048;
constexpr std::size_t kMostSharers = 4;

// A readable regular file of a horse file's size, looked at once and never followed.
bool IsListableHorse(int dir, const char* name, uid_t self) {
    struct stat st {};
    // A file too large to be read as a horse is left out too: drawn, it could only be
    // refused.
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size > kMaxGameFileBytes) {
        return false;
    }
    // The owner's read bit is the whole answer for the owner; anyone else asks the
    // system, which knows the groups, the access lists and what root may do.
    return (st.st_uid == self && (st.st_mode & S_IRUSR) != 0) ||
           ::faccessat(dir, name, R_OK, 0) == 0;
}

// A listed name with what the list is sorted by: ignoring case, then as written. For
// two names in plain ASCII that is the order of their lower-case bytes, then of their
// bytes, the very order QString gives them, only cheaper; any other pair asks QString.
struct HorseName {
    QString name;
    std::string folded; // lower-case ASCII; empty unless the name is all ASCII
    std::string bytes;

    bool operator<(const HorseName& other) const {
        if (!folded.empty() && !other.folded.empty()) {
            const int c = folded.compare(other.folded);
            return c != 0 ? c < 0 : bytes < other.bytes;
        }
        const int c = name.compare(other.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : name < other.name;
    }
};

// The name as the game opens it, or none when the file's bytes are no name of ours.
std::optional<HorseName> HorseNameOf(const std::string& bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        std::string folded = bytes;
        std::transform(folded.begin(), folded.end(), folded.begin(), [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
        return HorseName{QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())),
                         std::move(folded), bytes};
    }
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString name = QFile::decodeName(raw);
    // A name that does not come back to its bytes could not be opened by it.
    if (QFile::encodeName(name) != raw) {
        return std::nullopt;
    }
    return HorseName{std::move(name), std::string(), bytes};
}

} // namespace

QStringList UmaFileValues(const UmaRecord& r, WithPrize withPrize) {
    QStringList values{r.name,
                       r.figures,
                       r.comment,
                       NumberToText(r.wins),
                       NumberToText(r.seconds),
                       NumberToText(r.thirds),
                       NumberToText(r.starts)};
    if (withPrize == WithPrize::Yes) {
        values.append(NumberToText(r.prize));
    }
    return values;
}

qint64 CounterFromText(QStringView text) {
    return std::max<qint64>(0, TextToBoundedWhole(text));
}

UmaRecord UmaRecordFromValues(const QStringList& v, WithPrize withPrize) {
    UmaRecord r;
    r.name = v[0];
    r.figures = v[1];
    r.comment = v[2];
    r.wins = CounterFromText(v[3]);
    r.seconds = CounterFromText(v[4]);
    r.thirds = CounterFromText(v[5]);
    r.starts = CounterFromText(v[6]);
    // Index 7 is touched only with the prize, as a seven-value list ends at index 6.
    r.prize = withPrize == WithPrize::Yes ? CounterFromText(v[7]) : 0;
    return r;
}

FileResult<UmaRecord> ReadUmaFile(const QString& path, WithPrize withPrize) {
    const FileResult<QStringList> v = ReadRecordFile(path);
    if (!v.ok()) {
        return v.problem();
    }
    const qsizetype needed = withPrize == WithPrize::Yes ? 8 : 7;
    // UmaRecordFromValues indexes without checking, so a short list has to stop here; values
    // beyond the needed count are ignored.
    if (v->size() < needed) {
        FileProblem p = FileProblem::Of(path, FileAction::Read, FileFault::ShortRecord);
        p.needed = static_cast<int>(needed);
        p.found = static_cast<int>(v->size());
        return p;
    }
    return UmaRecordFromValues(*v, withPrize);
}

FileOutcome WriteUmaFile(const QString& path, const UmaRecord& record, WithPrize withPrize) {
    return WriteRecordFile(path, UmaFileValues(record, withPrize));
}

Figures SplitFigures(const QString& figures) {
    Figures p{};
    qsizetype column = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int width = kColumnWidths[i];
        // mid() clamps to the string, so a short string gives cut or empty columns instead of
        // reading past its end.
        p[i] = static_cast<int>(TextToWhole(QStringView(figures).mid(column, width)));
        column += width;
    }
    return p;
}

// No padding is added: 7 and 12 give "712". SplitFigures gets the same numbers back only when each
// value's digits fill its column.
QString JoinFigures(const Figures& p) {
    QString text;
    for (int v : p) {
        text += QString::number(v);
    }
    return text;
}

qint64 UmaOthers(const UmaRecord& r) {
    // Each counter bounded to ±kMaxWhole, so the difference cannot overflow; it is bounded
    // like them, as every figure the game shows or writes is.
    return std::max<qint64>(0, BoundWhole(BoundWhole(r.starts) - BoundWhole(r.wins) -
                                          BoundWhole(r.seconds) - BoundWhole(r.thirds)));
}

int UmaAbilitySum(const Figures& p) {
    return 2 * p[9] + p[5] + p[6] + p[7] + p[10] + p[11] + p[13] - p[8] - p[12];
}

bool CheckOwnHorseCanStart(const UmaRecord& record) {
    return record.starts != kOwnHorseStartLimit;
}

QString OwnHorsePath(const QDir& folder) {
    return FindFileIgnoringCase(folder, QString::fromLatin1(kOwnHorseFileName));
}

QStringList ListHorseFiles(const QDir& folder) {
    // One pass over the folder's names, then one look at each horse-named entry, made
    // relative to the open folder: a folder of tens of thousands of horses lists in the
    // time its names take to read, not in a walk of the whole path for every file.
    const int dir =
        ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return {};
    }
    DIR* entries = ::fdopendir(dir);
    if (!entries) {
        ::close(dir);
        return {};
    }
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(entries)) {
        const char* name = entry->d_name;
        const std::size_t length = std::strlen(name);
        // Hidden entries were never listed, and ".HOR" alone names no horse. A link,
        // even to a horse file, is no horse of this folder: it could lead anywhere,
        // and writing the horse back would write there.
        if (name[0] != '.' && length > 4 && EndsInHor(name + length - 4) &&
            (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN)) {
            candidates.emplace_back(name, length);
        }
    }
    std::vector<char> listed(candidates.size(), 0);
    const uid_t self = ::getuid();
    const auto look = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            listed[i] = IsListableHorse(dir, candidates[i].c_str(), self);
        }
    };
    // The looks are the system's work, one at a time; a big folder shares them out.
    const std::size_t shares =
        candidates.size() < kLooksShared
            ? 1
            : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostSharers);
    {
        std::vector<std::jthread> sharers;
        const std::size_t share = (candidates.size() + shares - 1) / shares;
        for (std::size_t from = share; from < candidates.size(); from += share) {
            const std::size_t to = std::min(candidates.size(), from + share);
            try {
                sharers.emplace_back(look, from, to);
            } catch (const std::system_error&) {
                // The system gives no more threads: this one looks at the share itself.
                look(from, to);
            }
        }
        look(0, std::min(candidates.size(), share));
    }
    ::closedir(entries);

    std::vector<HorseName> names;
    names.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (listed[i]) {
            if (std::optional<HorseName> n = HorseNameOf(candidates[i])) {
                names.push_back(std::move(*n));
            }
        }
    }
    std::sort(names.begin(), names.end());
    QStringList list;
    list.reserve(static_cast<qsizetype>(names.size()));
    for (HorseName& n : names) {
        list.append(std::move(n.name));
    }
    return list;
}

} // namespace gallopa
