// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A horse file as the game reads it (the own horse DEFAULT.UMA and the field's *.HOR),
// and everything the game works out from it: the figures, the record line, the ability
// sum, the memorial line, and a whole race of six such horses on both courses. Whatever
// the file holds, every race ends, the places are frames, and a horse written back
// reads back the same.

#include "engine/condition.h"
#include "engine/race_engine.h"
#include "engine/random_source.h"
#include "fuzz_support.h"
#include "game/files/horse_file.h"
#include "game/files/record_text.h"
#include "game/files/records.h"
#include "game/files/text_rules.h"
#include "game/words/captions.h"
#include "game/words/file_words.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using namespace gallopa;
using gallopa::fuzz::ReadBytes;
using gallopa::fuzz::Show;

// The figure string's columns, P0 first.
constexpr std::array<int, 16> kColumnWidths{5, 4, 4, 4, 3, 3, 3, 3, 2, 3, 3, 3, 2, 3, 3, 3};

// The record as the game holds what the file says: the texts as they are, each counter
// the leading number of its line, bounded, and 0 for a negative one: a count is never
// below 0. Written back, each counter is plain digits.
bool holdsTheFile(const UmaRecord& r, const QStringList& values, WithPrize withPrize) {
    const auto counter = [&](int i) { return std::max<qint64>(0, TextToBoundedWhole(values[i])); };
    return r.name == values[0] && r.figures == values[1] && r.comment == values[2] &&
           r.wins == counter(3) && r.seconds == counter(4) && r.thirds == counter(5) &&
           r.starts == counter(6) && r.prize == (withPrize == WithPrize::Yes ? counter(7) : 0);
}

void checkFigures(const Figures& p, const QString& figures) {
    int limit = 1; // no parameter counts more than twice in the ability sum
    for (std::size_t i = 0; i < p.size(); ++i) {
        // A column of w characters holds at most w digits, or a sign and w - 1.
        int top = 1;
        for (int k = 0; k < kColumnWidths[i]; ++k) {
            top *= 10;
        }
        FUZZ_CHECK(p[i] < top && p[i] > -top / 10, Show(figures) + QStringLiteral(" P") +
                                                       QString::number(i) + u'=' +
                                                       QString::number(p[i]));
        limit += 2 * top;
    }
    const int sum = UmaAbilitySum(p);
    FUZZ_CHECK(sum < limit && sum > -limit, Show(figures));
}

void checkRecordLines(const UmaRecord& r) {
    const qint64 others = UmaOthers(r);
    for (const qint64 counter : {r.starts, r.wins, r.seconds, r.thirds, r.prize, others}) {
        FUZZ_CHECK(counter >= 0 && counter <= kMaxWhole, NumberToText(counter));
    }
    auto sane = [](qint64 v) { return v >= 0 && v <= 99999; };
    if (sane(r.starts) && sane(r.wins) && sane(r.seconds) && sane(r.thirds)) {
        FUZZ_CHECK(others == std::max<qint64>(0, r.starts - r.wins - r.seconds - r.thirds),
                   Show(UmaFileValues(r, WithPrize::No)));
    }
    // One more start, written and read again, is one more whatever the file held.
    const qint64 raised = TextToBoundedWhole(NumberToText(AddBounded(r.starts, 1)));
    FUZZ_CHECK(raised == (r.starts == kMaxWhole ? kMaxWhole : r.starts + 1),
               NumberToText(r.starts));
    // "(wins,seconds,thirds,others) comment" as the odds board shows it.
    const QString info = UmaInfoLine(r);
    FUZZ_CHECK(info == u'(' + NumberToText(r.wins) + u',' + NumberToText(r.seconds) + u',' +
                           NumberToText(r.thirds) + u',' + NumberToText(others) +
                           QStringLiteral(") ") + r.comment,
               Show(info));
    const QString memorial = MemorialLine(r);
    FUZZ_CHECK(memorial.startsWith(r.name + u' ' + NumberToText(r.starts) + u'戦' +
                                   NumberToText(r.wins) + u'勝'),
               Show(memorial));
    FUZZ_CHECK(memorial.endsWith(CurrencyText(r.prize)), Show(memorial));
}

