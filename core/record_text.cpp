#include "core/record_text.h"

#include "core/file_error.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace gallopa {

namespace {
constexpr const char* kCodec = "windows-31j";

QString unrepresentableText() {
    return QStringLiteral("Shift-JIS で表せない文字があります");
}
} // namespace

QString DecodeShiftJis(const QByteArray& bytes) {
    QStringDecoder decoder(kCodec);
    // The closing line feed makes the decoder give up a lead byte left dangling at
    // the very end instead of silently holding it back.
    QString text = decoder(bytes + '\n');
    text.chop(1);
    if (decoder.hasError()) {
        // The converter marks undecodable bytes with SUB; show them as the usual
        // replacement character instead.
        text.replace(QChar(0x1A), QChar::ReplacementCharacter);
    }
    return text;
}

bool CanEncodeShiftJis(const QString& text) {
    QStringEncoder encoder(kCodec);
    const QByteArray bytes = encoder(text);
    Q_UNUSED(bytes);
    return !encoder.hasError();
}

QByteArray EncodeShiftJis(const QString& text) {
    QStringEncoder encoder(kCodec);
    return encoder(text);
}

QStringList ParseRecordValues(QStringView text) {
    QStringList values;
    const qsizetype n = text.size();
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    auto isLineEnd = [](QChar c) { return c == u'\r' || c == u'\n'; };
    qsizetype i = 0;
    while (i < n) {
        // Blank lines and the blanks before a value carry nothing.
        while (i < n && (isBlank(text[i]) || isLineEnd(text[i]))) {
            ++i;
        }
        if (i >= n) {
            break;
        }
        QString value;
        if (text[i] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            value = text.sliced(i + 1, end - i - 1).toString();
            i = close < 0 ? n : close + 1;
            while (i < n && text[i] != u',' && !isLineEnd(text[i])) {
                ++i;
            }
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != u',' && !isLineEnd(text[i])) {
                ++i;
            }
            value = text.sliced(start, i - start).toString().trimmed();
        }
        values.append(value);
        if (i < n && text[i] == u',') {
            ++i;
            // A comma right before a line end (or the end) still closes a value:
            // the empty one after it.
            qsizetype j = i;
            while (j < n && isBlank(text[j])) {
                ++j;
            }
            if (j >= n || isLineEnd(text[j])) {
                values.append(QString());
                i = j;
            }
        }
    }
    return values;
}

QByteArray FormatRecordLines(const QStringList& values) {
    QByteArray bytes;
    for (const QString& value : values) {
        bytes += '"';
        bytes += EncodeShiftJis(value);
        bytes += "\"\r\n";
    }
    return bytes;
}

QStringList ReadRecordFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError::about(path, file.errorString());
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw FileError::about(path, file.errorString());
    }
    return ParseRecordValues(DecodeShiftJis(bytes));
}

void WriteRecordFile(const QString& path, const QStringList& values) {
    for (const QString& value : values) {
        if (!CanEncodeShiftJis(value)) {
            throw FileError::about(path, unrepresentableText());
        }
    }
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows in write()'s count: a
    // buffered flush inside commit() can let it pass unnoticed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw FileError::about(path, file.errorString());
    }
    const QByteArray bytes = FormatRecordLines(values);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileError::about(path, reason);
    }
}

void AppendRecordLine(const QString& path, const QString& value) {
    if (!CanEncodeShiftJis(value)) {
        throw FileError::about(path, unrepresentableText());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        throw FileError::about(path, file.errorString());
    }
    const qint64 oldSize = file.size();
    QByteArray line = FormatRecordLines({value});
    // A file edited by hand may lack its last line end; without one the new line
    // would run into the old last value and be lost on reading.
    if (file.size() > 0) {
        file.seek(file.size() - 1);
        char last = 0;
        if (file.read(&last, 1) == 1 && last != '\n' && last != '\r') {
            line.prepend("\r\n");
        }
        file.seek(file.size());
    }
    if (file.write(line) != line.size()) {
        const QString reason = file.errorString();
        // Take back a partly written line, so the file keeps only whole records.
        file.resize(oldSize);
        throw FileError::about(path, reason);
    }
}

} // namespace gallopa
