#include "game/files/horse_file.h"

#include "game/files/file_error.h"
#include "game/files/file_names.h"
#include "game/files/record_text.h"
#include "game/files/text_rules.h"

#include <QFileInfo>

#include <algorithm>

namespace gallopa {

namespace {
constexpr std::array<int, 16> kColumnWidths{5, 4, 4, 4, 3, 3, 3, 3, 2, 3, 3, 3, 2, 3, 3, 3};

QStringList recordValues(const UmaRecord& r, WithPrize withPrize) {
    QStringList values{r.name, r.figures, r.comment, r.wins, r.seconds, r.thirds, r.starts};
    if (withPrize == WithPrize::Yes) {
        values.append(r.prize);
    }
    return values;
}
} // namespace

UmaRecord ReadUmaFile(const QString& path, WithPrize withPrize) {
    const QStringList v = ReadRecordFile(path);
    const qsizetype needed = withPrize == WithPrize::Yes ? 8 : 7;
    if (v.size() < needed) {
        throw FileError::about(path,
                               QStringLiteral("馬のデータが足りません（%1 項目のうち %2 項目）")
                                   .arg(needed)
                                   .arg(v.size()));
    }
    UmaRecord r;
    r.name = v[0];
    r.figures = v[1];
    r.comment = v[2];
    r.wins = v[3];
    r.seconds = v[4];
    r.thirds = v[5];
    r.starts = v[6];
    r.prize = withPrize == WithPrize::Yes ? v[7] : QStringLiteral("0");
    return r;
}

void WriteUmaFile(const QString& path, const UmaRecord& record, WithPrize withPrize) {
    WriteRecordFile(path, recordValues(record, withPrize));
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
    // Each counter within ±kMaxWhole, so the difference cannot overflow; it is bounded
    // like them, as every figure the game shows or writes is.
    return BoundWhole(TextToBoundedWhole(r.starts) - TextToBoundedWhole(r.wins) -
                      TextToBoundedWhole(r.seconds) - TextToBoundedWhole(r.thirds));
}

QString UmaInfoLine(const UmaRecord& r) {
    return QStringLiteral("(%1,%2,%3,%4) %5")
        .arg(r.wins, r.seconds, r.thirds, NumberToText(UmaOthers(r)), r.comment);
}

int UmaAbilitySum(const Figures& p) {
    return 2 * p[9] + p[5] + p[6] + p[7] + p[10] + p[11] + p[13] - p[8] - p[12];
}

bool CheckOwnHorseCanStart(const UmaRecord& record) {
    return TextToNumber(record.starts) != kOwnHorseStartLimit;
}

QString RaiseCounter(const QString& counter, qint64 by) {
    // A counter edited by hand beyond what the game holds stays at the limit instead
    // of wrapping round to a negative number.
    return NumberToText(AddBounded(TextToBoundedWhole(counter), by));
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
