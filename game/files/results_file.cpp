// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/results_file.h"

#include "game/files/file_names.h"
#include "game/files/game_folder.h"
#include "game/files/record_text.h"
#include "game/files/text_rules.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gallopa {

namespace {

// Keeps a running record of races, deposits and withdrawals, one quoted line of text per entry.
// FormatResultsEntry builds a line from a kind word and key=value tokens, and AppendResults adds
// it to the file, making the folder first if needed. Reading goes back the same way: ReadResults
// fetches the whole file or only its end, ResultsOfBytes splits it into values, and
// ParseResultsEntry turns each value into an entry. A line that cannot be parsed is counted and
// passed over, so it does not hide the entries around it.
struct KindWord {
    ResultsKind kind;
    QLatin1String word;
};
// Used for writing and for reading. These words are stored in the file, so after changing one, the
// lines already written with it would be counted as skipped.
constexpr std::array<KindWord, 5> kKindWords{{
    {ResultsKind::BettingRace, QLatin1String("betting")},
    {ResultsKind::NormalRace, QLatin1String("normal")},
    {ResultsKind::SpecialRace, QLatin1String("special")},
    {ResultsKind::Deposit, QLatin1String("deposit")},
    {ResultsKind::Withdrawal, QLatin1String("withdraw")},
}};

bool isOwnHorseRace(ResultsKind kind) {
    return kind == ResultsKind::NormalRace || kind == ResultsKind::SpecialRace;
}

// A whole number as written here: an optional minus and digits, within the bound every
// coin of the game keeps.
std::optional<qint64> wholeIn(QStringView text, qint64 lo = -kMaxWhole, qint64 hi = kMaxWhole) {
    // Sixteen digits stay below 10^16, well inside a qint64, so the sum below cannot overflow
    // before the range test.
    if (text.isEmpty() || text.size() > 16) {
        return std::nullopt;
    }
    qsizetype i = text.front() == u'-' ? 1 : 0;
    if (i == text.size()) {
        return std::nullopt;
    }
    qint64 n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return std::nullopt;
        }
        n = n * 10 + (text[i].unicode() - u'0');
    }
    n = text.front() == u'-' ? -n : n;
    if (n < lo || n > hi) {
        return std::nullopt;
    }
    return n;
}

QString ticketText(const ResultsTicket& t) {
    // A pair of frames 2 and 5 with stake 300 and 1200 paid becomes "P2-5:300:1200"; a single
    // frame 3 with stake 100 and nothing paid becomes "W3:100:0".
    const QString on = t.isPair() ? QStringLiteral("P%1-%2").arg(t.low).arg(t.high)
                                  : QStringLiteral("W%1").arg(t.low);
    return QStringLiteral("%1:%2:%3").arg(on).arg(t.stake).arg(t.paid);
}

std::optional<ResultsTicket> ticketOf(QStringView text) {
    const QList<QStringView> parts = text.split(u':');
    // The first part needs its letter and at least one character more, so front() and sliced(1)
    // below have something to work on.
    if (parts.size() != 3 || parts[0].size() < 2) {
        return std::nullopt;
    }
    ResultsTicket t;
    const QStringView on = parts[0].sliced(1);
    if (parts[0].front() == u'W') {
        const auto frame = wholeIn(on, 1, 6);
        if (!frame) {
            return std::nullopt;
        }
        t.low = static_cast<int>(*frame);
    } else if (parts[0].front() == u'P') {
        const QList<QStringView> pair = on.split(u'-');
        const auto low = pair.size() == 2 ? wholeIn(pair[0], 1, 6) : std::nullopt;
        const auto high = pair.size() == 2 ? wholeIn(pair[1], 1, 6) : std::nullopt;
        // A pair has one spelling, lower frame first: "P2-5" is read, while "P5-2" and "P3-3" are
        // refused.
        if (!low || !high || *low >= *high) {
            return std::nullopt;
        }
        t.low = static_cast<int>(*low);
        t.high = static_cast<int>(*high);
    } else {
        return std::nullopt;
    }
    const auto stake = wholeIn(parts[1], 0);
    const auto paid = wholeIn(parts[2], 0);
    if (!stake || !paid) {
        return std::nullopt;
    }
    t.stake = *stake;
    t.paid = *paid;
    return t;
}

