// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/tokubetu_card.h"

#include "engine/random_source.h"
#include "game/files/horse_file.h"
#include "game/model/game_model.h"
#include "game/rules/horse_maker.h"
#include "game/rules/cards.h"

namespace gallopa {

namespace {

// Both bounds go to drawWhole as they stand, so lo must not exceed hi. Position in the returned
// arrays is the only link between a range and its figure.
struct Range {
    int lo;
    int hi;
};

// P0, P1, P2, P3 by running type (the unrestricted type has no rival).
std::array<Range, 4> typeRanges(RunningType type) {
    // There is no default label, so a compiler can point out a running type added later without
    // ranges of its own.
    switch (type) {
    case RunningType::Nige:
        return {{{12240, 12440}, {2960, 3260}, {2540, 2640}, {6840, 7240}}};
    case RunningType::Futsuu:
        return {{{12240, 12540}, {2660, 3260}, {2340, 2640}, {7040, 7640}}};
    case RunningType::Oikomi:
    case RunningType::Futokutei:
        break;
    }
    // Oikomi and Futokutei share these ranges, as would a value outside the enum. The lineups
    // below use only the other three types, so in practice this row serves Oikomi.
    return {{{12240, 12640}, {2660, 3260}, {2440, 2640}, {6840, 7840}}};
}

// P4, P5, P6, P7, P9, P10, P11, P13, P14 by profile.
std::array<Range, 9> profileRanges(char profile) {
    // Element i of each row belongs to columns[i] in DrawRivalFigures, which leaves out P8 and
    // P12. The fifth pair is therefore P9, not P8: for 'A' it is {190, 200}, and the last pair,
    // {140, 150}, is P14. Moving a pair gives its range to another figure without any error.
    switch (profile) {
    case 'A':
        return {{{250, 300},
                 {170, 200},
                 {140, 150},
                 {140, 150},
                 {190, 200},
                 {140, 150},
                 {140, 150},
                 {150, 170},
                 {140, 150}}};
    case 'B':
        return {{{180, 220},
                 {180, 200},
                 {145, 150},
                 {145, 150},
                 {190, 220},
                 {145, 150},
                 {145, 150},
                 {180, 200},
                 {180, 220}}};
    case 'C':
        return {{{170, 220},
                 {170, 200},
                 {140, 150},
                 {140, 150},
                 {190, 210},
                 {140, 150},
                 {140, 150},
                 {170, 200},
                 {170, 220}}};
    case 'D':
        return {{{150, 160},
                 {160, 200},
                 {140, 150},
                 {140, 150},
                 {190, 210},
                 {140, 150},
                 {140, 150},
                 {170, 200},
                 {250, 300}}};
    case 'E':
        return {{{270, 300},
                 {180, 200},
                 {145, 150},
                 {145, 150},
                 {190, 220},
                 {145, 150},
                 {145, 150},
                 {150, 170},
                 {140, 160}}};
    case 'F':
        return {{{150, 160},
                 {160, 200},
                 {140, 150},
                 {140, 150},
                 {190, 210},
                 {140, 150},
                 {140, 150},
                 {170, 200},
                 {270, 300}}};
    case 'G':
        return {{{180, 220},
                 {180, 200},
                 {140, 150},
                 {140, 150},
                 {190, 210},
                 {140, 150},
                 {140, 150},
                 {180, 200},
                 {180, 220}}};
    case 'H':
        return {{{270, 300},
                 {170, 200},
                 {140, 150},
                 {140, 150},
                 {190, 200},
                 {140, 150},
                 {140, 150},
                 {150, 170},
                 {140, 150}}};
    // Any letter outside 'A' to 'H' lands here too, including the ' ' of kOwn, so a mistyped
    // profile in the lineups would quietly run with these figures.
    default: // 'I'
        return {{{150, 160},
                 {170, 205},
                 {140, 150},
                 {140, 150},
                 {190, 220},
                 {140, 150},
                 {140, 150},
                 {180, 200},
                 {270, 300}}};
    }
}

constexpr RunningType N = RunningType::Nige;
constexpr RunningType F = RunningType::Futsuu;
constexpr RunningType O = RunningType::Oikomi;

// The name is a pointer to a UTF-16 literal rather than a QString, which lets the whole table be
// constexpr. RivalFor makes the QString when a rival is wanted.
struct LineupEntry {
    const char16_t* name;
    RunningType type;
    char profile;
};

// Row: the own horse's frame; column: frames 1 to 6 (the own frame's entry is unused).
constexpr LineupEntry kOwn{u"", N, ' '};
// Both indexes are the frame less one: with the own horse in frame 3, the rival in frame 5 is
// kLineups[2][4], ザンシン with type F and profile 'B'. kOwn must stay on the diagonal so that the
// other columns keep their frames. A name does not fix a profile: ライフサワー is 'A' in the first row
// and 'H' in the third.
constexpr std::array<std::array<LineupEntry, 6>, 6> kLineups{{
    {{kOwn,
      {u"ライフサワー", N, 'A'},
      {u"シンポリアドルフ", F, 'B'},
      {u"メグロバーマー", N, 'A'},
      {u"メグロマッグイーン", F, 'C'},
      {u"スーパーホース", O, 'D'}}},
    {{{u"ドウカイテイヨー", N, 'E'},
      kOwn,
      {u"メグロライヤン", O, 'F'},
      {u"メグロマッグイーン", F, 'G'},
      {u"ミポノブルポン", N, 'H'},
      {u"アグリギャップ", F, 'G'}}},
    {{{u"スーパーホース", O, 'F'},
      {u"アグリギャップ", F, 'G'},
      kOwn,
      {u"ミポノブルポン", N, 'H'},
      {u"ザンシン", F, 'B'},
      {u"ライフサワー", N, 'H'}}},
    {{{u"サワラパクチンオー", N, 'H'},
      {u"ミポノブルポン", N, 'E'},
      {u"アグリギャップ", F, 'G'},
      kOwn,
      {u"メグロマッグイーン", F, 'G'},
      {u"スーパーホース", O, 'F'}}},
    {{{u"スーハークリック", N, 'H'},
      {u"イワリナン", F, 'G'},
      {u"メスタージービー", O, 'I'},
      {u"ライフサワー", N, 'H'},
      kOwn,
      {u"ナタリプライアン", F, 'G'}}},
    {{{u"ライフサワー", N, 'H'},
      {u"ナースフロイト", F, 'G'},
      {u"スーハークリック", N, 'H'},
      {u"メグロマッグイーン", F, 'G'},
      {u"スーパーホース", O, 'I'},
      kOwn}},
}};

} // namespace

// The at() calls throw std::out_of_range for a frame outside 1..6; 0 wraps round to a huge index
// and is caught as well. Equal frames are not caught: they return the kOwn placeholder as if it
// were a rival, so the caller has to skip its own frame.
Rival RivalFor(int ownFrame, int frame) {
    const LineupEntry& e =
        kLineups.at(static_cast<std::size_t>(ownFrame - 1)).at(static_cast<std::size_t>(frame - 1));
    return {QString::fromUtf16(e.name), e.type, e.profile};
}

// Each call takes fifteen numbers from the generator in a fixed order: P0 to P3, the nine profile
// figures, then P8 and P12. Reordering the steps would give different rivals for the same random
// sequence. The array starts zeroed, so P15 stays 0.
race::Params DrawRivalFigures(RandomSource& random, const Rival& rival) {
    race::Params p{};
    const auto type = typeRanges(rival.type);
    for (std::size_t i = 0; i < type.size(); ++i) {
        p[i] = random.drawWhole(type[i].lo, type[i].hi);
    }
    const auto profile = profileRanges(rival.profile);
    // These must match the order of profileRanges entry for entry. The gaps at 8 and 12 are filled
    // after the loop, from one range common to all profiles.
    constexpr std::array<std::size_t, 9> columns{4, 5, 6, 7, 9, 10, 11, 13, 14};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        p[columns[i]] = random.drawWhole(profile[i].lo, profile[i].hi);
    }
    p[8] = random.drawWhole(30, 50);
    p[12] = random.drawWhole(30, 50);
    return p;
}

