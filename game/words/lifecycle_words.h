// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The words of the game's life: what a start says about the folder's lock, and what the
// game says when it cannot keep the coins in hand against a crash. Worded from facts,
// in Japanese, through Qt's translations.

#include <QString>

namespace gallopa {

// The title of the box that asks about another computer's lock.
QString OtherComputerTitle();
// Another computer's game holds the lock of `folder` (`lockPath`): may this one play?
QString OtherComputerQuestion(const QString& host, qint64 process, const QString& folder,
                              const QString& lockPath);
// Something that is no lock file (a folder, a link) lies at the lock's path.
QString NotALockText(const QString& lockPath);
// The coins in hand cannot be kept against a crash: `path` could not be written, for
// `reason`.
QString GuardOffText(const QString& path, const QString& reason);

} // namespace gallopa
