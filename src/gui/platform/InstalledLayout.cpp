// The program's folders from the executable's place and the installed layout
// chosen at build time (ACQUILAB_INSTALLED_DATA, relative to the programs).
#include "platform/InstalledLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#ifndef ACQUILAB_INSTALLED_DATA
#error "ACQUILAB_INSTALLED_DATA gives the installed data folder relative to the programs"
#endif

namespace acq {

Text userDataFolder() {
  const QString generic = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return generic.isEmpty() ? Text() : (generic + QStringLiteral("/Acquilab")).toStdString();
}

ProgramFolders programFoldersHere() {
  const Text user = userDataFolder();
  if (!user.empty()) QDir().mkpath(QString::fromStdString(user));
  return locateProgramFolders(QCoreApplication::applicationDirPath().toStdString(), ACQUILAB_INSTALLED_DATA, user);
}

}  // namespace acq
