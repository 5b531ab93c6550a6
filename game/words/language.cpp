// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/language.h"

#include "game/files/logging.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace gallopa {

namespace {

Language current = Language::Japanese;

// The game's own translation and Qt's, installed once each; a change of language takes
// them out and puts in the new ones.
QTranslator& gameTexts() {
    static QTranslator* translator = new QTranslator(QCoreApplication::instance());
    return *translator;
}
QTranslator& qtTexts() {
    static QTranslator* translator = new QTranslator(QCoreApplication::instance());
    return *translator;
}

QLocale localeOf(Language language) {
    return language == Language::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                         : QLocale(QLocale::Japanese, QLocale::Japan);
}

} // namespace

Language CurrentLanguage() {
    return current;
}

void UseLanguage(Language language) {
    current = language;
    if (!QCoreApplication::instance()) {
        return;
    }
    QCoreApplication::removeTranslator(&gameTexts());
    QCoreApplication::removeTranslator(&qtTexts());
    // The game's texts are written in Japanese: only English needs a translation.
    if (language == Language::English) {
        if (gameTexts().load(QStringLiteral(":/translations/gallopa_en.qm"))) {
            QCoreApplication::installTranslator(&gameTexts());
        } else {
            qCWarning(lcWords, "the English translation is missing; the game speaks Japanese");
        }
    }
    // Qt's own texts: Debian's qt6-translations-l10n has them; without it they stay in
    // Qt's English, and the game plays on.
    if (qtTexts().load(localeOf(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTexts());
    } else {
        qCInfo(lcWords, "no Qt translation for %s", qPrintable(LanguageCode(language)));
    }
}

QString TranslatedText(Language language, const char* context, const char* source) {
    if (language == Language::English) {
        static QTranslator english;
        static const bool loaded = english.load(QStringLiteral(":/translations/gallopa_en.qm"));
        if (loaded) {
            if (const QString text = english.translate(context, source); !text.isEmpty()) {
                return text;
            }
        }
    }
    return QString::fromUtf8(source);
}

QString LanguageName(Language language) {
    // Each name in its own language, so that a player who reads only one of them finds it.
    return language == Language::English ? QStringLiteral("English") : QStringLiteral("日本語");
}

QString LanguageMenuTitle() {
    return QStringLiteral("Language / 言語");
}

QString LanguageCode(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

std::optional<Language> LanguageOfCode(const QString& code) {
    for (Language l : {Language::Japanese, Language::English}) {
        if (code == LanguageCode(l)) {
            return l;
        }
    }
    return std::nullopt;
}

} // namespace gallopa
