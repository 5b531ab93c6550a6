// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDir>
#include <QString>

#include <optional>

namespace gallopa {

// Why the game folder could not be had, as a value; game/words words it.
struct GameFolderFault {
    enum class Kind {
        NoDataHome,   // the desktop names no data home
        CannotCreate, // `path` could not be made; `detail` holds Qt's own words, if any
    };
    Kind kind = Kind::CannotCreate;
    QString path;
    QString detail;
};

// The folder the game keeps its horse files and history files in: the current
// directory when it already holds DEFAULT.UMA or a horse file (a folder kept by hand),
// otherwise the game's folder in the data home, created and filled with the starter
// files on first run. Empty when neither can be had; `fault` then says why.
std::optional<QDir> ChooseGameFolder(GameFolderFault* fault = nullptr);

// True when the folder holds DEFAULT.UMA or a *.HOR file, in any letter case.
bool LooksLikeGameFolder(const QDir& dir);

// Copies the starter files into `path`, which must not exist yet; the folder appears
// whole or not at all. The files are gathered in a staging folder ".gallopa-XXXXXX"
// beside it, locked while it is filled and renamed into place at the end.
bool CreateStarterFolder(const QString& path, GameFolderFault* fault = nullptr);

// Removes the staging folders a first run killed on its way left in `parent`: only
// folders (never a link) named ".gallopa-" and six letters or digits, and only those
// no running first run holds.
void RemoveStrayStagingFolders(const QString& parent);

// Makes the starter files readable under ":/data".
void InitStarterResources();

// Gallopa2.INI in the config home, whatever the case of its name.
QString SettingsFilePath();

} // namespace gallopa
