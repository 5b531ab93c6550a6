// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/file_words.h"

#include "game/files/record_text.h"

#include <cerrno>
#include <cstring>
#include <iterator>

namespace gallopa {

namespace {
// What stands under a game file's name instead of a regular file, in both languages.
struct EntryWords {
    EntryKind kind;
    const char16_t* japanese;
    const char* english;
};
constexpr EntryWords kEntryWords[] = {
    {EntryKind::SymLink, u"シンボリックリンク", "a symbolic link"},
    {EntryKind::Directory, u"フォルダ", "a folder"},
    {EntryKind::Pipe, u"名前付きパイプ", "a named pipe"},
    {EntryKind::Device, u"デバイス", "a device"},
    {EntryKind::Other, u"特殊なファイル", "a special file"},
};

const EntryWords& wordsFor(EntryKind kind) {
    for (const EntryWords& w : kEntryWords) {
        if (w.kind == kind) {
            return w;
        }
    }
    return kEntryWords[std::size(kEntryWords) - 1];
}

QString entryWord(EntryKind kind) {
    return QString::fromUtf16(wordsFor(kind).japanese);
}

QString englishEntryWord(EntryKind kind) {
    return QString::fromLatin1(wordsFor(kind).english);
}

QString englishAction(FileAction action) {
    switch (action) {
    case FileAction::Read:
        return QStringLiteral("read");
    case FileAction::Write:
        return QStringLiteral("write");
    case FileAction::Append:
        break;
    }
    return QStringLiteral("append to");
}
} // namespace

QString FileProblemReason(const FileProblem& p) {
    switch (p.fault) {
    case FileFault::System:
        return SystemErrorText(p.error);
    case FileFault::NotRegular:
        return QStringLiteral(
                   "通常のファイルではありません（%1）。ゲームのファイルとして使えません")
            .arg(entryWord(p.entry));
    case FileFault::TooLarge:
        return QStringLiteral("ファイルが大きすぎます（%1 MiB まで）").arg(kMaxGameFileBytes >> 20);
    case FileFault::ShortRecord:
        return QStringLiteral("馬のデータが足りません（%1 項目のうち %2 項目）")
            .arg(p.needed)
            .arg(p.found);
    case FileFault::Unencodable:
        return QStringLiteral("Shift-JIS で表せない文字があります");
    case FileFault::NotShiftJis:
        return QStringLiteral("Shift-JIS として読めない文字があります");
    case FileFault::LineEnd:
        return QStringLiteral("改行を含む値は書けません");
    case FileFault::Quote:
        return QStringLiteral("\" を含む値は書けません");
    case FileFault::Unexplained:
        break;
    }
    return p.detail;
}

QString FileProblemText(const FileProblem& p) {
    return QStringLiteral("%1: %2").arg(p.fileName(), FileProblemReason(p));
}

QString EnglishFileProblemReason(const FileProblem& p) {
    QString reason;
    switch (p.fault) {
    case FileFault::System:
        reason = QString::fromLocal8Bit(std::strerror(p.error));
        break;
    case FileFault::NotRegular:
        // A folder is what the system itself would name: the words of EISDIR.
        reason = p.entry == EntryKind::Directory
                     ? QString::fromLocal8Bit(std::strerror(EISDIR))
                     : QStringLiteral("it is %1, not a game file").arg(englishEntryWord(p.entry));
        break;
    case FileFault::TooLarge:
        reason =
            QStringLiteral("larger than a game file can be (%1 MiB)").arg(kMaxGameFileBytes >> 20);
        break;
    case FileFault::ShortRecord:
        reason = QStringLiteral("not a horse file: %1 of the %2 values a horse needs")
                     .arg(p.found)
                     .arg(p.needed);
        break;
    case FileFault::Unencodable:
        reason = QStringLiteral("a character Shift-JIS cannot hold");
        break;
    case FileFault::NotShiftJis:
        reason = QStringLiteral("bytes that are not Shift-JIS");
        break;
    case FileFault::LineEnd:
        reason = QStringLiteral("a value holds a line end");
        break;
    case FileFault::Quote:
        reason = QStringLiteral("a value holds a double quote");
        break;
    case FileFault::Unexplained:
        reason = p.detail;
        break;
    }
    return reason;
}

QString EnglishFileProblemText(const FileProblem& p) {
    return QStringLiteral("cannot %1 %2: %3")
        .arg(englishAction(p.action), p.path, EnglishFileProblemReason(p));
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
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace gallopa
