// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A menu entry that tells assistive technology its status tip as its description. Qt's
// menus give an entry a name, a shortcut and a state but no description at all (QAction
// has none of its own), so an entry disabled for a reason would keep the reason from a
// screen reader that reads the menu.

class QAction;

namespace gallopa {

// From now on the entry, in the menus it is in, is described by its status tip, and a
// change of it reaches assistive technology as a description change.
void DescribeByStatusTip(QAction* entry);

} // namespace gallopa
