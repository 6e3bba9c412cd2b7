// The program's language: its own texts (the English translation embedded in
// the program; French is the language of the sources), the core's messages
// and Qt's own texts (the buttons of the message boxes, the file dialogs, the
// context menus of the fields), so that the whole program speaks one language.
#pragma once

#include "platform/LanguageChoice.h"

#include <QString>

namespace acq {

// Installs the translators of `language` on the application (replacing those
// of an earlier call) and the core's translator. English: the program's
// English texts (true when they were found). French: Qt's French
// translations, qtbase_fr from Qt's translations folder (the package
// qt6-translations-l10n on Debian; true when found, otherwise Qt's texts stay
// in English).
bool installeTraductions(Language language);

// The language in use (French until installeTraductions says otherwise).
Language langueCourante();

// The help pages of the language: `helpFolder` for French, its subfolder
// "en" for English.
QString dossierAide(const QString& helpFolder, Language language);

// The language of this session: the settings' "Langue" value, else the
// system's locale (QLocale::system()).
Language langueDuSysteme(SettingsStore& settings);

// Kept for callers that want Qt's French texts alone.
inline bool installeTraductionsQt() { return installeTraductions(Language::French); }

}  // namespace acq
