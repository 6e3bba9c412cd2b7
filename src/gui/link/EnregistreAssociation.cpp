// Registering the .rs2 file type with the desktop.
#include "link/EnregistreAssociation.h"

#include "link/FileAssociation.h"
#include "link/InstalledFileType.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace acq {

namespace {

void ecrit(const QString& chemin, const Text& contenu) {
  QSaveFile f(chemin);
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(contenu.data(), static_cast<qint64>(contenu.size()));
  f.commit();
}

// Runs a desktop tool when it is installed; its outcome does not matter.
void rafraichit(const QString& outil, const QString& dossier) {
  const QString programme = QStandardPaths::findExecutable(outil);
  if (!programme.isEmpty()) QProcess::startDetached(programme, {dossier});
}

// The system's data folders (XDG_DATA_DIRS), the user's own left out.
std::vector<Text> dossiersSysteme(const QString& donneesUtilisateur) {
  std::vector<Text> dossiers;
  for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    if (QDir(d) != QDir(donneesUtilisateur)) dossiers.push_back(d.toStdString());
  return dossiers;
}

}  // namespace

void EnregistreAssociation(const Text& programme, const Text& lanceur, const Text& executable) {
  const QString donnees = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (donnees.isEmpty() || programme.empty()) return;
  const QString nom = QString::fromStdString(programme).toLower();
  const QString mime = donnees + "/mime";
  const QString applications = donnees + "/applications";
  const QString paquetMime = mime + "/packages/" + nom + "-rs2.xml";
  const QString entree = applications + "/" + nom + "-rs2.desktop";
  if (installedFileType(dossiersSysteme(donnees), "*.rs2")) {
    if (QFile::remove(paquetMime)) rafraichit("update-mime-database", mime);
    if (QFile::remove(entree)) rafraichit("update-desktop-database", applications);
    return;
  }
  if (!QDir().mkpath(mime + "/packages") || !QDir().mkpath(applications)) return;
  ecrit(paquetMime, mimePackageRs2(programme));
  ecrit(entree, desktopEntryRs2(programme, lanceur, executable));
  rafraichit("update-mime-database", mime);
  rafraichit("update-desktop-database", applications);
}

}  // namespace acq
