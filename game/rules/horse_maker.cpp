// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules/horse_maker.h"

#include "game/files/file_names.h"
#include "game/files/record_text.h"
#include "game/files/records.h"
#include "game/files/text_rules.h"
#include "game/model/game_model.h"
#include "game/model/prompter.h"
#include "game/rules/warn.h"
#include "game/words/box_words.h"
#include "game/words/captions.h"
#include "game/words/file_words.h"

namespace gallopa {

namespace {

// The length limits count characters, not Shift-JIS bytes: 「馬」 is one character
// of a file name like "A" is.
qsizetype characterCount(const QString& text) {
    return text.toUcs4().size();
}

// A tab, a NUL or any other control character: invisible in the editor's boxes and on
// the race card, and in a file name a trap for every tool that lists the folder.
bool hasControlCharacter(const QString& text) {
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control) {
            return true;
        }
    }
    return false;
}

bool hasForbiddenCharacter(const QString& text) {
    static const QString forbidden = QStringLiteral(";> ,+|/\\:");
    for (QChar c : text) {
        if (forbidden.contains(c)) {
            return true;
        }
    }
    return hasControlCharacter(text);
}

// The comment box left empty gives the horse its running type as comment.
QString commentOf(const NewHorse& horse) {
    return horse.comment.isEmpty() ? RunningTypeName(horse.type) : horse.comment;
}

UmaRecord recordOf(const NewHorse& horse) {
    UmaRecord r;
    r.name = horse.name;
    r.figures = JoinFigures(horse.figures);
    r.comment = commentOf(horse);
    return r; // every counter, the prize included, starts at 0
}

// The checks both confirm actions begin with; false after the box was shown.
bool nameAndTextsAcceptable(Game& game, const NewHorse& horse) {
    if (horse.name.isEmpty()) {
        Warn(game.prompter(), HorseRefusalText(HorseRefusal::NoName));
        return false;
    }
    if (const auto refusal = RefuseHorseText(horse.name, commentOf(horse))) {
        Warn(game.prompter(), HorseRefusalText(*refusal));
        return false;
    }
    return true;
}

} // namespace

qint64 PurchasePrice(RunningType type) {
    switch (type) {
    case RunningType::Nige:
        return 40000;
    case RunningType::Futsuu:
        return 20000;
    case RunningType::Oikomi:
        return 30000;
    case RunningType::Futokutei:
        break;
    }
    return 100000;
}

FileNameCheck CheckHorseFileName(const QString& typed) {
    // A name starting with "." is a hidden file ("..", ".ABC.HOR", and ".HOR" itself,
    // a suffix without a base name): no horse list would ever show it, so the new
    // horse would never race.
    if (typed.isEmpty() || typed.startsWith(u'.') || hasForbiddenCharacter(typed)) {
        return {{}, HorseRefusal::BadFileName};
    }
    // Only these two spellings count as the suffix; "Ab.Hor" is a base name that
    // still gets ".HOR" after it.
    const bool hasSuffix = typed.endsWith(QStringLiteral(".HOR"), Qt::CaseSensitive) ||
                           typed.endsWith(QStringLiteral(".hor"), Qt::CaseSensitive);
    if (hasSuffix) {
        if (characterCount(typed) > 12) {
            return {{}, HorseRefusal::FileNameTooLong};
        }
        return {typed, std::nullopt};
    }
    if (characterCount(typed) > 8) {
        return {{}, HorseRefusal::FileNameTooLong};
    }
    return {typed + QStringLiteral(".HOR"), std::nullopt};
}

std::optional<HorseRefusal> RefuseHorseText(const QString& name, const QString& comment) {
    // The record text form has no escape for a double quote, so one inside a value
    // would end it early and shift every later field; a character Shift-JIS cannot
    // hold would be stored as "?". Either way the file would no longer say what the
    // player typed, so the editor refuses both and keeps the dialog open.
    if (name.contains(u'"')) {
        return HorseRefusal::NameQuote;
    }
    if (!CanEncodeShiftJis(name)) {
        return HorseRefusal::NameNotShiftJis;
    }
    if (comment.contains(u'"')) {
        return HorseRefusal::CommentQuote;
    }
    // A line end pasted into a text box would split the value over two lines of the
    // file; refused here, before a purchase has appended the old horse to the memorial.
    for (const QString* text : {&name, &comment}) {
        if (text->contains(u'\r') || text->contains(u'\n')) {
            return text == &name ? HorseRefusal::NameLineEnd : HorseRefusal::CommentLineEnd;
        }
    }
    if (!CanEncodeShiftJis(comment)) {
        return HorseRefusal::CommentNotShiftJis;
    }
    if (hasControlCharacter(name)) {
        return HorseRefusal::NameControl;
    }
    if (hasControlCharacter(comment)) {
        return HorseRefusal::CommentControl;
    }
    return std::nullopt;
}

bool ConfirmCreate(Game& game, const NewHorse& horse) {
    if (!nameAndTextsAcceptable(game, horse)) {
        return false;
    }
    const FileNameCheck check = CheckHorseFileName(horse.fileName);
    if (!check.accepted()) {
        Warn(game.prompter(), HorseRefusalText(*check.refusal));
        return false;
    }
    // "ABC.HOR" typed over an existing "abc.hor" replaces that horse instead of giving
    // the folder two files the game treats as one: the store matches names ignoring case.
    if (FileOutcome written =
            game.store().writeHorse(check.fileName, recordOf(horse), WithPrize::No);
        !written.ok()) {
        Warn(game.prompter(), FileProblemText(written.problem()));
        return false;
    }
    game.refreshHorseFiles();
    return true;
}

bool ConfirmPurchase(Game& game, const NewHorse& horse) {
    if (!nameAndTextsAcceptable(game, horse)) {
        return false;
    }
    // The purchase entries are off while the own horse's card stands, but an editor opened
    // before can still be confirmed then (a settlement and its offer run behind the modal
    // dialog): the new horse would take the result of the one that runs.
    if (game.mode() == RaceMode::NormalRace || game.mode() == RaceMode::SpecialRace) {
        Warn(game.prompter(), HorseRefusalText(HorseRefusal::OwnHorseRacing));
        return false;
    }
    const FileResult<UmaRecord> old =
        game.store().readHorse(QString::fromLatin1(kOwnHorseFileName), WithPrize::Yes);
    if (!old.ok()) {
        Warn(game.prompter(), FileProblemText(old.problem()));
        return false;
    }
    const qint64 price = PurchasePrice(horse.type);
    StoreChanges changes;
    changes.horses.push_back(
        {QString::fromLatin1(kOwnHorseFileName), recordOf(horse), WithPrize::Yes});
    // ArchiveOwnHorse's line, appended as a part of the one change.
    changes.memorial = MemorialLine(*old);
    changes.purse = StoreChanges::Purse{game.purse(), AddBounded(game.purse(), -price)};
    if (FileOutcome written = game.store().commit(changes); !written.ok()) {
        // The dialog stays open; the old horse is still the own horse, the memorial and
        // the purse as they were.
        Warn(game.prompter(), FileProblemText(written.problem()));
        return false;
    }
    // Charged only now that the new horse is on disk.
    game.addToPurse(-price);
    return true;
}

} // namespace gallopa
