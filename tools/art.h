// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The pictures of the game, each drawn from scratch by code so the art can be read,
// reviewed and redrawn as text.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <string_view>
#include <vector>

namespace gallopa::art {

// Turf and infield are the two colours the race geometry is built on.
inline constexpr QRgb kTurf = qRgb(54, 201, 65);
inline constexpr QRgb kInfield = qRgb(159, 142, 96);

// The frame colours, frame 1 first.
inline constexpr QRgb kFrameColours[6] = {
    qRgb(255, 255, 255), qRgb(0, 0, 0),      qRgb(204, 68, 68),
    qRgb(85, 102, 170),  qRgb(255, 187, 85), qRgb(0, 102, 0),
};

// One character a pixel; every character must appear in the legend.
struct Legend {
    char symbol;
    QRgb colour;
};
QImage ImageFromGrid(const std::vector<std::string_view>& rows, const std::vector<Legend>& legend);

// An 8-bit indexed copy holding at most maxColours colours. Colours already in the
// picture are kept exactly. With Overflow::Merge the rarest colours beyond
// maxColours become their nearest kept colour (antialiased text makes many);
// with Overflow::Fail too many colours stop the program, for pixel art drawn to a
// fixed palette.
enum class Overflow { Merge, Fail };
QImage ToIndexed(const QImage& image, int maxColours, Overflow overflow);
// An 8-bit indexed copy on a colour table of another picture: each colour the table holds
// exactly, any other its nearest, as ToIndexed merges them. Two pictures that differ in a
// few pixels come out the same everywhere else.
QImage ToIndexedOn(const QImage& image, const QList<QRgb>& table);

// A font that must be installed exactly as named: a substitute would change the art.
QFont RequireFont(const QString& family, int pixelSize, QFont::Weight weight);

// The track with the word beside the purse in the game's language: "所持金", or "Coins" for
// the English game.
QImage DrawTrack(const QString& purseWord);
QImage DrawRunner(int frame, bool facingRight);
QImage DrawIcon(int size);
QByteArray DrawIconSvg();

} // namespace gallopa::art
