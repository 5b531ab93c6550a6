// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's command line. --help and --version answer before any window exists; every
// other argument goes through QApplication first, which takes Qt's own options (-style,
// -platform, -reverse, …) out of it, and whatever Qt leaves is refused.

namespace gallopa {

// Before QApplication: answers a command line that holds --help or --version and nothing
// else, over SSH or in a package check, where there is no display to connect to. Returns
// the exit code when it answered, or -1 when QApplication is to read the arguments.
int AnswerWithoutDisplay(int argc, char** argv);

// After QApplication took its own options out of argc and argv: refuses whatever is left
// with exit code 2, and answers --help and --version given beside Qt's options. Returns -1
// when the game is to start.
int AnswerWhatQtLeft(int argc, char** argv);

} // namespace gallopa
