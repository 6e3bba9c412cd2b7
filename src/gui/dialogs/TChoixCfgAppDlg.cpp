// The import dialog: its controls, the file dialog, the kind and device
// lists of the file read, and the copies appended to the catalogue.
#include "dialogs/TChoixCfgAppDlg.h"

#include "instruments/CatalogueImport.h"
#include "instruments/DeviceCatalogue.h"

#include <QEvent>
#include <QFileDialog>

namespace acq {

namespace {

QString qs(const Text& text) { return QString::fromStdString(text); }

}  // namespace

TChoixCfgAppDlg::TChoixCfgAppDlg(DeviceCatalogue& catalogue, QWidget* parent)
    : QDialog(parent), catalogue_(catalogue) {
  setupUi(this);
  // The file dialog is a child of this dialog, so Qt deletes it with the dialog. It is created
  // once and reused for every open.
  OpenDialog = new QFileDialog(this);
  OpenDialog->setObjectName("OpenDialog");
  OpenDialog->setOption(QFileDialog::DontUseNativeDialog);
  OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
  // Only an existing file can be chosen. The filters offer .ini and .txt device files.
  OpenDialog->setFileMode(QFileDialog::ExistingFile);
  OpenDialog->setDefaultSuffix("ini");
  OpenDialog->setNameFilters({tr("Fichier appareils (*.ini)"), tr("Fichier appareils (*.txt)")});

  connect(OpenBtn, &QPushButton::clicked, this, &TChoixCfgAppDlg::OpenBtnClick);
  connect(GrandeurCombo, &QComboBox::activated, this, &TChoixCfgAppDlg::GrandeurComboChange);
  // Each change of device list or current device reruns the enable rule, so AddBtn follows the
  // choice.
  connect(ListeAppareilCombo, &QComboBox::currentIndexChanged, this, &TChoixCfgAppDlg::appliqueActivation);
  connect(AddBtn, &QPushButton::clicked, this, &TChoixCfgAppDlg::AddBtnClick);
  // Cancel goes through the overridden reject, which turns the result into OK once something was
  // added.
  connect(CancelBtn, &QPushButton::clicked, this, &TChoixCfgAppDlg::reject);
  // Both combos start empty, so this disables them and AddBtn until a file is read.
  appliqueActivation();
}

void TChoixCfgAppDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  appliqueActivation();
}

void TChoixCfgAppDlg::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Regaining activation, for example when the file dialog closes, reapplies the rule to the
  // combos as they are now.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) appliqueActivation();
}

void TChoixCfgAppDlg::appliqueActivation() {
  GrandeurCombo->setEnabled(GrandeurCombo->count() > 0);
  ListeAppareilCombo->setEnabled(ListeAppareilCombo->count() > 0);
  AddBtn->setEnabled(ListeAppareilCombo->currentIndex() >= 0);
}

void TChoixCfgAppDlg::OpenBtnClick() {
  if (OpenDialog->exec() != QDialog::Accepted) return;
  const QStringList fichiers = OpenDialog->selectedFiles();
  if (!fichiers.isEmpty()) ouvreFichier(fichiers.front().toStdString());
}

void TChoixCfgAppDlg::ouvreFichier(const Text& fichier) {
  // The import lists are reloaded from the file. Both combos are then rebuilt from scratch so no
  // kind or device of a previous file remains.
  catalogue_.ChargeCatalogueImport(fichier);
  GrandeurCombo->clear();
  for (const Text& grandeur : catalogue_.ListeGrandeursImport) GrandeurCombo->addItem(qs(grandeur));
  ListeAppareilCombo->clear();
  if (!catalogue_.ListeGrandeursImport.empty()) {
    const Text grandeur = GrandeurImportDeReference(catalogue_);
    // An exact, case-sensitive match chooses the reference kind. With no match the index is -1 and
    // no kind shows, although its devices are still listed.
    GrandeurCombo->setCurrentIndex(GrandeurCombo->findText(qs(grandeur), Qt::MatchExactly | Qt::MatchCaseSensitive));
    RemplitAppareils(grandeur);
  }
  appliqueActivation();
}

void TChoixCfgAppDlg::GrandeurComboChange(int index) {
  if (index < 0) return;
  RemplitAppareils(GrandeurCombo->itemText(index).toStdString());
  appliqueActivation();
}

void TChoixCfgAppDlg::RemplitAppareils(const Text& grandeur) {
  ListeAppareilCombo->clear();
  for (const Text& nom : NomsImportDeGrandeur(catalogue_, grandeur)) ListeAppareilCombo->addItem(qs(nom));
  // The last device is preselected. With none, the index is -1, and the enable rule disables
  // AddBtn.
  ListeAppareilCombo->setCurrentIndex(ListeAppareilCombo->count() - 1);
}

void TChoixCfgAppDlg::AddBtnClick() {
  if (ListeAppareilCombo->currentIndex() < 0) return;
  // Only a device actually appended counts. The count decides the dialog's result.
  if (ImporteAppareil(catalogue_, ListeAppareilCombo->currentText().toStdString()) != nullptr) ++ajouts_;
}

// Esc, the close button and Cancel all end here. Having added one device or more gives Accepted,
// so the manager refreshes its list.
void TChoixCfgAppDlg::reject() { done(ajouts_ > 0 ? QDialog::Accepted : QDialog::Rejected); }

}  // namespace acq
