#pragma once

#include <QDir>
#include <QString>

namespace gallopa {

// The game's files are named without regard to letter case ("DEFAULT.UMA" and
// "default.uma" are one file), as on the file systems the game folder first lived on.
// Returns the path of the existing entry of `dir` whose name matches `name` ignoring
// case, or dir/name when there is none.
QString FindFileIgnoringCase(const QDir& dir, const QString& name);

} // namespace gallopa
