// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// JSON as the command line prints it: indented like QJsonDocument, but every number in
// its shortest form that reads back as the same double (0.13914, never the
// 0.13913999999999999 that seventeen digits give), so a figure reads as it was counted.

#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace gallopa {

// The shortest decimal text of a finite number that converts back to it exactly; a
// whole number as plain digits.
QString ShortestNumber(double value);

// The value as indented UTF-8 JSON, objects in their key order, ending in a line end.
// A number that is not finite is written as null, as JSON has no other word for it.
QByteArray JsonText(const QJsonValue& value);

} // namespace gallopa