QString dataHomeFolder() {
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty location stays empty, and ResultsFilePath passes that on; joined regardless, it
    // would give a folder at the root of the file system.
    return home.isEmpty() ? QString() : home + QStringLiteral("/gallopa");
}

} // namespace

QString FormatResultsEntry(const ResultsEntry& e) {
    QString line;
    for (const KindWord& k : kKindWords) {
        if (k.kind == e.kind) {
            line = k.word;
        }
    }
    // Every kind carries these three. A deposit or withdrawal ends here, as in "deposit run=4
    // at=50 purse=900".
    line += QStringLiteral(" run=%1 at=%2 purse=%3").arg(e.run).arg(e.at).arg(e.purse);
    if (e.kind == ResultsKind::BettingRace) {
        for (const ResultsTicket& t : e.tickets) {
            line += QStringLiteral(" ticket=") + ticketText(t);
        }
    } else if (isOwnHorseRace(e.kind)) {
        // Percent-encoded: a name may hold blanks, and the line stays plain ASCII.
        line += QStringLiteral(" horse=%1 place=%2 prize=%3")
                    .arg(QString::fromLatin1(e.ownHorse.toUtf8().toPercentEncoding()))
                    .arg(e.ownPlace)
                    .arg(e.prize);
    }
    return line;
}

// The kind word comes first; the tokens after it may come in any order. An unknown key, a repeated
// one (tickets aside), a value out of range or a key that belongs to another kind falls through to
// the last branch and refuses the whole line.
std::optional<ResultsEntry> ParseResultsEntry(const QString& line) {
    const QList<QStringView> tokens = QStringView(line).split(u' ');
    ResultsEntry e;
    bool kindKnown = false;
    for (const KindWord& k : kKindWords) {
        if (tokens.front() == k.word) {
            e.kind = k.kind;
            kindKnown = true;
        }
    }
    if (!kindKnown) {
        return std::nullopt;
    }
    bool run = false, at = false, purse = false, horse = false, place = false, prize = false;
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const qsizetype eq = tokens[i].indexOf(u'=');
        // Refuses a token without an equals sign (-1) and one with nothing before it (0).
        if (eq <= 0) {
            return std::nullopt;
        }
        const QStringView key = tokens[i].first(eq);
        const QStringView value = tokens[i].sliced(eq + 1);
        std::optional<qint64> n;
        // The assignment inside the condition tests whether a number was read, not its value, so 0
        // is accepted. `run` is tested first, which sends a second run= to the refusal at the end.
        if (key == u"run" && !run && (n = wholeIn(value, 0))) {
            e.run = *n;
            run = true;
        } else if (key == u"at" && !at && (n = wholeIn(value, 0))) {
            e.at = *n;
            at = true;
        } else if (key == u"purse" && !purse && (n = wholeIn(value))) {
            e.purse = *n;
            purse = true;
        } else if (key == u"ticket" && e.kind == ResultsKind::BettingRace && e.tickets.size() < 3) {
            const std::optional<ResultsTicket> t = ticketOf(value);
            if (!t) {
                return std::nullopt;
            }
            e.tickets.push_back(*t);
        } else if (key == u"horse" && isOwnHorseRace(e.kind) && !horse) {
            // Only as FormatResultsEntry writes a name: whole UTF-8, percent-encoded.
            const QByteArray written = value.toLatin1();
            e.ownHorse = QString::fromUtf8(QByteArray::fromPercentEncoding(written));
            // Encoding the decoded name again has to give the same bytes. "%FF" is not UTF-8 and
            // decodes to U+FFFD, which encodes as "%EF%BF%BD", so it is refused; so are lower-case
            // hex digits, since the encoder writes upper-case ones.
            if (e.ownHorse.toUtf8().toPercentEncoding() != written) {
                return std::nullopt;
            }
            horse = true;
        } else if (key == u"place" && isOwnHorseRace(e.kind) && !place &&
                   (n = wholeIn(value, 0, 3))) {
            e.ownPlace = static_cast<int>(*n);
            place = true;
        } else if (key == u"prize" && isOwnHorseRace(e.kind) && !prize && (n = wholeIn(value, 0))) {
            e.prize = *n;
            prize = true;
        } else {
            return std::nullopt;
        }
    }
    // Tickets are not required: a betting line without any is still a whole entry. An own-horse
    // race needs all three of its further keys.
    if (!run || !at || !purse || (isOwnHorseRace(e.kind) && !(horse && place && prize))) {
        return std::nullopt;
    }
    return e;
}

