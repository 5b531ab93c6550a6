// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The parts of the game that bring heavy libraries of their own live in loadable modules,
// loaded the first time the player needs them: the race's sounds (Qt Multimedia and the
// sound server's client) and the record's chart (Qt Charts and OpenGL). A start loads
// neither. A module is looked for in the folder $GALLOPA_MODULE_DIR names, then where the
// package installs them beside the program (../lib/<arch>/gallopa from /usr/games), then
// in the build tree's `modules` folder beside the program's. A module that cannot be
// loaded leaves the game playing without it, said once on the terminal.

#include "windows/purse_chart.h"
#include "windows/sound_output.h"

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace gallopa {

// The folders a module is looked for in, first first.
QStringList ModuleFolders();

// `entry` of the module `name` (gallopa_sounds is libgallopa_sounds.so), loaded once and
// kept for the life of the game; null when no folder holds a module that has it.
QFunctionPointer ModuleEntry(const QString& name, const char* entry);

// The desktop's sound server, its module loaded when a race is first to be heard (or a
// sound first played).
std::unique_ptr<SoundOutput> DesktopSoundOutput();

// The record's chart, a child of `parent`; without its module an empty frame of the
// same name, the purse's table still there to read.
std::unique_ptr<PurseChart> MakePurseChart(QWidget* parent);

} // namespace gallopa
