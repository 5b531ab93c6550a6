// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/tokubetu_card.h"

#include "engine/random_source.h"
#include "game/files/horse_file.h"
#include "game/model/game_model.h"
#include "game/rules/cards.h"
#include "game/words/captions.h"

namespace gallopa {

namespace {

// The two bounds of one figure's draw, passed as they stand to drawWhole, low bound first.
struct Range {
    int lo;
    int hi;
};

// P0, P1, P2, P3 by running type (the unrestricted type has no rival).
std::array<Range, 4> typeRanges(RunningType type) {
    // The position in the returned array is the figure's index: DrawRivalFigures puts entry i into
    // p[i].
    switch (type) {
    case RunningType::Nige:
        return {{{12240, 12440}, {2960, 3260}, {2540, 2640}, {6840, 7240}}};
    case RunningType::Futsuu:
        return {{{12240, 12540}, {2660, 3260}, {2340, 2640}, {7040, 7640}}};
    case RunningType::Oikomi:
    case RunningType::Futokutei:
        break;
    }
    // Oikomi and Futokutei both leave the switch by break and share this row, so a Futokutei entry
    // would draw an Oikomi's figures rather than fail.
    return {{{12240, 12640}, {2660, 3260}, {2440, 2640}, {6840, 7840}}};
}

// P4, P5, P6, P7, P9, P10, P11, P13, P14 by profile.
std::array<Range, 9> profileRanges(char profile) {
    // Each row has nine ranges in the order of the columns array in DrawRivalFigures, which skips
    // 8 and 12. For 'A' the fifth range, 190 to 200, therefore goes to p[9], and the ninth, 140 to
    // 150, to p[14].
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
    // Any letter without a case of its own lands here, the blank of kOwn included, so a new
    // profile left out of the switch would draw these figures without a sign.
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

// The profile belongs to the entry, not to the rival: rival 4 runs as 'D' when the own horse has
// frame 1, but as 'F' when it has frame 3.
struct LineupEntry {
    int rival; // the rival's number, which RivalName names
    RunningType type;
    char profile;
};

// Row: the own horse's frame; column: frames 1 to 6 (the own frame's entry is unused).
constexpr LineupEntry kOwn{-1, N, ' '};
// The diagonal must hold kOwn, as BuildSpecialRaceCard skips that frame. No rival number stands
// twice in a row, so one card never shows the same rival in two frames.
constexpr std::array<std::array<LineupEntry, 6>, 6> kLineups{{
    {{kOwn, {0, N, 'A'}, {1, F, 'B'}, {2, N, 'A'}, {3, F, 'C'}, {4, O, 'D'}}},
    {{{5, N, 'E'}, kOwn, {6, O, 'F'}, {3, F, 'G'}, {7, N, 'H'}, {8, F, 'G'}}},
    {{{4, O, 'F'}, {8, F, 'G'}, kOwn, {7, N, 'H'}, {9, F, 'B'}, {0, N, 'H'}}},
    {{{10, N, 'H'}, {7, N, 'E'}, {8, F, 'G'}, kOwn, {3, F, 'G'}, {4, O, 'F'}}},
    {{{11, N, 'H'}, {12, F, 'G'}, {13, O, 'I'}, {0, N, 'H'}, kOwn, {14, F, 'G'}}},
    {{{0, N, 'H'}, {15, F, 'G'}, {11, N, 'H'}, {3, F, 'G'}, {4, O, 'I'}, kOwn}},
}};

} // namespace

// Frames count from 1 and the table from 0: own frame 3 and frame 5 read kLineups[2][4], which is
// rival 9, Futsuu, 'B'. A frame outside 1 to 6 makes at() throw. The two frames must differ, or
// the kOwn entry hands -1 to RivalName.
Rival RivalFor(int ownFrame, int frame) {
    const LineupEntry& e =
        kLineups.at(static_cast<std::size_t>(ownFrame - 1)).at(static_cast<std::size_t>(frame - 1));
    return {RivalName(e.rival), e.type, e.profile};
}

// Takes fifteen draws: four by running type, nine by profile, two common to all. Their order
// decides which random number becomes which figure, so reordering them changes the card that a
// given random sequence yields.
race::Params DrawRivalFigures(RandomSource& random, const Rival& rival) {
    race::Params p{};
    const auto type = typeRanges(rival.type);
    for (std::size_t i = 0; i < type.size(); ++i) {
        p[i] = random.drawWhole(type[i].lo, type[i].hi);
    }
    const auto profile = profileRanges(rival.profile);
    constexpr std::array<std::size_t, 9> columns{4, 5, 6, 7, 9, 10, 11, 13, 14};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        p[columns[i]] = random.drawWhole(profile[i].lo, profile[i].hi);
    }
    // Columns 8 and 12 have the same range for every rival, and are drawn after the rest.
    p[8] = random.drawWhole(30, 50);
    p[12] = random.drawWhole(30, 50);
    return p;
}

FileOutcome BuildSpecialRaceCard(Game& game) {
    BusyPointer busy(game.prompter());
    const FileResult<std::optional<UmaRecord>> loaded = BeginOwnHorseCard(game, kSpecialRaceFee);
    // The result is tested before it is dereferenced. A failed load and a load without a record
    // both end here, before any frame is drawn or a card is finished.
    if (!loaded.ok() || !*loaded) {
        return loaded.outcome();
    }
    const std::optional<UmaRecord>& own = *loaded;
    // Drawn before any rival, since it picks the lineup row that all five rivals come from.
    const int ownFrame = game.random().drawWhole(1, 6);

    RaceCard card;
    card.ownFrame = ownFrame;
    card.ownHorseName = own->name;
    for (int k = 1; k <= 6; ++k) {
        Entrant& e = card.frame(k);
        if (k == ownFrame) {
            SetEntrant(e, *own);
            continue;
        }
        const Rival rival = RivalFor(ownFrame, k);
        // A rival has no horse file read for it here: its record starts blank and takes only the
        // name.
        e.record = UmaRecord{};
        e.record.name = rival.name;
        e.params = DrawRivalFigures(game.random(), rival);
        e.rival = rival.type;
    }
    // The card is local until this point, and is handed on only once all six frames are filled.
    FinishCard(game, card);
    return {};
}

} // namespace gallopa
