// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/replay_file.h"

#include "game/files/purse_file.h"
#include "game/files/record_text.h"

#include <QCryptographicHash>
#include <QFile>

namespace gallopa {

namespace {

// Turns a recorded race into lines of plain ASCII text and back. FormatReplay writes the header,
// six name lines, the steps in order and a closing check sum; a start step also takes the next
// entry of `starts` and adds its six runner lines. ParseReplay checks the sum and the header, then
// gives the remaining lines to Reader, a cursor from which readBody and readStart take lines by
// their first word. A refusal at any depth passes up as an empty optional, so a caller sees no
// half-filled replay. Writer and reader share one token order and must change together.
constexpr QByteArrayView kHeader = "gallopa-replay 1";
// The blank belongs to the key, so what follows it on the line is the bare digest.
constexpr QByteArrayView kSumKey = "sum ";

// Gives 40 lower-case hex digits. ParseReplay compares them byte for byte, so the same sum in
// upper case is refused.
QByteArray sumOf(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// Whatever is not Standard becomes 'M', which readBody turns back into Course1600; a third course
// would need its own letter in both places.
char courseLetter(race::Course course) {
    return course == race::Course::Standard ? 'S' : 'M';
}

QByteArray number(qint64 n) {
    return QByteArray::number(n);
}

// The runner lines carry no frame number: their order alone tells which runner is which, and
// readStart expects all six right after the start line.
void writeStart(QByteArray& out, const ReplayStart& start) {
    out += "start " + number(start.startOrderRow);
    for (int frame : start.places) {
        out += ' ' + number(frame);
    }
    out += '\n';
    for (const ReplayRunner& r : start.runners) {
        out += "runner " + number(r.left) + ' ' + number(r.top) + ' ' + number(r.runState) + ' ' +
               (r.facing == race::Facing::Right ? 'R' : 'L') + ' ' + number(r.dashMarkX) + ' ' +
               number(r.spurtMarkX);
        for (int p : r.params) {
            out += ' ' + number(p);
        }
        out += '\n';
    }
}

// A whole number as FormatReplay writes one: an optional minus and digits, nothing else.
std::optional<int> wholeIn(QByteArrayView token, int lo, int hi) {
    // Twelve characters hold at most 999,999,999,999, so the sum built below cannot overflow a
    // qint64 before its range is tested.
    if (token.isEmpty() || token.size() > 12) {
        return std::nullopt;
    }
    qsizetype i = token.front() == '-' ? 1 : 0;
    if (i == token.size()) {
        return std::nullopt;
    }
    qint64 n = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9') {
            return std::nullopt;
        }
        n = n * 10 + (token[i] - '0');
    }
    if (token.front() == '-') {
        n = -n;
    }
    // Tested while still a qint64: both bounds are ints, so a value that passes loses nothing in
    // the cast.
    if (n < lo || n > hi) {
        return std::nullopt;
    }
    return static_cast<int>(n);
}

class Reader {
public:
    explicit Reader(QList<QByteArray> lines) : lines_(std::move(lines)) {}

