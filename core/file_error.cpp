/*
 * Keeps one text twice: as UTF-8 in the base class, copied first, then as the QString moved into
 * text_.
 */
#include "core/file_error.h"

#include <QFileInfo>

namespace gallopa {

FileError::FileError(QString text)
    : std::runtime_error(text.toStdString()), text_(std::move(text)) {}

FileError FileError::about(const QString& fileName, const QString& reason) {
    return FileError(QStringLiteral("%1: %2").arg(QFileInfo(fileName).fileName(), reason));
}

} // namespace gallopa
