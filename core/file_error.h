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

    // "<file name>: <reason>", the reason being the platform's own text.
    static FileError about(const QString& fileName, const QString& reason);

private:
    QString text_;
};

} // namespace gallopa