    bool atEnd() const { return next_ >= lines_.size(); }
    // The next line split at its blanks, if it starts with `key`.
    std::optional<QList<QByteArray>> take(QByteArrayView key) {
        if (atEnd()) {
            return std::nullopt;
        }
        QList<QByteArray> tokens = lines_[next_].split(' ');
        // split() gives at least one token even for an empty line, so front() is valid. The whole
        // word has to match, not just its beginning: "starts" is not "start".
        if (tokens.front() != key) {
            return std::nullopt;
        }
        // The cursor moves only on a match, which lets readBody try one key after another on the
        // same line.
        ++next_;
        return tokens;
    }

private:
    QList<QByteArray> lines_;
    qsizetype next_ = 0;
};

std::optional<ReplayRunner> readRunner(const QList<QByteArray>& t) {
    // The key, left, top, run state, facing and the two marks make seven tokens; the 16 figures of
    // params follow from index 7.
    if (t.size() != 7 + 16) {
        return std::nullopt;
    }
    ReplayRunner r;
    const auto left = wholeIn(t[1], -kMaxReplayPosition, kMaxReplayPosition);
    const auto top = wholeIn(t[2], -kMaxReplayPosition, kMaxReplayPosition);
    const auto state = wholeIn(t[3], 0, 2);
    const auto dash = wholeIn(t[5], race::kDashMarkLo, race::kDashMarkHi);
    const auto spurt = wholeIn(t[6], race::kSpurtMarkLo, race::kSpurtMarkHi);
    if (!left || !top || !state || !dash || !spurt || (t[4] != "R" && t[4] != "L")) {
        return std::nullopt;
    }
    r.left = *left;
    r.top = *top;
    r.runState = *state;
    r.facing = t[4] == "R" ? race::Facing::Right : race::Facing::Left;
    r.dashMarkX = *dash;
    r.spurtMarkX = *spurt;
    for (std::size_t i = 0; i < r.params.size(); ++i) {
        const auto p =
            wholeIn(t[static_cast<qsizetype>(7 + i)], -kMaxReplayFigure, kMaxReplayFigure);
        if (!p) {
            return std::nullopt;
        }
        r.params[i] = *p;
    }
    return r;
}

std::optional<ReplayStart> readStart(const QList<QByteArray>& t, Reader& in) {
    if (t.size() != 5) {
        return std::nullopt;
    }
    ReplayStart start;
    const auto row = wholeIn(t[1], 0, 11);
    if (!row) {
        return std::nullopt;
    }
    start.startOrderRow = *row;
    unsigned seen = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto frame = wholeIn(t[static_cast<qsizetype>(2 + i)], 0, 6);
        // A place is taken by one frame only, and only after the places before it.
        if (!frame || (*frame != 0 && (seen & (1u << *frame))) ||
            (*frame != 0 && i > 0 && start.places[i - 1] == 0)) {
            return std::nullopt;
        }
        // An empty place sets bit 0, but the test above ignores frame 0, so several places may be
        // empty. Places 2 5 0 take `seen` through 4, 36 and 37 and pass; 2 2 0 is refused at the
        // second place because bit 2 is already set.
        seen |= 1u << *frame;
        start.places[i] = *frame;
    }
    for (ReplayRunner& runner : start.runners) {
        const auto line = in.take("runner");
        const auto r = line ? readRunner(*line) : std::nullopt;
        if (!r) {
            return std::nullopt;
        }
        runner = *r;
    }
    return start;
}

std::optional<RaceReplay> readBody(Reader& in) {
    RaceReplay replay;
    for (int k = 1; k <= 6; ++k) {
        const auto t = in.take("name");
        // The range k to k makes the names come in frame order, and an empty optional also differs
        // from k. An empty name still gives three tokens, the last one empty, and is accepted.
        if (!t || t->size() != 3 || wholeIn((*t)[1], k, k) != k) {
            return std::nullopt;
        }
        replay.names[static_cast<std::size_t>(k - 1)] =
            QString::fromUtf8(QByteArray::fromPercentEncoding((*t)[2]));
    }
    int periods = 0;
    while (!in.atEnd()) {
        // Tested before another line is taken: a replay of exactly kMaxReplaySteps steps passes,
        // and one more line is refused.
        if (replay.steps.size() >= static_cast<std::size_t>(kMaxReplaySteps)) {
            return std::nullopt;
        }
        ReplayStep step;
        if (const auto t = in.take("start")) {
            // Takes the six runner lines from the same cursor, so the next turn of the loop stands
            // on the next step.
            const auto start = readStart(*t, in);
            if (!start || replay.starts.size() >= static_cast<std::size_t>(kMaxReplayStarts)) {
                return std::nullopt;
            }
            replay.starts.push_back(*start);
            step.kind = ReplayStepKind::Start;
        } else if (const auto p = in.take("periods")) {
            const auto count =
                p->size() == 3 ? wholeIn((*p)[2], 1, kMaxReplayPeriods) : std::nullopt;
            // The bound is on the periods of all steps together: 15000 and then 6000 are each in
            // range, but their total of 21000 exceeds 20000 and the replay is refused.
            if (!count || ((*p)[1] != "S" && (*p)[1] != "M") ||
                periods + *count > kMaxReplayPeriods) {
                return std::nullopt;
            }
            periods += *count;
            step.kind = ReplayStepKind::Periods;
            step.course = (*p)[1] == "S" ? race::Course::Standard : race::Course::Course1600;
            step.count = *count;
        } else if (const auto c = in.take("course1600"); c && c->size() == 1) {
            step.kind = ReplayStepKind::Course1600;
        } else if (const auto h = in.take("halt"); h && h->size() == 1) {
            step.kind = ReplayStepKind::Halt;
        } else {
            return std::nullopt;
        }
        // A race begins with its start.
        if (replay.steps.empty() && step.kind != ReplayStepKind::Start) {
            return std::nullopt;
        }
        replay.steps.push_back(step);
    }
    // Reached without a start only when the names are followed by no step at all, since the first
    // step has to be a start.
    if (replay.starts.empty()) {
        return std::nullopt;
    }
    return replay;
}

} // namespace

