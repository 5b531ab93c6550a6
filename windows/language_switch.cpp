// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/language_switch.h"

#include "windows/preferences.h"

#include <QAction>
#include <QActionGroup>
#include <QSettings>

namespace gallopa {

Language LanguageAtStart() {
    // Japanese is the game's own language, whatever the desktop's locale says.
    const QString kept =
        QSettings(PreferencesPath(), QSettings::IniFormat).value(kLanguagePreference).toString();
    return LanguageOfCode(kept).value_or(Language::Japanese);
}

QMenu* AddLanguageMenu(QMenu* menu) {
    menu->addSeparator();
    QMenu* languages = menu->addMenu(LanguageMenuTitle());
    languages->setObjectName(QStringLiteral("mnuLanguageMenu"));
    languages->menuAction()->setObjectName(QStringLiteral("mnuLanguage"));
    auto* group = new QActionGroup(languages);
    const Language now = CurrentLanguage();
    int index = 0;
    for (Language language : {Language::Japanese, Language::English}) {
        // Each name in its own language: it reads the same whichever is in use.
        QAction* entry = languages->addAction(LanguageName(language));
        entry->setObjectName(QStringLiteral("mnuLanguages(%1)").arg(index++));
        entry->setCheckable(true);
        entry->setChecked(language == now);
        group->addAction(entry);
        QObject::connect(entry, &QAction::triggered, languages, [language] {
            QSettings(PreferencesPath(), QSettings::IniFormat)
                .setValue(kLanguagePreference, LanguageCode(language));
            if (language != CurrentLanguage()) {
                UseLanguage(language);
            }
        });
    }
    return languages;
}

} // namespace gallopa
