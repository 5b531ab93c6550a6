#pragma once

// A horse as stored: the own horse in DEFAULT.UMA (eight values) and the field in the
// *.HOR files (seven values), in the record text form.

#include "engine/params.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <array>

namespace gallopa {

using Figures = race::Params; // P0 .. P15

struct UmaRecord {
    QString name;
    QString figures; // 51 characters: P0 .. P15 packed in fixed-width columns
    QString comment;
    QString wins = QStringLiteral("0");
    QString seconds = QStringLiteral("0");
    QString thirds = QStringLiteral("0");
    QString starts = QStringLiteral("0");
    QString prize = QStringLiteral("0"); // only in the own-horse file

    bool operator==(const UmaRecord&) const = default;
};

enum class WithPrize : bool { No = false, Yes = true };

inline constexpr auto kOwnHorseFileName = "DEFAULT.UMA";
inline constexpr int kOwnHorseStartLimit = 20;

// Throws FileError when the file is missing or holds fewer values than the record.
UmaRecord ReadUmaFile(const QString& path, WithPrize withPrize);
// Throws FileError when the file cannot be written; the old file is then untouched.
void WriteUmaFile(const QString& path, const UmaRecord& record, WithPrize withPrize);

// Columns of the figure string; an empty or non-numeric column counts as 0.
Figures SplitFigures(const QString& figures);
// Each parameter as its plain decimal digits, one after another.
QString JoinFigures(const Figures& p);

// starts - wins - seconds - thirds
qint64 UmaOthers(const UmaRecord& record);
// "(" wins "," seconds "," thirds "," others ") " comment
QString UmaInfoLine(const UmaRecord& record);
// 2 P9 + P5 + P6 + P7 + P10 + P11 + P13 - P8 - P12
int UmaAbilitySum(const Figures& p);
// False once the own horse has run its 20th race.
bool CheckOwnHorseCanStart(const UmaRecord& record);

// Adds one to a counter held as text and gives its plain decimal digits.
QString RaiseCounter(const QString& counter, qint64 by = 1);

// The own-horse file of the folder, whatever the case of its name.
QString OwnHorsePath(const QDir& folder);

// The horse files of the folder ("*.HOR" in any case), sorted by name ignoring case.
// A race card refers to a horse by its position in this list.
QStringList ListHorseFiles(const QDir& folder);

} // namespace gallopa
