// The main window's link with the analysis program and its configuration
// files: "Curvalis", the orders received over the link, "Enregistre
// configuration" and "Charge configuration".
#include "acquisition/TCinetiqueMain.h"

#include "acquisition/ConfigEngine.h"
#include "widgets/RadioGroup.h"
#include "dialogs/TPageDlg.h"
#include "link/TFormDDE.h"
#include "units/Kitutil.h"

#include <QFileDialog>
#include <QFileInfo>

namespace acq {

namespace {
const char* const kFiltreConfig = QT_TRANSLATE_NOOP("acq::TCinetiqueMain", "Configuration RS232 (*.rs2)");
}  // namespace

void TCinetiqueMain::CurSaveBtnClick() {
  PageDlg->setTransferMode(true);
  const bool ok = PageDlg->exec() == QDialog::Accepted;
  const bool nouvellePage = PageDlg->newPageChosen() && PagePermise;
  PageDlg->setTransferMode(false);
  if (!ok) return;
  FormDDE->EnvoieDonnees(true, nouvellePage);
  PageDlg->NewPageCB->setItemIndex(TPageDlg::kNouvellePage);
  PagePermise = true;
  engine_->setDataSaved(true);
}

// The end of an acquisition asked for by the analysis program.
void TCinetiqueMain::sendDataToCurvalis() {
  if (FormDDE != nullptr) FormDDE->EnvoieDonnees(true, false);
}

void TCinetiqueMain::LitConfig(const Text& nomFichier) {
  const Text nom = ConfigFile::nomConfig(nomFichier);
  if (!QFileInfo::exists(QString::fromStdString(nom))) return;
  // Points not saved are not dropped without the user's word.
  if (store_.NbrePoints > 0 && !engine_->dataSaved() && !confirm(tr("Suppression des données").toStdString())) return;
  const bool actif = engine_->pollingTimer().enabled();
  engine_->pollingTimer().setEnabled(false);
  const ConfigReadResult r = ConfigFile::read(nom, ConfigActuelle(*engine_, store_), services_.catalogue.ListeAppareils);
  if (r.status == ConfigReadStatus::Missing) {  // gone since it was looked for
    engine_->pollingTimer().setEnabled(actif);
    return;
  }
  AppliqueConfig(r.config, *engine_, store_);
  if (r.status == ConfigReadStatus::Unreadable) {
    engine_->setState(eaNone);
    return;
  }
  PagePermise = false;
  engine_->prepare();
  // Values that took their keys' defaults are said once for the file.
  if (!r.replaced.empty()) showMessage(r.replacedMessage(nom));
}

void TCinetiqueMain::SauveConfig(const Text& nomFichier) {
  const Outcome ecrit = ConfigActuelle(*engine_, store_).write(nomFichier);
  if (!ecrit) showMessage(ecrit.message);
}

void TCinetiqueMain::SauveconfigItemClick() {
  QFileDialog dialog(this, tr("Enregistre configuration"), QString::fromStdString(RepertoireDonnees));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(tr(kFiltreConfig));
  dialog.setDefaultSuffix("rs2");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SauveConfig(dialog.selectedFiles().first().toStdString());
}

void TCinetiqueMain::ChargeconfigItemClick() {
  engine_->suspend();
  QFileDialog dialog(this, tr("Lecture configuration"), QString::fromStdString(RepertoireDonnees));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(tr(kFiltreConfig));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const bool choisi = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  // Cancelled, the acquisition goes on as it was (it used to stay stopped).
  engine_->resume();
  if (choisi) LitConfig(dialog.selectedFiles().first().toStdString());
}

void TCinetiqueMain::prendFocus() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

}  // namespace acq
