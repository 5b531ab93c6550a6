// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/files/horse_file.h"

#include "game/files/file_names.h"
#include "game/files/record_text.h"
#include "game/files/text_rules.h"

#include <QFileInfo>

#include <algorithm>

namespace gallopa {

namespace {
constexpr std::array<int, 16> kColumnWidths{5, 4, 4, 4, 3, 3, 3, 3, 2, 3, 3, 3, 2, 3, 3, 3};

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
    r.prize = withPrize == WithPrize::Yes ? CounterFromText(v[7]) : 0;
    return r;
}

FileResult<UmaRecord> ReadUmaFile(const QString& path, WithPrize withPrize) {
    const FileResult<QStringList> v = ReadRecordFile(path);
    if (!v.ok()) {
        return v.problem();
    }
    const qsizetype needed = withPrize == WithPrize::Yes ? 8 : 7;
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
        p[i] = static_cast<int>(TextToWhole(QStringView(figures).mid(column, width)));
        column += width;
    }
    return p;
}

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
    QStringList names;
    const QStringList entries = folder.entryList(QDir::Files | QDir::Readable, QDir::NoSort);
    for (const QString& e : entries) {
        // A link, even to a horse file, is no horse of this folder: it could lead
        // anywhere, and writing the horse back would write there.
        // Nor is a file too large to be read as one: drawn, it could only be refused.
        if (e.endsWith(QStringLiteral(".HOR"), Qt::CaseInsensitive) && e.size() > 4 &&
            IsRegularFile(folder.filePath(e)) &&
            QFileInfo(folder.filePath(e)).size() <= kMaxGameFileBytes) {
            names.append(e);
        }
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

} // namespace gallopa
