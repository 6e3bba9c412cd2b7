// Registering the .rs2 file type with the desktop.
#include "link/EnregistreAssociation.h"

#include "link/FileAssociation.h"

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

}  // namespace

void EnregistreAssociation(const Text& programme, const Text& lanceur, const Text& executable) {
  const QString donnees = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (donnees.isEmpty() || programme.empty()) return;
  const QString nom = QString::fromStdString(programme).toLower();
  const QString mime = donnees + "/mime";
  const QString applications = donnees + "/applications";
  if (!QDir().mkpath(mime + "/packages") || !QDir().mkpath(applications)) return;
  ecrit(mime + "/packages/" + nom + "-rs2.xml", mimePackageRs2(programme));
  ecrit(applications + "/" + nom + "-rs2.desktop", desktopEntryRs2(programme, lanceur, executable));
  rafraichit("update-mime-database", mime);
  rafraichit("update-desktop-database", applications);
}

}  // namespace acq
