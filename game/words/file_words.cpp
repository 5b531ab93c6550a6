// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/file_words.h"

#include "game/files/record_text.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace gallopa {

namespace {
struct Files {
    Q_DECLARE_TR_FUNCTIONS(Files)
};

// What stands under a game file's name instead of a regular file: in the game's words,
// and in the command line's English.
struct EntryWords {
    EntryKind kind;
    const char* word;
    const char* english;
};
constexpr EntryWords kEntryWords[] = {
    {EntryKind::SymLink, QT_TRANSLATE_NOOP("Files", "シンボリックリンク"), "a symbolic link"},
    {EntryKind::Directory, QT_TRANSLATE_NOOP("Files", "フォルダ"), "a folder"},
    {EntryKind::Pipe, QT_TRANSLATE_NOOP("Files", "名前付きパイプ"), "a named pipe"},
    {EntryKind::Device, QT_TRANSLATE_NOOP("Files", "デバイス"), "a device"},
    {EntryKind::Other, QT_TRANSLATE_NOOP("Files", "特殊なファイル"), "a special file"},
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
    return QCoreApplication::translate("Files", wordsFor(kind).word);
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
        //: %1 names what stands under the file's name: a link, a folder, a pipe, ...
        return Files::tr("通常のファイルではありません（%1）。ゲームのファイルとして使えません")
            .arg(entryWord(p.entry));
    case FileFault::TooLarge:
        //: %1 is the most a game file may hold, in MiB
        return Files::tr("ファイルが大きすぎます（%1 MiB まで）").arg(kMaxGameFileBytes >> 20);
    case FileFault::ShortRecord:
        //: A horse file too short: %2 of the %1 values a horse needs
        return Files::tr("馬のデータが足りません（%1 項目のうち %2 項目）")
            .arg(p.needed)
            .arg(p.found);
    case FileFault::Unencodable:
        return Files::tr("Shift-JIS で表せない文字があります");
    case FileFault::NotShiftJis:
        return Files::tr("Shift-JIS として読めない文字があります");
    case FileFault::LineEnd:
        return Files::tr("改行を含む値は書けません");
    case FileFault::Quote:
        return Files::tr("\" を含む値は書けません");
    case FileFault::Unexplained:
        break;
    }
    return p.detail;
}

QString FileProblemText(const FileProblem& p) {
    //: A file's name, and why it failed
    return Files::tr("%1: %2").arg(p.fileName(), FileProblemReason(p));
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
    // player reads names the real cause in the game's language.
    //: The system's reasons a player meets with files, as a box tells them
    switch (error) {
    case ENOSPC:
        return Files::tr("デバイスに空き容量がありません");
    case EDQUOT:
        return Files::tr("ディスクの使用量の制限を超えています");
    case EFBIG:
        return Files::tr("ファイルが大きすぎます");
    case EACCES:
        return Files::tr("アクセスが許可されていません");
    case EPERM:
        return Files::tr("操作が許可されていません");
    case EROFS:
        return Files::tr("読み出し専用のファイルシステムです");
    case ENOENT:
        return Files::tr("ファイルまたはフォルダが見つかりません");
    case ENOTDIR:
        return Files::tr("フォルダではありません");
    case EISDIR:
        return Files::tr("フォルダです");
    case EEXIST:
        return Files::tr("同じ名前のファイルがすでにあります");
    case EIO:
        return Files::tr("入出力エラーが起きました");
    case ELOOP:
        return Files::tr("シンボリックリンクをたどれません");
    case ENAMETOOLONG:
        return Files::tr("ファイル名が長すぎます");
    case EMFILE:
    case ENFILE:
        return Files::tr("開いているファイルが多すぎます");
    case EBUSY:
        return Files::tr("使用中です");
    case ENXIO:
    case ENODEV:
        return Files::tr("デバイスがありません");
    default:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace gallopa
