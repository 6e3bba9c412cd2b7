// Qt's own texts in French (the buttons of the message boxes, the file
// dialogs, the context menus of the fields), so that the whole program speaks
// one language: Qt's French translations, installed on the application.
#pragma once

namespace acq {

// Loads qtbase_fr from Qt's translations folder (the package
// qt6-translations-l10n on Debian) and installs it; false when it is not
// there, and Qt's texts stay in English.
bool installeTraductionsQt();

}  // namespace acq
