// The program's translators, kept for the life of the application, and the
// core's translator on QCoreApplication::translate.
#include "shell/QtTranslations.h"

#include "platform/Translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace acq {

namespace {

Language& courante() {
  static Language langue = Language::French;
  return langue;
}

std::vector<std::unique_ptr<QTranslator>>& installes() {
  static std::vector<std::unique_ptr<QTranslator>> traducteurs;
  return traducteurs;
}

bool ajoute(const QString& nom, const QString& dossier) {
  auto traducteur = std::make_unique<QTranslator>();
  if (!traducteur->load(nom, dossier) || !QCoreApplication::installTranslator(traducteur.get())) return false;
  installes().push_back(std::move(traducteur));
  return true;
}

}  // namespace

bool installeTraductions(Language language) {
  for (auto& t : installes()) QCoreApplication::removeTranslator(t.get());
  installes().clear();
  courante() = language;
  setCoreTranslator([](const char* context, const char* source) {
    return QCoreApplication::translate(context, source).toStdString();
  });
  const QString qtDossier = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (language == Language::French) return ajoute("qtbase_fr", qtDossier);
  // Qt's texts are in English without a translator.
  return ajoute("acquilab_en", ":/i18n");
}

Language langueCourante() { return courante(); }

QString dossierAide(const QString& helpFolder, Language language) {
  if (helpFolder.isEmpty() || language == Language::French) return helpFolder;
  return helpFolder + "/en";
}

Language langueDuSysteme(SettingsStore& settings) {
  // The languages of the user's messages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
  const QStringList langues = QLocale::system().uiLanguages();
  const QString locale = langues.isEmpty() ? QLocale::system().name() : langues.first();
  return LanguageChoice::fromSettings(settings, locale.toStdString());
}

}  // namespace acq
