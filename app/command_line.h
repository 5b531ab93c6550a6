// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's command line. --help, --version and a refusal answer before any window
// exists; Qt's own options (-style, -platform, -reverse, …) are left to QApplication, which
// takes them out of it, and whatever Qt leaves is refused.

namespace gallopa {

// Before QApplication, over SSH or in a package check, where there may be no display to
// connect to: answers --help and --version, and refuses with exit code 2 any argument that
// is neither the game's nor one of Qt's own options. Returns the exit code when it
// answered, or -1 when QApplication is to read the arguments.
int AnswerWithoutDisplay(int argc, char** argv);

// After QApplication took its own options out of argc and argv: refuses whatever is left
// with exit code 2, and answers --help and --version given beside Qt's options. Returns -1
// when the game is to start.
int AnswerWhatQtLeft(int argc, char** argv);

} // namespace gallopa