QString ResultsFilePath() {
    const QString folder = dataHomeFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + QLatin1String(kResultsFileName);
}

// Entries keep the order of the file. A line torn at the end is left out before parsing, so it
// does not add to `skipped`.
ResultsRead ResultsOfBytes(const QByteArray& bytes) {
    ResultsRead read;
    const QStringList values =
        ParseRecordValues(DecodeShiftJis(WithoutTornTail(bytes).toByteArray()));
    for (const QString& value : values) {
        if (std::optional<ResultsEntry> entry = ParseResultsEntry(value)) {
            read.entries.push_back(std::move(*entry));
        } else {
            ++read.skipped;
        }
    }
    return read;
}

FileResult<ResultsRead> ReadResults(const QString& path) {
    constexpr FileAction kRead = FileAction::Read;
    const EntryKind kind = EntryKindOf(path);
    // No file yet means no entries, which is a normal result and not a failure.
    if (kind == EntryKind::Missing) {
        return ResultsRead{};
    }
    if (kind != EntryKind::Regular) {
        FileProblem problem = FileProblem::Of(path, kRead, FileFault::NotRegular);
        problem.entry = kind;
        return problem;
    }
    if (QFileInfo(path).size() <= kMaxResultsBytes) {
        FileResult<QByteArray> bytes = ReadRecordBytes(path, kMaxResultsBytes);
        if (!bytes.ok()) {
            return bytes.problem();
        }
        return ResultsOfBytes(*bytes);
    }
    // Only the end of a record longer than any window shows: from the first line that
    // begins inside the last kMaxResultsBytes.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // O_NOFOLLOW makes the open fail if a link has taken the file's place since its kind was
    // looked up, and O_NONBLOCK keeps it from waiting on a pipe. errno is read at once, before
    // another call can change it.
    if (fd < 0) {
        return FileProblem::System(path, kRead, errno);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) ||
        !file.seek(file.size() - kMaxResultsBytes)) {
        ::close(fd);
        return FileProblem::System(path, kRead, EIO);
    }
    QByteArray bytes = file.read(kMaxResultsBytes);
    // The window usually begins in the middle of a line, and that remnant could be misread as a
    // value. If it starts with 90" and CR LF, the line feed is at index 4, so five bytes go and
    // the next line's opening quote comes first.
    bytes.remove(0, bytes.indexOf('\n') + 1);
    ResultsRead read = ResultsOfBytes(bytes);
    // Tells the caller that older entries exist in the file but are not in this result.
    read.cut = true;
    return read;
}

FileOutcome AppendResults(const QString& path, const ResultsEntry& entry) {
    const QString folder = QFileInfo(path).absolutePath();
    // Only the folder is made here; AppendRecordLine creates the file itself when it is missing.
    if (!QFileInfo::exists(folder)) {
        GameFolderFault fault;
        if (!CreateStarterFolder(folder, &fault)) {
            FileProblem problem =
                FileProblem::Of(folder, FileAction::Append, FileFault::Unexplained);
            // The problem names the folder, not the record file, because the folder is what could
            // not be made; the fault's own detail goes along with it.
            problem.detail = fault.detail;
            return problem;
        }
    }
    return AppendRecordLine(path, FormatResultsEntry(entry));
}

// Writing no values leaves an empty file in place instead of deleting it, and the next read finds
// no entries.
FileOutcome ClearResults(const QString& path) {
    return WriteRecordFile(path, {});
}

} // namespace gallopa
