// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The language the game speaks. Japanese is its own: every text is written in Japanese in
// this room and read from Qt's translations in English when the player chooses English.
// Qt's own texts (a text box's menu, a file dialog's buttons) follow the same choice.

#include <QString>

#include <optional>

namespace gallopa {

enum class Language { Japanese, English };

// The language the words are worded in now: Japanese until UseLanguage says otherwise.
Language CurrentLanguage();

// Installs the translations of `language` in the application, the game's own and Qt's.
// Qt then sends every widget a LanguageChange event, on which the windows word their
// captions again. Without an application object only the choice is noted.
void UseLanguage(Language language);

// A text of the words room in `language`, whatever language the application speaks and
// whether or not there is an application object.
QString TranslatedText(Language language, const char* context, const char* source);

// A language as its own speakers name it, as the menu that chooses it shows it.
QString LanguageName(Language language);
// That menu's title, in both languages, so that either reader finds it.
QString LanguageMenuTitle();

// The language as a preference keeps it ("ja", "en"), and back; none for anything else.
QString LanguageCode(Language language);
std::optional<Language> LanguageOfCode(const QString& code);

} // namespace gallopa
