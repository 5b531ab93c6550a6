/*
 * Tries the exact spelling first, then takes the first entry in name order that matches ignoring
 * case, so an exact match wins over files differing only in case.
 */
#include "core/file_names.h"

namespace gallopa {

QString FindFileIgnoringCase(const QDir& dir, const QString& name) {
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact)) {
        return exact;
    }
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return dir.filePath(entry);
        }
    }
    return exact;
}

} // namespace gallopa
