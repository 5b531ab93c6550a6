#pragma once

// The text form shared by the horse files and the two history files: Shift-JIS, one
// value per line between double quotes, CR LF. Files are read whole and written
// whole; a failed write never leaves a half-written file behind.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace gallopa {

// Shift-JIS (Windows code page 932) both ways. Bytes that are not valid Shift-JIS
// decode to U+FFFD.
QString DecodeShiftJis(const QByteArray& bytes);
// False when the text holds a character Shift-JIS cannot represent.
bool CanEncodeShiftJis(const QString& text);
QByteArray EncodeShiftJis(const QString& text); // requires CanEncodeShiftJis

// Values in order. A value that starts (after blanks) with a double quote runs to the
// next double quote, commas and line ends included, and whatever follows it up to the
// next comma or line end is skipped; an unquoted value runs to the next comma or line
// end and loses its surrounding blanks. Blank lines hold no value.
QStringList ParseRecordValues(QStringView text);

// Every value between double quotes followed by CR LF, in Shift-JIS.
QByteArray FormatRecordLines(const QStringList& values);

// Throw FileError with the platform's text when the file cannot be read or written.
QStringList ReadRecordFile(const QString& path);
void WriteRecordFile(const QString& path, const QStringList& values);
// Appends one value as one quoted line, creating the file when it is missing.
void AppendRecordLine(const QString& path, const QString& value);

} // namespace gallopa