QByteArray FormatReplay(const RaceReplay& replay) {
    QByteArray out = kHeader.toByteArray() + '\n';
    for (int k = 1; k <= 6; ++k) {
        out += "name " + number(k) + ' ' +
               replay.names[static_cast<std::size_t>(k - 1)].toUtf8().toPercentEncoding() + '\n';
    }
    // Start steps hold no index: the first one stands for starts[0], the second for starts[1], and
    // so on, the same pairing readBody makes when it appends to both lists.
    std::size_t nextStart = 0;
    for (const ReplayStep& step : replay.steps) {
        switch (step.kind) {
        case ReplayStepKind::Start:
            if (nextStart < replay.starts.size()) {
                writeStart(out, replay.starts[nextStart++]);
            }
            break;
        case ReplayStepKind::Periods:
            out += "periods ";
            out += courseLetter(step.course);
            out += ' ' + number(step.count) + '\n';
            break;
        case ReplayStepKind::Course1600:
            out += "course1600\n";
            break;
        case ReplayStepKind::Halt:
            out += "halt\n";
            break;
        }
    }
    // The digest is worked out before anything is appended, so it covers every line above but not
    // its own.
    out += kSumKey.toByteArray() + sumOf(out) + '\n';
    return out;
}

std::optional<RaceReplay> ParseReplay(const QByteArray& bytes) {
    if (bytes.size() > kMaxReplayFileBytes || !bytes.endsWith('\n')) {
        return std::nullopt;
    }
    // The check sum is the last line and covers every byte before it.
    const qsizetype sumLine = bytes.lastIndexOf('\n', bytes.size() - 2) + 1;
    // Leaves out the closing line break. With 100 bytes of content the file has 145 bytes, the sum
    // line starts at 100, and the slice is 145 - 1 - 100 = 44 long: the four bytes of the key and
    // 40 hex digits.
    const QByteArrayView last = QByteArrayView(bytes).sliced(sumLine, bytes.size() - 1 - sumLine);
    if (!last.startsWith(kSumKey) || last.sliced(kSumKey.size()) != sumOf(bytes.first(sumLine))) {
        return std::nullopt;
    }
    QList<QByteArray> lines = bytes.first(sumLine).split('\n');
    if (lines.isEmpty() || !lines.back().isEmpty()) {
        return std::nullopt;
    }
    // The content ends with a line break, so split() leaves an empty piece after the last line;
    // kept, it would reach readBody as a line with no known key.
    lines.removeLast();
    // A file holding nothing but a correct sum line has no lines left here, so the emptiness test
    // has to come before front().
    if (lines.isEmpty() || lines.front() != kHeader) {
        return std::nullopt;
    }
    lines.removeFirst();
    Reader in(std::move(lines));
    std::optional<RaceReplay> replay = readBody(in);
    if (!replay || !in.atEnd()) {
        return std::nullopt;
    }
    return replay;
}

QString ReplayFilePath(const QDir& gameFolder) {
    return StateFilePath(gameFolder, StateFile::Replay);
}

FileOutcome WriteReplayFile(const QString& path, const RaceReplay& replay) {
    return SaveStateFile(path, FormatReplay(replay));
}

ReplayFile ReadReplayFile(const QString& path) {
    const FileResult<QByteArray> bytes = ReadRecordBytes(path, kMaxReplayFileBytes);
    if (!bytes.ok()) {
        const FileProblem& problem = bytes.problem();
        // Only a file that does not exist counts as missing. Other failures, such as a file above
        // the size limit or a link under its name, are reported as Damaged.
        const bool missing = problem.fault == FileFault::System && problem.error == ENOENT;
        return {missing ? ReplayRead::Missing : ReplayRead::Damaged, std::nullopt};
    }
    std::optional<RaceReplay> replay = ParseReplay(*bytes);
    // Values in braces are evaluated from left to right, so the outcome is chosen before the
    // replay is moved away.
    return {replay ? ReplayRead::Read : ReplayRead::Damaged, std::move(replay)};
}

} // namespace gallopa
