/*
 * Turns a failed file operation into an exception whose message names the file and the reason. A
 * system error number is first worded by SystemErrorText, then joined to the bare file name by
 * about, and fromErrno adds the number itself to the result. Errors built without fromErrno keep
 * the number 0.
 */
#include "game/files/file_error.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace gallopa {

// The base class is built first, so it copies the text as UTF-8 before the member takes the string
// over by move.
FileError::FileError(QString text)
    : std::runtime_error(text.toStdString()), text_(std::move(text)) {}

FileError FileError::about(const QString& fileName, const QString& reason) {
    // Both values go in with one arg call, so a "%2" inside a file name stays as it is.
    return FileError(QStringLiteral("%1: %2").arg(QFileInfo(fileName).fileName(), reason));
}

FileError FileError::fromErrno(const QString& fileName, int error) {
    FileError e = about(fileName, SystemErrorText(error));
    e.systemError_ = error;
    return e;
}

QString SystemErrorText(int error) {
    // Qt's own texts are English and say "Unknown error" for a short write; the box a
    // player reads is Japanese and names the real cause.
    switch (error) {
    case ENOSPC:
        return QStringLiteral("デバイスに空き容量がありません");
    case EDQUOT:
        return QStringLiteral("ディスクの使用量の制限を超えています");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます");
    case EACCES:
        return QStringLiteral("アクセスが許可されていません");
    case EPERM:
        return QStringLiteral("操作が許可されていません");
    case EROFS:
        return QStringLiteral("読み出し専用のファイルシステムです");
    case ENOENT:
        return QStringLiteral("ファイルまたはフォルダが見つかりません");
    case ENOTDIR:
        return QStringLiteral("フォルダではありません");
    case EISDIR:
        return QStringLiteral("フォルダです");
    case EEXIST:
        return QStringLiteral("同じ名前のファイルがすでにあります");
    case EIO:
        return QStringLiteral("入出力エラーが起きました");
    case ELOOP:
        return QStringLiteral("シンボリックリンクをたどれません");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます");
    case EBUSY:
        return QStringLiteral("使用中です");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("デバイスがありません");
    default:
        break;
    }
    // strerror answers in the locale's encoding, hence the local 8-bit decoding.
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace gallopa