FileOutcome BuildSpecialRaceCard(Game& game) {
    BusyPointer busy(game.prompter());
    const FileResult<std::optional<UmaRecord>> loaded = BeginOwnHorseCard(game, kSpecialRaceFee);
    // A load can succeed and still hold no horse, so both cases are tested before the record is
    // used. Either way the function leaves with the outcome it was given, before a frame is drawn.
    if (!loaded.ok() || !*loaded) {
        return loaded.outcome();
    }
    const std::optional<UmaRecord>& own = *loaded;
    // The own frame is drawn first because it picks the lineup row for all the rivals. With
    // fifteen draws for each of five rivals, the drawing here comes to 76 numbers.
    const int ownFrame = game.random().drawWhole(1, 6);

    RaceCard card;
    card.ownFrame = ownFrame;
    card.ownHorseName = own->name;
    // Frames are filled in ascending order, which also fixes the order of the rivals' draws. The
    // own frame is passed over before RivalFor is called, as that function needs two different
    // frames.
    for (int k = 1; k <= 6; ++k) {
        Entrant& e = card.frame(k);
        if (k == ownFrame) {
            SetEntrant(e, *own);
            e.info = UmaInfoLine(*own);
            continue;
        }
        const Rival rival = RivalFor(ownFrame, k);
        // A rival has no file behind it, so its record carries a name and otherwise default
        // fields. Its info line is just the running type, where the own horse gets a line made
        // from its record.
        e.record = UmaRecord{};
        e.record.name = rival.name;
        e.params = DrawRivalFigures(game.random(), rival);
        e.info = RunningTypeName(rival.type);
    }
    // The card is a local until this point, so FinishCard receives it with all six frames filled.
    FinishCard(game, card);
    return {};
}

} // namespace gallopa
