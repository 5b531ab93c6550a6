// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/field_draw.h"

#include "engine/random_source.h"
#include "game/files/record_text.h"
#include "game/files/text_rules.h"
#include "game/model/game_model.h"
#include "game/rules/warn.h"
#include "game/words/box_words.h"

#include <algorithm>
#include <vector>

namespace gallopa {

namespace {

// A record whose text Shift-JIS cannot hold was read from bytes that are not Shift-JIS
// (they decode to U+FFFD): writing it back would be refused half-way through the card.
FileOutcome refuseUnwritable(const QString& file, const UmaRecord& r) {
    bool encodable = true;
    FormatRecordLines({r.name, r.figures, r.comment}, &encodable);
    if (!encodable) {
        return FileProblem::Of(file, FileAction::Read, FileFault::NotShiftJis);
    }
    return {};
}

void warnLeftOut(Game& game, const FileProblem& problem) {
    Warn(game.prompter(), LeftOutHorseText(problem));
}

} // namespace

std::optional<DrawnField> DrawReadableField(Game& game, const QStringList& files, bool countStart) {
    // The positions still in the draw; a file left out is taken out of it.
    std::vector<int> pool(static_cast<std::size_t>(files.size()));
    for (std::size_t i = 0; i < pool.size(); ++i) {
        pool[i] = static_cast<int>(i);
    }
    DrawnField field;
    for (std::size_t k = 0; k < field.size(); ++k) {
        const auto earlier = [&](int index) {
            return std::any_of(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(k),
                               [index](const DrawnHorse& h) { return h.index == index; });
        };
        for (;;) {
            if (pool.size() < field.size()) {
                Warn(game.prompter(), NoHorseFilesText());
                return std::nullopt;
            }
            std::size_t at = 0;
            do {
                at = static_cast<std::size_t>(
                    game.random().drawWhole(0, static_cast<int>(pool.size()) - 1));
            } while (earlier(pool[at]));
            DrawnHorse& h = field[k];
            h.index = pool[at];
            h.file = files.at(h.index);
            FileResult<UmaRecord> read = game.store().readHorse(h.file, WithPrize::No);
            FileOutcome usable = read.outcome();
            if (usable.ok()) {
                usable = refuseUnwritable(h.file, *read);
            }
            if (!usable.ok()) {
                warnLeftOut(game, usable.problem());
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
                continue;
            }
            h.asRead = *read;
            h.written = h.asRead;
            if (countStart) {
                h.written.starts = AddBounded(h.asRead.starts, 1);
            }
            break;
        }
    }
    return field;
}

FileOutcome WriteBackField(Game& game, const DrawnField& field) {
    for (std::size_t k = 0; k < field.size(); ++k) {
        FileOutcome put = game.store().writeHorse(field[k].file, field[k].written, WithPrize::No);
        if (!put.ok()) {
            for (std::size_t j = 0; j < k; ++j) {
                // The first failure is the one the player is told of.
                (void)game.store().writeHorse(field[j].file, field[j].asRead, WithPrize::No);
            }
            return put;
        }
    }
    return {};
}

} // namespace gallopa
