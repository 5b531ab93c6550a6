// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The records the append child writes until it is killed, so that the test reading
// the file after the kill knows what every whole one must say.

#include "game/files/results_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QThread>

namespace gallopa::test {

// Long enough that some lines straddle a page of the file, in Shift-JIS and ASCII.
inline QString KilledAppendValue(int round, int index) {
    return QStringLiteral("%1-%2 ").arg(round).arg(index) +
           QStringLiteral("ライフサワー,ハヤテノカゼ 12戦3勝 (3,2,1,6) ￥1,400,000 ").repeated(6);
}

// A line of the player's record for each append, told apart by its round and number.
inline ResultsEntry KilledResultsEntry(int round, int index) {
    ResultsEntry e;
    e.kind = index % 5 == 4 ? ResultsKind::SpecialRace : ResultsKind::BettingRace;
    e.run = round;
    e.at = index;
    e.purse = 10000 + 100 * index;
    if (e.kind == ResultsKind::SpecialRace) {
        e.ownHorse = QStringLiteral("ハヤテ %1").arg(index);
        e.ownPlace = index % 4;
        e.prize = 1000 * index;
    } else {
        e.tickets = {{3, 0, 100, 650}, {2, 5, 200, 0}, {1, 6, 100 * index, 0}};
    }
    return e;
}

// Starts `child` with `arguments`, every write of it trickling in (the library
// `trickle`), lets it append `grow` bytes or more to `path` and kills it: in the middle of
// a line when `midLine`, else at a random moment. True when it was killed so.
inline bool KillAppendChild(const QString& child, const QStringList& arguments,
                            const QString& trickle, const QString& path, qint64 grow,
                            bool midLine) {
    const qint64 startSize = QFileInfo(path).size();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), trickle);
    // The sanitizer runtime wants to come first; the trickle needs no checking.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                   QStringLiteral(":verify_asan_link_order=0"));
    process.setProcessEnvironment(env);
    process.start(child, arguments);
    if (!process.waitForStarted()) {
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    while (QFileInfo(path).size() < startSize + grow && waited.elapsed() < 20000) {
        QThread::usleep(200);
    }
    const auto endsWithLineEnd = [&path] {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || f.size() == 0) {
            return true;
        }
        f.seek(f.size() - 1);
        return f.read(1) == "\n";
    };
    if (midLine) {
        while (endsWithLineEnd() && waited.elapsed() < 20000) {
        }
    } else {
        QThread::usleep(QRandomGenerator::global()->bounded(3000));
    }
    process.kill();
    return process.waitForFinished() && process.exitStatus() == QProcess::CrashExit;
}

} // namespace gallopa::test