// Six horses of these figures, each in a condition of the day, run on one course.
void checkRace(const Figures& figures, race::Course course, std::uint64_t seed) {
    ScriptedRandom random(seed);
    race::Race race;
    for (int k = 1; k <= 6; ++k) {
        race::Params p = figures;
        ApplyCondition(p, ConditionForRoll(random.drawWhole(0, 9)));
        race.runner(k).p = p;
    }
    race.placeAtStandardStart();
    if (course == race::Course::Course1600) {
        race.placeAtCourse1600Start();
    }
    race.start(random);

    // A runner that cannot reach the post is out after so many steps, so the end is
    // armed by then at the latest.
    int ticks = 0;
    while (!race.endArmed()) {
        race.tick(course);
        ++ticks;
        FUZZ_CHECK(ticks <= race::kMaxStepsToPost, QString::number(ticks));
    }
    const auto places = race.places().frames;
    bool empty = false;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int frame = places[i];
        FUZZ_CHECK(frame >= 0 && frame <= 6, QString::number(frame));
        // Places fill in order: no place is taken after an empty one.
        FUZZ_CHECK(frame == 0 || !empty, QString::number(i));
        empty = empty || frame == 0;
        for (std::size_t j = 0; j < i; ++j) {
            FUZZ_CHECK(frame == 0 || places[j] != frame, QString::number(frame));
        }
        FUZZ_CHECK(frame == 0 || race.runner(frame).finished, QString::number(frame));
    }
    // The runners still in their run-out change no place until the settlement stops them.
    for (int t = 0; t < race::kMaxStepsToPost && race.anyRunning(); ++t) {
        race.tick(course);
    }
    FUZZ_CHECK(race.places().frames == places, QString());
}

// Written back and read again, the horse is the same; a value the file form cannot
// hold is refused and the old file stays as it was.
void checkWriteBack(const UmaRecord& r, WithPrize withPrize) {
    const QString path = fuzz::ScratchPath("WRITTEN.HOR");
    const QByteArray old("\"old\"\r\n");
    fuzz::WriteBytes(path, old);
    const QStringList values = UmaFileValues(r, withPrize);
    bool quote = false;
    bool encodable = true;
    for (const QString& v : values) {
        quote = quote || v.contains(u'"');
        encodable = encodable && CanEncodeShiftJis(v);
    }
    if (quote || !encodable) {
        const bool refused = !WriteUmaFile(path, r, withPrize).ok();
        FUZZ_CHECK(refused, Show(values));
        FUZZ_CHECK(ReadBytes(path) == old, Show(values));
        return;
    }
    FUZZ_CHECK(WriteUmaFile(path, r, withPrize).ok(), Show(values));
    FUZZ_CHECK(ReadBytes(path) == FormatRecordLines(values), Show(values));
    const UmaRecord back = *ReadUmaFile(path, withPrize);
    FUZZ_CHECK(back == r, Show(values) + QStringLiteral(" read back as ") +
                              Show(UmaFileValues(back, withPrize)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = fuzz::ScratchPath("HORSE.HOR");
    fuzz::WriteBytes(path, bytes);
    const QStringList values = *ReadRecordFile(path);

    for (const WithPrize withPrize : {WithPrize::No, WithPrize::Yes}) {
        const qsizetype needed = withPrize == WithPrize::Yes ? 8 : 7;
        const FileResult<UmaRecord> read = ReadUmaFile(path, withPrize);
        if (!read.ok()) {
            // The one reason a small regular file is refused.
            FUZZ_CHECK(values.size() < needed && read.problem().fault == FileFault::ShortRecord,
                       FileProblemText(read.problem()));
            continue;
        }
        const UmaRecord& r = *read;
        FUZZ_CHECK(values.size() >= needed, Show(values));
        FUZZ_CHECK(holdsTheFile(r, values, withPrize), Show(values));

        const Figures p = SplitFigures(r.figures);
        checkFigures(p, r.figures);
        checkRecordLines(r);
        const auto seed = static_cast<std::uint64_t>(qHash(bytes));
        checkRace(p, race::Course::Standard, seed);
        checkRace(p, race::Course::Course1600, seed);
        checkWriteBack(r, withPrize);
    }
    return 0;
}
