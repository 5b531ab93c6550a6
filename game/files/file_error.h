#pragma once

#include <QString>

#include <stdexcept>

namespace gallopa {

// A file that could not be read or written, carrying the text the player sees in the
// "警告" box. Thrown by the rules and caught by the handler that runs them, so no
// failure ever escapes an event handler.
class FileError : public std::runtime_error {
public:
    explicit FileError(QString text);
    const QString& text() const { return text_; }
    // The error number of the failed system call, 0 when the game itself refused the
    // file: a front end that speaks another language words the reason from it.
    int systemError() const { return systemError_; }

    // "<file name>: <reason>"
    static FileError about(const QString& fileName, const QString& reason);
    // "<file name>: <the system's reason>", for a failed system call's error number.
    static FileError fromErrno(const QString& fileName, int error);

private:
    QString text_;
    int systemError_ = 0;
};

// The system's reason for an error number, in Japanese for the ones a player meets
// with files (a full disk, a read-only folder, a missing file, ...), otherwise the C
// library's own text.
QString SystemErrorText(int error);

} // namespace gallopa
