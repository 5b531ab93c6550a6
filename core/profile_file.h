#pragma once

// The settings file, read and written the way the Windows private-profile functions
// do: section and key names match ignoring case, the first of a duplicate wins, values
// are trimmed (and lose enclosing quotes), lines starting with ';' are comments. A write
// replaces that one key line or adds it, creating the section or the file, keeps every
// other line byte for byte and goes through an atomic save.

#include <QString>

namespace gallopa {

class ProfileFile {
public:
    explicit ProfileFile(QString path);

    const QString& path() const { return path_; }

    // The value of the key, cut to 254 characters as the profile functions' 255-character
    // buffer does; `fallback` only when the file, the section or the key is missing.
    QString read(const QString& section, const QString& key, const QString& fallback) const;

    // False when the file could not be written; callers carry on with what they hold.
    bool write(const QString& section, const QString& key, const QString& value) const;

    static constexpr int kMaxValueLength = 254;

private:
    QString path_;
};

} // namespace gallopa
