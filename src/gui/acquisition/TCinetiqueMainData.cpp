// Handing the data over from the main window: a new data file through the
// save dialog "Sauvegarde données", a page appended to the last one, and the
// data as text on the clipboard ("Copier").
#include "acquisition/TCinetiqueMain.h"

#include "link/ClipboardText.h"
#include "link/DataFileName.h"
#include "shell/QtShell.h"
#include "units/Kitutil.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QToolButton>

#include <algorithm>

namespace acq {

namespace {
Text programPath() { return QCoreApplication::applicationFilePath().toStdString(); }
}  // namespace

AcquiredData TCinetiqueMain::donnees() const {
  return AcquiredData{store_, std::span<const Tappareil* const>(engine_->channels().data(), engine_->channels().size()),
                      std::span<const Trepere>(graphe_.ListeRepere)};
}

// The types of the save dialog, in the order of DataFileFormat. The name
// gets its extension from the type chosen when it was typed without one.
bool TCinetiqueMain::SaveItemClick() {
  const QStringList types = {tr("Curvalis (*.cw3)"), tr("Tableur ASCII (*.txt)"), tr("Tableur CSV (*.csv)")};
  const auto format = [&types](const QString& type) { return static_cast<DataFileFormat>(std::max<int>(types.indexOf(type), 0)); };
  QFileDialog dialog(this, tr("Sauvegarde données"), QString::fromStdString(RepertoireDonnees));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(types);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  return enregistreFichier(
      nomFichierDonnees(dialog.selectedFiles().first().toStdString(), format(dialog.selectedNameFilter())));
}

bool TCinetiqueMain::enregistreFichier(const Text& nomFichier) {
  NomFichierData = nomFichier;
  formatData = dataFileFormat(nomFichier);
  const Outcome ecrit = writeNewDataFile(nomFichier, donnees(), page, programPath(), clock_.now());
  if (!ecrit) {
    engine_->setDataSaved(false);
    showMessage(ecrit.message);
    return false;
  }
  PagePermise = true;
  engine_->setDataSaved(true);
  FilePopupMenuPopup();
  return true;
}

void TCinetiqueMain::FilePageItemClick() {
  const Outcome ecrit = appendDataPage(NomFichierData, formatData, donnees(), page, clock_.now());
  if (!ecrit) {
    showMessage(ecrit.message);
    return;
  }
  engine_->setDataSaved(true);
}

void TCinetiqueMain::CopyBtnClick() {
  QtShell::setClipboardText(clipboardText(donnees(), page, programPath()));
  engine_->setDataSaved(true);
}

}  // namespace acq
