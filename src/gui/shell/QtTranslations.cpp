// Qt's French translations, kept for the life of the application.
#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace acq {

bool installeTraductionsQt() {
  auto* traduction = new QTranslator(QCoreApplication::instance());
  if (!traduction->load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete traduction;
    return false;
  }
  return QCoreApplication::installTranslator(traduction);
}

}  // namespace acq
