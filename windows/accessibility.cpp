#include "windows/accessibility.h"

#include "game/model/captions.h"
#include "game/files/text_rules.h"

#include <QStringList>

namespace gallopa {

QString FrameDescription(const RaceCard& card, const Odds& odds, int frame) {
    const Entrant& e = card.frame(frame);
    if (e.record.name.isEmpty()) {
        return {};
    }
    QStringList parts{CardRowName(frame, e.record.name)};
    if (card.conditionsDrawn) {
        parts.append(ConditionText(e.condition));
    }
    if (!e.info.isEmpty()) {
        parts.append(e.info);
    }
    if (const int tenths = odds.winOf(frame); tenths > 0) {
        parts.append(QStringLiteral("単勝 %1倍").arg(TenthsToText(tenths)));
    }
    return parts.join(QLatin1Char(' '));
}

QString CardRowName(int frame, const QString& horse) {
    return horse.isEmpty() ? QString() : QStringLiteral("%1枠 %2").arg(frame).arg(horse);
}

QString PurseName(qint64 coins) {
    return QStringLiteral("所持金 %1").arg(NumberToText(coins));
}

QString PlaceName(int rank, const QString& caption) {
    return caption.isEmpty() ? QString() : QStringLiteral("%1着 %2").arg(rank).arg(caption);
}

} // namespace gallopa
